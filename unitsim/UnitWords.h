#pragma once
// The words of the unit's shared memory, as byte offsets: one map for the link's requests,
// transfers and monitors, and for the simulated unit that answers them.
#include "platform/WinTypes.h"

namespace unitwords {

inline constexpr UINT kModelCode = 0x004;
inline constexpr UINT kVersion = 0x00A;  // high byte and low byte
inline constexpr UINT kFromCount = 0x100;
inline constexpr UINT kHandshake = 0x102;
inline constexpr UINT kToolMode = 0x120;
inline constexpr UINT kWatch = 0x122;
inline constexpr UINT kToolTimeout = 0x128;
inline constexpr UINT kSpeedRate = 0x110;  // percent
inline constexpr UINT kStatus = 0x140;  // inverted: bit 8+a set = axis a connected
inline constexpr UINT kBusy = 0x142;    // inverted: bit 8+a set = axis a running
inline constexpr UINT kAxisMasks = 0x160;
inline constexpr UINT kZeroOffsetRequest = 0x180;
constexpr UINT AxisRequest(int axis) { return 0x130 + 2 * UINT(axis); }
constexpr UINT ZeroOffset(int axis) { return 0x190 + 4 * UINT(axis); }
constexpr UINT StartingTable(int axis) { return 0x200 + 2 * UINT(axis); }
inline constexpr UINT kErrorBits = 0x220;    // low byte: bit a = axis a has an error
inline constexpr UINT kErrorClear = 0x222;   // bit a: clear axis a's error (the unit sets it back to 0)
inline constexpr UINT kWarningBits = 0x350;  // low byte: bit a = axis a has a warning
inline constexpr UINT kWarningClear = 0x352;
// 32-bit codes: high word the number, low word the code.
constexpr UINT ErrorCode(int axis) { return 0x254 + 0x20 * UINT(axis); }
constexpr UINT WarningCode(int axis) { return 0x384 + 0x20 * UINT(axis); }
// Three 16-character texts an axis, two characters a word, high byte first.
constexpr UINT AxisText(int axis, int text) { return 0x800 + 0x80 * UINT(axis) + (text == 0 ? 0 : text == 1 ? 0x10 : 0x30); }
constexpr UINT MonitorBlock(int axis) { return 0x860 + 0x80 * UINT(axis); }
constexpr UINT ParamBlock(int axis) { return 0x1000 + 0x5000 * UINT(axis); }
constexpr UINT PosRecord(int axis, int index) { return 0x10A0 + 0x5000 * UINT(axis) + 32 * UINT(index); }

// Words of an axis's monitor block.
namespace monitor {
inline constexpr UINT kWords = 16;
inline constexpr UINT kState = 0;          // bit 0 within completion width, 6 servo changeable, 7 servo locked
inline constexpr UINT kInputs = 1;         // bit 0 limit +, 1 limit -, 2 home proximity
inline constexpr UINT kTorque = 2;         // signed, 0.1 %
inline constexpr UINT kActualSpeed = 3;    // signed, rpm
inline constexpr UINT kActiveTable = 8;
inline constexpr UINT kAuxiliaryCode = 9;
inline constexpr UINT kAmpPosition = 12;   // 32-bit, low word first, pulses
inline constexpr UINT kCurrentValue = 14;  // 32-bit, low word first, the axis's unit
}  // namespace monitor
constexpr UINT MonitorWord(int axis, UINT word) { return MonitorBlock(axis) + 2 * word; }
constexpr UINT ActiveTable(int axis) { return MonitorBlock(axis) + 2 * monitor::kActiveTable; }
constexpr UINT CurrentValue(int axis) { return MonitorBlock(axis) + 2 * monitor::kCurrentValue; }
// Items of the parameter block that the monitors read: word offsets.
inline constexpr UINT kParamUnitCodeWord = 0;
inline constexpr UINT kParamHomeModeWord = 32;
inline constexpr UINT kParamJogSpeedWord = 44;  // 32-bit

// Bits of an axis request word: bit 0 and the JOG bits are levels, the others one-shot requests
// that the unit clears when it takes or refuses them.
namespace request {
inline constexpr WORD kServoOn = 0x0001;
inline constexpr WORD kJogPlus = 0x0002;
inline constexpr WORD kJogMinus = 0x0004;
inline constexpr WORD kHomeStart = 0x0008;
inline constexpr WORD kPositioningStart = 0x0010;
inline constexpr WORD kDecelerationStop = 0x0100;
}  // namespace request

// Items of a parameter block, byte offsets within it.
namespace param {
inline constexpr UINT kUnitCode = 0;              // u16
inline constexpr UINT kPulsesPerRotation = 4;     // u32
inline constexpr UINT kMovementPerRotation = 8;   // u32
inline constexpr UINT kSoftLimitFlags = 22;       // u8: bit 0 positioning, 1 home return, 2 JOG
inline constexpr UINT kSoftLimitUpper = 24;       // s32
inline constexpr UINT kSoftLimitLower = 28;       // s32
inline constexpr UINT kLimitSwitchFlags = 40;     // u8: bit 0 set = no limit switches
inline constexpr UINT kCompletionWidth = 54;      // u16, pulses
inline constexpr UINT kHomeMode = 64;             // u16: 0 home search, 1 limit method
inline constexpr UINT kHomeDirection = 66;        // u16: 0 towards limit -, 1 towards limit +
inline constexpr UINT kHomeAccelTime = 68;        // u16, ms
inline constexpr UINT kHomeDecelTime = 70;        // u16, ms
inline constexpr UINT kHomeSpeed = 72;            // u32
inline constexpr UINT kHomeCreepSpeed = 76;       // u32
inline constexpr UINT kJogPatternFlags = 82;      // u8: bit 1 S-shaped
inline constexpr UINT kJogAccelTime = 84;         // u16, ms
inline constexpr UINT kJogDecelTime = 86;         // u16, ms
inline constexpr UINT kJogSpeed = 88;             // u32
inline constexpr UINT kEmergencyDecelTime = 102;  // u16, ms
inline constexpr UINT kLimitDecelTime = 106;      // u16, ms
inline constexpr UINT kErrorDecelTime = 110;      // u16, ms
}  // namespace param

// Fields of a positioning record, byte offsets within its 32 bytes.
namespace record {
inline constexpr UINT kFlags = 0;  // bit 0 absolute, bit 1 S-shaped
inline constexpr UINT kControlMethod = 2;  // low byte: 0 E, 1 P, 2 C; high byte the interpolation code
inline constexpr UINT kAccelTime = 8;
inline constexpr UINT kDecelTime = 10;
inline constexpr UINT kSpeed = 12;      // s32
inline constexpr UINT kMovement = 16;   // s32
inline constexpr UINT kAuxPoint = 20;   // s32
inline constexpr UINT kDwellTime = 24;
inline constexpr UINT kAuxCode = 26;
inline constexpr UINT kJumpTable = 30;
inline constexpr WORD kFlagAbsolute = 0x0001;
inline constexpr WORD kFlagSCurve = 0x0002;
}  // namespace record

inline constexpr UINT kAxisMaskWords = 5;
inline constexpr UINT kParamBlockWords = 59;
inline constexpr UINT kPosRecordWords = 16;

// Values of the handshake word.
inline constexpr WORD kDownloadRequest = 0x1111;
inline constexpr WORD kDownloadDone = 0x2222;
inline constexpr WORD kDownloadBad = 0xCCCC;
inline constexpr WORD kFromRequest = 0x5555;
inline constexpr WORD kFromAck = 0x6666;
inline constexpr WORD kFromExecute = 0xAAAA;
inline constexpr WORD kFromFailed = 0xCCCC;

// Values of the tool-operation mode and watch words.
inline constexpr WORD kToolModeHeld = 0xAA55;
inline constexpr WORD kWatchAlive = 0xAAAA;

}  // namespace unitwords
