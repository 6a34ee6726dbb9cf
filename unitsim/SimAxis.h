#pragma once
// One axis of the simulated unit as the rest of the unit sees it: servo, where it is and how fast
// it goes, what its drive shows (active table, auxiliary code, the target it is heading for), its
// terminal inputs, and how all that appears in its monitor block. The motion itself is its
// drive's (SimDrive); the axis only holds the result.
#include <cstdint>
#include <optional>

#include "unitsim/SimAxisParams.h"

// Where the axis's switches sit, in position steps from where the axis started (its AMP origin).
struct SimSwitches {
    std::optional<double> limitMinus;  // on at or below
    std::optional<double> limitPlus;   // on at or above
    // The home proximity switch is on between the two: by default just below where the axis
    // starts, towards the default home direction.
    double dogFrom = -100, dogTo = -1;
};

enum class SimInput { LimitPlus = 0, LimitMinus = 1, Home = 2 };

class SimAxis {
public:
    explicit SimAxis(int index = 0) : m_index(index) {}

    int Index() const { return m_index; }
    bool m_servo = false;
    double m_position = 0;   // position steps from the AMP origin
    double m_zeroShift = 0;  // current value = m_position + m_zeroShift
    double m_speed = 0;      // steps per second, signed
    double m_accel = 0;      // steps per second², signed
    bool m_running = false;  // its drive (or a group's) moves it or dwells
    int m_activeTable = 0;
    std::uint16_t m_auxCode = 0;
    std::optional<double> m_target;  // the position a positioning or home return is heading for
    SimSwitches m_switches;

    double CurrentValue() const { return m_position + m_zeroShift; }
    // Terminal inputs: the switches at the position, and any forced on by the control channel.
    std::uint16_t Inputs() const;
    bool Input(SimInput input) const { return Inputs() >> int(input) & 1; }
    void Force(SimInput input, bool on);
    // Comes to rest where it is.
    void Rest();
    // The axis's monitor block (16 words from memory); busy: held busy from outside as well.
    void Show(std::uint16_t* block, const SimAxisParams& params, bool busy) const;

private:
    int m_index;
    std::uint16_t m_forced = 0;
};
