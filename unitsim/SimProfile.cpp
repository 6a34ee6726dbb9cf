/*
 * Builds speed curves from phases laid end to end and reads them back at a given time. Ramp, Move
 * and Brake work out how long each phase lasts and hand it to Add, which chains its start time and
 * distance to the phase before. At finds the phase that holds the time and lets InPhase evaluate
 * it. The S-shape matters only in InPhase, because the planning uses mean speeds that are the same
 * for both shapes.
 */
#include "unitsim/SimProfile.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

namespace {

// A ramp time of 0 is an infinite rate: the speed changes at once.
constexpr double kAtOnce = std::numeric_limits<double>::infinity();

double rampTime(double v0, double v1, double rate) { return std::isinf(rate) ? 0 : std::abs(v1 - v0) / rate; }

// From v1² = v0² + 2 * rate * length. From 0 to 1000 at a rate of 2000 this is 1000000 / 4000 =
// 250 steps.
double rampLength(double v0, double v1, double rate) {
    return std::isinf(rate) ? 0 : std::abs(v1 * v1 - v0 * v0) / (2 * rate);
}

// The highest speed a move of the length can reach between its two ramps.
double peakSpeed(double length, double v0, double accel, double decel, double vEnd) {
    // An infinite rate takes up no length, so the whole move belongs to the other ramp.
    if (std::isinf(accel))
        return std::sqrt(2 * length * decel + vEnd * vEnd);
    if (std::isinf(decel))
        return std::sqrt(2 * length * accel + v0 * v0);
    // Solves for the speed at which both ramp lengths add up to the move. For 1000 steps from rest
    // to rest at rates of 1000 the peak is 1000, with 500 steps for each ramp.
    return std::sqrt((2 * length * accel * decel + decel * v0 * v0 + accel * vEnd * vEnd) / (accel + decel));
}

}  // namespace

double SimProfile::Rate(double speed, double seconds) {
    if (seconds <= 0 || speed <= 0)
        return kAtOnce;
    // The time is the one for a change from 0 to the full speed, so smaller changes take less.
    // 10000 in 0.5 s gives a rate of 20000.
    return speed / seconds;
}

void SimProfile::Add(double duration, double v0, double v1) {
    // Empty phases are dropped, but a first one is kept so that a built profile has at least one
    // phase for At to read.
    if (duration <= 0 && m_count > 0)
        return;
    Phase phase;
    if (m_count > 0) {
        const Phase& last = m_phases[std::size_t(m_count - 1)];
        phase.t0 = last.t0 + last.duration;
        // The mean speed times the duration is the exact distance of a linear and of an S-shaped
        // ramp alike.
        phase.s0 = last.s0 + (last.v0 + last.v1) / 2 * last.duration;
    }
    phase.duration = std::max(0.0, duration);
    phase.v0 = v0;
    phase.v1 = v1;
    m_phases[std::size_t(m_count++)] = phase;
}

SimProfile SimProfile::Ramp(double v0, double v1, double rate, bool sCurve) {
    SimProfile profile;
    profile.m_sCurve = sCurve;
    profile.m_endless = true;
    profile.Add(rampTime(v0, v1, rate), v0, v1);
    profile.Add(std::numeric_limits<double>::infinity(), v1, v1);
    return profile;
}

SimProfile SimProfile::Move(double length, double v0, double vmax, double accel, double decel, double vEnd,
                            bool sCurve) {
    SimProfile profile;
    profile.m_sCurve = sCurve;
    vEnd = std::min(vEnd, vmax);
    // A move that starts faster than vmax has to slow down to it, so its first ramp uses the
    // deceleration.
    const double first = v0 <= vmax ? accel : decel;
    const double up = rampLength(v0, vmax, first), down = rampLength(vmax, vEnd, decel);
    // With 10000 steps, vmax 2000 and both rates 4000, each ramp takes 500 steps and 0.5 s. The
    // cruise covers the other 9000 in 4.5 s.
    if (up + down <= length) {
        profile.Add(rampTime(v0, vmax, first), v0, vmax);
        profile.Add(vmax > 0 ? (length - up - down) / vmax : 0, vmax, vmax);
        profile.Add(rampTime(vmax, vEnd, decel), vmax, vEnd);
        return profile;
    }
    // Too short for vmax: the peak where the two ramps meet, if both can be had.
    const double peak = peakSpeed(length, v0, accel, decel, vEnd);
    if (v0 <= vmax && peak >= v0 && peak >= vEnd) {
        profile.Add(rampTime(v0, peak, accel), v0, peak);
        profile.Add(rampTime(peak, vEnd, decel), peak, vEnd);
        return profile;
    }
    // Not even that: one ramp straight to the end speed over the length.
    const double sum = v0 + vEnd;
    // The given rates are set aside here so that the length is still met exactly: 100 steps from
    // 1000 down to 0 take 2 * 100 / 1000 = 0.2 s.
    profile.Add(sum > 0 ? 2 * length / sum : 0, v0, vEnd);
    return profile;
}

SimProfile SimProfile::Brake(double v0, double rate, bool sCurve, double maxLength) {
    SimProfile profile;
    profile.m_sCurve = sCurve;
    double duration = rampTime(v0, 0, rate);
    // From 1000 at a rate of 1000 the stop takes 1 s and 500 steps. With only 200 steps left the
    // time shrinks to 0.4 s, which means a steeper ramp.
    if (v0 * duration / 2 > maxLength)
        duration = v0 > 0 ? 2 * std::max(0.0, maxLength) / v0 : 0;
    profile.Add(duration, v0, 0);
    return profile;
}

SimProfile::Sample SimProfile::InPhase(const Phase& phase, double tau) const {
    Sample sample;
    const double dv = phase.v1 - phase.v0;
    // Constant speed, including the endless phase, must be dealt with before the formulas below
    // divide by the duration.
    if (phase.duration <= 0 || dv == 0 || std::isinf(phase.duration)) {
        sample.distance = phase.s0 + phase.v0 * tau;
        sample.speed = phase.v0;
        return sample;
    }
    const double T = phase.duration;
    if (m_sCurve) {
        // At tau = T the sine is 0 and the cosine -1, which gives v1 and the mean speed times T,
        // as Add assumes. Halfway the acceleration peaks at pi / 2 times that of the linear ramp.
        const double w = std::numbers::pi / T;
        sample.speed = phase.v0 + dv * (1 - std::cos(w * tau)) / 2;
        sample.distance = phase.s0 + phase.v0 * tau + dv / 2 * (tau - std::sin(w * tau) / w);
        sample.accel = dv / 2 * w * std::sin(w * tau);
    } else {
        sample.speed = phase.v0 + dv * tau / T;
        sample.distance = phase.s0 + phase.v0 * tau + dv * tau * tau / (2 * T);
        sample.accel = dv / T;
    }
    return sample;
}

SimProfile::Sample SimProfile::At(double t) const {
    if (m_count == 0)
        return {};
    t = std::max(0.0, t);
    for (int i = 0; i < m_count; ++i) {
        const Phase& phase = m_phases[std::size_t(i)];
        // The last phase also takes all later times, but its time is cut at its duration, so the
        // distance no longer grows after the end.
        if (t < phase.t0 + phase.duration || i == m_count - 1)
            return InPhase(phase, std::min(t - phase.t0, phase.duration));
    }
    return {};
}

double SimProfile::Duration() const {
    if (m_endless)
        return std::numeric_limits<double>::infinity();
    if (m_count == 0)
        return 0;
    const Phase& last = m_phases[std::size_t(m_count - 1)];
    return last.t0 + last.duration;
}
