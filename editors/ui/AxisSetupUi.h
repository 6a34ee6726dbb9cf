#pragma once
// The axis setup's two dialogs on screen. Both live as long as one setup run, so that going
// back from the group dialog finds the used-axis dialog as it was left.
#include "editors/ui/GroupSettingsDlg.h"
#include "editors/ui/UsedAxisDlg.h"
#include "model/AxisSetup.h"

class CAxisSetupUi : public AxisSetupDialogs {
public:
    explicit CAxisSetupUi(QWidget* parent);

    bool RunUsedAxis(std::uint16_t& tickedMask) override;
    bool RunGroups(CGroupAssignment& picture) override;

private:
    CUsedAxisDlg m_usedAxisDlg;
    CGroupSettingsDlg m_groupDlg;
};

// The setup run interactively: the document's hook for New and Change axis.
int RunAxisSetupDialogs(AxisConfig& config, AxisSetupMode mode, QWidget* parent);
