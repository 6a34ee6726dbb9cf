/*
 * Turns one line of text into calls on the simulated unit and returns the answer to print. Run
 * splits the line at white space and picks a handler by the first word; a handler checks all its
 * arguments before it changes the unit or the clock, so a refused command has no effect. Axis
 * numbers are converted to the unit's count from 0 on the way in.
 */
#include "unitsim/SimControl.h"

#include <QList>
#include <QRegularExpression>
#include <algorithm>
#include <optional>

#include "unitsim/ManualClock.h"
#include "unitsim/SimUnit.h"

namespace {

const QByteArray kOk = QByteArrayLiteral("ok");

QByteArray fail(const char* what) { return QByteArrayLiteral("error: ") + what; }

// 1..8 to 0..7, or -1.
int axisOf(const QByteArray& word) {
    bool ok = false;
    const int axis = word.toInt(&ok);
    return ok && axis >= 1 && axis <= 8 ? axis - 1 : -1;
}

// Writes on even when it returns false: a word such as "maybe" leaves it false and is reported as
// invalid, so callers must test the result.
bool onOff(const QByteArray& word, bool& on) {
    on = word == "on";
    return on || word == "off";
}

}  // namespace

QByteArray SimControl::Run(const QByteArray& line) {
    // Runs of white space collapse here, so the handlers can check the exact word count. They read
    // arguments with value(), which gives an empty word past the end, before they test that count.
    const QList<QByteArray> words = line.simplified().split(' ');
    const QByteArray command = words.value(0);
    if (command.isEmpty())
        return {};
    if (command == "error" || command == "warning")
        return Alarm(words, command == "error");
    if (command == "input")
        return Input(words);
    if (command == "place")
        return Place(words);
    if (command == "text")
        return Text(line, words);
    if (command == "busy")
        return Busy(words);
    if (command == "mode")
        return Mode(words);
    if (command == "release" && words.size() == 1) {
        m_unit.ReleaseToolMode();
        return kOk;
    }
    if (command == "advance")
        return Advance(words);
    return fail("unknown command");
}

QByteArray SimControl::Alarm(const QList<QByteArray>& words, bool error) {
    bool ok = false;
    const int axis = axisOf(words.value(1));
    // Base 0 takes the base from the prefix: "0x1F" is 31, and a leading 0 means octal, so "010"
    // is 8.
    const std::uint32_t code = words.value(2).toUInt(&ok, 0);
    if (words.size() != 3 || axis < 0 || !ok)
        return fail(error ? "usage: error AXIS CODE" : "usage: warning AXIS CODE");
    if (error)
        m_unit.RaiseError(axis, code);
    else
        m_unit.RaiseWarning(axis, code);
    return kOk;
}

QByteArray SimControl::Input(const QList<QByteArray>& words) {
    const int axis = axisOf(words.value(1));
    const QByteArray name = words.value(2);
    bool on = false;
    if (words.size() != 4 || axis < 0 || !onOff(words.value(3), on) ||
        (name != "limit+" && name != "limit-" && name != "home"))
        return fail("usage: input AXIS limit+|limit-|home on|off");
    const SimInput input = name == "limit+"   ? SimInput::LimitPlus
                           : name == "limit-" ? SimInput::LimitMinus
                                              : SimInput::Home;
    m_unit.SetInput(axis, input, on);
    return kOk;
}

QByteArray SimControl::Place(const QList<QByteArray>& words) {
    const int axis = axisOf(words.value(1));
    const QByteArray name = words.value(2);
    bool ok = false, ok2 = true;
    const double at = words.value(3).toDouble(&ok);
    // Starts from the present switches so that placing one keeps the others. The clamp only keeps
    // the lookup in range for a bad axis, which both branches below reject.
    SimSwitches switches = m_unit.Switches(std::max(axis, 0));
    if (axis >= 0 && (name == "limit+" || name == "limit-") && words.size() == 4 && (ok || words.value(3) == "none")) {
        (name == "limit+" ? switches.limitPlus : switches.limitMinus) = ok ? std::optional<double>(at) : std::nullopt;
    } else if (axis >= 0 && name == "home" && words.size() == 5 && ok) {
        // An equal FROM and TO is accepted; 500 400 is refused.
        const double to = words.value(4).toDouble(&ok2);
        if (!ok2 || to < at)
            return fail("usage: place AXIS home FROM TO (FROM <= TO)");
        switches.dogFrom = at;
        switches.dogTo = to;
    } else {
        return fail("usage: place AXIS limit+|limit- POSITION|none, or place AXIS home FROM TO");
    }
    m_unit.SetSwitches(axis, switches);
    return kOk;
}

QByteArray SimControl::Text(const QByteArray& line, const QList<QByteArray>& words) {
    // The text is the rest of the line as it stands, inner spaces included.
    static const QRegularExpression pattern(QStringLiteral("^\\s*text\\s+(\\S+)\\s+(\\S+)(?:\\s(.*))?$"));
    // The words have lost their inner spacing, so the text comes from the line itself. One white
    // space character ends N and the rest belongs to the text: two spaces before A give " A".
    // Trailing white space is trimmed, and a missing text gives an empty one.
    const QRegularExpressionMatch match = pattern.match(QString::fromLatin1(line.trimmed()));
    const int axis = axisOf(words.value(1));
    bool ok = false;
    const int text = words.value(2).toInt(&ok);
    if (!match.hasMatch() || axis < 0 || !ok || text < 1 || text > 3)
        return fail("usage: text AXIS N TEXT");
    const QByteArray value = match.captured(3).toLatin1();
    if (value.size() > 16)
        return fail("a text has at most 16 characters");
    m_unit.SetText(axis, text - 1, value);
    return kOk;
}

QByteArray SimControl::Busy(const QList<QByteArray>& words) {
    const int axis = axisOf(words.value(1));
    bool on = false;
    if (words.size() != 3 || axis < 0 || !onOff(words.value(2), on))
        return fail("usage: busy AXIS on|off");
    m_unit.SetAxisRunning(axis, on);
    return kOk;
}

QByteArray SimControl::Mode(const QList<QByteArray>& words) {
    bool ok = false;
    // Parsed wider than the 16-bit mode so that 0x10000 is refused instead of being cut to 0.
    const uint value = words.value(1).toUInt(&ok, 0);
    if (words.size() != 2 || !ok || value > 0xFFFF)
        return fail("usage: mode VALUE");
    m_unit.SetToolMode(std::uint16_t(value));
    return kOk;
}

QByteArray SimControl::Advance(const QList<QByteArray>& words) {
    if (!m_clock)
        return fail("advance needs the manual clock");
    bool ok = false;
    const qlonglong ms = words.value(1).toLongLong(&ok);
    if (words.size() != 2 || !ok || ms < 0)
        return fail("usage: advance MS");
    // The clock moves first; the unit then works through the elapsed time before the answer goes
    // out.
    m_clock->Advance(ms);
    m_unit.CatchUpWithClock();
    return kOk;
}
