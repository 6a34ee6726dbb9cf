// The tool-operation requests of the unit link: pre-checks, request words and the FROM request
// handshake. Everything but the handshake goes through ReadWords/WriteWords, silently.
#include <mutex>

#include "link/LinkTicks.h"
#include "link/ToolOprException.h"
#include "link/UnitLink.h"
#include "unitsim/UnitWords.h"
#include "linklib/LinkErrors.h"

namespace {

// Zero in the mode word means free and this value means held by this tool; any other value counts
// as another holder.
constexpr WORD kModeOurs = 0xAA55;
constexpr WORD kWatchOn = 0xAAAA;
constexpr unsigned kStatusFromIdleBit = 3;  // active low
constexpr unsigned kMonitorServoReadyBit = 6;
constexpr BYTE kCheckFrom = 0x01;
constexpr BYTE kCheckRunning = 0x02;
// Only bits 0x01 and 0x02 are tested, so 0xFF selects both checks.
constexpr BYTE kCheckFromAndRunning = 0xFF;
constexpr BYTE kCheckFromOnly = 0x01;
constexpr std::int64_t kFromAckWaitMs = 5000;

constexpr unsigned kReqServoOn = 0;
constexpr unsigned kReqJogPlus = 1;
constexpr unsigned kReqJogMinus = 2;
constexpr unsigned kReqHomeReturn = 3;
constexpr unsigned kReqPositioning = 4;
constexpr unsigned kReqDecelStop = 8;

// The bound also keeps the shifts by axis inside one word: the highest is 8 + 7 = 15.
bool IsAxis(int axis) { return axis >= 0 && axis < 8; }

}  // namespace

// The return value is the link code and the answer goes to *mode, which stays untouched when the
// read fails.
int CUnitLink::IsToolOperationMode(BOOL* mode) {
    WORD word = 0;
    const int rc = ReadWords(unitwords::kToolMode, 1, &word, ERR_SILENT);
    if (rc == 0 && mode)
        *mode = word == kModeOurs ? 1 : 0;
    return rc;
}

// Has three outcomes: a link code when a word cannot be read, a thrown CToolOprException when the
// unit's state refuses, and 0 when the request may go. FROM is checked first, so it is the reason
// given when both checks would refuse. The axis matters only to the running check.
int CUnitLink::CheckRequestAllowed(int axis, BYTE request, BYTE mask) {
    if ((mask & kCheckRunning) && !IsAxis(axis))
        return linklib::kErrArgument;
    WORD word = 0;
    if (mask & kCheckFrom) {
        if (const int rc = ReadWords(unitwords::kStatus, 1, &word, ERR_SILENT))
            return rc;
        if (!(word >> kStatusFromIdleBit & 1))
            ThrowToolOprException(request, TOOL_ERR_WRITING_FROM);
    }
    if (mask & kCheckRunning) {
        if (const int rc = ReadWords(unitwords::kBusy, 1, &word, ERR_SILENT))
            return rc;
        // The high byte has one bit for each axis, set while that axis is at rest. Axis 2 is bit
        // 10, so the request passes only if 0x0400 is set.
        if (!(word >> (8 + axis) & 1))
            ThrowToolOprException(request, TOOL_ERR_AXIS_RUNNING);
    }
    return 0;
}

// Both words are read before anything is decided, so a link failure is returned rather than hidden
// by a refusal. The order of the tests picks the reason shown: our own mode first, then a running
// axis, then another holder.
int CUnitLink::RequestToolOperationMode() {
    WORD busy = 0, mode = 0;
    if (const int rc = ReadWords(unitwords::kBusy, 1, &busy, ERR_SILENT))
        return rc;
    if (const int rc = ReadWords(unitwords::kToolMode, 1, &mode, ERR_SILENT))
        return rc;
    // With all axes at rest the high byte is 0xFF; 0xFB00 would mean that axis 2 is running.
    const bool running = (busy & 0xFF00) != 0xFF00;
    if (mode == kModeOurs)
        ThrowToolOprException(TOOL_REQ_MODE, TOOL_ERR_MODE_ACTIVE);
    if (running)
        ThrowToolOprException(TOOL_REQ_MODE, TOOL_ERR_AXIS_RUNNING);
    if (mode != 0)
        ThrowToolOprException(TOOL_REQ_MODE, TOOL_ERR_OTHER_MODE);
    return WriteWords(unitwords::kToolMode, 1, &kModeOurs, ERR_SILENT);
}

