#include "unitsim/SimAxis.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "unitsim/UnitWords.h"

namespace {

constexpr double kFrictionTorque = 50;  // 0.1 %: what a moving axis needs at constant speed
constexpr double kMaxTorque = 3000;

std::int64_t Rounded32(double value) {
    constexpr double lo = std::numeric_limits<std::int32_t>::min(), hi = std::numeric_limits<std::int32_t>::max();
    return std::llround(std::clamp(value, lo, hi));
}

void Put32(std::uint16_t* words, std::int64_t value) {
    const auto v = std::uint32_t(std::int32_t(value));
    words[0] = std::uint16_t(v);
    words[1] = std::uint16_t(v >> 16);
}

std::uint16_t Signed16(double value) {
    return std::uint16_t(std::int16_t(std::lround(std::clamp(value, -32768.0, 32767.0))));
}

}  // namespace

std::uint16_t SimAxis::Inputs() const {
    std::uint16_t inputs = m_forced;
    if (switches.limitPlus && position >= *switches.limitPlus)
        inputs |= 1u << int(SimInput::LimitPlus);
    if (switches.limitMinus && position <= *switches.limitMinus)
        inputs |= 1u << int(SimInput::LimitMinus);
    if (position >= switches.dogFrom && position <= switches.dogTo)
        inputs |= 1u << int(SimInput::Home);
    return inputs;
}

void SimAxis::Force(SimInput input, bool on) {
    const auto bit = std::uint16_t(1u << int(input));
    m_forced = on ? std::uint16_t(m_forced | bit) : std::uint16_t(m_forced & ~bit);
}

void SimAxis::Rest() {
    speed = 0;
    accel = 0;
    running = false;
}

void SimAxis::Show(std::uint16_t* block, const SimAxisParams& params, bool busy) const {
    namespace m = unitwords::monitor;
    const double pulses = position * params.pulsesPerStep;
    // In position: close enough to the target in pulses, or (with no target, as in a JOG) at rest.
    const bool within =
        target ? std::abs((*target - position) * params.pulsesPerStep) <= params.completionWidth : !running;
    // The servo may be switched only at rest.
    block[m::kState] = std::uint16_t((within ? 0x0001 : 0) | (running || busy ? 0 : 0x0040) | (servo ? 0x0080 : 0));
    block[m::kInputs] = Inputs();
    const double rpmPerStep = params.pulsesPerStep * 60 / params.pulsesPerRotation;
    const double torque = (speed != 0 ? std::copysign(kFrictionTorque, speed) : 0) + accel * rpmPerStep / 10;
    block[m::kTorque] = Signed16(std::clamp(torque, -kMaxTorque, kMaxTorque));
    block[m::kActualSpeed] = Signed16(speed * rpmPerStep);
    block[m::kActiveTable] = std::uint16_t(activeTable);
    block[m::kAuxiliaryCode] = auxCode;
    Put32(block + m::kAmpPosition, Rounded32(pulses));
    Put32(block + m::kCurrentValue, Rounded32(CurrentValue()));
}
