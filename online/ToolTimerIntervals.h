#pragma once
// The two intervals of the operation panels, read each time a panel opens from ToolTimerIntVal.Dat
// in the program's folder, section ToolOprTimerInterVal. The file is only ever read. A value that
// would starve the unit's watch or flood the link is not taken: the default holds instead.
#include <QString>

struct ToolTimerIntervals {
    static constexpr int kDefaultMonitorMs = 200;
    static constexpr int kDefaultWatchMs = 50;
    int monitorMs = kDefaultMonitorMs;
    int watchMs = kDefaultWatchMs;
    friend bool operator==(const ToolTimerIntervals&, const ToolTimerIntervals&) = default;
};

// The file's place: the folder of the running program.
QString ToolTimerFilePath();
// Monitor 50..5000 ms; watch 10..250 ms and below a quarter of the unit's time-out (seconds).
ToolTimerIntervals ReadToolTimerIntervals(const QString& path, int timeoutSeconds);
// The same rules on the two texts found (null: the key is missing).
ToolTimerIntervals CheckToolTimerIntervals(const QString& monitor, const QString& watch, int timeoutSeconds);
