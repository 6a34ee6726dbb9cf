#pragma once
// The positioning sheets of a document without a view: exactly the cells the view shows.
class CSheetModel;
class CVelmoraDoc;

// Returns the number of sheets.
int BuildDocumentSheets(const CVelmoraDoc& doc, CSheetModel& sheets);
