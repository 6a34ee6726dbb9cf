/*
 * Shows the axis setup's two questions as modal dialogs and carries the answers back to
 * RunAxisSetup, which is given both through one object.
 */
#include "editors/ui/AxisSetupUi.h"

#include "editors/ui/AxisResourceIds.h"
#include "platform/ui/ModalDialog.h"

CAxisSetupUi::CAxisSetupUi(QWidget* parent) : m_usedAxisDlg(parent), m_groupDlg(parent) {}

// Bit k stands for axis index k, so 0x0005 ticks indexes 0 and 2. Cancelling leaves the mask
// unchanged.
bool CAxisSetupUi::RunUsedAxis(std::uint16_t& tickedMask) {
    for (int k = 0; k < kMaxAxes; ++k)
        m_usedAxisDlg.SetAxis(k, (tickedMask & (1u << k)) != 0);
    if (ExecModalDialog(&m_usedAxisDlg, IDD_USED_AXIS) != IDOK)
        return false;
    tickedMask = m_usedAxisDlg.GetAxisMask();
    return true;
}

// Unlike the mask, the picture is copied back even after a cancel.
bool CAxisSetupUi::RunGroups(CGroupAssignment& picture) {
    m_groupDlg.SetPicture(picture);
    const bool ok = ExecModalDialog(&m_groupDlg, IDD_GROUP_SETTINGS) == IDOK;
    picture = m_groupDlg.Picture();
    return ok;
}

int RunAxisSetupDialogs(AxisConfig& config, AxisSetupMode mode, QWidget* parent) {
    CAxisSetupUi dialogs(parent);
    return RunAxisSetup(config, mode, dialogs);
}
