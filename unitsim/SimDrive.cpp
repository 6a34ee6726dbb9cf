/*
 * Moves one axis or a group by evaluating a speed profile along a path at given times. A start
 * call runs Begin, fills the segment and lets Plan make its profile; StepTo then finishes each
 * segment or dwell that is over, at the moment it ended, and samples the one still running into
 * the axes. Braking and rate changes replace the profile from the distance already covered, so the
 * position does not jump. Faults and started tables are appended to the world's lists. The
 * members, their parameters and the segment stay valid until the next Begin replaces them.
 */
#include "unitsim/SimDrive.h"

#include <algorithm>
#include <cmath>

#include "unitsim/SimAlarms.h"
#include "unitsim/SimTablePath.h"

namespace {

// Tables that take no time (no way, no dwell) in a row before the unit gives up on the chain.
constexpr int kMaxInstantTables = 600;
constexpr int kLastTable = 600;

// A time within a microsecond of a whole millisecond is that millisecond, so that a motion
// that ends on one is over when the clock shows it.
double settled(double ms) {
    const double whole = std::round(ms);
    return std::abs(ms - whole) < 1e-6 ? whole : ms;
}

// Gives 0 for no next table. The end mark wins over a jump, and a jump over the following number:
// table 5 with jump 20 leads to 20, without it to 6, and table 600 without a jump ends the chain.
int nextOf(const SimRecord& record, int table) {
    if (record.control == SimRecord::kEnd)
        return 0;
    if (record.jump != 0)
        return record.jump;
    return table < kLastTable ? table + 1 : 0;
}

}  // namespace

// End leaves the member list filled, so membership counts only while a motion is active.
bool SimDrive::Moves(int axis) const {
    for (int i = 0; i < m_count && Active(); ++i) {
        if (m_members[std::size_t(i)] == axis)
            return true;
    }
    return false;
}

// Parameters are read once here, so a change in memory takes effect with the next motion, not the
// running one. Members beyond the path's capacity are dropped. The caller must follow with a
// planned segment or with End, because the axes are already marked as running.
void SimDrive::Begin(SimWorld& world, Kind kind, std::span<const int> members) {
    m_kind = kind;
    m_count = int(std::min<std::size_t>(members.size(), SimPath::kMaxAxes));
    for (int i = 0; i < m_count; ++i) {
        const auto k = std::size_t(i);
        m_members[k] = members[k];
        m_params[k] = ReadSimAxisParams(world.memory, members[k]);
        SimAxis& axis = world.axes[std::size_t(members[k])];
        axis.m_running = true;
        // Cleared so that End can tell whether the motion set a target of its own.
        axis.m_target.reset();
    }
    m_segment = {};
    m_dwelling = false;
    m_next = 0;
    m_instantTables = 0;
}

void SimDrive::Plan(SimWorld& world, double now, double v0) {
    Segment& seg = m_segment;
    const double scale = world.rate / 100.0;
    // The reference speed is scaled with the speed, so ramp times stay the same at any rate: at 50
    // % the axis reaches half the speed in the same time.
    const double speed = seg.speed100 * scale, ref = seg.refSpeed100 * scale;
    const double accel = SimProfile::Rate(ref, seg.accelMs / 1000.0),
                 decel = SimProfile::Rate(ref, seg.decelMs / 1000.0);
    // An endless path has no length to plan against, so the profile only ramps to the speed.
    // Entering faster than that, as when a home search drops to creep speed, uses the
    // deceleration.
    if (seg.endless)
        seg.profile = SimProfile::Ramp(v0, speed, v0 <= speed ? accel : decel, seg.sCurve);
    else
        seg.profile =
            SimProfile::Move(seg.path.Length() - seg.base, v0, speed, accel, decel, seg.vEnd100 * scale, seg.sCurve);
    seg.startMs = now;
}

SimProfile::Sample SimDrive::SampleAt(double now) const {
    return m_segment.profile.At((now - m_segment.startMs) / 1000);
}

void SimDrive::Sample(SimWorld& world, double now) {
    const SimProfile::Sample sample = SampleAt(now);
    const double along = m_segment.base + sample.distance;
    // The path runs in current values, while m_position excludes the zero shift. With a shift of
    // -1000, path point 200 is position 1200.
    const SimPath::Point point = m_segment.path.At(along), direction = m_segment.path.Direction(along);
    for (int i = 0; i < m_count; ++i) {
        const auto k = std::size_t(i);
        SimAxis& axis = world.axes[std::size_t(m_members[k])];
        axis.m_position = point[k] - axis.m_zeroShift;
        axis.m_speed = direction[k] * sample.speed;
        axis.m_accel = direction[k] * sample.accel;
    }
}

