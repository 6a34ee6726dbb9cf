#pragma once
// The program's side of "Import from CSV": the dialog, the import on the document, and its
// outcome shown (a message, or the list of refused cells).
class CVelmoraDoc;
class QWidget;

void RunCsvImport(CVelmoraDoc& doc, QWidget* parent);

// Registers the Import from CSV command (32821) on the document.
void WireCsvImportCommand(CVelmoraDoc& doc, QWidget* parent);
