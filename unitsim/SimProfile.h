#pragma once
// The speed of a motion along its path over time: up to three phases (ramp, cruise, ramp), each
// ramp linear or S-shaped. The S-shape is a half cosine: the same time and distance as the linear
// ramp, so a profile's timing does not depend on its pattern. Distances are path lengths in
// position steps, speeds in steps per second, times in seconds from the profile's start.
#include <array>

class SimProfile {
public:
    struct Sample {
        double distance = 0;
        double speed = 0;
        double accel = 0;
    };

    // Towards speed v1 at the given rate, then on at v1 without end.
    static SimProfile Ramp(double v0, double v1, double rate, bool sCurve);
    // Over length from speed v0, at most vmax, ending at vEnd: a trapezoid, or a triangle when the
    // length is too short to reach vmax.
    static SimProfile Move(double length, double v0, double vmax, double accel, double decel, double vEnd, bool sCurve);
    // From speed v0 to a stop at the rate, or sooner when the way left is shorter.
    static SimProfile Brake(double v0, double rate, bool sCurve, double maxLength);
    // A rate for a ramp time: the speed change over the time (a time of 0 is all but immediate).
    static double Rate(double speed, double seconds);

    Sample At(double t) const;
    double Duration() const;  // infinite for a ramp
    bool Endless() const { return m_endless; }

private:
    struct Phase {
        double t0 = 0, duration = 0, s0 = 0, v0 = 0, v1 = 0;
    };
    void Add(double duration, double v0, double v1);
    Sample InPhase(const Phase& phase, double tau) const;

    std::array<Phase, 3> m_phases{};
    int m_count = 0;
    bool m_sCurve = false;
    bool m_endless = false;
};
