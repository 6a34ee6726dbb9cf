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
inline constexpr UINT kWarningBits = 0x350;  // low byte: bit a = axis a has a warning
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
constexpr UINT ActiveTable(int axis) { return MonitorBlock(axis) + 2 * monitor::kActiveTable; }
constexpr UINT CurrentValue(int axis) { return MonitorBlock(axis) + 2 * monitor::kCurrentValue; }
// Items of the parameter block that the monitors read: word offsets.
inline constexpr UINT kParamUnitCodeWord = 0;
inline constexpr UINT kParamHomeModeWord = 32;
inline constexpr UINT kParamJogSpeedWord = 44;  // 32-bit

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

}  // namespace unitwords
