/*
 * Turns the records of one table into a path and its targets. The first record decides for all
 * members whether values are absolute and which shape is meant; the others add only their own
 * movement and auxiliary point. The code is classified against the member count before a line, an
 * arc by centre or an arc by pass point is built.
 */
#include "unitsim/SimTablePath.h"

namespace {

// Circular codes of two axes: centre CW 0x10, centre CCW 0x11, pass point 0x20.
// Spiral codes of three: centre 0x50..0x55 (CW even, CCW odd; straight axis X, Y, Z by pairs),
// pass point 0x60..0x62 (straight axis X, Y, Z).
struct ArcCode {
    bool valid = false;
    bool line = false, longAxis = false, passPoint = false, clockwise = false;
    int straight = -1;
};

// A code that does not fit the member count leaves valid false, for example 0x10 with three
// members.
ArcCode classify(int members, int code) {
    ArcCode arc;
    if (code == 0x00 || code == 0x01) {
        arc.valid = arc.line = true;
        arc.longAxis = code == 0x01;
    } else if (members == 2 && (code == 0x10 || code == 0x11 || code == 0x20)) {
        arc.valid = true;
        arc.passPoint = code == 0x20;
        arc.clockwise = code == 0x10;
    } else if (members == 3 && code >= 0x50 && code <= 0x55) {
        arc.valid = true;
        arc.clockwise = code % 2 == 0;
        // The codes go in pairs per straight axis: 0x53 is odd, so counter-clockwise, and 3 / 2 =
        // 1 makes Y the straight axis.
        arc.straight = (code - 0x50) / 2;
    } else if (members == 3 && code >= 0x60 && code <= 0x62) {
        arc.valid = arc.passPoint = true;
        arc.straight = code - 0x60;
    }
    return arc;
}

// A two-axis arc arrives with -1 and takes the default plane of the first two axes.
std::array<int, 2> planeOf(int straight) {
    switch (straight) {
    case 0: return {1, 2};
    case 1: return {0, 2};
    default: return {0, 1};
    }
}

}  // namespace

std::optional<SimTableMove> MakeTableMove(int members, const SimPath::Point& starts,
                                          const std::array<SimRecord, SimPath::kMaxAxes>& records) {
    const SimRecord& shared = records[0];
    SimTableMove move;
    SimPath::Point to{}, aux{};
    for (int i = 0; i < members; ++i) {
        const auto k = std::size_t(i);
        to[k] = shared.absolute ? records[k].movement : starts[k] + records[k].movement;
        // The auxiliary point is the centre or the pass point, depending on the code, and is
        // relative to the start whenever the movement is.
        aux[k] = shared.absolute ? records[k].auxPoint : starts[k] + records[k].auxPoint;
        move.targets[k] = to[k];
    }
    // A single axis can only go straight, so its interpolation code is not looked at.
    const ArcCode arc = members == 1 ? ArcCode{.valid = true, .line = true} : classify(members, shared.interpolation);
    if (!arc.valid)
        return std::nullopt;
    if (arc.line) {
        move.path = SimPath::Line(members, starts, to, arc.longAxis);
        return move;
    }
    const std::array<int, 2> plane = planeOf(arc.straight);
    if (!arc.passPoint) {
        move.path = SimPath::Arc(members, starts, to, aux, arc.clockwise, plane);
        return move;
    }
    std::optional<SimPath> through = SimPath::ArcThrough(members, starts, to, aux, plane);
    if (!through)
        return std::nullopt;
    move.path = *through;
    return move;
}
