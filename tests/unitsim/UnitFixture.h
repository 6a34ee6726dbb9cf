/*
 * Gives a test a simulated unit, a clock that moves when told to, and helpers that reach the
 * unit's memory through the same word access a link would use. Offsets are in bytes and are halved
 * into word addresses at each access, and 32-bit values lie with the low word first. Axes count
 * from 0, tables from 1. A test usually sets parameters and records, takes the tool mode, switches
 * the servo on, sends requests, advances the clock and then reads positions and alarms.
 */
#pragma once
// A simulated unit on a manual clock, with the words a test writes and reads by name.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>

#include "unitsim/ManualClock.h"
#include "unitsim/SimUnit.h"
#include "unitsim/UnitWords.h"

// One positioning record as a test sets it (the unit's fields, in the unit's units).
struct TestRecord {
    bool absolute = false;
    int control = 0;  // 0 E, 1 P, 2 C
    int interpolation = 0;
    std::int32_t movement = 0, auxPoint = 0, speed = 1000;
    int accelMs = 0, decelMs = 0, dwellMs = 0;
    bool sCurve = false;
    std::uint16_t auxCode = 0;
    std::uint16_t jump = 0;
};

// The unit and the fixture share one clock, so time advanced here is the time the unit sees.
// Calling Make again puts a new unit on the same clock, which does not go back to zero.
struct UnitFixture : ::testing::Test {
    std::shared_ptr<ManualClock> clock = std::make_shared<ManualClock>();
    std::unique_ptr<CSimUnit> unit;

    void Make(SimUnitConfig config = {}) { unit = std::make_unique<CSimUnit>(config, clock); }
    // A fixture that overrides this has to call it before using any helper, since unit is null
    // until Make has run.
    void SetUp() override { Make(); }

    std::uint16_t Read(std::uint32_t offset) {
        // A value that is easy to recognise in a failure message if the read did not fill the
        // word.
        std::uint16_t word = 0xDEAD;
        EXPECT_EQ(unit->Read(0, 0, offset / 2, 1, &word), SimAccess::Ok);
        return word;
    }
    std::int32_t Read32(std::uint32_t offset) {
        std::uint16_t words[2] = {};
        EXPECT_EQ(unit->Read(0, 0, offset / 2, 2, words), SimAccess::Ok);
        // The high word is widened before the shift so that its top bit does not run into the sign
        // of an int. The words 0xFB50 and 0xFFFF give 0xFFFFFB50, which is -1200.
        return std::int32_t(words[0] | std::uint32_t(words[1]) << 16);
    }
    // Hands the result back instead of checking it, so a caller such as TakeMode can assert on it.
    SimAccess Write(std::uint32_t offset, std::uint16_t value) { return unit->Write(0, 0, offset / 2, 1, &value); }
    // Both halves go in one access, so the unit does not see a new low word beside an old high
    // one. A failed ASSERT leaves just this helper; the test itself goes on with the failure
    // recorded.
    void Write32(std::uint32_t offset, std::int32_t value) {
        const std::uint16_t words[2] = {std::uint16_t(value), std::uint16_t(std::uint32_t(value) >> 16)};
        ASSERT_EQ(unit->Write(0, 0, offset / 2, 2, words), SimAccess::Ok);
    }
    void WriteMasks(std::array<std::uint16_t, 5> masks) {
        ASSERT_EQ(unit->Write(0, 0, unitwords::kAxisMasks / 2, 5, masks.data()), SimAccess::Ok);
    }
    void Param16(int axis, std::uint32_t byte, std::uint16_t value) {
        Write(unitwords::ParamBlock(axis) + byte, value);
    }
    void Param32(int axis, std::uint32_t byte, std::int32_t value) {
        Write32(unitwords::ParamBlock(axis) + byte, value);
    }
    // Writes all the fields of TestRecord, defaults included, so nothing set by an earlier call
    // for the same table remains in them.
    void PutRecord(int axis, int table, const TestRecord& r) {
        namespace rec = unitwords::record;
        // Tables are numbered from 1, records from 0.
        const std::uint32_t at = unitwords::PosRecord(axis, table - 1);
        Write(at + rec::kFlags,
              std::uint16_t((r.absolute ? rec::kFlagAbsolute : 0) | (r.sCurve ? rec::kFlagSCurve : 0)));
        // The control method fills the low byte and the interpolation the high one: 2 and 0x10
        // give 0x1002.
        Write(at + rec::kControlMethod, std::uint16_t(r.control | r.interpolation << 8));
        Write(at + rec::kAccelTime, std::uint16_t(r.accelMs));
        Write(at + rec::kDecelTime, std::uint16_t(r.decelMs));
        Write32(at + rec::kSpeed, r.speed);
        Write32(at + rec::kMovement, r.movement);
        Write32(at + rec::kAuxPoint, r.auxPoint);
        Write(at + rec::kDwellTime, std::uint16_t(r.dwellMs));
        Write(at + rec::kAuxCode, r.auxCode);
        Write(at + rec::kJumpTable, r.jump);
    }

    void TakeMode() { ASSERT_EQ(Write(unitwords::kToolMode, unitwords::kToolModeHeld), SimAccess::Ok); }
    // Replaces the whole request word. Leaving out the servo bit therefore switches the servo off;
    // to add a bit, OR it into RequestWord.
    void Request(int axis, std::uint16_t bits) { Write(unitwords::AxisRequest(axis), bits); }
    std::uint16_t RequestWord(int axis) { return Read(unitwords::AxisRequest(axis)); }
    void ServoOn(int axis) { Request(axis, unitwords::request::kServoOn); }
    // The table number has to be there before the start bit that makes the unit use it. The other
    // bits are kept, so the servo stays on.
    void StartTable(int axis, int table) {
        Write(unitwords::StartingTable(axis), std::uint16_t(table));
        Request(axis, RequestWord(axis) | unitwords::request::kPositioningStart);
    }

    std::int32_t Position(int axis) { return Read32(unitwords::CurrentValue(axis)); }
    std::int32_t AmpPulses(int axis) { return Read32(unitwords::MonitorWord(axis, unitwords::monitor::kAmpPosition)); }
    std::int16_t Monitor(int axis, std::uint32_t word) {
        return std::int16_t(Read(unitwords::MonitorWord(axis, word)));
    }
    // The bit is clear while the axis runs and set while it is free. Axis 0 has bit 8, so axis 2
    // is tested with 0x400.
    bool Running(int axis) { return (Read(unitwords::kBusy) & (0x100 << axis)) == 0; }
    std::uint32_t ErrorCode(int axis) { return std::uint32_t(Read32(unitwords::ErrorCode(axis))); }
    std::uint32_t WarningCode(int axis) { return std::uint32_t(Read32(unitwords::WarningCode(axis))); }
    void Advance(std::int64_t ms) { clock->Advance(ms); }
};
