#pragma once
#include <initializer_list>
#include <vector>

class QWidget;

// The English user interface's dialog font: applied to the dialog (unless keepDialogFont) and to
// every control whose ID is not excluded. Does nothing when the program has no dialog font.
void ApplyDialogFont(QWidget* dialog, bool keepDialogFont, const std::vector<int>& excludedControlIds = {});
