#pragma once
// The control channel of the simulated unit: text commands, one a line, that make the unit do
// what a machine would (errors, switches, a busy axis, another holder of the mode, ...). The
// server reads them on its standard input; tests and tools call Run in process. Axes are
// numbered from 1 here.
//   error AXIS CODE            warning AXIS CODE          (CODE decimal or 0x hexadecimal)
//   input AXIS limit+|limit-|home on|off
//   place AXIS limit+|limit- POSITION|none    place AXIS home FROM TO   (position steps)
//   text AXIS N TEXT           (N = 1..3)
//   busy AXIS on|off           mode VALUE                 release
//   advance MS                 (only on a manual clock)
#include <QByteArray>
#include <QList>

class CSimUnit;
class ManualClock;

class SimControl {
public:
    explicit SimControl(CSimUnit& unit, ManualClock* clock = nullptr) : m_unit(unit), m_clock(clock) {}

    // "ok", or "error: " and what was wrong; an empty line answers nothing.
    QByteArray Run(const QByteArray& line);

private:
    QByteArray Alarm(const QList<QByteArray>& words, bool error);
    QByteArray Input(const QList<QByteArray>& words);
    QByteArray Place(const QList<QByteArray>& words);
    QByteArray Text(const QByteArray& line, const QList<QByteArray>& words);
    QByteArray Busy(const QList<QByteArray>& words);
    QByteArray Mode(const QList<QByteArray>& words);
    QByteArray Advance(const QList<QByteArray>& words);

    CSimUnit& m_unit;
    ManualClock* m_clock;
};
