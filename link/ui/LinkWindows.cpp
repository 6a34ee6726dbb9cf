/*
 * Builds the callbacks through which a link opens its widget dialogs. Each dialog lives on the
 * stack for one call, and the library dialogs pointer is passed on without taking ownership.
 */
#include "link/ui/LinkWindows.h"

#include <QApplication>
#include <QWidget>

#include "link/ui/CommErrorDlg.h"
#include "link/ui/SelectSlotDlg.h"

UnitLinkWindows WidgetLinkWindows(LinkDialogProvider* libraryDialogs) {
    UnitLinkWindows windows;
    windows.commError = [](QWidget* owner, const QString& message) {
        CCommErrorDlg dialog(owner);
        dialog.m_strMessage = message;
        return dialog.DoModal();
    };
    windows.selectSlot = [](QWidget* owner, WORD slot, CUnitLink* link) {
        CSelectSlotDlg dialog(owner, slot, link);
        return dialog.DoModal();
    };
    windows.safeOwner = []() -> QWidget* {
        // An open modal dialog comes first, so that a new window belongs to it and not to a window
        // it blocks.
        if (QWidget* modal = QApplication::activeModalWidget())
            return modal;
        return QApplication::activeWindow();
    };
    windows.libraryDialogs = libraryDialogs;
    return windows;
}
