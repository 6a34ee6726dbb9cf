#pragma once
// "Parameter settings": edits a working copy of the parameters of the used axes, one grid column
// per axis, with the guidance of the current cell, Copy axis and Initialize.
#include <QDialog>
#include <cstdint>
#include <vector>

#include "model/AxisGroupSet.h"
#include "model/ParamSet.h"

class CParamGrid;
class QPlainTextEdit;
class QScrollBar;

class CParamSettingsDlg : public QDialog {
    Q_OBJECT
public:
    static constexpr int kCornerId = 1501;
    static constexpr int kVScrollId = 1502;
    static constexpr int kHScrollId = 1503;
    static constexpr int kCopyAxisId = 1504;
    static constexpr int kInitializeId = 1505;
    static constexpr int kHelpId = 1506;
    static constexpr int kGuidanceId = 1507;
    static constexpr int kHelpContextId = 4000;

    // columnWidths (may be null) is the document's list: read now, rewritten when the dialog goes.
    CParamSettingsDlg(const CAxisGroupSet& axes, const CParamSet& params, std::vector<std::uint16_t>* columnWidths,
                      bool validateOnOpen, QWidget* parent = nullptr);
    ~CParamSettingsDlg() override;

    const CParamSet& GetParams() const { return m_params; }
    CParamGrid* Grid() const { return m_grid; }

    void reject() override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void BuildGrid();
    QWidget* BuildButtons();
    void SizeGrid();
    void OnCurrentCell(int column, int row);
    void OnOK();
    void OnCopyAxis();
    void OnInitialize();
    // Moves the cursor to the first value that is not allowed and says so; false when found.
    bool CheckValues();
    void WriteBackWidths();

    CAxisGroupSet m_axes;
    CParamSet m_params;
    std::vector<std::uint16_t>* m_pColumnWidths = nullptr;
    bool m_bValidateOnOpen = false;
    bool m_bFirstPaint = false;
    CParamGrid* m_grid = nullptr;
    QScrollBar* m_vbar = nullptr;
    QScrollBar* m_hbar = nullptr;
    QPlainTextEdit* m_guidance = nullptr;
};

// The document's Parameter settings dialog: true on OK, with params holding the edited copy.
bool RunParamSettingsDialog(const CAxisGroupSet& axes, CParamSet& params, std::vector<std::uint16_t>* columnWidths,
                            bool validateOnOpen, QWidget* parent);