// Each pass settles one finished dwell or segment and hands on its end time, not now, so a late
// call gives the same schedule. If a table ends at 130 and dwells 50 ms, a call at 200 starts the
// next table at 180 and samples it 20 ms in. The guard bounds the passes in one call.
void SimDrive::StepTo(SimWorld& world, double now) {
    for (int guard = 0; Active() && guard < 4 * kMaxInstantTables; ++guard) {
        if (m_dwelling) {
            if (now < m_dwellEnd)
                return;
            m_dwelling = false;
            NextTable(world, m_dwellEnd);
            continue;
        }
        const double end = settled(m_segment.startMs + m_segment.profile.Duration() * 1000);
        if (end > now)
            break;
        FinishSegment(world, end);
    }
    if (!Active() || m_dwelling)
        return;
    // Switches and limits are tested only at this sampled point. Home comes first because it may
    // end the motion or begin braking, and either makes the limit check unnecessary.
    Sample(world, now);
    if (m_kind == Kind::Home)
        CheckHome(world, now);
    if (Active())
        CheckLimits(world, now);
}

// Decides what follows a segment that has run out. Positioning goes on to its table's end unless
// it was braked, and a home return braked on its limit switch turns round to leave it. Anything
// else ends, though a JOG still held starts again, which is how a reversal gets its second half.
void SimDrive::FinishSegment(SimWorld& world, double at) {
    Sample(world, at);
    if (m_kind == Kind::Positioning && !m_segment.stopping) {
        TableDone(world, at);
        return;
    }
    if (m_kind == Kind::Home && m_homePhase == HomePhase::BackOff) {
        HomeStep(world, HomePhase::Leave, at, 0);
        return;
    }
    // Read before End, which resets the kind that tells a JOG apart.
    const int axis = m_members[0], held = m_kind == Kind::Jog ? m_jogHeld : 0;
    End(world);
    if (held != 0 && world.axes[std::size_t(axis)].m_servo)
        StartJog(world, axis, held, at);
}

void SimDrive::End(SimWorld& world) {
    for (int i = 0; i < m_count; ++i) {
        SimAxis& axis = world.axes[std::size_t(m_members[std::size_t(i)])];
        axis.Rest();
        axis.m_activeTable = 0;
        // Positioning keeps its table's target even when stopped short of it; a motion without a
        // target takes the place where it stopped.
        if (!axis.m_target)
            axis.m_target = axis.m_position;
    }
    m_kind = Kind::None;
    m_dwelling = false;
    m_next = 0;
}

void SimDrive::Halt(SimWorld& world, double now, int decelMs) {
    m_jogHeld = 0;
    // Leaving BackOff makes FinishSegment end the motion after braking instead of starting the
    // Leave phase.
    if (m_kind == Kind::Home)
        m_homePhase = HomePhase::Search;
    Brake(world, now, decelMs);
}

// Replaces the rest of the segment with a ramp down to rest, and also works on one already
// braking. A dwelling motion has no speed to lose and ends at once.
void SimDrive::Brake(SimWorld& world, double now, int decelMs) {
    if (!Active())
        return;
    if (m_dwelling) {
        End(world);
        return;
    }
    Segment& seg = m_segment;
    const SimProfile::Sample sample = SampleAt(now);
    // Taken before base moves on, or the distance would be subtracted twice: length 1000, base 200
    // and 300 covered leave 500. The huge number stands for no end.
    const double left = seg.endless ? 1e300 : seg.path.Length() - seg.base - sample.distance;
    // When the axis runs faster than the reference, the actual speed sets the ramp, so stopping
    // does not take longer than the given time.
    const double ref = std::max(sample.speed, seg.refSpeed100 * world.rate / 100.0);
    seg.base += sample.distance;
    seg.profile = SimProfile::Brake(sample.speed, SimProfile::Rate(ref, decelMs / 1000.0), seg.sCurve, left);
    seg.startMs = now;
    seg.stopping = true;
    m_next = 0;
}

void SimDrive::DecelerationStop(SimWorld& world, double now) { Halt(world, now, m_segment.decelMs); }

void SimDrive::Abort(SimWorld& world) {
    if (Active())
        End(world);
}

// The member is an index into the group, not an axis number.
void SimDrive::Fault(SimWorld& world, int member, std::uint32_t code, double now, int decelMs) {
    world.faults.push_back({m_members[std::size_t(member)], code, m_kind == Kind::Positioning ? m_table : 0});
    Halt(world, now, decelMs);
}

