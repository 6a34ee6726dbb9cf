/*
 * Derives what an axis shows from its current state: terminal inputs from its position, and a
 * monitor block in raw 16-bit words from its position, speed, acceleration and target. Nothing
 * here moves the axis. Values are saturated before they are packed, so an extreme one sticks at
 * its limit instead of wrapping round.
 */
#include "unitsim/SimAxis.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "unitsim/UnitWords.h"

namespace {

constexpr double kFrictionTorque = 50;  // 0.1 %: what a moving axis needs at constant m_speed
constexpr double kMaxTorque = 3000;

std::int64_t rounded32(double value) {
    constexpr double lo = std::numeric_limits<std::int32_t>::min(), hi = std::numeric_limits<std::int32_t>::max();
    return std::llround(std::clamp(value, lo, hi));
}

// Low word first: 0x00012345 gives 0x2345, then 0x0001. Values must already fit 32 bits, hence
// rounded32 in the callers.
void put32(std::uint16_t* words, std::int64_t value) {
    const auto v = std::uint32_t(std::int32_t(value));
    words[0] = std::uint16_t(v);
    words[1] = std::uint16_t(v >> 16);
}

std::uint16_t signed16(double value) {
    return std::uint16_t(std::int16_t(std::lround(std::clamp(value, -32768.0, 32767.0))));
}

}  // namespace

// Starts from the forced bits, so forcing can add an input but never hide a switch that the
// position turns on. At -50 the default home switch gives 0x0004.
std::uint16_t SimAxis::Inputs() const {
    std::uint16_t inputs = m_forced;
    if (m_switches.limitPlus && m_position >= *m_switches.limitPlus)
        inputs |= 1u << int(SimInput::LimitPlus);
    if (m_switches.limitMinus && m_position <= *m_switches.limitMinus)
        inputs |= 1u << int(SimInput::LimitMinus);
    if (m_position >= m_switches.dogFrom && m_position <= m_switches.dogTo)
        inputs |= 1u << int(SimInput::Home);
    return inputs;
}

void SimAxis::Force(SimInput input, bool on) {
    const auto bit = std::uint16_t(1u << int(input));
    m_forced = on ? std::uint16_t(m_forced | bit) : std::uint16_t(m_forced & ~bit);
}

// The target stays, so Show still judges completion by the distance to it.
void SimAxis::Rest() {
    m_speed = 0;
    m_accel = 0;
    m_running = false;
}

void SimAxis::Show(std::uint16_t* block, const SimAxisParams& params, bool busy) const {
    namespace m = unitwords::monitor;
    const double pulses = m_position * params.pulsesPerStep;
    // In m_position: close enough to the m_target in pulses, or (with no m_target, as in a JOG) at rest.
    const bool within =
        m_target ? std::abs((*m_target - m_position) * params.pulsesPerStep) <= params.completionWidth : !m_running;
    // The m_servo may be switched only at rest.
    block[m::kState] = std::uint16_t((within ? 0x0001 : 0) | (m_running || busy ? 0 : 0x0040) | (m_servo ? 0x0080 : 0));
    block[m::kInputs] = Inputs();
    const double rpmPerStep = params.pulsesPerStep * 60 / params.pulsesPerRotation;
    // Friction follows the direction of travel and is zero at rest. Gaining 1000 rpm per second
    // adds 100, or 10 %.
    const double torque = (m_speed != 0 ? std::copysign(kFrictionTorque, m_speed) : 0) + m_accel * rpmPerStep / 10;
    block[m::kTorque] = signed16(std::clamp(torque, -kMaxTorque, kMaxTorque));
    block[m::kActualSpeed] = signed16(m_speed * rpmPerStep);
    block[m::kActiveTable] = std::uint16_t(m_activeTable);
    block[m::kAuxiliaryCode] = m_auxCode;
    put32(block + m::kAmpPosition, rounded32(pulses));
    put32(block + m::kCurrentValue, rounded32(CurrentValue()));
}
