#pragma once
// Gives the document its interactive dialogs: the axis setup (New, Change axis), the
// "File property" and "Parameter settings" dialogs, and the data check and CSV export commands.
// The program calls this once its main window exists.
class CVelmoraDoc;
class QWidget;

void InstallDocumentDialogs(CVelmoraDoc& doc, QWidget* parent);
