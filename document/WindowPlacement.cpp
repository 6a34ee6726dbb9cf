#include "document/WindowPlacement.h"

#include "platform/WinApp.h"
#include "velgrid/Utilities.h"

namespace {

const QString kSection = QStringLiteral("WindowPlacement");

bool keyOpens() {
    QString key;
    return CanOpenRegistory(key) != 0 && AfxGetApp() != nullptr;
}

int readInt(const char* entry, int defaultValue) {
    return int(AfxGetApp()->GetProfileInt(kSection, QString::fromLatin1(entry), defaultValue));
}

}  // namespace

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

bool ReadWindowPlacement(WINDOWPLACEMENT& placement, const QRect& desktop) {
    placement = WINDOWPLACEMENT();
    if (!keyOpens())
        return false;
    const RECT def = DefaultNormalRect(desktop);
    placement.flags = UINT(readInt("flags", 0));
    placement.showCmd = UINT(readInt("showCmd", int(SW_SHOWNORMAL)));
    placement.ptMinPosition = {readInt("MinPositionX", -1), readInt("MinPositionY", -1)};
    placement.ptMaxPosition = {readInt("MaxPositionX", -1), readInt("MaxPositionY", -1)};
    placement.rcNormalPosition.top = readInt("NormalPositionTop", def.top);
    placement.rcNormalPosition.bottom = readInt("NormalPositionBottom", def.bottom);
    placement.rcNormalPosition.left = readInt("NormalPositionLeft", def.left);
    placement.rcNormalPosition.right = readInt("NormalPositionRight", def.right);
    return true;
}

bool WriteWindowPlacement(const WINDOWPLACEMENT& placement) {
    if (!keyOpens())
        return false;
    CWinApp* app = AfxGetApp();
    const auto write = [app](const char* entry, int value) {
        app->WriteProfileInt(kSection, QString::fromLatin1(entry), value);
    };
    write("flags", int(placement.flags));
    write("showCmd", int(placement.showCmd));
    write("MinPositionX", placement.ptMinPosition.x);
    write("MinPositionY", placement.ptMinPosition.y);
    write("MaxPositionX", placement.ptMaxPosition.x);
    write("MaxPositionY", placement.ptMaxPosition.y);
    write("NormalPositionTop", placement.rcNormalPosition.top);
    write("NormalPositionBottom", placement.rcNormalPosition.bottom);
    write("NormalPositionLeft", placement.rcNormalPosition.left);
    write("NormalPositionRight", placement.rcNormalPosition.right);
    return true;
}
