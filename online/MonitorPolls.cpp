/*
 * Reads one cycle of words from the unit and decodes them into a monitor record. Each poll works
 * on a copy of the caller's record, sends its reads through a Reader that remembers the first
 * failure, and commits the copy only if all reads succeeded. A failed cycle therefore leaves the
 * record as it was, and values that a successful cycle skips, such as those of unconnected axes,
 * keep their earlier contents.
 */
#include "online/MonitorPolls.h"

#include "model/AxisGroupSet.h"
#include "online/MonitorLink.h"
#include "unitsim/UnitWords.h"

namespace {

using namespace unitwords;

constexpr int kVisibleColumns = 4;

// The low word comes first: 0x1A2B and 0x0003 give 0x00031A2B. The high word is widened before the
// shift so that its top bit does not land in the sign of an int.
std::uint32_t Join32(WORD low, WORD high) { return std::uint32_t(low) | std::uint32_t(high) << 16; }

// Parameter words are counted in words but addressed in bytes, so word 5 lies 10 bytes into the
// block.
UINT ParamWord(int axis, UINT word) { return ParamBlock(axis) + 2 * word; }

// Reads in sequence until the first failure; later reads of a failed cycle are skipped.
class Reader {
public:
    explicit Reader(MonitorLink& link) : m_link(link) {}
    bool Read(UINT offset, UINT count, WORD* words) {
        // Once a code is recorded, no further read reaches the link, so callers may chain reads
        // and look at Result once at the end.
        if (m_rc == 0)
            m_rc = m_link.ReadWords(offset, count, words);
        return m_rc == 0;
    }
    bool Read(UINT offset, WORD& word) { return Read(offset, 1, &word); }
    bool Read32(UINT offset, std::uint32_t& value) {
        WORD words[2] = {};
        // The value is left untouched on failure, never half updated.
        if (!Read(offset, 2, words))
            return false;
        value = Join32(words[0], words[1]);
        return true;
    }
    int Result() const { return m_rc; }

private:
    MonitorLink& m_link;
    int m_rc = 0;
};

// Calls f(axisIndex) for every axis in use, in column order, while the reads succeed.
template <class F>
void ForEachAxis(const CAxisGroupSet& axes, const Reader& reader, F f) {
    for (int column = 0; column < axes.Count() && reader.Result() == 0; ++column) {
        // A negative index marks a column without an axis, which is skipped.
        const int axis = AxisIndexOfColumn(axes, column);
        if (axis >= 0)
            f(axis);
    }
}

// The alarm word: the error bits in the high byte, the warning bits in the low byte.
bool ReadAlarm(Reader& reader, WORD& alarm) {
    WORD errors = 0;
    WORD warnings = 0;
    if (!reader.Read(kErrorBits, errors) || !reader.Read(kWarningBits, warnings))
        return false;
    // Only the low byte of each word counts: errors 0x0005 and warnings 0x0002 give 0x0502.
    alarm = WORD((errors & 0xFF) << 8 | (warnings & 0xFF));
    return true;
}

bool ReadInverted(Reader& reader, UINT offset, WORD& word) {
    WORD raw = 0;
    if (!reader.Read(offset, raw))
        return false;
    // The unit clears a bit to say yes, so 0xFFFE becomes 0x0001 and the rest of the code can
    // treat a set bit as true.
    word = WORD(~raw);
    return true;
}

// The single place where a poll changes the caller's record, all at once or not at all.
template <class Record>
int Commit(const Reader& reader, Record& record, const Record& next) {
    if (reader.Result() == 0)
        record = next;
    return reader.Result();
}

void SetBit(WORD& word, WORD bit, bool on) { word = on ? WORD(word | bit) : WORD(word & ~bit); }

}  // namespace

int AxisIndexOfColumn(const CAxisGroupSet& axes, int column) {
    int group = 0;
    // AxisOfColumn counts axes from 1, so its 0 becomes the -1 that callers test for. The group it
    // also gives is not needed here.
    return axes.AxisOfColumn(column, group) - 1;
}

int PollDataMonitor(MonitorLink& link, const CAxisGroupSet& axes, DataMonitorRecord& record) {
    DataMonitorRecord next = record;
    Reader reader(link);
    // The status comes first because the loop below asks this cycle's word which axes are
    // connected. If this read fails, the loop does not run.
    ReadInverted(reader, kStatus, next.status);
    ForEachAxis(axes, reader, [&](int a) {
        DataMonitorAxis& axis = next.axes[std::size_t(a)];
        if (next.IsConnected(a)) {
            WORD block[monitor::kWords] = {};
            WORD unitCode = 0;
            // Both reads must succeed before any field is set, so the value and its unit code come
            // from the same cycle.
            if (reader.Read(MonitorBlock(a), monitor::kWords, block) &&
                reader.Read(ParamWord(a, kParamUnitCodeWord), unitCode)) {
                // The word is reinterpreted as signed: 0xFFFB becomes -5, shown as -0.5.
                axis.torque = std::int16_t(block[monitor::kTorque]);
                axis.actualSpeed = std::int16_t(block[monitor::kActualSpeed]);
                axis.activeTable = block[monitor::kActiveTable];
                axis.auxiliaryCode = block[monitor::kAuxiliaryCode];
                axis.ampCurrentValue =
                    std::int32_t(Join32(block[monitor::kAmpPosition], block[monitor::kAmpPosition + 1]));
                axis.currentValue =
                    std::int32_t(Join32(block[monitor::kCurrentValue], block[monitor::kCurrentValue + 1]));
                axis.unitCode = unitCode;
            }
        }
        // Codes are read for unconnected axes as well. The && only skips the second read after a
        // failure; the failure itself stays in the reader.
        reader.Read32(ErrorCode(a), axis.errorCode) && reader.Read32(WarningCode(a), axis.warningCode);
    });
    ReadAlarm(reader, next.alarm) && ReadInverted(reader, kBusy, next.busy);
    return Commit(reader, record, next);
}

