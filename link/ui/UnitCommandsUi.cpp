#include "link/ui/UnitCommandsUi.h"

#include <QApplication>
#include <QPointer>
#include <QTimer>

#include "document/UnitCommands.h"
#include "link/ui/DownloadRangeDlg.h"
#include "link/ui/FromWriteWaitDlg.h"
#include "link/ui/TransferProgressDlg.h"
#include "document/VelmoraDoc.h"
#include "model/ui/VerifyResultDlg.h"
#include "resources/ids.h"

namespace {

void ShowVerifyResult(QWidget* parent, const QString& target, int mode, int mask) {
    CVerifyResultDlg dlg(parent);
    dlg.SetTarget(target);
    dlg.SetMode(mode);
    for (int stage = 0; stage < 3; ++stage) {
        if (mask & (1 << stage))
            dlg.SetDiffer(stage);
    }
    dlg.DoModal();
}

UnitCommandHooks HooksFor(CVelmoraDoc& doc, const DownloadDataCheck& dataCheck) {
    UnitCommandHooks hooks;
    QWidget* owner = doc.m_pMainWindow;
    hooks.mainWindow = owner;
    hooks.checkData = dataCheck ? dataCheck : [](CVelmoraDoc&) { return true; };
    hooks.chooseDownload = [owner](DownloadChoice& choice) {
        CDownloadRangeDlg dlg(owner);
        dlg.SetKind(choice.kind);
        dlg.SetRange(choice.first, choice.last);
        const int result = dlg.DoModal();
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
    hooks.followWithWriteFrom = [&doc] {
        QObject* context = doc.m_pMainWindow ? static_cast<QObject*>(doc.m_pMainWindow) : qApp;
        QTimer::singleShot(0, context, [&doc] { doc.OnCmdMsg(ID_WRITE_FROM); });
    };
    hooks.showVerifyResult = [owner](const QString& target, int mode, int mask) {
        ShowVerifyResult(owner, target, mode, mask);
    };
    hooks.waitCursor = [](bool on) {
        if (on)
            QApplication::setOverrideCursor(Qt::WaitCursor);
        else
            QApplication::restoreOverrideCursor();
    };
    return hooks;
}

}  // namespace

void InstallUnitCommands(CVelmoraDoc& doc, DownloadDataCheck dataCheck) {
    doc.OnCommand(ID_DOWNLOAD_TO_UNIT,
                  [&doc, dataCheck] { DownloadCommand(doc, doc.m_link, HooksFor(doc, dataCheck)); });
    doc.OnCommand(ID_UPLOAD_FROM_UNIT, [&doc] { UploadCommand(doc, doc.m_link, HooksFor(doc, {})); });
    doc.OnCommand(ID_WRITE_FROM, [&doc] { WriteFromCommand(doc.m_link, HooksFor(doc, {})); });
    doc.OnCommand(ID_VERIFY_UNIT, [&doc] { VerifyUnitCommand(doc, doc.m_link, HooksFor(doc, {})); });
    doc.m_verifyResultDialog = [&doc](const QString& target, int mode, int mask) {
        ShowVerifyResult(doc.m_pMainWindow, target, mode, mask);
    };
}
