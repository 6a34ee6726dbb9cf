#pragma once
// One cycle of each monitor: every read in the order the unit expects them, for the axes in use in
// the set's column order. Each poll fills a copy of the record and stores it only when the whole
// cycle succeeded, so a failed cycle leaves the record as it was; an axis that is not connected
// keeps the values it had. Results are link codes (the first failing read's), 0 on success.
//
// Reads per cycle with n connected axes out of m in use: data monitor 4 + 2m + 2n, status
// display 5 + 4n (36 and 37 for eight connected axes).
#include "online/MonitorRecords.h"

class CAxisGroupSet;
class MonitorLink;

int PollDataMonitor(MonitorLink& link, const CAxisGroupSet& axes, DataMonitorRecord& record);
int PollStatusDisplay(MonitorLink& link, const CAxisGroupSet& axes, StatusRecord& record);

// The tool-operation panels: the values every panel shows, then what its kind adds.
int PollPanelMonitor(MonitorLink& link, const CAxisGroupSet& axes, PanelMonitorRecord& record);

enum class PanelKind { Homing, Jog, Teaching, Positioning };
// The homing panel reads the home return mode and the positioning panel the starting and active
// tables of every connected axis in use; the JOG and teaching panels the JOG target speed of the
// connected axes of the four columns shown from firstColumn.
int PollPanelExtras(MonitorLink& link, const CAxisGroupSet& axes, PanelKind kind, int firstColumn,
                    PanelMonitorRecord& record);

// The 0-based axis index of a column of the set, -1 past its end.
int AxisIndexOfColumn(const CAxisGroupSet& axes, int column);
