#pragma once
// Puts the two monitor commands on the document: Data Monitor and Status Display, each opening
// the document's link around its window.
class CVelmoraDoc;
class QWidget;

void WireMonitorCommands(CVelmoraDoc& doc, QWidget* mainWindow);
