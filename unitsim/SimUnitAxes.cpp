// The simulated unit's axes: tool-operation requests, their motion over time, zero offsets, the
// release of the mode, and the control channel's side doors.
#include <algorithm>
#include <bit>
#include <cmath>

#include "unitsim/SimAlarms.h"
#include "unitsim/SimAxisParams.h"
#include "unitsim/SimUnit.h"

namespace {

// Past this much time to catch up at once, the axes are stepped more coarsely than every 1 ms.
constexpr std::int64_t kMaxStepsPerCatchUp = 60000;

// The low word comes first. The words 0xFFFE, 0xFFFF join to 0xFFFFFFFE, which is -2. The high
// word is widened to unsigned before the shift, since shifting it as a promoted int would reach
// the sign bit.
std::int32_t get32(const std::uint16_t* words) {
    return std::int32_t(std::uint32_t(words[0]) | std::uint32_t(words[1]) << 16);
}

}  // namespace

// A write of the word 5 at byte offset 0x1A at 12 ms gives "12 W 0x001A 0005". The padding is a
// minimum width, not a cut: offsets above 0xFFFF come out with five digits.
QByteArray FormatAccessRecord(const SimAccessRecord& record) {
    QByteArray line = QByteArray::number(qlonglong(record.timeMs)) + (record.write ? " W 0x" : " R 0x") +
                      QByteArray::number(record.byteOffset, 16).toUpper().rightJustified(4, '0');
    for (std::uint16_t word : record.words)
        line += ' ' + QByteArray::number(word, 16).toUpper().rightJustified(4, '0');
    return line;
}

// Calls m_log without testing it, so the caller must check that a log is set: calling an empty
// std::function throws. The words are copied into the record, so a log may keep it after the
// caller's buffer is gone.
void CSimUnit::Log(SimAccessKind kind, std::uint32_t wordAddress, std::uint32_t count, const std::uint16_t* words) {
    SimAccessRecord record;
    record.timeMs = m_clock->NowMs();
    record.write = kind == SimAccessKind::Write;
    record.byteOffset = wordAddress * 2;
    record.words.assign(words, words + count);
    m_log(record);
}

// The speed rate is read when the world is built, so a world should be built for the step or
// request at hand and not kept across later writes of the rate word.
SimWorld CSimUnit::World() { return SimWorld{m_memory.data(), m_axes, SpeedRate(), m_pendingFaults, m_tableStarts}; }

// The word is held within 1 to 100 percent: 0 counts as 1 and 250 as 100, so a motion cannot be
// scaled to a standstill.
int CSimUnit::SpeedRate() const { return std::clamp<int>(At(unitwords::kSpeedRate), 1, 100); }

// A group runs on the drive at its leading axis's index, so m_drives[axis] is not enough to find
// what moves an axis. With axes 0 and 2 interpolating, the drive of axis 2 is m_drives[0]. Null
// means that no drive moves the axis.
SimDrive* CSimUnit::DriveOf(int axis) {
    for (SimDrive& drive : m_drives) {
        if (drive.Moves(axis))
            return &drive;
    }
    return nullptr;
}

void CSimUnit::StepAxes(std::int64_t until) {
    if (until <= m_tick)
        return;
    const bool moving = std::any_of(m_drives.begin(), m_drives.end(), [](const SimDrive& d) { return d.Active(); });
    // With no active drive there is nothing to integrate, so the time is skipped in one go. m_tick
    // must still advance, or the next start would be stepped through the idle time.
    if (!moving) {
        m_tick = until;
        return;
    }
    // Rounds up so that the number of steps stays within the limit. A backlog of 60000 ms still
    // gives 1 ms steps; 90000 ms gives (90000 + 59999) / 60000 = 2, so 45000 steps of 2 ms.
    const std::int64_t step =
        std::max<std::int64_t>(1, (until - m_tick + kMaxStepsPerCatchUp - 1) / kMaxStepsPerCatchUp);
    // The last step is shortened where needed, so that the axes end exactly at the requested time.
    while (m_tick < until)
        StepAxesOnce(std::min(until, m_tick + step));
}

