/*
 * Imports CSV files into a separate result and copies its parameters and rows to the document only
 * if the result may be applied.
 */
#include "document/CsvImportCommand.h"

#include "document/VelmoraDoc.h"
#include "platform/Resources.h"
#include "resources/ids.h"

CsvImportResult ImportCsvIntoDocument(CVelmoraDoc& doc, const CsvImportRequest& request) {
    CsvImportResult result = ImportCsvFiles(doc.Content(), request.folder, request.name,
                                            Resources::LoadString(IDS_TABLE_NO_CORNER).toStdString());
    if (!result.MayApply(request.partial))
        return result;
    doc.m_params = result.params;
    // Assigns into the existing row objects instead of replacing them, up to the shorter list.
    for (std::size_t i = 0; i < result.rows.size() && i < doc.m_posList.size(); ++i)
        *doc.m_posList[i] = *result.rows[i];
    doc.SetModifiedFlag(true);
    doc.UpdateAllViews(nullptr, -1);
    return result;
}
