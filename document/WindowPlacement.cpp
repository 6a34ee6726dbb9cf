/*
 * Stores a window placement in the profile as ten separate integers and reads it back. Both
 * directions first test that the application key opens and report false if it does not. On
 * reading, missing edges of the normal rectangle are filled from one computed from the desktop,
 * and the result is then tested against the screens before it is accepted.
 */
#include "document/WindowPlacement.h"

#include <algorithm>

#include "platform/ProfileBatch.h"
#include "platform/Setting.h"
#include "platform/WinApp.h"
#include "velgrid/Utilities.h"

namespace {

const Setting<int> kFlags{"WindowPlacement", "flags", 0};
const Setting<int> kShowCmd{"WindowPlacement", "showCmd", int(SW_SHOWNORMAL)};
const Setting<int> kMinX{"WindowPlacement", "MinPositionX", -1};
const Setting<int> kMinY{"WindowPlacement", "MinPositionY", -1};
const Setting<int> kMaxX{"WindowPlacement", "MaxPositionX", -1};
const Setting<int> kMaxY{"WindowPlacement", "MaxPositionY", -1};
// Their defaults depend on the desktop.
const Setting<int> kNormalTop{"WindowPlacement", "NormalPositionTop"};
const Setting<int> kNormalBottom{"WindowPlacement", "NormalPositionBottom"};
const Setting<int> kNormalLeft{"WindowPlacement", "NormalPositionLeft"};
const Setting<int> kNormalRight{"WindowPlacement", "NormalPositionRight"};

bool keyOpens() {
    QString key;
    return CanOpenRegistory(key) != 0 && AfxGetApp() != nullptr;
}

}  // namespace

// A 1920 by 1080 desktop at the origin gives 1536 by 864 around the centre 960, 540, so left 192,
// top 108, right 1728, bottom 972.
RECT DefaultNormalRect(const QRect& desktop) {
    const int width = int(desktop.width() * 0.8);
    const int height = int(desktop.height() * 0.8);
    const int centreX = desktop.left() + desktop.width() / 2;
    const int centreY = desktop.top() + desktop.height() / 2;
    RECT rc;
    rc.left = centreX - width / 2;
    rc.top = centreY - height / 2;
    rc.right = rc.left + width;
    rc.bottom = rc.top + height;
    return rc;
}

bool IsReachableOnScreens(const RECT& rc, const QList<QRect>& screens) {
    constexpr int kMinWidth = 64;
    constexpr int kMinHeight = 32;
    // RECT excludes its right and bottom edges while QRect's corner is inclusive, hence the minus
    // 1. An empty or inverted rectangle becomes invalid here and counts as unreachable.
    const QRect window(QPoint(rc.left, rc.top), QPoint(rc.right - 1, rc.bottom - 1));
    if (!window.isValid())
        return false;
    // Each screen must pass by itself: a window 80 pixels wide that shows 40 on each of two
    // screens fails, because 40 is below min(64, 80).
    for (const QRect& screen : screens) {
        const QRect shown = window.intersected(screen);
        if (shown.width() >= std::min(kMinWidth, window.width()) && shown.height() >= std::min(kMinHeight, window.height()))
            return true;
    }
    return false;
}

bool ReadWindowPlacement(WINDOWPLACEMENT& placement, const QRect& desktop, const QList<QRect>& screens) {
    placement = WINDOWPLACEMENT();
    if (!keyOpens())
        return false;
    const RECT def = DefaultNormalRect(desktop);
    placement.flags = UINT(kFlags.Get());
    placement.showCmd = UINT(kShowCmd.Get());
    placement.ptMinPosition = {kMinX.Get(), kMinY.Get()};
    placement.ptMaxPosition = {kMaxX.Get(), kMaxY.Get()};
    // Each edge falls back by itself, so stored and default edges can mix; the screen test below
    // judges the combined rectangle.
    placement.rcNormalPosition.top = kNormalTop.Read().value_or(def.top);
    placement.rcNormalPosition.bottom = kNormalBottom.Read().value_or(def.bottom);
    placement.rcNormalPosition.left = kNormalLeft.Read().value_or(def.left);
    placement.rcNormalPosition.right = kNormalRight.Read().value_or(def.right);
    if (!screens.isEmpty() && !IsReachableOnScreens(placement.rcNormalPosition, screens))
        placement.rcNormalPosition = def;
    return true;
}

bool WriteWindowPlacement(const WINDOWPLACEMENT& placement) {
    if (!keyOpens())
        return false;
    // Lives until the function returns, so it spans all ten writes.
    ProfileBatch batch;
    kFlags.Set(int(placement.flags));
    kShowCmd.Set(int(placement.showCmd));
    kMinX.Set(placement.ptMinPosition.x);
    kMinY.Set(placement.ptMinPosition.y);
    kMaxX.Set(placement.ptMaxPosition.x);
    kMaxY.Set(placement.ptMaxPosition.y);
    kNormalTop.Set(placement.rcNormalPosition.top);
    kNormalBottom.Set(placement.rcNormalPosition.bottom);
    kNormalLeft.Set(placement.rcNormalPosition.left);
    kNormalRight.Set(placement.rcNormalPosition.right);
    return true;
}
