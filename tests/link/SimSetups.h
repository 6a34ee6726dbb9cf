#pragma once
// Simulated-unit settings and faults that the transfer and request tests use, one field each.
#include <cstdint>

#include "unitsim/SimUnit.h"

inline SimFaults DropAfter(int accesses) {
    SimFaults f;
    f.dropAfterAccesses = accesses;
    return f;
}
inline SimFaults DownloadAnswer(std::uint16_t answer) {
    SimFaults f;
    f.downloadAnswer = answer;
    return f;
}
inline SimFaults FromAnswer(std::uint16_t answer) {
    SimFaults f;
    f.fromRequestAnswer = answer;
    return f;
}
inline SimUnitConfig ModelUnit(std::uint16_t modelCode) {
    SimUnitConfig c;
    c.modelCode = modelCode;
    return c;
}
inline SimUnitConfig ConnectedAxesUnit(std::uint8_t axes) {
    SimUnitConfig c;
    c.connectedAxes = axes;
    return c;
}
