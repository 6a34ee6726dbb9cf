#pragma once
// The document's two monitor commands without their windows: open the unit link (reporting a
// failure itself), run the window on it, close the link on every way out.
#include <functional>

class CUnitLink;
class QWidget;

// Gives the link's code of Open (0 when the window ran).
int RunMonitorCommand(CUnitLink& link, QWidget* owner, const std::function<void(CUnitLink& link)>& window);
