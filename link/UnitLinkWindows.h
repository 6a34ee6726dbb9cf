#pragma once
// The unit link's windows: the Communication error dialog, the Select slot dialog, the owner for
// them and the link library's two dialogs. The program hands the widget versions to each link it
// shows; without them the error question goes through the modal seam as an OK/Cancel message,
// Select slot and the library's dialogs cancel.
#include <QString>
#include <functional>

#include "platform/WinTypes.h"

class QWidget;
class CUnitLink;
class LinkDialogProvider;

struct UnitLinkWindows {
    // Continue = 1, End = 2.
    std::function<int(QWidget* owner, const QString& message)> commError;
    std::function<int(QWidget* owner, WORD slot, CUnitLink* link)> selectSlot;
    // The application's current safe owner window (the main window's last active pop-up), or null.
    std::function<QWidget*()> safeOwner;
    // The settings and station dialogs; the caller keeps ownership.
    LinkDialogProvider* libraryDialogs = nullptr;
};
