#pragma once
// The path of one positioning table for an axis or group: from where the members are to the
// table's targets, straight or round as its interpolation code says.
#include <array>
#include <cstdint>
#include <optional>

#include "unitsim/SimPath.h"
#include "unitsim/SimRecord.h"

struct SimTableMove {
    SimPath path;
    std::array<double, SimPath::kMaxAxes> targets{};  // current values at the end
};

// members: the member count; starts: current values; records: each member's record of the
// table (the first holds the shared settings). Nothing when the interpolation code does not
// suit the group or its points make no arc.
std::optional<SimTableMove> MakeTableMove(int members, const SimPath::Point& starts,
                                          const std::array<SimRecord, SimPath::kMaxAxes>& records);
