/*
 * Connects a document to the dialogs and commands that work on it. WireDocument gives the link its
 * windows, stores the dialog hooks in the document and then registers the command handlers. Dry
 * run and the unit commands fetch hooks from the document when they run, not when they are wired,
 * so they see hooks set later. The handlers hold the document by bare pointer and so must not
 * outlive it, while the dialogs' owner is held in a QPointer that turns null when the main window
 * goes.
 */
#include "app/ui/Wiring.h"

#include <QPointer>
#include <algorithm>

#include "app/ui/HelpKey.h"
#include "app/ui/HelpViewer.h"
#include "document/AppHelpers.h"
#include "document/UnitCommands.h"
#include "document/VelmoraDoc.h"
#include "editors/ui/AxisSetupUi.h"
#include "editors/ui/ParamSettingsDlg.h"
#include "link/ui/LinkWindows.h"
#include "link/ui/UnitCommandsUi.h"
#include "linklib/ui/WidgetLinkDialogs.h"
#include "model/ui/CheckCommands.h"
#include "model/ui/CsvImportUi.h"
#include "model/ui/FilePropertyDlg.h"
#include "model/ui/VerifyResultDlg.h"
#include "online/ui/DryRunCommandUi.h"
#include "online/ui/MonitorCommandsUi.h"
#include "online/ui/ToolOprCommandUi.h"
#include "platform/CmdTarget.h"
#include "resources/ids.h"
#include "velgrid/TableView.h"

namespace {

// Each hook asks the QPointer for the owner at the moment it is called, so a dialog opened after
// the main window has gone gets a null owner instead of a dangling one.
DocumentHooks DialogHooks(QWidget* mainWindow, RefreshDestinationPane refresh) {
    const QPointer<QWidget> owner(mainWindow);
    DocumentHooks hooks;
    hooks.axisSetup = [owner](AxisConfig& config, AxisSetupMode mode) {
        return RunAxisSetupDialogs(config, mode, owner.data());
    };
    hooks.fileProperty = [owner](FileProperties& properties) {
        return RunFilePropertyDialog(properties, owner.data());
    };
    hooks.paramSettings = [owner](const CAxisGroupSet& axes, CParamSet& params,
                                  std::vector<std::uint16_t>* columnWidths, bool checkOnOpen) {
        return RunParamSettingsDialog(axes, params, columnWidths, checkOnOpen, owner.data());
    };
    hooks.verifyResult = [owner](const QString& target, int mode, int mask, const QStringList& details) {
        ShowVerifyResult(owner.data(), target, mode, mask, details);
    };
    hooks.mainWindow = mainWindow;
    hooks.refreshDestinationPane = std::move(refresh);
    return hooks;
}

void WireCheckCommands(CVelmoraDoc& doc, QWidget* mainWindow) {
    const QPointer<QWidget> owner(mainWindow);
    CVelmoraDoc* d = &doc;
    doc.OnCommand(ID_CHECK_DATA, [d] { RunDataCheck(*d, true); });
    doc.OnUpdateCommandUI(ID_CHECK_DATA, [d](CCmdUI* ui) { ui->Enable(d->GetRowCount() > 0); });
    doc.OnCommand(ID_EXPORT_CSV, [d, owner] { RunCsvExport(*d, owner.data()); });
}

void SelectPositionLine(const CVelmoraDoc& doc, AxisEntry entry, int table) {
    CTableView* view = FirstTableView(doc);
    if (!view || table < 1)
        return;
    for (int sheet = 0; sheet < view->GetSheetCount(); ++sheet) {
        if (view->GetSheetData(sheet) != entry)
            continue;
        const int line = table - 1;
        view->SetSelSheet(sheet);
        // The right edge is the last column itself: 12 columns and table 3 give CRect(0, 2, 11,
        // 2). The max keeps the edge at 0 for a sheet without columns.
        view->SetSel(CRect(0, line, std::max(0, view->GetColumnCount(sheet) - 1), line), CPoint(0, line));
        view->EnsureVisible(line, 0);
        return;
    }
}

// The data check runs first, as before a download: a run of tables the unit would refuse
// shows nothing useful.
void WireDryRunCommand(CVelmoraDoc& doc, QWidget* mainWindow) {
    const QPointer<QWidget> owner(mainWindow);
    CVelmoraDoc* d = &doc;
    doc.OnCommand(ID_DRY_RUN, [d, owner] {
        if (RunDataCheck(*d, false))
            RunDryRunCommand(*d, owner.data(), d->Hooks().showPositionLine);
    });
    doc.OnUpdateCommandUI(ID_DRY_RUN, [d](CCmdUI* ui) { ui->Enable(d->GetRowCount() > 0); });
}

void WireUnitCommands(CVelmoraDoc& doc, std::function<bool(CVelmoraDoc&)> check) {
    CVelmoraDoc* d = &doc;
    // Builds a fresh set of hooks for each command run, so verifyResult is the one the document
    // has at that time. Each of the four handlers carries its own copy of this builder and of the
    // check.
    auto hooks = [d, check] {
        UnitCommandHooks h = UnitCommandWindows(*d);
        h.checkData = check;
        h.showVerifyResult = d->Hooks().verifyResult;
        return h;
    };
    doc.OnCommand(ID_DOWNLOAD_TO_UNIT, [d, hooks] { DownloadCommand(*d, d->m_link, hooks()); });
    doc.OnCommand(ID_UPLOAD_FROM_UNIT, [d, hooks] { UploadCommand(*d, d->m_link, hooks()); });
    doc.OnCommand(ID_WRITE_FROM, [d, hooks] { WriteFromCommand(d->m_link, hooks()); });
    doc.OnCommand(ID_VERIFY_UNIT, [d, hooks] { VerifyUnitCommand(*d, d->m_link, hooks()); });
}

}  // namespace

void WireProgram() {
    SetHelpViewerLoader(HelpWindowViewer);
    CHelpKey::Install();
}

UnitLinkWindows LinkWindows() {
    // Static because its address is handed out with the windows: one set of dialogs serves every
    // link and lasts until the program ends.
    static WidgetLinkDialogs libraryDialogs;
    return WidgetLinkWindows(&libraryDialogs);
}

void WireDocument(CVelmoraDoc& doc, DocumentWiring wiring) {
    doc.m_link.SetWindows(LinkWindows());
    DocumentHooks hooks = DialogHooks(wiring.mainWindow, std::move(wiring.refreshDestinationPane));
    CVelmoraDoc* d = &doc;
    // Added before the hooks are moved into the document; after SetHooks the local copy must not
    // be used.
    hooks.showPositionLine = [d](AxisEntry entry, int table) { SelectPositionLine(*d, entry, table); };
    doc.SetHooks(std::move(hooks));
    WireCheckCommands(doc, wiring.mainWindow);
    WireCsvImportCommand(doc, wiring.mainWindow);
    // An empty check is replaced before it is moved on, so a caller that leaves it out, as
    // CVelmoraGuiApp does, still gets the data check before a download.
    if (!wiring.downloadCheck)
        wiring.downloadCheck = [](CVelmoraDoc& checked) { return RunDataCheck(checked, false); };
    WireUnitCommands(doc, std::move(wiring.downloadCheck));
    WireMonitorCommands(doc, wiring.mainWindow);
    WireDryRunCommand(doc, wiring.mainWindow);
    WireToolOperationCommand(doc, wiring.mainWindow);
}
