#pragma once
// The docking bar the guidance bar derives from. The grid library's docking bar takes this
// place once it is built; until then Qt's dock widget stands in with the same docking sides.
#include <QDockWidget>

using CGuidanceBarBase = QDockWidget;
