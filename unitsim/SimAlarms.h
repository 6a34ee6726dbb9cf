#pragma once
// The errors and warnings the simulated unit raises itself, as the 32-bit codes of its error and
// warning words: high word the number, low word the code.
#include <cstdint>

namespace simalarm {

// Errors: the axis stops (or does not start) and refuses every start until its error is cleared.
inline constexpr std::uint32_t kLimitPlus = 0x00010101;          // limit switch + reached
inline constexpr std::uint32_t kLimitMinus = 0x00010102;         // limit switch - reached
inline constexpr std::uint32_t kSoftLimitUpper = 0x00010103;     // software limit, upper
inline constexpr std::uint32_t kSoftLimitLower = 0x00010104;     // software limit, lower
inline constexpr std::uint32_t kServoOff = 0x00020201;           // start with the servo OFF
inline constexpr std::uint32_t kTableNumber = 0x00020202;        // table No. outside 1..600
inline constexpr std::uint32_t kInterpolationCode = 0x00020203;  // code not allowed for the group (or no arc)
inline constexpr std::uint32_t kNotSmallestAxis = 0x00020204;    // group start on another member
inline constexpr std::uint32_t kNoLimitSwitch = 0x00020205;      // limit-method home return without switches

// Warnings: the request is refused, nothing stops.
inline constexpr std::uint32_t kZeroOffsetWhileRunning = 0x00030301;
inline constexpr std::uint32_t kStartWhileInError = 0x00030302;

}  // namespace simalarm
