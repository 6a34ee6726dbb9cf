/*
 * Decodes one axis's parameter block from the unit's word memory into ready-to-use numbers. The
 * unit code is read first, because it fixes how many decimals the stored integers carry and so the
 * scale factors for speed and distance. Zero speeds and zero rotation values are replaced, which
 * also keeps later divisions from dividing by zero.
 */
#include "unitsim/SimAxisParams.h"

#include <algorithm>

#include "unitsim/UnitWords.h"

namespace {

constexpr double kDefaultSpeed = 1000;

// Offsets are in bytes, but memory is in words. The 16-bit and 32-bit reads need even offsets,
// since an odd one is rounded down. From 0x1234, byte 0 is 0x34 and byte 1 is 0x12.
struct Block {
    const std::uint16_t* words;
    std::uint16_t U16(unsigned byte) const { return words[byte / 2]; }
    std::uint8_t U8(unsigned byte) const { return std::uint8_t(byte % 2 ? words[byte / 2] >> 8 : words[byte / 2]); }
    std::uint32_t U32(unsigned byte) const {
        return std::uint32_t(words[byte / 2]) | std::uint32_t(words[byte / 2 + 1]) << 16;
    }
    std::int32_t S32(unsigned byte) const { return std::int32_t(U32(byte)); }
};

double powerOfTen(int exponent) {
    static constexpr double kPowers[] = {1e-5, 1e-4, 1e-3, 1e-2, 1e-1, 1, 1e1, 1e2, 1e3, 1e4, 1e5};
    return kPowers[std::clamp(exponent, -5, 5) + 5];
}

double positiveOr(std::uint32_t value, double fallback) { return value > 0 ? double(value) : fallback; }

}  // namespace

int SimPositionDecimals(int unitCode) {
    switch (unitCode) {
    case 0x100:
    case 0x300: return 1;
    case 0x200: return 5;
    case 0x201: return 4;
    default: return 0;
    }
}

// Differs from the position decimals: 0x301 has three here but none for position.
int SimSpeedDecimals(int unitCode) {
    return unitCode == 0x200 || unitCode == 0x201 || unitCode == 0x300 || unitCode == 0x301 ? 3 : 0;
}

SimAxisParams ReadSimAxisParams(const std::uint16_t* memory, int axis) {
    namespace p = unitwords::param;
    const Block b{memory + unitwords::ParamBlock(axis) / 2};
    SimAxisParams params;
    params.unitCode = b.U16(p::kUnitCode);
    const int positionDecimals = SimPositionDecimals(params.unitCode);
    // For 0x200 this is 5 - 3 decimals, so one speed unit is 100 steps; for 0x300 it is 1 - 3, so
    // 0.01.
    params.stepsPerSpeedUnit = powerOfTen(positionDecimals - SimSpeedDecimals(params.unitCode));
    params.pulsesPerRotation = positiveOr(b.U32(p::kPulsesPerRotation), 1);
    if (params.unitCode != 0) {
        // The movement per rotation has 4 decimals in inch, none otherwise.
        const int movementDecimals = params.unitCode == 0x200 || params.unitCode == 0x201 ? 4 : 0;
        // For 0x200, a stored 10000 becomes 100000 steps per rotation; with 1000000 pulses per
        // rotation that is 10 pulses per step.
        const double stepsPerRotation =
            positiveOr(b.U32(p::kMovementPerRotation), 1) * powerOfTen(positionDecimals - movementDecimals);
        params.pulsesPerStep = params.pulsesPerRotation / stepsPerRotation;
    }
    const std::uint8_t soft = b.U8(p::kSoftLimitFlags);
    params.softLimitPositioning = soft & 1;
    params.softLimitHome = soft & 2;
    params.softLimitJog = soft & 4;
    params.softUpper = b.S32(p::kSoftLimitUpper);
    params.softLower = b.S32(p::kSoftLimitLower);
    // Inverted flag: a clear bit means the switches are present.
    params.limitSwitches = !(b.U8(p::kLimitSwitchFlags) & 1);
    params.completionWidth = b.U16(p::kCompletionWidth);
    params.homeMode = b.U16(p::kHomeMode);
    // Every value other than 1 means the negative direction.
    params.homeDirection = b.U16(p::kHomeDirection) == 1 ? 1 : -1;
    params.homeAccelMs = b.U16(p::kHomeAccelTime);
    params.homeDecelMs = b.U16(p::kHomeDecelTime);
    // An unset home speed becomes 1000 and an unset creep speed 100. Times have no such fallback,
    // so zero stays zero.
    params.homeSpeed = positiveOr(b.U32(p::kHomeSpeed), kDefaultSpeed);
    params.creepSpeed = positiveOr(b.U32(p::kHomeCreepSpeed), kDefaultSpeed / 10);
    params.jogSCurve = b.U8(p::kJogPatternFlags) & 2;
    params.jogAccelMs = b.U16(p::kJogAccelTime);
    params.jogDecelMs = b.U16(p::kJogDecelTime);
    params.jogSpeed = positiveOr(b.U32(p::kJogSpeed), kDefaultSpeed);
    params.emergencyDecelMs = b.U16(p::kEmergencyDecelTime);
    params.limitDecelMs = b.U16(p::kLimitDecelTime);
    params.errorDecelMs = b.U16(p::kErrorDecelTime);
    return params;
}
