/*
 * Takes a dry run from the setup dialog through preparation and progress to a result window that
 * outlives the call. Each step before the run can end the command with null. The job is moved into
 * the window, which from then on keeps the results alive.
 */
#include "online/ui/DryRunCommandUi.h"

#include "document/DryRunJob.h"
#include "document/VelmoraDoc.h"
#include "model/SheetBuilder.h"
#include "online/ui/DryRunProgressDlg.h"
#include "online/ui/DryRunSetupDlg.h"
#include "online/ui/DryRunWnd.h"
#include "platform/Messages.h"
#include "platform/Resources.h"
#include "platform/ui/ModalDialog.h"
#include "resources/ids.h"

namespace {

// Two or more entries share one general text. An empty list does not get here, as the command
// returns before.
QString EntryName(const DryRunSetup& setup) {
    if (setup.entries.size() == 1)
        return QString::fromStdString(PositionSheetName(setup.entries.front()));
    return Resources::LoadString(IDS_DRY_ALL_ENTRIES);
}

}  // namespace

CDryRunWnd* RunDryRunCommand(CVelmoraDoc& doc, QWidget* parent, std::function<void(AxisEntry, int)> select) {
    const PositionTables tables = PositionTablesOf(doc.m_axisConfig);
    CDryRunSetupDlg setupDlg(tables.words, parent);
    if (ExecModalDialog(&setupDlg, IDD_DRY_RUN) != IDOK)
        return nullptr;
    const DryRunSetup setup = setupDlg.Setup();
    if (setup.entries.empty())
        return nullptr;
    auto job = std::make_unique<CDryRunJob>(doc, setup);
    if (const int rc = job->Prepare()) {
        ShowMessage(Resources::LoadString(IDS_DRY_DOWNLOAD_FAILED).arg(QString::number(rc)), MB_ICONEXCLAMATION);
        return nullptr;
    }
    CDryRunProgressDlg progress(*job, parent);
    // A cancelled run still shows what it reached.
    ExecModalDialog(&progress, IDD_DRY_RUN_PROGRESS);
    auto* wnd = new CDryRunWnd(std::move(job), EntryName(setup), parent);
    // The window deletes itself when closed, so the returned pointer is good only until then.
    wnd->setAttribute(Qt::WA_DeleteOnClose);
    wnd->OnTable(std::move(select));
    wnd->show();
    return wnd;
}
