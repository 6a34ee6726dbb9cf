/*
 * Carries a CSV import from the command to its visible outcome. The dialog's answers are copied
 * into a request, the document import runs on it under a wait cursor, and ShowOutcome picks the
 * message or list that fits. Cancel returns before the document is touched.
 */
#include "model/ui/CsvImportUi.h"

#include <QPointer>

#include "document/CsvImportCommand.h"
#include "document/VelmoraDoc.h"
#include "model/ui/CsvImportDlg.h"
#include "model/ui/TextListDlg.h"
#include "platform/Messages.h"
#include "platform/Resources.h"
#include "platform/ui/ModalDialog.h"
#include "platform/ui/WaitCursor.h"
#include "resources/ids.h"

namespace {

void ShowOutcome(const CsvImportResult& result, bool partial, QWidget* parent) {
    switch (result.outcome) {
    case CsvImportOutcome::Imported: ShowMessageId(IDS_CSV_IMPORT_DONE, MB_ICONINFORMATION); break;
    case CsvImportOutcome::WrongFiles: ShowMessage(result.message, MB_OK | MB_ICONHAND); break;
    case CsvImportOutcome::CellsRefused: {
        // The option changes only the head text here; the report's lines are listed in both cases.
        CTextListDlg list(Resources::LoadString(IDS_CSV_IMPORT_TITLE),
                          Resources::LoadString(partial ? IDS_CSV_IMPORT_PARTIAL : IDS_CSV_IMPORT_REFUSED),
                          result.report.Lines(), parent);
        list.DoModal();
        break;
    }
    }
}

}  // namespace

void RunCsvImport(CVelmoraDoc& doc, QWidget* parent) {
    CCsvImportDlg dlg(parent);
    if (ExecModalDialog(&dlg, IDD_CSV_IMPORT) != IDOK)
        return;
    const CsvImportRequest request{dlg.GetFolder(), dlg.GetName(), dlg.GetPartial()};
    CsvImportResult result;
    {
        // The block ends the wait cursor before the outcome is shown and the user has to act
        // again.
        CWaitCursor wait;
        result = ImportCsvIntoDocument(doc, request);
    }
    ShowOutcome(result, request.partial, parent);
}

void WireCsvImportCommand(CVelmoraDoc& doc, QWidget* parent) {
    // The QPointer becomes null when the window is destroyed, so a later command opens its dialog
    // without a parent instead of with a dangling one. The document is captured as a plain pointer
    // and must exist whenever the command runs.
    const QPointer<QWidget> owner(parent);
    CVelmoraDoc* d = &doc;
    doc.OnCommand(ID_IMPORT_CSV, [d, owner] { RunCsvImport(*d, owner.data()); });
}
