/*
 * Runs the data check and the CSV export on the sheets of the document's first view and reports
 * how they ended. Both entry points get the view from FirstTableView and stop when it is null,
 * which the check reports as false without a message. The check turns its outcome into a
 * selection, a dialog or a message, and only a pass returns true.
 */
#include "model/ui/CheckCommands.h"

#include <QApplication>
#include <QPointer>

#include "platform/Messages.h"
#include "model/CsvExport.h"
#include "model/DataCheck.h"
#include "document/VelmoraDoc.h"
#include "model/ui/CsvExportDlg.h"
#include "platform/ui/ModalDialog.h"
#include "platform/ui/WaitCursor.h"
#include "resources/ids.h"
#include "velgrid/TableView.h"

CTableView* FirstTableView(const CVelmoraDoc& doc) {
    return doc.Views().empty() ? nullptr : dynamic_cast<CTableView*>(doc.Views().front());
}

bool RunDataCheck(CVelmoraDoc& doc, bool showNoError) {
    CTableView* view = FirstTableView(doc);
    if (!view)
        return false;
    const DataCheckResult result = CheckData(doc.Content(), view->Model());
    switch (result.outcome) {
    case DataCheckOutcome::Passed:
        if (showNoError)
            ShowMessageId(IDS_NO_ERROR_FOUND);
        return true;
    case DataCheckOutcome::BadParameter:
        // The dialog puts the cursor on the value and says what is wrong; whatever the user
        // does there, the check has failed.
        doc.OnParamSettings(true);
        return false;
    case DataCheckOutcome::Failed:
        // A negative sheet index leaves the selected sheet as it is; the message appears either
        // way.
        if (result.sheet >= 0)
            view->SetSelSheet(result.sheet);
        ShowMessageId(IDS_CHECK_FAILED);
        return false;
    case DataCheckOutcome::BadCell:
        view->SetSelSheet(result.sheet);
        view->SetSel(CRect(result.column, result.line, result.column, result.line), CPoint(result.column, result.line));
        ShowMessage(result.message, MB_OK | MB_ICONHAND);
        return false;
    }
    return false;
}

void RunCsvExport(CVelmoraDoc& doc, QWidget* parent) {
    CTableView* view = FirstTableView(doc);
    if (!view)
        return;
    CCsvExportDlg dlg(&view->Model(), parent);
    if (ExecModalDialog(&dlg, IDD_CSV_EXPORT) != IDOK)
        return;
    // The paths are read from the dialog's controls after it has closed, so dlg has to stay alive
    // up to this point.
    const std::vector<CsvTarget> targets = dlg.Targets();
    CsvExportError error;
    bool written = false;
    {
        CWaitCursor wait;
        written = ExportCsvFiles(doc.Content(), view->Model(), view->windowTitle().toStdString(), targets, error);
    }
    if (!written)
        ShowMessage(error.message, error.flags);
}
