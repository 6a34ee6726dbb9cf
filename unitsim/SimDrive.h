#pragma once
// The motion of one axis, or of an interpolation group led by its smallest axis: JOG, home
// return, or positioning through a chain of tables. A motion is a path and a speed profile along
// it, started at a time; the drive steps it to a given time, hands each member its position,
// speed and acceleration, and reacts to what happens on the way (the end of a table, a dwell,
// the home proximity and limit switches, software limits). Times are in milliseconds of the
// unit's clock; speeds of the unit's records and parameters are scaled by the speed rate.
#include <array>
#include <cstdint>
#include <span>
#include <vector>

#include "unitsim/SimAxis.h"
#include "unitsim/SimAxisParams.h"
#include "unitsim/SimPath.h"
#include "unitsim/SimProfile.h"
#include "unitsim/SimRecord.h"

// An error a drive raised: the axis, its code and the table that ran or was to run (0 = none).
struct SimFault {
    int axis;
    std::uint32_t code;
    int table;
};

// A table a drive started: its leading axis, the table and the time.
struct SimTableStart {
    int axis;
    int table;
    double ms;
};

// What a drive works on: the unit's memory (parameters and records), its axes, the speed rate,
// and what happened while it worked (errors raised, tables started), for the unit to show.
struct SimWorld {
    const std::uint16_t* memory;
    std::array<SimAxis, 8>& axes;
    int rate;
    std::vector<SimFault>& faults;
    std::vector<SimTableStart>& tables;
};

class SimDrive {
public:
    enum class Kind { None, Jog, Home, Positioning };

    Kind Motion() const { return m_kind; }
    bool Active() const { return m_kind != Kind::None; }
    bool Moves(int axis) const;
    int Table() const { return m_table; }

    void StartJog(SimWorld& world, int axis, int direction, double now);
    // The JOG direction held now (+1, -1, 0): a JOG decelerates when it is let go or reversed.
    void HoldJog(SimWorld& world, int direction, double now);
    // Each is false when an error refused the start (it is in the world's faults).
    bool StartHome(SimWorld& world, int axis, double now);
    bool StartPositioning(SimWorld& world, std::span<const int> members, int table, double now);
    // Decelerates with the running motion's deceleration time; the motion ends at rest.
    void DecelerationStop(SimWorld& world, double now);
    // Decelerates with the given time (limits, errors); the motion ends at rest, with nothing
    // after it (no held JOG starting again, no home return going on).
    void Halt(SimWorld& world, double now, int decelMs);
    // Stops at once where it is.
    void Abort(SimWorld& world);
    void OnRateChanged(SimWorld& world, double now);
    void StepTo(SimWorld& world, double now);

private:
    enum class HomePhase { Search, Creep, BackOff, Leave };
    struct Segment {
        SimPath path;
        SimProfile profile;
        double startMs = 0;
        double base = 0;         // path length at the profile's start
        double speed100 = 0;     // steps/s at 100 %
        double refSpeed100 = 0;  // the speed the ramp times are for
        bool endless = false;
        double vEnd100 = 0;
        int accelMs = 0, decelMs = 0;
        bool sCurve = false;
        bool stopping = false;
    };

    void Begin(SimWorld& world, Kind kind, std::span<const int> members);
    void Brake(SimWorld& world, double now, int decelMs);
    void Plan(SimWorld& world, double now, double v0);
    SimProfile::Sample SampleAt(double now) const;
    void Sample(SimWorld& world, double now);
    void FinishSegment(SimWorld& world, double at);
    void End(SimWorld& world);
    void Fault(SimWorld& world, int member, std::uint32_t code, double now, int decelMs);
    void CheckLimits(SimWorld& world, double now);
    void CheckHome(SimWorld& world, double now);
    void FinishHome(SimWorld& world);
    void HomeStep(SimWorld& world, HomePhase phase, double now, double v0);
    bool StartTable(SimWorld& world, int table, double now, double v0);
    bool TargetsAllowed(SimWorld& world, const std::array<double, SimPath::kMaxAxes>& targets, int table);
    double PassSpeed(SimWorld& world, double target) const;
    void TableDone(SimWorld& world, double at);
    void NextTable(SimWorld& world, double at);
    bool SoftLimitsApply(const SimAxisParams& params) const;

    Kind m_kind = Kind::None;
    std::array<int, SimPath::kMaxAxes> m_members{};
    std::array<SimAxisParams, SimPath::kMaxAxes> m_params{};
    int m_count = 0;
    Segment m_segment;
    int m_direction = 0;
    int m_jogHeld = 0;
    HomePhase m_homePhase = HomePhase::Search;
    int m_table = 0;
    SimRecord m_record;
    bool m_dwelling = false;
    double m_dwellEnd = 0;
    int m_next = 0;  // table after the running one or its dwell, 0 = none
    int m_instantTables = 0;
};