void SimDrive::OnRateChanged(SimWorld& world, double now) {
    // A dwell needs nothing, since the next table is planned with the new rate, and a braking
    // segment keeps its ramp.
    if (!Active() || m_dwelling || m_segment.stopping)
        return;
    const SimProfile::Sample sample = SampleAt(now);
    m_segment.base += sample.distance;
    Plan(world, now, sample.speed);
}

bool SimDrive::SoftLimitsApply(const SimAxisParams& params) const {
    const bool on = m_kind == Kind::Positioning ? params.softLimitPositioning
                    : m_kind == Kind::Home      ? params.softLimitHome
                                                : params.softLimitJog;
    return on && params.SoftLimitsValid();
}

// Raises at most one fault per motion segment, because the halt sets stopping and later calls
// return early. Only limits in the direction of travel count, so an axis can move off an active
// switch or back inside its software limits. Standing exactly on a software limit is allowed.
void SimDrive::CheckLimits(SimWorld& world, double now) {
    if (m_segment.stopping)
        return;
    // The limit method of home return runs into its limit switch on purpose.
    const bool homingOnLimit = m_kind == Kind::Home && m_params[0].homeMode == 1;
    for (int i = 0; i < m_count; ++i) {
        const SimAxis& axis = world.axes[std::size_t(m_members[std::size_t(i)])];
        const SimAxisParams& p = m_params[std::size_t(i)];
        const bool plusExpected = homingOnLimit && m_direction > 0, minusExpected = homingOnLimit && m_direction < 0;
        if (p.limitSwitches && axis.m_speed > 0 && !plusExpected && axis.Input(SimInput::LimitPlus))
            return Fault(world, i, simalarm::kLimitPlus, now, p.limitDecelMs);
        if (p.limitSwitches && axis.m_speed < 0 && !minusExpected && axis.Input(SimInput::LimitMinus))
            return Fault(world, i, simalarm::kLimitMinus, now, p.limitDecelMs);
        if (SoftLimitsApply(p) && axis.m_speed > 0 && axis.CurrentValue() > p.softUpper)
            return Fault(world, i, simalarm::kSoftLimitUpper, now, p.emergencyDecelMs);
        if (SoftLimitsApply(p) && axis.m_speed < 0 && axis.CurrentValue() < p.softLower)
            return Fault(world, i, simalarm::kSoftLimitLower, now, p.emergencyDecelMs);
    }
}

// --- JOG -------------------------------------------------------------------------------------

void SimDrive::StartJog(SimWorld& world, int axis, int direction, double now) {
    const int members[1] = {axis};
    Begin(world, Kind::Jog, members);
    m_direction = direction;
    m_jogHeld = direction;
    const SimAxisParams& p = m_params[0];
    Segment& seg = m_segment;
    seg.path = SimPath::Endless({world.axes[std::size_t(axis)].CurrentValue()}, direction);
    seg.endless = true;
    // For example, a JOG speed of 20 with 100 steps/s per unit gives 2000 steps/s, which Plan
    // halves at a rate of 50.
    seg.speed100 = seg.refSpeed100 = p.jogSpeed * p.stepsPerSpeedUnit;
    seg.accelMs = p.jogAccelMs;
    seg.decelMs = p.jogDecelMs;
    seg.sCurve = p.jogSCurve;
    Plan(world, now, 0);
}

// The direction is stored even while braking, so pressing again during the ramp restarts the JOG
// once the axis is at rest.
void SimDrive::HoldJog(SimWorld& world, int direction, double now) {
    if (m_kind != Kind::Jog)
        return;
    m_jogHeld = direction;
    if (direction != m_direction && !m_segment.stopping)
        Brake(world, now, m_segment.decelMs);
}

// --- Home return -----------------------------------------------------------------------------

bool SimDrive::StartHome(SimWorld& world, int axis, double now) {
    const int members[1] = {axis};
    Begin(world, Kind::Home, members);
    const SimAxisParams& p = m_params[0];
    m_direction = p.homeDirection;
    // This method finds home by its limit switch, so it is refused when the switches are disabled.
    // End then takes back the running mark set by Begin.
    if (p.homeMode == 1 && !p.limitSwitches) {
        world.faults.push_back({axis, simalarm::kNoLimitSwitch, 0});
        End(world);
        return false;
    }
    // Already on the home input, the axis skips the search and creeps off it from rest.
    const bool onDog = p.homeMode == 0 && world.axes[std::size_t(axis)].Input(SimInput::Home);
    HomeStep(world, onDog ? HomePhase::Creep : HomePhase::Search, now, 0);
    return true;
}

