/*
 * Shows the link's dialogs modally, each built for a single call.
 */
#include "link/ui/WidgetUnitLinkUi.h"

#include <QApplication>
#include <QWidget>

#include "link/ui/CommErrorDlg.h"
#include "link/ui/SelectSlotDlg.h"

int WidgetUnitLinkUi::RunCommErrorDialog(QWidget* owner, const QString& message) {
    CCommErrorDlg dialog(owner);
    dialog.m_strMessage = message;
    return dialog.DoModal();
}

int WidgetUnitLinkUi::RunSelectSlotDialog(QWidget* owner, WORD slot, CUnitLink* link) {
    CSelectSlotDlg dialog(owner, slot, link);
    return dialog.DoModal();
}

// An open modal dialog is preferred, so the next window opens above it; the result is null when no
// window is active.
QWidget* WidgetUnitLinkUi::SafeOwner() {
    if (QWidget* modal = QApplication::activeModalWidget())
        return modal;
    return QApplication::activeWindow();
}
