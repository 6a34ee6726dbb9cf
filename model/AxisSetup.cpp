#include "model/AxisSetup.h"

#include <bit>

namespace {

std::uint16_t usedAxesMask(const AxisConfig& config) {
    std::uint16_t mask = 0;
    const int used = GetUsedAxisCount(config);
    for (int n = 0; n < used; ++n) {
        const int axis = GetUsedAxis(config, n);
        if (axis >= 1)
            mask |= std::uint16_t(1u << (axis - 1));
    }
    return mask;
}

// Ticked axes not yet in the picture join the Independent area; axes still ticked stay where
// the user put them.
CGroupAssignment withTicks(CGroupAssignment picture, std::uint16_t tickedMask) {
    for (int k = 0; k < kMaxAxes; ++k)
        picture.SetAxisUsed(k, (tickedMask & (1u << k)) != 0);
    return picture;
}

CGroupAssignment newPicture(std::uint16_t tickedMask) { return withTicks(CGroupAssignment(), tickedMask); }

}  // namespace

CGroupAssignment PrepareChangePicture(const AxisConfig& config, std::uint16_t tickedMask) {
    CGroupAssignment picture = newPicture(tickedMask);
    for (int pos = FirstEntryPosition(config.m_nCount); pos != 0;) {
        const int next = NextEntry(config, pos);
        if (next < 0)
            break;
        if (next < kGroupEntryBase)
            continue;
        const int g0 = next - kGroupEntryBase;
        const int members = GetGroupAxisCount(config, g0);
        std::uint16_t kept = 0;
        for (int n = 1; n <= members; ++n) {
            const AxisIndex axis = GetGroupAxis(config, g0, n);
            if (axis >= 0 && (tickedMask & (1u << axis)))
                kept |= std::uint16_t(1u << axis);
        }
        if (std::popcount(unsigned(kept)) < 2)
            continue;
        for (int k = 0; k < kMaxAxes; ++k)
            if (kept & (1u << k))
                picture.MoveAxis(k, g0);
    }
    return picture;
}

int RunAxisSetup(AxisConfig& config, AxisSetupMode mode, AxisSetupDialogs& dialogs) {
    const AxisConfig saved = config;
    std::uint16_t ticked = mode == AxisSetupMode::Change ? usedAxesMask(config) : 0;
    CGroupAssignment left;  // new mode: the arrangement a cancelled group dialog left
    for (;;) {
        if (!dialogs.RunUsedAxis(ticked)) {
            config = saved;
            return -1;
        }
        CGroupAssignment picture =
            mode == AxisSetupMode::Change ? PrepareChangePicture(config, ticked) : withTicks(left, ticked);
        const bool ok = dialogs.RunGroups(picture);
        left = picture;
        // Cancel keeps the arrangement too, so that going back to the used axes loses no group.
        picture.BuildConfig(config);
        if (!ok)
            continue;
        if (config.m_nCount < 1) {
            // An empty result counts as Cancel, so the caller's rule "below 1 is Cancel" holds.
            config = saved;
            return -1;
        }
        return config.m_nCount;
    }
}
