#pragma once
// The windows of the online commands (Download to Unit, Upload from Unit, Write to FROM, Verify
// Contents of Unit): the range choice, the transfer and FROM progress windows, the wait cursor.
// The program's wiring adds the data check and the verification result.
#include "document/UnitCommands.h"

class CVelmoraDoc;

UnitCommandHooks UnitCommandWindows(CVelmoraDoc& doc);
