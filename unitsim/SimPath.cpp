/*
 * Turns a line or an arc into a function from path length to axis positions. The factories fix the
 * shape and its total length once; At then maps a length to a point by its fraction of the whole,
 * and Direction samples At on both sides of a place to get the slope. An arc through a pass point
 * is first reduced to a centre and a sense of rotation and then built like any other arc.
 */
#include "unitsim/SimPath.h"

#include <cmath>
#include <numbers>

namespace {

constexpr double kTwoPi = 2 * std::numbers::pi;
// Still below 2^53 (about 9e15), so a double holds whole steps exactly over this distance.
constexpr double kEndlessLength = 1e15;

double distance(int axes, const SimPath::Point& a, const SimPath::Point& b) {
    double sum = 0;
    for (int i = 0; i < axes; ++i)
        sum += (b[std::size_t(i)] - a[std::size_t(i)]) * (b[std::size_t(i)] - a[std::size_t(i)]);
    return std::sqrt(sum);
}

// The axis of the three that is not in the plane, or -1 for a two-axis arc.
int straightAxis(int axes, std::array<int, 2> plane) {
    if (axes < 3)
        return -1;
    // The axis numbers 0, 1 and 2 add up to 3, so taking away the two in the plane leaves the
    // third: plane {0, 2} gives 1.
    return 3 - plane[0] - plane[1];
}

}  // namespace

SimPath SimPath::Line(int axes, const Point& from, const Point& to, bool longAxisLength) {
    SimPath path;
    path.m_axes = axes;
    path.m_from = from;
    path.m_to = to;
    path.m_length = distance(axes, from, to);
    // From (0, 0) to (300, 400) the composite length is 500 and the long axis length 400. Measured
    // by the latter, a speed along the path is the speed of the longest axis, and the shorter one
    // follows in proportion.
    if (longAxisLength) {
        double longest = 0;
        for (int i = 0; i < axes; ++i)
            longest = std::max(longest, std::abs(to[std::size_t(i)] - from[std::size_t(i)]));
        path.m_length = longest;
    }
    return path;
}

SimPath SimPath::Endless(const Point& from, int direction) {
    Point to = from;
    to[0] += direction * kEndlessLength;
    return Line(1, from, to);
}

SimPath SimPath::Arc(int axes, const Point& from, const Point& to, const Point& center, bool clockwise,
                     std::array<int, 2> plane) {
    SimPath path;
    path.m_kind = Kind::Arc;
    path.m_axes = axes;
    path.m_from = from;
    path.m_to = to;
    path.m_center = center;
    path.m_plane = plane;
    path.m_straight = straightAxis(axes, plane);
    const int x = plane[0], y = plane[1];
    const double fx = from[std::size_t(x)] - center[std::size_t(x)], fy = from[std::size_t(y)] - center[std::size_t(y)];
    const double tx = to[std::size_t(x)] - center[std::size_t(x)], ty = to[std::size_t(y)] - center[std::size_t(y)];
    path.m_angle0 = std::atan2(fy, fx);
    path.m_radius0 = std::hypot(fx, fy);
    path.m_radius1 = std::hypot(tx, ty);
    // The difference of two atan2 angles can point either way round, so the loops bring it to the
    // wanted sign. From 0 to 90 degrees it is +90: counter-clockwise keeps that, clockwise turns
    // it into -270.
    double sweep = std::atan2(ty, tx) - path.m_angle0;
    // An end at the start's angle is a whole circle.
    if (clockwise) {
        while (sweep >= -1e-12)
            sweep -= kTwoPi;
        while (sweep < -kTwoPi)
            sweep += kTwoPi;
    } else {
        while (sweep <= 1e-12)
            sweep += kTwoPi;
        while (sweep > kTwoPi)
            sweep -= kTwoPi;
    }
    path.m_sweep = sweep;
    // ArcLength reads the sweep, both radii and the straight axis, so all of them must be set
    // before this call.
    path.m_length = path.ArcLength();
    return path;
}