void CSimUnit::StepAxesOnce(std::int64_t at) {
    m_tick = at;
    SimWorld world = World();
    for (SimDrive& drive : m_drives) {
        if (drive.Active())
            drive.StepTo(world, double(at));
    }
    // Faults are applied only after the loop, so one drive's fault does not stop another halfway
    // through the same step.
    ApplyFaults();
}

// Turns queued faults into errors and reports queued table starts. Nothing called in the first
// loop may append to m_pendingFaults, as that could invalidate the iteration.
void CSimUnit::ApplyFaults() {
    for (const SimFault& fault : m_pendingFaults) {
        RaiseAlarm(kErrorBits, &CSimUnit::ErrorCodeOffset, fault.axis, fault.code);
        m_errorTable[std::size_t(fault.axis)] = fault.table;
    }
    m_pendingFaults.clear();
    if (m_tableLog) {
        for (const SimTableStart& start : m_tableStarts)
            m_tableLog(start.axis, start.table, start.ms);
    }
    // Emptied even without a log, so that the list does not grow and a log set later is not handed
    // old starts.
    m_tableStarts.clear();
}

// The end of the program's hold: every axis decelerates to a stop, and servo and every request
// are dropped, so that a later session starts from nothing.
void CSimUnit::Release() {
    // The drives only begin to decelerate here; later steps bring them to rest. The request words
    // are cleared directly in memory, which does not go through OnAxisRequest.
    SimWorld world = World();
    for (SimDrive& drive : m_drives)
        drive.DecelerationStop(world, double(m_tick));
    for (int a = 0; a < 8; ++a) {
        At(AxisRequestOffset(a)) = 0;
        m_axes[std::size_t(a)].m_servo = false;
        m_jog[std::size_t(a)] = 0;
    }
    m_watching = false;
}

// The caller must hold m_mutex, which is not recursive; ReleaseToolMode is the locking entry.
void CSimUnit::ReleaseToolModeLocked() {
    At(kToolMode) = 0;
    At(kToolWatch) = 0;
    Release();
}

void CSimUnit::OnAxisRequest(int axis, std::uint16_t value) {
    namespace rq = unitwords::request;
    if (!(m_connected >> axis & 1) || At(kToolMode) != unitwords::kToolModeHeld)
        return;
    SimAxis& state = m_axes[std::size_t(axis)];
    const bool servo = value & rq::kServoOn;
    if (!servo && state.m_servo) {
        // Without its servo an axis cannot be driven: it stands where it is.
        SimWorld world = World();
        if (SimDrive* drive = DriveOf(axis))
            drive->Abort(world);
    }
    // Set before the starts below, because StartAllowed reads it: one word with both servo-on and
    // a start bit can start the axis at once.
    state.m_servo = servo;
    // The one-shot requests are taken (or refused) now and cleared, so that each can be repeated.
    At(AxisRequestOffset(axis)) =
        std::uint16_t(value & ~(rq::kDecelerationStop | rq::kHomeStart | rq::kPositioningStart));
    if (value & rq::kDecelerationStop) {
        SimWorld world = World();
        if (SimDrive* drive = DriveOf(axis))
            drive->DecelerationStop(world, double(m_tick));
    }
    if (value & rq::kHomeStart)
        StartHome(axis);
    if (value & rq::kPositioningStart)
        StartPositioning(axis);
    // The JOG bits are levels, not one-shots, so they stay in the request word and are compared
    // with the direction last asked for.
    OnJogRequest(axis, value);
}

