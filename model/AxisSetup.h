#pragma once
// The axis setup: the used-axis dialog, then the group dialog, whose Cancel goes back to the
// used-axis dialog. The dialogs themselves stand behind an interface so that the sequence runs
// (and is tested) without widgets.
#include <cstdint>

#include "model/AxisConfig.h"
#include "model/GroupAssignment.h"

enum class AxisSetupMode { New, Change };

class AxisSetupDialogs {
public:
    virtual ~AxisSetupDialogs() = default;
    // Bit k = axis k ticked, in and out. False on Cancel.
    virtual bool RunUsedAxis(std::uint16_t& tickedMask) = 0;
    // The picture is prepared by the setup and left as the user arranged it, also on Cancel.
    virtual bool RunGroups(CGroupAssignment& picture) = 0;
};

// Leaves the result in config and returns its entry count, or -1 on Cancel with config as it
// was before.
int RunAxisSetup(AxisConfig& config, AxisSetupMode mode, AxisSetupDialogs& dialogs);

// The group dialog's starting picture in change mode: every ticked axis independent, then each
// group of config that keeps at least two ticked members gets those members back.
CGroupAssignment PrepareChangePicture(const AxisConfig& config, std::uint16_t tickedMask);
