#pragma once
// The way a motion takes through the positions of its one to three axes, by path length:
// a straight line (along the composite length, or along the longest axis when the speed is the
// long axis's), or an arc of two axes with an optional straight third (circular and spiral
// interpolation). An arc whose end lies off the start's circle changes its radius evenly along
// the way, so that the path always ends exactly on its target.
#include <array>
#include <optional>

class SimPath {
public:
    static constexpr int kMaxAxes = 3;
    using Point = std::array<double, kMaxAxes>;

    SimPath() = default;
    static SimPath Line(int axes, const Point& from, const Point& to, bool longAxisLength = false);
    // A line from `from` in direction +1/-1 of one axis, as far as a JOG or search could go.
    static SimPath Endless(const Point& from, int direction);
    // plane: the two axes of the circle (x, y); the remaining axis, if any, moves straight.
    static SimPath Arc(int axes, const Point& from, const Point& to, const Point& center, bool clockwise,
                       std::array<int, 2> plane);
    // The arc through a pass point; none when the three points lie on one line.
    static std::optional<SimPath> ArcThrough(int axes, const Point& from, const Point& to, const Point& pass,
                                             std::array<int, 2> plane);

    int Axes() const { return m_axes; }
    double Length() const { return m_length; }
    Point At(double s) const;
    // Change of each axis per unit of path length at s.
    Point Direction(double s) const;
    const Point& Target() const { return m_to; }

private:
    enum class Kind { Line, Arc };
    double ArcLength() const;

    Kind m_kind = Kind::Line;
    int m_axes = 1;
    Point m_from{}, m_to{}, m_center{};
    double m_length = 0;
    // Arc: the angle and radius at the start, the sweep (negative clockwise), the radius change.
    std::array<int, 2> m_plane{0, 1};
    int m_straight = -1;
    double m_angle0 = 0, m_sweep = 0, m_radius0 = 0, m_radius1 = 0;
};
