#pragma once
// One positioning record of one axis as the simulated unit reads it from its memory.
#include <cstdint>

struct SimRecord {
    enum Control { kEnd = 0, kPass = 1, kContinue = 2 };
    bool absolute = false;
    bool sCurve = false;
    int control = kEnd;
    int interpolation = 0;
    int accelMs = 0, decelMs = 0, dwellMs = 0;
    std::int32_t speed = 0, movement = 0, auxPoint = 0;
    std::uint16_t auxCode = 0;
    int jump = 0;
};

// table: 1..600.
SimRecord ReadSimRecord(const std::uint16_t* memory, int axis, int table);
