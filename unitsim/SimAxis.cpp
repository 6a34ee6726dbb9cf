#include "unitsim/SimAxis.h"

#include <algorithm>
#include <limits>

namespace {

constexpr std::uint16_t kServoOn = 0x0001;
constexpr std::uint16_t kJogPlus = 0x0002;
constexpr std::uint16_t kJogMinus = 0x0004;
constexpr std::uint16_t kHomeStart = 0x0008;
constexpr std::uint16_t kPositioningStart = 0x0010;
constexpr std::uint16_t kDecelerationStop = 0x0100;

constexpr std::int64_t kMin32 = std::numeric_limits<std::int32_t>::min();
constexpr std::int64_t kMax32 = std::numeric_limits<std::int32_t>::max();

std::uint32_t Word(int axis, std::uint32_t byteOffset) { return (byteOffset + 0x80 * std::uint32_t(axis)) / 2; }

std::int32_t Get32(const std::uint16_t* memory, std::uint32_t word) {
    return std::int32_t(std::uint32_t(memory[word]) | std::uint32_t(memory[word + 1]) << 16);
}

void Put32(std::uint16_t* memory, std::uint32_t word, std::int64_t value) {
    const auto v = std::uint32_t(std::int32_t(std::clamp(value, kMin32, kMax32)));
    memory[word] = std::uint16_t(v);
    memory[word + 1] = std::uint16_t(v >> 16);
}

bool Rising(std::uint16_t before, std::uint16_t now, std::uint16_t bit) { return (now & bit) && !(before & bit); }

}  // namespace

std::int64_t SimAxis::JogSpeed(const std::uint16_t* memory) const {
    const std::int64_t speed = Get32(memory, (0x1000 + 0x5000 * std::uint32_t(m_index) + 0x58) / 2);
    return speed > 0 ? speed : kDefaultSpeed;
}

void SimAxis::Start(Motion motion, std::int64_t target, std::int64_t speed, int table) {
    m_motion = motion;
    m_target = target;
    m_speed = speed > 0 ? speed : kDefaultSpeed;
    m_table = table;
    m_remainder = 0;
    if (motion != Motion::Jog)
        m_direction = target >= m_position ? 1 : -1;
    if (motion != Motion::Jog && target == m_position)
        m_motion = Motion::None;
}

void SimAxis::StartPositioning(const std::uint16_t* memory) {
    const int table = memory[(0x200 + 2 * std::uint32_t(m_index)) / 2];
    if (table < 1 || table > 600)
        return;
    const std::uint32_t record = (0x10A0 + 0x5000 * std::uint32_t(m_index) + 32 * std::uint32_t(table - 1)) / 2;
    const bool incremental = (memory[record] & 0x0001) != 0;
    const std::int64_t speed = Get32(memory, record + 6);
    const std::int64_t amount = Get32(memory, record + 8);
    const std::int64_t target = std::clamp(incremental ? m_position + amount : amount, kMin32, kMax32);
    Start(Motion::Positioning, target, speed < 0 ? -speed : speed, table);
}

void SimAxis::OnRequest(std::uint16_t* memory, std::uint16_t request, std::int64_t now) {
    Advance(memory, now);
    const std::uint16_t before = m_lastRequest;
    m_lastRequest = request;
    m_servo = (request & kServoOn) != 0;
    if (!m_servo || Rising(before, request, kDecelerationStop)) {
        m_motion = Motion::None;
    } else if (Rising(before, request, kHomeStart)) {
        Start(Motion::Home, 0, JogSpeed(memory), 0);
    } else if (Rising(before, request, kPositioningStart)) {
        StartPositioning(memory);
    } else if (m_motion == Motion::None || m_motion == Motion::Jog) {
        const bool plus = request & kJogPlus, minus = request & kJogMinus;
        if (plus != minus) {
            m_direction = plus ? 1 : -1;
            Start(Motion::Jog, m_direction > 0 ? kMax32 : kMin32, JogSpeed(memory), 0);
        } else {
            m_motion = Motion::None;
        }
    }
    ShowState(memory);
}

void SimAxis::Advance(std::uint16_t* memory, std::int64_t now) {
    const std::int64_t elapsed = std::max<std::int64_t>(0, now - m_lastTick);
    m_lastTick = now;
    // A standing axis shows nothing new; its block was written when it last changed.
    if (m_motion == Motion::None && m_shown)
        return;
    m_shown = true;
    if (m_motion != Motion::None) {
        m_remainder += m_speed * elapsed;
        const std::int64_t step = m_remainder / 1000;
        m_remainder %= 1000;
        const std::int64_t left = m_direction > 0 ? m_target - m_position : m_position - m_target;
        if (step >= left) {
            m_position = m_target;
            m_motion = Motion::None;
        } else {
            m_position += m_direction * step;
        }
    }
    ShowState(memory);
}

void SimAxis::Stop(std::uint16_t* memory, std::int64_t now) {
    Advance(memory, now);
    m_motion = Motion::None;
    m_lastRequest = 0;
    ShowState(memory);
}

void SimAxis::ShowState(std::uint16_t* memory) const {
    const bool running = Running();
    std::uint16_t& state = memory[Word(m_index, 0x860)];
    // Bit 0: within the completion width; bit 6: the servo may be changed; bit 7: servo locked.
    state = std::uint16_t((running ? 0 : 0x0001) | 0x0040 | (m_servo ? 0x0080 : 0));
    const std::int64_t speed = running ? m_direction * std::min<std::int64_t>(m_speed, 0x7FFF) : 0;
    memory[Word(m_index, 0x866)] = std::uint16_t(std::int16_t(speed));
    memory[Word(m_index, 0x870)] = std::uint16_t(m_motion == Motion::Positioning ? m_table : 0);
    Put32(memory, Word(m_index, 0x878), m_position);
    Put32(memory, Word(m_index, 0x87C), m_position);
}
