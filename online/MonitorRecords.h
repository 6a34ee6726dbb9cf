#pragma once
// What one monitor cycle reads, per kind of window: the data monitor, the status display and the
// tool-operation panels. The unit's status and busy words arrive active low and are kept
// complemented, so that a set bit means true. Every record starts all zero.
#include <array>
#include <cstdint>

#include "platform/WinTypes.h"

inline constexpr int kMonitorAxisCount = 8;

// The alarm word: high byte the axes' error bits, low byte their warning bits.
inline bool AlarmHasError(WORD alarm, int axis) { return (alarm >> (8 + axis) & 1) != 0; }
inline bool AlarmHasWarning(WORD alarm, int axis) { return (alarm >> axis & 1) != 0; }
// The complemented status and busy words: bit 8 + a.
inline bool AxisBitSet(WORD word, int axis) { return (word >> (8 + axis) & 1) != 0; }

struct DataMonitorAxis {
    std::int32_t ampCurrentValue = 0;  // pulses
    std::uint16_t unitCode = 0;
    std::int16_t torque = 0;  // 0.1 %
    std::int16_t actualSpeed = 0;  // rpm
    std::uint16_t activeTable = 0;
    std::uint16_t auxiliaryCode = 0;
    std::int32_t currentValue = 0;  // in the axis's unit
    std::uint32_t errorCode = 0;
    std::uint32_t warningCode = 0;
    friend bool operator==(const DataMonitorAxis&, const DataMonitorAxis&) = default;
};

struct DataMonitorRecord {
    WORD status = 0;  // complemented: bit 8 + a = axis a is connected
    WORD busy = 0;    // complemented: bit 8 + a = axis a is running
    WORD alarm = 0;
    std::array<DataMonitorAxis, kMonitorAxisCount> axes{};

    bool IsConnected(int axis) const { return AxisBitSet(status, axis); }
    bool IsRunning(int axis) const { return AxisBitSet(busy, axis); }
    friend bool operator==(const DataMonitorRecord&, const DataMonitorRecord&) = default;
};

// Bits of an axis's word in the status record.
namespace statusbit {
inline constexpr WORD kConnected = 1u << 0;
inline constexpr WORD kServoLocked = 1u << 1;
inline constexpr WORD kRunning = 1u << 2;
inline constexpr WORD kInPosition = 1u << 4;  // within the completion width
inline constexpr WORD kHomeProximity = 1u << 8;
inline constexpr WORD kLimitPlus = 1u << 9;
inline constexpr WORD kLimitMinus = 1u << 10;
}  // namespace statusbit

inline constexpr int kStatusTextCount = 3;  // brand name, amplifier model, motor model
inline constexpr int kStatusTextChars = 16;
using StatusText = std::array<std::uint8_t, kStatusTextChars>;

struct StatusRecord {
    WORD modelCode = 0;
    WORD version = 0;  // high byte and low byte
    WORD fromCount = 0;
    std::array<WORD, kMonitorAxisCount> axisStatus{};
    std::array<std::array<StatusText, kStatusTextCount>, kMonitorAxisCount> texts{};

    bool Has(int axis, WORD bit) const { return (axisStatus[std::size_t(axis)] & bit) != 0; }
    friend bool operator==(const StatusRecord&, const StatusRecord&) = default;
};

struct PanelMonitorAxis {
    std::int32_t currentValue = 0;
    std::uint16_t unitCode = 0;
    std::uint32_t errorCode = 0;
    std::uint32_t warningCode = 0;
    // What each kind of panel adds: the homing panel the home return mode, the JOG and teaching
    // panels the JOG target speed, the positioning panel the starting and the active table.
    std::uint16_t homeReturnMode = 0;
    std::uint32_t jogSpeed = 0;
    std::uint16_t startingTable = 0;
    std::uint16_t activeTable = 0;
    friend bool operator==(const PanelMonitorAxis&, const PanelMonitorAxis&) = default;
};

struct PanelMonitorRecord {
    WORD status = 0;  // complemented
    WORD busy = 0;    // complemented
    WORD alarm = 0;
    WORD speedRate = 0;  // percent
    std::array<PanelMonitorAxis, kMonitorAxisCount> axes{};

    bool IsConnected(int axis) const { return AxisBitSet(status, axis); }
    bool IsRunning(int axis) const { return AxisBitSet(busy, axis); }
    friend bool operator==(const PanelMonitorRecord&, const PanelMonitorRecord&) = default;
};