void CSimUnit::OnJogRequest(int axis, std::uint16_t value) {
    const bool plus = value & unitwords::request::kJogPlus, minus = value & unitwords::request::kJogMinus;
    // Both bits set cancel out, just like none set, and give direction 0.
    const int direction = plus == minus ? 0 : plus ? 1 : -1;
    // Remembered before any return below, so a refused direction also counts as already asked for.
    const int before = std::exchange(m_jog[std::size_t(axis)], direction);
    SimWorld world = World();
    SimDrive& own = m_drives[std::size_t(axis)];
    if (own.Motion() == SimDrive::Kind::Jog) {
        own.HoldJog(world, direction, double(m_tick));
        return;
    }
    // A JOG needs a change of direction to start. If plus is held while the axis runs a table,
    // writing plus again after the table ends does nothing; the bit must first be dropped.
    if (direction == 0 || direction == before || m_axes[std::size_t(axis)].m_running)
        return;
    if (StartAllowed(axis, {axis}))
        own.StartJog(world, axis, direction, double(m_tick));
}

// Checks the members in order and stops at the first obstacle. An alarm goes to the requested
// axis, not the member that caused it: with axis 0 leading axes 0 and 2, a missing servo on axis 2
// is an error of axis 0. A running member refuses the start without an alarm.
bool CSimUnit::StartAllowed(int requested, const std::vector<int>& members) {
    for (int member : members) {
        const SimAxis& state = m_axes[std::size_t(member)];
        if (state.m_running || (m_running >> member & 1))
            return false;
        if (At(kErrorBits) >> member & 1) {
            RaiseAlarm(kWarningBits, &CSimUnit::WarningCodeOffset, requested, simalarm::kStartWhileInError);
            return false;
        }
        if (!state.m_servo) {
            // Errors are queued until the next ApplyFaults, while the warning above is raised at
            // once. Table 0 says that no table was involved.
            m_pendingFaults.push_back({requested, simalarm::kServoOff, 0});
            return false;
        }
    }
    return true;
}

void CSimUnit::StartHome(int axis) {
    if (!StartAllowed(axis, {axis}))
        return;
    SimWorld world = World();
    m_drives[std::size_t(axis)].StartHome(world, axis, double(m_tick));
}

// Looks through the four mask words and takes the first that contains the axis, using its low byte
// only. Mask 0x05 gives axes 0 and 2 for either of them. The list is ascending and never empty,
// which StartPositioning relies on when it takes front() as the smallest axis.
std::vector<int> CSimUnit::GroupOf(int axis) const {
    for (int w = 0; w < 4; ++w) {
        const unsigned mask = At(kAxisMasks + 2 * UINT(w)) & 0xFF;
        if (!(mask >> axis & 1))
            continue;
        std::vector<int> members;
        for (int a = 0; a < 8; ++a) {
            if (mask >> a & 1)
                members.push_back(a);
        }
        return members;
    }
    return {axis};
}

void CSimUnit::StartPositioning(int axis) {
    const std::vector<int> members = GroupOf(axis);
    if (members.front() != axis) {
        m_pendingFaults.push_back({axis, simalarm::kNotSmallestAxis, 0});
        return;
    }
    if (members.size() > SimPath::kMaxAxes) {
        m_pendingFaults.push_back({axis, simalarm::kInterpolationCode, 0});
        return;
    }
    // One unconnected member makes the whole group's request pass without effect or alarm.
    for (int member : members) {
        if (!(m_connected >> member & 1))
            return;
    }
    if (!StartAllowed(axis, members))
        return;
    SimWorld world = World();
    // The whole group runs on the leading axis's drive and from that axis's starting table; the
    // other members' starting tables are not read.
    m_drives[std::size_t(axis)].StartPositioning(world, members, At(unitwords::StartingTable(axis)), double(m_tick));
}

