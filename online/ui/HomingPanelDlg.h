#pragma once
// "Tool operation - Homing": the zero offset, unit and home return mode of up to four axes, the
// home return started and stopped, errors and warnings cleared.
#include "online/ui/OperationPanelDlg.h"
#include "resources/ids.h"

class CHomingPanelDlg final : public COperationPanelDlg {
public:
    static constexpr int IDD = IDD_HOMING_PANEL;

    enum Action : BYTE { kActionZeroOffset = 1, kActionHomeReturn = 2, kActionErrorClear = 3, kActionWarningClear = 4 };

    CHomingPanelDlg(CUnitLink& link, const CAxisGroupSet& axes, QWidget* parent = nullptr, const PanelSetup& setup = {});
    ~CHomingPanelDlg() override;

protected:
    int PollOwn(MonitorLink& link, int firstColumn, PanelMonitorRecord& record) override;
    void OnCellAction(BYTE action, const PanelActionInfo& info) override;

private:
    // A running axis is stopped, one at rest starts its home return.
    void OnHomeReturn(const PanelActionInfo& info);
};
