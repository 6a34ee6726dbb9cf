#pragma once
// "Import from CSV" on the document: the files read back into a copy of the project, and the
// copy taken only when every cell converted (or, when asked, the cells that did).
#include <QString>

#include "model/CsvImport.h"

class CVelmoraDoc;

struct CsvImportRequest {
    QString folder;
    QString name;
    // Keep the cells that convert when others do not.
    bool partial = false;
};

// The result says what was taken; the document is changed (and its views rebuilt) only when
// the result allows it for the request.
CsvImportResult ImportCsvIntoDocument(CVelmoraDoc& doc, const CsvImportRequest& request);