// Zero offset: the current value becomes the given one; the AMP's pulses stay. Refused (with a
// warning) while the axis runs.
void CSimUnit::OnZeroOffsetRequest(std::uint16_t value) {
    if (At(kToolMode) != unitwords::kToolModeHeld)
        return;
    for (int a = 0; a < 8; ++a) {
        if (!(value >> a & 1) || !(m_connected >> a & 1))
            continue;
        SimAxis& state = m_axes[std::size_t(a)];
        if (state.m_running || (m_running >> a & 1)) {
            RaiseAlarm(kWarningBits, &CSimUnit::WarningCodeOffset, a, simalarm::kZeroOffsetWhileRunning);
        } else {
            // With the position at 1500 and a given value of 200 the shift becomes -1300, so
            // position plus shift yields 200 while m_position itself is untouched.
            state.m_zeroShift = get32(&At(unitwords::ZeroOffset(a))) - state.m_position;
            state.m_target = state.m_position;
        }
    }
    // Cleared for all axes together, including those skipped or refused, so that the request can
    // be written again.
    At(unitwords::kZeroOffsetRequest) = 0;
}

// --- The control channel's side doors ----------------------------------------------------------

void CSimUnit::SetInput(int axis, SimInput input, bool on) {
    std::lock_guard lock(m_mutex);
    if (axis < 0 || axis > 7)
        return;
    CatchUp();
    m_axes[std::size_t(axis)].Force(input, on);
    // A switch that comes on is seen at the next step of the motion.
    SimWorld world = World();
    // Stepping to m_tick again lets the drives look at the inputs without any time passing. The
    // faults this may bring are applied before the unit's own words are refreshed.
    for (SimDrive& drive : m_drives) {
        if (drive.Active())
            drive.StepTo(world, double(m_tick));
    }
    ApplyFaults();
    RefreshOwnWords();
}

void CSimUnit::SetText(int axis, int text, const QByteArray& value) {
    std::lock_guard lock(m_mutex);
    if (axis < 0 || axis > 7 || text < 0 || text > 2)
        return;
    PutText(&At(unitwords::AxisText(axis, text)), value);
}

void CSimUnit::SetSwitches(int axis, const SimSwitches& switches) {
    std::lock_guard lock(m_mutex);
    if (axis >= 0 && axis < 8)
        m_axes[std::size_t(axis)].m_switches = switches;
}

SimSwitches CSimUnit::Switches(int axis) const {
    std::lock_guard lock(m_mutex);
    return axis >= 0 && axis < 8 ? m_axes[std::size_t(axis)].m_switches : SimSwitches{};
}

void CSimUnit::SetToolMode(std::uint16_t value) {
    std::lock_guard lock(m_mutex);
    CatchUp();
    At(kToolMode) = value;
    // OnWordWritten takes a word address, hence the halved byte offset. The word is stored first,
    // so the handler finds the new mode in memory.
    OnWordWritten(kToolMode / 2, value);
}

void CSimUnit::ReleaseToolMode() {
    std::lock_guard lock(m_mutex);
    // The axes are first moved up to the present, so that their deceleration starts from now and
    // not from the last access.
    CatchUp();
    ReleaseToolModeLocked();
    RefreshOwnWords();
}

void CSimUnit::CatchUpWithClock() {
    std::lock_guard lock(m_mutex);
    CatchUp();
}

double CSimUnit::AxisSpeed(int axis) {
    std::lock_guard lock(m_mutex);
    if (axis < 0 || axis > 7)
        return 0;
    CatchUp();
    // The divisor is read from the axis's parameters on each call, so the result follows a changed
    // parameter.
    return m_axes[std::size_t(axis)].m_speed / ReadSimAxisParams(m_memory.data(), axis).stepsPerSpeedUnit;
}

void CSimUnit::SetTableLog(std::function<void(int axis, int table, double ms)> log) {
    std::lock_guard lock(m_mutex);
    m_tableLog = std::move(log);
}

int CSimUnit::ErrorTable(int axis) const {
    std::lock_guard lock(m_mutex);
    return axis >= 0 && axis < 8 ? m_errorTable[std::size_t(axis)] : 0;
}

void CSimUnit::SetAccessLog(std::function<void(const SimAccessRecord&)> log) {
    std::lock_guard lock(m_mutex);
    m_log = std::move(log);
}
