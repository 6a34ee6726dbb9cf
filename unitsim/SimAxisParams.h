#pragma once
// The parameters of one axis as the simulated unit uses them, read from the axis's parameter
// block in the unit's memory. Values the block leaves at 0 where 0 makes no sense (speeds,
// gearing) take a working default, so that a unit that was never downloaded still moves.
#include <cstdint>

struct SimAxisParams {
    int unitCode = 0;
    double stepsPerSpeedUnit = 1;  // position steps per second for one speed unit
    double pulsesPerStep = 1;      // AMP pulses per position step
    double pulsesPerRotation = 1;
    bool softLimitPositioning = false, softLimitHome = false, softLimitJog = false;
    std::int32_t softUpper = 0, softLower = 0;
    bool limitSwitches = true;
    double completionWidth = 0;  // pulses
    int homeMode = 0;            // 0 home search, 1 limit method
    int homeDirection = -1;
    int homeAccelMs = 0, homeDecelMs = 0;
    double homeSpeed = 0, creepSpeed = 0;  // speed units
    bool jogSCurve = false;
    int jogAccelMs = 0, jogDecelMs = 0;
    double jogSpeed = 0;
    int emergencyDecelMs = 0, limitDecelMs = 0, errorDecelMs = 0;

    // Software limits are in effect only with a lower limit below the upper one.
    bool SoftLimitsValid() const { return softLower < softUpper; }
};

SimAxisParams ReadSimAxisParams(const std::uint16_t* memory, int axis);
// Decimals of a unit code: positions and speeds.
int SimPositionDecimals(int unitCode);
int SimSpeedDecimals(int unitCode);
