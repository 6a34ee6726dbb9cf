#pragma once
// "Tool operation - JOG operation": the zero offset, unit and JOG target speed of up to four axes,
// "+" and "-" held to move an axis, errors and warnings cleared. Rows 1 to 9 and their actions
// are the upper part of the teaching panel too, which derives from this one with rows of its own
// below them. A JOG runs only while its button is held: every way the press ends stops it, and
// Exit waits for it.
#include <span>

#include "online/ui/OperationPanelDlg.h"
#include "resources/ids.h"

class CJogPanelDlg : public COperationPanelDlg {
public:
    static constexpr int IDD = IDD_JOG_PANEL;

    enum Action : BYTE {
        kActionZeroOffset = 1,
        kActionJogSpeed = 2,
        kActionJogPlus = 3,
        kActionJogMinus = 4,
        kActionTeaching = 5,  // the teaching panel's
        kActionErrorClear = 6,
        kActionWarningClear = 7,
    };

    CJogPanelDlg(CUnitLink& link, const CAxisGroupSet& axes, QWidget* parent = nullptr, const PanelSetup& setup = {});
    ~CJogPanelDlg() override;

    // Ignored while a JOG is running.
    void reject() override;

protected:
    // A panel with rows 1 to 9 of this one and lowerRows after them (from row 10).
    CJogPanelDlg(CUnitLink& link, const CAxisGroupSet& axes, QWidget* parent, const PanelSetup& setup,
                 std::span<const PanelRowDef> lowerRows, UINT helpContext);

    int PollOwn(MonitorLink& link, int firstColumn, PanelMonitorRecord& record) override;
    void OnCellPress(BYTE action, const PanelActionInfo& info) override;
    void OnCellRelease(BYTE action, const PanelActionInfo& info) override;
    void OnCellAction(BYTE action, const PanelActionInfo& info) override;

    void OnJogPress(const PanelActionInfo& info, bool plus);
    void OnJogRelease(const PanelActionInfo& info, bool plus);
    // Asked for with the axis's speed decimals and written to its JOG target speed parameter.
    void OnJogSpeedChange(const PanelActionInfo& info);
};
