/*
 * Connects the tool operation command to a document and runs the console inside an open unit link,
 * with the document's axes and the application's timeout.
 */
#include "online/ui/ToolOprCommandUi.h"

#include <QPointer>
#include <optional>

#include "document/VelmoraApp.h"
#include "document/VelmoraDoc.h"
#include "model/AxisGroupSet.h"
#include "online/MonitorCommand.h"
#include "online/ui/ToolOprConsoleDlg.h"
#include "platform/CmdTarget.h"
#include "platform/ui/WaitCursor.h"
#include "resources/ids.h"

namespace {

constexpr WORD kDefaultTimeoutSeconds = 1;

WORD ToolOprTimeout() {
    const CVelmoraApp* app = GetVelmoraApp();
    return app ? WORD(app->GetToolOprTimes()) : kDefaultTimeoutSeconds;
}

void RunToolOperation(CVelmoraDoc& doc, QWidget* owner) {
    CAxisGroupSet axes;
    doc.FillAxisGroupSet(axes);
    // The wait cursor covers the opening of the link and is dropped before the console shows. If
    // the link never opens, it ends with this function.
    std::optional<CWaitCursor> wait(std::in_place);
    RunMonitorCommand(doc.m_link, owner, [&](CUnitLink& link) {
        wait.reset();
        CToolOprConsoleDlg console(link, axes, ToolOprTimeout(), owner);
        console.SetDocument(&doc);
        console.DoModal();
    });
}

}  // namespace

void WireToolOperationCommand(CVelmoraDoc& doc, QWidget* mainWindow) {
    CVelmoraDoc* d = &doc;
    // The handler can outlive the main window; the pointer then turns null and the console opens
    // without a parent.
    const QPointer<QWidget> owner(mainWindow);
    doc.OnCommand(ID_TOOL_OPERATION, [d, owner] { RunToolOperation(*d, owner.data()); });
    doc.OnUpdateCommandUI(ID_TOOL_OPERATION, [](CCmdUI* ui) { ui->Enable(true); });
}
