#pragma once
// A recording of the data monitor laid over a dry run: which recorded column belongs to which
// traced axis (by the axis number its caption starts with), and the shift that puts the
// recording's first move at the dry run's start, so that both motions begin together.
#include <QString>
#include <vector>

class CDryRunData;
class CMonitorTrace;

struct DryRunOverlay {
    const CMonitorTrace* trace = nullptr;
    std::vector<int> columns;  // per axis trace of the run: the recording's column, or -1
    double shiftMs = 0;        // added to the recording's times
    bool Any() const;
};

// The 0-based axis a caption names ("2 axis [A]" names axis 1), or -1.
int CaptionAxis(const QString& caption);
DryRunOverlay MatchOverlay(const CDryRunData& data, const CMonitorTrace& trace);
