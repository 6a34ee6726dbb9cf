#pragma once
// The docking bar the guidance bar derives from: the grid library's.
#include "velgrid/ControlBarEx.h"

using CGuidanceBarBase = CControlBarEx;