// The watch is cleared before the mode is given up. If the first write fails, the mode word is
// left as it was.
int CUnitLink::CancelToolOperationMode() {
    const WORD zero = 0;
    if (const int rc = WriteWords(unitwords::kWatch, 1, &zero, ERR_SILENT))
        return rc;
    return WriteWords(unitwords::kToolMode, 1, &zero, ERR_SILENT);
}

// The watch word is written only while the mode is ours. If it is not, *status is replaced by 0x10
// and the result is still 0, so a caller must look at the status to notice the loss. On success
// 0x01 is added to the bits already there, so the caller must initialise *status.
int CUnitLink::RefreshToolOperationWatch(BYTE* status, BOOL on) {
    WORD mode = 0;
    if (const int rc = ReadWords(unitwords::kToolMode, 1, &mode, ERR_SILENT))
        return rc;
    if (mode != kModeOurs) {
        if (status)
            *status = 0x10;
        return 0;
    }
    const WORD value = on ? kWatchOn : 0;
    const int rc = WriteWords(unitwords::kWatch, 1, &value, ERR_SILENT);
    if (rc == 0 && status)
        *status |= 0x01;
    return rc;
}

int CUnitLink::WriteToolOperationTimeout(WORD seconds) {
    return WriteWords(unitwords::kToolTimeout, 1, &seconds, ERR_SILENT);
}

// Reads the word first so that the axis's other request bits survive: setting bit 4 in 0x0001
// writes 0x0011, and clearing it again writes 0x0001.
int CUnitLink::ChangeRequestBit(int axis, unsigned bit, bool set) {
    WORD word = 0;
    const UINT offset = unitwords::AxisRequest(axis);
    if (const int rc = ReadWords(offset, 1, &word, ERR_SILENT))
        return rc;
    word = set ? WORD(word | (1u << bit)) : WORD(word & ~(1u << bit));
    return WriteWords(offset, 1, &word, ERR_SILENT);
}

// The value goes out in two halves, and the axis's request bit is raised only after both are
// written, so a failed write never leads to a request for a half-written value. For -2 the low
// word is 0xFFFE and the high word 0xFFFF.
int CUnitLink::WriteZeroOffset(int axis, std::int32_t value) {
    if (!IsAxis(axis))
        return linklib::kErrArgument;
    if (const int rc = CheckRequestAllowed(axis, TOOL_REQ_ZERO_OFFSET, kCheckFromAndRunning))
        return rc;
    const auto bits = std::uint32_t(value);
    const WORD low = WORD(bits & 0xFFFF), high = WORD(bits >> 16);
    if (const int rc = WriteWords(unitwords::ZeroOffset(axis), 1, &low, ERR_SILENT))
        return rc;
    // Offsets count bytes, so the next word is 2 further on.
    if (const int rc = WriteWords(unitwords::ZeroOffset(axis) + 2, 1, &high, ERR_SILENT))
        return rc;
    WORD request = 0;
    if (const int rc = ReadWords(unitwords::kZeroOffsetRequest, 1, &request, ERR_SILENT))
        return rc;
    request = WORD(request | (1u << axis));
    return WriteWords(unitwords::kZeroOffsetRequest, 1, &request, ERR_SILENT);
}