void SimDrive::HomeStep(SimWorld& world, HomePhase phase, double now, double v0) {
    const SimAxisParams& p = m_params[0];
    m_homePhase = phase;
    Segment& seg = m_segment;
    // Also clears the base and the stopping flag left by a back-off brake, without which the new
    // phase would count as braking.
    seg = {};
    const int direction = phase == HomePhase::Leave ? -m_direction : m_direction;
    seg.path = SimPath::Endless({world.axes[std::size_t(m_members[0])].CurrentValue()}, direction);
    seg.endless = true;
    seg.speed100 = (phase == HomePhase::Search ? p.homeSpeed : p.creepSpeed) * p.stepsPerSpeedUnit;
    // Ramp times refer to the home speed in every phase, so with linear ramps, home speed 1000,
    // creep speed 100 and 200 ms, creep is reached from rest in about 20 ms.
    seg.refSpeed100 = p.homeSpeed * p.stepsPerSpeedUnit;
    seg.accelMs = p.homeAccelMs;
    seg.decelMs = p.homeDecelMs;
    Plan(world, now, v0);
}

void SimDrive::CheckHome(SimWorld& world, double now) {
    if (m_segment.stopping)
        return;
    const SimAxis& axis = world.axes[std::size_t(m_members[0])];
    const SimInput limit = m_direction > 0 ? SimInput::LimitPlus : SimInput::LimitMinus;
    const bool search = m_params[0].homeMode == 0;
    switch (m_homePhase) {
    case HomePhase::Search:
        if (search && axis.Input(SimInput::Home)) {
            // Profile speeds run along the path and are not negative, while m_speed carries the
            // direction's sign.
            HomeStep(world, HomePhase::Creep, now, std::abs(axis.m_speed));
        } else if (!search && axis.Input(limit)) {
            // Brake is used directly because Halt would reset this phase, and FinishSegment needs
            // it to start Leave after the stop.
            m_homePhase = HomePhase::BackOff;
            Brake(world, now, m_params[0].homeDecelMs);
        }
        break;
    case HomePhase::Creep:
        // Home is where the input goes off again, at the far edge in the homing direction, not
        // where it came on.
        if (!axis.Input(SimInput::Home))
            FinishHome(world);
        break;
    case HomePhase::Leave:
        if (!axis.Input(limit))
            FinishHome(world);
        break;
    case HomePhase::BackOff: break;
    }
}

void SimDrive::FinishHome(SimWorld& world) {
    SimAxis& axis = world.axes[std::size_t(m_members[0])];
    // Home is where the current value is 0; the AMP's pulses stay as they are.
    axis.m_zeroShift = -axis.m_position;
    axis.m_target = axis.m_position;
    End(world);
}

// --- Positioning -----------------------------------------------------------------------------

bool SimDrive::StartPositioning(SimWorld& world, std::span<const int> members, int table, double now) {
    Begin(world, Kind::Positioning, members);
    m_direction = 0;
    if (StartTable(world, table, now, 0))
        return true;
    End(world);
    return false;
}

// Tests only the end points, bounds included, before anything moves; a limit crossed on the way is
// left to CheckLimits.
bool SimDrive::TargetsAllowed(SimWorld& world, const std::array<double, SimPath::kMaxAxes>& targets, int table) {
    for (int i = 0; i < m_count; ++i) {
        const SimAxisParams& p = m_params[std::size_t(i)];
        if (!SoftLimitsApply(p))
            continue;
        const double target = targets[std::size_t(i)];
        if (target > p.softUpper || target < p.softLower) {
            world.faults.push_back({m_members[std::size_t(i)],
                                    target > p.softUpper ? simalarm::kSoftLimitUpper : simalarm::kSoftLimitLower,
                                    table});
            return false;
        }
    }
    return true;
}

