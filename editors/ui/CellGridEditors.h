#pragma once
// The in-place editors of the cell grid, one per editor type, and the characters each accepts.
#include <QChar>

class QWidget;

// Any type other than 0..7 accepts everything.
bool IsCharAllowed(QChar character, int type);
// A drop-down list for type 0, an edit for the others; null for type 7 (no editor).
QWidget* CreateCellEditor(int type, QWidget* parent, int rowHeight);
// Puts a typed character into a prepared editor so that it replaces the selected text.
void PassCharacterToEditor(QWidget* editor, QChar character);
