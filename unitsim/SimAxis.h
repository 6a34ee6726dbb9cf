#pragma once
// One axis of the simulated unit: servo, JOG, home return, positioning from the starting table
// and deceleration stop, driven by the axis request word while the unit is in tool-operation
// mode. It moves in the axis's own unit at a speed per second and shows itself in its monitor
// block (state bits, actual speed, active table, current values).
#include <cstdint>

class SimAxis {
public:
    explicit SimAxis(int index = 0) : m_index(index) {}

    // The program wrote the axis request word; memory is the unit's word array.
    void OnRequest(std::uint16_t* memory, std::uint16_t request, std::int64_t now);
    // Moves on to the time now and refreshes the monitor block.
    void Advance(std::uint16_t* memory, std::int64_t now);
    // Tool-operation mode has ended: every motion stops.
    void Stop(std::uint16_t* memory, std::int64_t now);

    bool Running() const { return m_motion != Motion::None; }
    bool Servo() const { return m_servo; }
    std::int64_t Position() const { return m_position; }

    static constexpr std::int64_t kDefaultSpeed = 1000;

private:
    enum class Motion { None, Jog, Home, Positioning };

    void Start(Motion motion, std::int64_t target, std::int64_t speed, int table);
    std::int64_t JogSpeed(const std::uint16_t* memory) const;
    void StartPositioning(const std::uint16_t* memory);
    void ShowState(std::uint16_t* memory) const;

    int m_index;
    bool m_servo = false;
    std::uint16_t m_lastRequest = 0;
    Motion m_motion = Motion::None;
    int m_direction = 0;
    std::int64_t m_position = 0;
    std::int64_t m_target = 0;
    std::int64_t m_speed = 0;  // units per second, > 0
    int m_table = 0;
    std::int64_t m_lastTick = 0;
    std::int64_t m_remainder = 0;  // sub-unit progress, in units × ms
    bool m_shown = false;
};
