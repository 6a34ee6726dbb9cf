#pragma once
// "Result of verification": the target and, stage by stage, "Agree" in green or "Disagree" in
// red; the stages after the first that disagrees are greyed without a result.
#include <QDialog>
#include <QString>
#include <QStringList>

#include "resources/ids.h"

class CResultLabel;
class QLabel;
class QLineEdit;
class QPushButton;

class CVerifyResultDlg : public QDialog {
public:
    static constexpr int IDD = IDD_VERIFY_RESULT;
    static constexpr int IDC_TARGET = 1508;
    static constexpr int IDC_AXIS_LINE = 1509;
    static constexpr int IDC_PARAM_LINE = 1510;
    static constexpr int IDC_POS_LINE = 1511;
    static constexpr int IDC_OVERALL_LINE = 1512;
    static constexpr int IDC_NOTE = 1513;
    static constexpr int IDC_HELP_BUTTON = 1514;
    static constexpr int IDC_DETAILS_BUTTON = 1515;
    static constexpr int kModeFile = 0;
    static constexpr int kModeUnit = 1;

    explicit CVerifyResultDlg(QWidget* parent = nullptr);

    void SetTarget(const QString& target) { m_strTarget = target; }
    void SetMode(int mode) { m_nMode = mode; }
    // Index 0..2; any other index is ignored.
    void SetDiffer(int stage);
    // Every difference, one line each; Details... shows them (it is disabled without any).
    void SetDetails(const QStringList& details) { m_details = details; }

    int DoModal();
    void OnInitDialog();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void ShowResult(CResultLabel* line, bool agree);
    void OnDetails();

    QString m_strTarget;
    int m_nMode = kModeFile;
    int m_nDiffer = 0;
    QStringList m_details;
    QPushButton* m_detailsButton;
    bool m_bInitialised = false;
    QLineEdit* m_target;
    CResultLabel* m_lines[4];
    QLabel* m_note;
};

// The dialog on a verification's outcome: target, mode (0 file, 1 unit), the stages that differ
// and every difference.
void ShowVerifyResult(QWidget* parent, const QString& target, int mode, int mask, const QStringList& details);
