/*
 * Binds two commands of the document to modal monitor windows. Each run collects the document's
 * axes afresh, has RunMonitorCommand supply the link, and keeps that link for as long as the
 * window is open.
 */
#include "online/ui/MonitorCommandsUi.h"

#include <QPointer>

#include "document/VelmoraDoc.h"
#include "model/AxisGroupSet.h"
#include "online/MonitorCommand.h"
#include "online/MonitorLink.h"
#include "online/ui/DataMonitorDlg.h"
#include "online/ui/StatusDisplayDlg.h"
#include "resources/ids.h"

namespace {

template <class Dialog>
void RunMonitorWindow(CVelmoraDoc& doc, QWidget* owner) {
    CAxisGroupSet axes;
    doc.FillAxisGroupSet(axes);
    RunMonitorCommand(doc.m_link, owner, [&](CUnitLink& link) {
        CUnitMonitorLink monitorLink(link);
        Dialog dialog(axes, monitorLink, owner);
        dialog.DoModal();
    });
}

}  // namespace

void WireMonitorCommands(CVelmoraDoc& doc, QWidget* mainWindow) {
    CVelmoraDoc* d = &doc;
    // The commands run long after this call, so the owner is held weakly: once the window is
    // destroyed, data() gives null instead of a dangling parent.
    const QPointer<QWidget> owner(mainWindow);
    doc.OnCommand(ID_DATA_MONITOR, [d, owner] { RunMonitorWindow<CDataMonitorDlg>(*d, owner.data()); });
    doc.OnCommand(ID_STATUS_DISPLAY, [d, owner] { RunMonitorWindow<CStatusDisplayDlg>(*d, owner.data()); });
}