int PollStatusDisplay(MonitorLink& link, const CAxisGroupSet& axes, StatusRecord& record) {
    StatusRecord next = record;
    Reader reader(link);
    WORD status = 0;
    WORD busy[3] = {};
    if (reader.Read(kModelCode, next.modelCode) && ReadInverted(reader, kStatus, status) &&
        reader.Read(kBusy, 3, busy)) {
        // This block was read without ReadInverted, so the word tested below is inverted here.
        busy[0] = WORD(~busy[0]);
        ForEachAxis(axes, reader, [&](int a) {
            WORD& word = next.axisStatus[std::size_t(a)];
            SetBit(word, statusbit::kConnected, AxisBitSet(status, a));
            // The connected bit was updated just above, so it decides from this cycle's status
            // whether the running bit is refreshed.
            if (word & statusbit::kConnected)
                SetBit(word, statusbit::kRunning, AxisBitSet(busy[0], a));
        });
    }
    ForEachAxis(axes, reader, [&](int a) {
        WORD& word = next.axisStatus[std::size_t(a)];
        // The remaining reads are made for connected axes only; the others keep their old texts
        // and bits, which StatusCell covers with dashes.
        if (!(word & statusbit::kConnected))
            return;
        for (int t = 0; t < kStatusTextCount; ++t) {
            WORD words[kStatusTextChars / 2] = {};
            if (!reader.Read(AxisText(a, t), kStatusTextChars / 2, words))
                return;
            StatusText& text = next.texts[std::size_t(a)][std::size_t(t)];
            for (int i = 0; i < kStatusTextChars / 2; ++i) {
                // Each word holds two characters, the high byte first: 0x4142 becomes 0x41
                // followed by 0x42.
                text[std::size_t(2 * i)] = std::uint8_t(words[i] >> 8);
                text[std::size_t(2 * i + 1)] = std::uint8_t(words[i] & 0xFF);
            }
        }
        WORD block[2] = {};
        // Only two words are read, so kState and kInputs must both index within them.
        if (!reader.Read(MonitorBlock(a), 2, block))
            return;
        SetBit(word, statusbit::kInPosition, block[monitor::kState] & 0x0001);
        SetBit(word, statusbit::kServoLocked, block[monitor::kState] & 0x0080);
        SetBit(word, statusbit::kLimitPlus, block[monitor::kInputs] & 0x0001);
        SetBit(word, statusbit::kLimitMinus, block[monitor::kInputs] & 0x0002);
        SetBit(word, statusbit::kHomeProximity, block[monitor::kInputs] & 0x0004);
    });
    reader.Read(kFromCount, next.fromCount) && reader.Read(kVersion, next.version);
    return Commit(reader, record, next);
}

int PollPanelMonitor(MonitorLink& link, const CAxisGroupSet& axes, PanelMonitorRecord& record) {
    PanelMonitorRecord next = record;
    Reader reader(link);
    ReadInverted(reader, kStatus, next.status);
    ForEachAxis(axes, reader, [&](int a) {
        PanelMonitorAxis& axis = next.axes[std::size_t(a)];
        if (next.IsConnected(a)) {
            std::uint32_t value = 0;
            // The position goes through a local variable and is stored only once the unit code has
            // been read too.
            if (reader.Read32(CurrentValue(a), value) && reader.Read(ParamWord(a, kParamUnitCodeWord), axis.unitCode))
                axis.currentValue = std::int32_t(value);
        }
        reader.Read32(ErrorCode(a), axis.errorCode) && reader.Read32(WarningCode(a), axis.warningCode);
    });
    ReadAlarm(reader, next.alarm) && ReadInverted(reader, kBusy, next.busy) && reader.Read(kSpeedRate, next.speedRate);
    return Commit(reader, record, next);
}

int PollPanelExtras(MonitorLink& link, const CAxisGroupSet& axes, PanelKind kind, int firstColumn,
                    PanelMonitorRecord& record) {
    // Nothing here reads the status word, so the connection state is the one in the record passed
    // in. Call this on a record that PollPanelMonitor has already filled.
    PanelMonitorRecord next = record;
    Reader reader(link);
    if (kind == PanelKind::Jog || kind == PanelKind::Teaching) {
        // Jog speeds are read only for the four columns in view: a first column of 2 covers
        // columns 2 to 5. Axes outside that window keep the speed read earlier.
        for (int column = firstColumn; column < firstColumn + kVisibleColumns && reader.Result() == 0; ++column) {
            const int a = AxisIndexOfColumn(axes, column);
            if (a >= 0 && next.IsConnected(a))
                reader.Read32(ParamWord(a, kParamJogSpeedWord), next.axes[std::size_t(a)].jogSpeed);
        }
        return Commit(reader, record, next);
    }
    ForEachAxis(axes, reader, [&](int a) {
        if (!next.IsConnected(a))
            return;
        PanelMonitorAxis& axis = next.axes[std::size_t(a)];
        // Homing needs one parameter per axis; the kinds left over read the starting and the
        // active table instead.
        if (kind == PanelKind::Homing)
            reader.Read(ParamWord(a, kParamHomeModeWord), axis.homeReturnMode);
        else
            reader.Read(StartingTable(a), axis.startingTable) && reader.Read(ActiveTable(a), axis.activeTable);
    });
    return Commit(reader, record, next);
}
