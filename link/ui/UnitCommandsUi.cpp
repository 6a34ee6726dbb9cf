/*
 * Builds the callbacks through which the unit commands open their windows. Each dialog lives on
 * the stack for one call and returns its modal result. The document is captured by reference, so
 * it must outlive the hooks; the main window is read once, when they are built.
 */
#include "link/ui/UnitCommandsUi.h"

#include <QApplication>
#include <QTimer>

#include "document/UnitCommands.h"
#include "link/ui/DownloadRangeDlg.h"
#include "link/ui/FromWriteWaitDlg.h"
#include "link/ui/TransferProgressDlg.h"
#include "document/VelmoraDoc.h"
#include "resources/ids.h"

UnitCommandHooks UnitCommandWindows(CVelmoraDoc& doc) {
    UnitCommandHooks hooks;
    QWidget* owner = doc.Hooks().mainWindow;
    hooks.mainWindow = owner;
    hooks.chooseDownload = [owner](DownloadChoice& choice) {
        CDownloadRangeDlg dlg(owner);
        dlg.SetKind(choice.kind);
        dlg.SetRange(choice.first, choice.last);
        const int result = dlg.DoModal();
        // A cancelled dialog leaves the caller's choice as it was.
        if (result == IDOK)
            choice = {dlg.GetKind(), dlg.GetFirst(), dlg.GetLast()};
        return result;
    };
    hooks.runTransfer = [&doc, owner](int mode, ConfigDataSet* target) {
        CTransferProgressDlg dlg(&doc, &doc.m_link, mode, target, owner);
        return dlg.DoModal();
    };
    hooks.waitFromWrite = [&doc, owner] {
        CFromWriteWaitDlg dlg(&doc.m_link, owner);
        return dlg.DoModal();
    };
    // As a command posted to the window: it runs once this one has returned.
    hooks.followWithWriteFrom = [&doc, owner] {
        // The context ties the queued call to the window: if that is destroyed first, the call is
        // dropped.
        QObject* context = owner ? static_cast<QObject*>(owner) : qApp;
        QTimer::singleShot(0, context, [&doc] { doc.OnCmdMsg(ID_WRITE_FROM); });
    };
    // Qt stacks override cursors, so each call with true needs one with false.
    hooks.waitCursor = [](bool on) {
        if (on)
            QApplication::setOverrideCursor(Qt::WaitCursor);
        else
            QApplication::restoreOverrideCursor();
    };
    return hooks;
}
