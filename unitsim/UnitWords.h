#pragma once
// The words of the unit's shared memory that the requests and transfers use, as byte offsets.
#include "platform/WinTypes.h"

namespace unitwords {

inline constexpr UINT kModelCode = 0x004;
inline constexpr UINT kFromCount = 0x100;
inline constexpr UINT kHandshake = 0x102;
inline constexpr UINT kToolMode = 0x120;
inline constexpr UINT kWatch = 0x122;
inline constexpr UINT kToolTimeout = 0x128;
inline constexpr UINT kStatus = 0x140;
inline constexpr UINT kBusy = 0x142;
inline constexpr UINT kAxisMasks = 0x160;
inline constexpr UINT kZeroOffsetRequest = 0x180;
constexpr UINT AxisRequest(int axis) { return 0x130 + 2 * UINT(axis); }
constexpr UINT ZeroOffset(int axis) { return 0x190 + 4 * UINT(axis); }
constexpr UINT MonitorBlock(int axis) { return 0x860 + 0x80 * UINT(axis); }
constexpr UINT ParamBlock(int axis) { return 0x1000 + 0x5000 * UINT(axis); }
constexpr UINT PosRecord(int axis, int index) { return 0x10A0 + 0x5000 * UINT(axis) + 32 * UINT(index); }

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
