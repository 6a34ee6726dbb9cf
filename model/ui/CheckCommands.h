#pragma once
// The GUI side of the data check and the CSV export: they run on the sheets of the document's
// positioning view and show their outcome there (the bad cell selected, the parameter dialog
// opened on a bad value, the messages).
class CTableView;
class CVelmoraDoc;
class QWidget;

// The document's first view when it is a grid view; null otherwise.
CTableView* FirstTableView(const CVelmoraDoc& doc);

// "Check Parameters and Data". True when everything passed; showNoError says so in a message
// (the menu command), the download runs it silently.
bool RunDataCheck(CVelmoraDoc& doc, bool showNoError);

// "Export to CSV": dialog 197, then the files.
void RunCsvExport(CVelmoraDoc& doc, QWidget* parent);
