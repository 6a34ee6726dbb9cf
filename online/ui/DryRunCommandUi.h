#pragma once
// "Dry Run...": the setup dialog, the run with its progress, then the result window, which stays
// open beside the positioning view. The data check comes first, in the caller.
#include <functional>

#include "model/AxisConfig.h"

class CVelmoraDoc;
class CDryRunWnd;
class QWidget;

// The window shown, or null when the user cancelled or the project could not be run. select
// takes the table numbers clicked in the window.
CDryRunWnd* RunDryRunCommand(CVelmoraDoc& doc, QWidget* parent, std::function<void(AxisEntry, int)> select);
