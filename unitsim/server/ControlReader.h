#pragma once
// The unit's control channel on standard input: reads commands as they come, one a line, and
// answers each on standard output. The end of the input ends only the channel, not the unit.
#include <QByteArray>
#include <QSocketNotifier>

#include "unitsim/SimControl.h"

class ControlReader {
public:
    ControlReader(CSimUnit& unit, ManualClock* clock);

private:
    void OnReadable();

    SimControl m_control;
    QSocketNotifier m_notifier;
    QByteArray m_buffer;
};