std::optional<SimPath> SimPath::ArcThrough(int axes, const Point& from, const Point& to, const Point& pass,
                                           std::array<int, 2> plane) {
    const int x = plane[0], y = plane[1];
    const double ax = from[std::size_t(x)], ay = from[std::size_t(y)];
    const double bx = pass[std::size_t(x)], by = pass[std::size_t(y)];
    const double cx = to[std::size_t(x)], cy = to[std::size_t(y)];
    // This is four times the signed area of the triangle of the three points. It is 0 when they
    // lie on one line and also when two of them coincide, so a whole circle cannot be given by a
    // pass point. The centre formula below divides by it.
    const double d = 2 * (ax * (by - cy) + bx * (cy - ay) + cx * (ay - by));
    if (std::abs(d) < 1e-9)
        return std::nullopt;
    const double a2 = ax * ax + ay * ay, b2 = bx * bx + by * by, c2 = cx * cx + cy * cy;
    // The centre is the point equally far from all three. Starting from a copy of the start only
    // fills the coordinate outside the plane, which Arc does not read from the centre.
    Point center = from;
    center[std::size_t(x)] = (a2 * (by - cy) + b2 * (cy - ay) + c2 * (ay - by)) / d;
    center[std::size_t(y)] = (a2 * (cx - bx) + b2 * (ax - cx) + c2 * (bx - ax)) / d;
    // Counter-clockwise when the pass point comes before the end going that way round.
    const auto angleFrom = [&](double px, double py) {
        double a = std::atan2(py - center[std::size_t(y)], px - center[std::size_t(x)]) -
                   std::atan2(ay - center[std::size_t(y)], ax - center[std::size_t(x)]);
        while (a < 0)
            a += kTwoPi;
        return a;
    };
    // Both angles are measured counter-clockwise from the start. With the pass point at 270
    // degrees and the end at 180, the end would come first that way, so the arc must run
    // clockwise.
    const bool clockwise = angleFrom(bx, by) > angleFrom(cx, cy);
    return Arc(axes, from, to, center, clockwise, plane);
}

double SimPath::ArcLength() const {
    // Simpson's rule over the radius that changes evenly with the angle.
    constexpr int kSteps = 64;
    // The radius change per radian. A small turn moves the point by r along the circle and by dr
    // outwards, so the length per radian is the root of both squares.
    const double dr = (m_radius1 - m_radius0) / m_sweep;
    const auto speed = [&](double f) {
        const double r = m_radius0 + (m_radius1 - m_radius0) * f;
        return std::sqrt(r * r + dr * dr) * std::abs(m_sweep);
    };
    // The weights 1, 4, 2, ... 4, 1 over 64 steps add up to 192, which is 3 * kSteps. With a
    // constant radius the result is therefore simply radius times sweep.
    double sum = speed(0) + speed(1);
    for (int i = 1; i < kSteps; ++i)
        sum += (i % 2 ? 4 : 2) * speed(double(i) / kSteps);
    const double arc = sum / (3 * kSteps);
    const double straight = m_straight < 0 ? 0 : m_to[std::size_t(m_straight)] - m_from[std::size_t(m_straight)];
    // Unrolled, the arc and the straight travel are the two sides of a right angle, so the path
    // length is the hypotenuse.
    return std::hypot(arc, straight);
}

SimPath::Point SimPath::At(double s) const {
    // The ends are returned as stored, not calculated, so that no rounding is left at the target.
    // This also keeps a path of length 0 away from the division below: it gives the start for s up
    // to 0 and the target beyond.
    if (m_length <= 0 || s >= m_length)
        return s <= 0 ? m_from : m_to;
    const double f = std::max(0.0, s / m_length);
    Point p = m_from;
    if (m_kind == Kind::Line) {
        for (int i = 0; i < m_axes; ++i)
            p[std::size_t(i)] = m_from[std::size_t(i)] + (m_to[std::size_t(i)] - m_from[std::size_t(i)]) * f;
        return p;
    }
    // Angle, radius and straight axis all use the same fraction, so they reach their end values
    // together.
    const double angle = m_angle0 + m_sweep * f, radius = m_radius0 + (m_radius1 - m_radius0) * f;
    p[std::size_t(m_plane[0])] = m_center[std::size_t(m_plane[0])] + radius * std::cos(angle);
    p[std::size_t(m_plane[1])] = m_center[std::size_t(m_plane[1])] + radius * std::sin(angle);
    if (m_straight >= 0)
        p[std::size_t(m_straight)] =
            m_from[std::size_t(m_straight)] + (m_to[std::size_t(m_straight)] - m_from[std::size_t(m_straight)]) * f;
    return p;
}

SimPath::Point SimPath::Direction(double s) const {
    Point d{};
    if (m_length <= 0)
        return d;
    // Samples lie 2h apart, at most half the path. At the very end the window is cut to h, so the
    // divisor s1 - s0 stays above 0.
    const double h = std::min(1e-3, m_length / 4);
    const double s0 = std::max(0.0, std::min(s, m_length) - h), s1 = std::min(m_length, s0 + 2 * h);
    const Point a = At(s0), b = At(s1);
    for (int i = 0; i < m_axes; ++i)
        d[std::size_t(i)] = (b[std::size_t(i)] - a[std::size_t(i)]) / (s1 - s0);
    return d;
}