// Does not use SendAxisRequest because the servo bit of the monitor word has to be tested between
// the common checks and the write. Switching off passes the same checks as switching on.
int CUnitLink::SetServo(int axis, BOOL on) {
    if (!IsAxis(axis))
        return linklib::kErrArgument;
    const BYTE request = on ? TOOL_REQ_SERVO_ON : TOOL_REQ_SERVO_OFF;
    if (const int rc = CheckRequestAllowed(axis, request, kCheckFromAndRunning))
        return rc;
    WORD monitor = 0;
    if (const int rc = ReadWords(unitwords::MonitorBlock(axis), 1, &monitor, ERR_SILENT))
        return rc;
    if (!(monitor >> kMonitorServoReadyBit & 1))
        ThrowToolOprException(request, TOOL_ERR_SYSTEM);
    return ChangeRequestBit(axis, kReqServoOn, on != 0);
}

// The common path of the axis requests. A refusal is thrown from the check, so the request word is
// not touched then.
int CUnitLink::SendAxisRequest(int axis, BYTE request, BYTE mask, unsigned bit, bool set) {
    if (!IsAxis(axis))
        return linklib::kErrArgument;
    if (const int rc = CheckRequestAllowed(axis, request, mask))
        return rc;
    return ChangeRequestBit(axis, bit, set);
}

int CUnitLink::StartPositioning(int axis) {
    return SendAxisRequest(axis, TOOL_REQ_POSITIONING, kCheckFromAndRunning, kReqPositioning, true);
}

int CUnitLink::StartJog(int axis, BOOL plus) {
    return SendAxisRequest(axis, TOOL_REQ_JOG, kCheckFromOnly, plus ? kReqJogPlus : kReqJogMinus, true);
}

// Clears the bit that StartJog set, so plus must be the same in both calls. The running check is
// left out because a jogging axis is running.
int CUnitLink::StopJog(int axis, BOOL plus) {
    return SendAxisRequest(axis, TOOL_REQ_JOG, kCheckFromOnly, plus ? kReqJogPlus : kReqJogMinus, false);
}

int CUnitLink::StartHomeReturn(int axis) {
    return SendAxisRequest(axis, TOOL_REQ_HOME_RETURN, kCheckFromAndRunning, kReqHomeReturn, true);
}

// Checks FROM alone, since a stop has to be accepted while the axis moves.
int CUnitLink::DecelerationStop(int axis) {
    return SendAxisRequest(axis, TOOL_REQ_DECEL_STOP, kCheckFromOnly, kReqDecelStop, true);
}

// Holds the lock through the whole handshake so that no other access of this link comes between
// its steps. It uses the raw calls because ReadWords and WriteWords take the same lock themselves.
// A refusal or an early return releases it.
int CUnitLink::RequestFromWrite() {
    std::lock_guard lock(m_lock);
    WORD word = 0;
    if (const int rc = RawReadWords(unitwords::kStatus, 1, &word))
        return rc;
    if (!(word >> kStatusFromIdleBit & 1))
        ThrowToolOprException(TOOL_REQ_WRITE_FROM, TOOL_ERR_WRITING_FROM);
    const WORD request = unitwords::kFromRequest;
    if (const int rc = RawWriteWords(unitwords::kHandshake, 1, &request))
        return rc;
    const std::int64_t start = LinkTickCount();
    bool acknowledged = false;
    for (;;) {
        if (const int rc = RawReadWords(unitwords::kHandshake, 1, &word))
            return rc;
        if (word == unitwords::kFromAck) {
            acknowledged = true;
            break;
        }
        // A word that is neither the request nor the acknowledgement ends the wait at once; an
        // unchanged request ends it after more than 5000 ms.
        if (word != unitwords::kFromRequest || LinkTickCount() - start > kFromAckWaitMs)
            break;
    }
    if (acknowledged) {
        const WORD execute = unitwords::kFromExecute;
        return RawWriteWords(unitwords::kHandshake, 1, &execute);
    }
    // Withdraws the request. The result of this write is ignored, so the caller gets the missing
    // acknowledgement as the error.
    const WORD zero = 0;
    RawWriteWords(unitwords::kHandshake, 1, &zero);
    return LINK_E_FROM_ACK;
}
