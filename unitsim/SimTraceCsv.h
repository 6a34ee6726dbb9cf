#pragma once
// The dry run's trace as text: one header line, then a line per step with the time in ms and,
// per traced axis, its position, speed (rounded), active table, busy flag and error code. The
// command line and the program write the same file.
#include <QString>
#include <vector>

#include "unitsim/SimDryRun.h"

// Each ends with a line feed.
QString SimTraceCsvHeader(const std::vector<int>& axes);
QString SimTraceCsvLine(const SimTraceRow& row);
