#pragma once
// Puts "Tool operation" on the document: the unit link opened around the console.
class CVelmoraDoc;
class QWidget;

void WireToolOperationCommand(CVelmoraDoc& doc, QWidget* mainWindow);
