/*
 * Picks one table's record for one axis out of the unit's memory and unpacks its words into plain
 * fields.
 */
#include "unitsim/SimRecord.h"

#include <algorithm>

#include "unitsim/UnitWords.h"

namespace {

// Joins two neighbouring words, the low one first, into a signed value; byte is an offset within
// the record.
std::int32_t s32(const std::uint16_t* words, unsigned byte) {
    return std::int32_t(std::uint32_t(words[byte / 2]) | std::uint32_t(words[byte / 2 + 1]) << 16);
}

// The unit keeps its times as signed 16-bit values; a negative one counts as 0.
int timeOf(const std::uint16_t* words, unsigned byte) { return std::max(0, int(std::int16_t(words[byte / 2]))); }

}  // namespace

SimRecord ReadSimRecord(const std::uint16_t* memory, int axis, int table) {
    namespace r = unitwords::record;
    // Tables count from 1 but records from 0. The offset is in bytes and the memory in words,
    // hence the half.
    const std::uint16_t* words = memory + unitwords::PosRecord(axis, table - 1) / 2;
    SimRecord record;
    record.absolute = words[r::kFlags / 2] & r::kFlagAbsolute;
    record.sCurve = words[r::kFlags / 2] & r::kFlagSCurve;
    // One word holds two settings: 0x1102 is control 2 in the low byte and interpolation 0x11 in
    // the high byte.
    record.control = words[r::kControlMethod / 2] & 0xFF;
    record.interpolation = words[r::kControlMethod / 2] >> 8;
    record.accelMs = timeOf(words, r::kAccelTime);
    record.decelMs = timeOf(words, r::kDecelTime);
    record.dwellMs = timeOf(words, r::kDwellTime);
    record.speed = s32(words, r::kSpeed);
    record.movement = s32(words, r::kMovement);
    record.auxPoint = s32(words, r::kAuxPoint);
    record.auxCode = words[r::kAuxCode / 2];
    record.jump = words[r::kJumpTable / 2];
    return record;
}
