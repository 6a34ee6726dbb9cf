/*
 * Declares a modal dialog whose result stays in its members: set the kind and range first, run
 * DoModal, then read the getters once it has returned IDOK.
 */
#pragma once
// "Choose the data to download.": parameters only, or with a range of positioning tables.
#include <QDialog>

#include "resources/ids.h"

class QDialogButtonBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QRadioButton;

class CDownloadRangeDlg : public QDialog {
public:
    static constexpr int IDD = IDD_DOWNLOAD_RANGE;
    static constexpr int IDC_KIND_PARAMS = 2900;
    static constexpr int IDC_KIND_TABLES = 2901;
    static constexpr int IDC_RANGE_GROUP = 2902;
    static constexpr int IDC_RANGE_ALL = 2903;
    static constexpr int IDC_RANGE_PART = 2904;
    static constexpr int IDC_RANGE_EDIT = 2905;
    static constexpr int IDC_EXPLANATION = 2906;

    explicit CDownloadRangeDlg(QWidget* parent = nullptr);

    // Also ticks "All" exactly for tables 1 to 600.
    void SetRange(int first, int last);
    void SetKind(int kind) { m_nKind = kind; }
    int GetKind() const { return m_nKind; }
    int GetFirst() const { return m_nFirst; }
    int GetLast() const { return m_nLast; }
    bool IsAll() const { return m_bAll; }

    int DoModal();
    // Called by the first showEvent to copy the members into the controls; setters used after that
    // no longer reach the controls.
    void OnInitDialog();
    void OnOK();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void CreateKindButtons();
    void CreateRangeGroup();
    QDialogButtonBox* CreateButtons();
    void ConnectChoices();
    void UpdateRangeControls();
    void RefuseRange();

    int m_nKind = 2;
    bool m_bAll = true;
    // Both ends are included: 1 and 600 cover all 600 tables, in agreement with m_bAll.
    int m_nFirst = 1;
    int m_nLast = 600;
    // Not cleared again once set, so showing fills the controls once per dialog object.
    bool m_bInitialised = false;

    QRadioButton* m_kindParams;
    QRadioButton* m_kindTables;
    QGroupBox* m_rangeGroup;
    QRadioButton* m_rangeAll;
    QRadioButton* m_rangePart;
    QLineEdit* m_rangeEdit;
    QLabel* m_hint;
};
