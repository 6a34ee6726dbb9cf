#pragma once
// "Tool operation - Positioning": the zero offset, unit, active and starting table of up to four
// axes, positioning started from the starting table and stopped, errors and warnings cleared.
// A group runs from its smallest axis: Operate in another member's column is sent there.
#include "online/ui/OperationPanelDlg.h"
#include "resources/ids.h"

class CPositioningPanelDlg final : public COperationPanelDlg {
public:
    static constexpr int IDD = IDD_POSITIONING_PANEL;

    enum Action : BYTE {
        kActionZeroOffset = 1,
        kActionStartingTable = 2,
        kActionOperate = 3,
        kActionErrorClear = 4,
        kActionWarningClear = 5,
    };

    CPositioningPanelDlg(CUnitLink& link, const CAxisGroupSet& axes, QWidget* parent = nullptr,
                         const PanelSetup& setup = {});
    ~CPositioningPanelDlg() override;

protected:
    int PollOwn(MonitorLink& link, int firstColumn, PanelMonitorRecord& record) override;
    void OnCellAction(BYTE action, const PanelActionInfo& info) override;

private:
    // Written for the axis and the rest of its group; End in the link's question ends the panel.
    void OnStartingTableChange(const PanelActionInfo& info);
    // A running target is stopped, one at rest starts from its starting table.
    void OnOperate(const PanelActionInfo& info);
};
