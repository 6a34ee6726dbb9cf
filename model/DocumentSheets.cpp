/*
 * Hands the document's axis configuration, rows and parameters to BuildPositionSheets and returns
 * its count.
 */
#include "model/DocumentSheets.h"

#include "model/VelmoraDoc.h"
#include "view/SheetBuilder.h"

int BuildDocumentSheets(const CVelmoraDoc& doc, CSheetModel& sheets) {
    return BuildPositionSheets(sheets, doc.m_axisConfig, doc.m_posList, doc.m_params);
}