// Loads a table and starts it with speed v0. All checks come before the segment is replaced; on
// false a fault has been added and the caller must End the motion. The records are read at this
// moment, so a table edited while an earlier one runs is used as edited.
bool SimDrive::StartTable(SimWorld& world, int table, double now, double v0) {
    if (table < 1 || table > kLastTable) {
        world.faults.push_back({m_members[0], simalarm::kTableNumber, table});
        return false;
    }
    std::array<SimRecord, SimPath::kMaxAxes> records{};
    SimPath::Point starts{};
    for (int i = 0; i < m_count; ++i) {
        records[std::size_t(i)] = ReadSimRecord(world.memory, m_members[std::size_t(i)], table);
        starts[std::size_t(i)] = world.axes[std::size_t(m_members[std::size_t(i)])].CurrentValue();
    }
    const std::optional<SimTableMove> move = MakeTableMove(m_count, starts, records);
    if (!move) {
        world.faults.push_back({m_members[0], simalarm::kInterpolationCode, table});
        return false;
    }
    if (!TargetsAllowed(world, move->targets, table))
        return false;
    m_table = table;
    // The leading axis's record alone sets speed, ramps, dwell and chaining for the group.
    m_record = records[0];
    m_next = nextOf(m_record, table);
    const SimAxisParams& p = m_params[0];
    Segment& seg = m_segment;
    seg = {};
    seg.path = move->path;
    // The sign is ignored and 0 counts as 1, so the motion can finish. This and m_next must be set
    // before PassSpeed, which reads both.
    seg.speed100 = seg.refSpeed100 = std::max<double>(1, std::abs(double(m_record.speed))) * p.stepsPerSpeedUnit;
    seg.accelMs = m_record.accelMs;
    seg.decelMs = m_record.decelMs;
    seg.sCurve = m_record.sCurve;
    seg.vEnd100 = m_record.control == SimRecord::kPass ? PassSpeed(world, move->targets[0]) : 0;
    for (int i = 0; i < m_count; ++i) {
        SimAxis& axis = world.axes[std::size_t(m_members[std::size_t(i)])];
        axis.m_activeTable = table;
        axis.m_auxCode = m_record.auxCode;
        axis.m_target = move->targets[std::size_t(i)] - axis.m_zeroShift;
    }
    Plan(world, now, v0);
    world.tables.push_back({m_members[0], table, now});
    return true;
}

// The speed to pass into the next table with: the slower of the two, or a stop when an axis of
// its own turns back.
double SimDrive::PassSpeed(SimWorld& world, double target) const {
    if (m_next < 1 || m_next > kLastTable)
        return 0;
    const SimRecord next = ReadSimRecord(world.memory, m_members[0], m_next);
    const double nextSpeed = std::max<double>(1, std::abs(double(next.speed))) * m_params[0].stepsPerSpeedUnit;
    if (m_count == 1) {
        // Opposite signs mean a reversal and a zero means no way to go; both need a stop. From 0
        // to 1000 with a next absolute target of 400 gives 1000 and -600, hence 0. A group skips
        // this test.
        const double here = target - world.axes[std::size_t(m_members[0])].CurrentValue();
        const double there = next.absolute ? next.movement - target : next.movement;
        if (here * there <= 0)
            return 0;
    }
    return std::min(m_segment.speed100, nextSpeed);
}

void SimDrive::TableDone(SimWorld& world, double at) {
    // Puts the axes exactly on the target, so rounding in the profile does not build up along the
    // chain.
    const SimPath::Point& end = m_segment.path.Target();
    for (int i = 0; i < m_count; ++i) {
        SimAxis& axis = world.axes[std::size_t(m_members[std::size_t(i)])];
        axis.m_position = end[std::size_t(i)] - axis.m_zeroShift;
    }
    const bool instant = m_segment.profile.Duration() <= 0 && m_record.dwellMs == 0;
    // A chain that loops without taking time would never let StepTo reach now. The 601st such
    // table in a row ends the motion, and one that takes time restarts the count.
    m_instantTables = instant ? m_instantTables + 1 : 0;
    if (m_instantTables > kMaxInstantTables)
        return End(world);
    // Passing on skips this table's dwell and keeps the end speed; without a next table, a pass
    // table stops and dwells like the others.
    if (m_record.control == SimRecord::kPass && m_next != 0) {
        if (!StartTable(world, m_next, at, m_segment.vEnd100 * world.rate / 100.0))
            End(world);
        return;
    }
    // At rest on the target, and still busy while it dwells.
    for (int i = 0; i < m_count; ++i) {
        SimAxis& axis = world.axes[std::size_t(m_members[std::size_t(i)])];
        axis.Rest();
        axis.m_running = true;
    }
    if (m_record.dwellMs > 0) {
        m_dwelling = true;
        // Counted from the table's end, not from the call that noticed it.
        m_dwellEnd = at + m_record.dwellMs;
        return;
    }
    NextTable(world, at);
}

// Starts the next table from rest; without one, or when it is refused, the motion ends.
void SimDrive::NextTable(SimWorld& world, double at) {
    if (m_next == 0 || !StartTable(world, m_next, at, 0))
        End(world);
}
