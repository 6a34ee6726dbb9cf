#pragma once
// A tool-operation request that the unit's state refuses: which request and why. Thrown by the
// request operations of the unit link and caught, by reference, by the dialog that asked.
#include <QString>
#include <exception>

#include "platform/WinTypes.h"

// Request codes.
inline constexpr BYTE TOOL_REQ_MODE = 0x00;
inline constexpr BYTE TOOL_REQ_CANCEL_MODE = 0x01;
inline constexpr BYTE TOOL_REQ_WRITE_FROM = 0x05;
inline constexpr BYTE TOOL_REQ_EMERGENCY_STOP = 0x10;
inline constexpr BYTE TOOL_REQ_SERVO_ON = 0x12;
inline constexpr BYTE TOOL_REQ_SERVO_OFF = 0x13;
inline constexpr BYTE TOOL_REQ_POSITIONING = 0x14;
inline constexpr BYTE TOOL_REQ_JOG = 0x15;
inline constexpr BYTE TOOL_REQ_HOME_RETURN = 0x16;
inline constexpr BYTE TOOL_REQ_DECEL_STOP = 0x17;
inline constexpr BYTE TOOL_REQ_ALARM_CANCEL = 0x18;
inline constexpr BYTE TOOL_REQ_ALARM_HISTORY_UPDATE = 0x19;
inline constexpr BYTE TOOL_REQ_ALARM_HISTORY_CLEAR = 0x1A;
inline constexpr BYTE TOOL_REQ_ZERO_OFFSET = 0x1B;

// Tool-operation error codes.
inline constexpr BYTE TOOL_ERR_MODE_ACTIVE = 1;
inline constexpr BYTE TOOL_ERR_OTHER_MODE = 2;
inline constexpr BYTE TOOL_ERR_AXIS_RUNNING = 3;
inline constexpr BYTE TOOL_ERR_SYSTEM = 4;
inline constexpr BYTE TOOL_ERR_WRITING_FROM = 5;

class CToolOprException : public std::exception {
public:
    CToolOprException() = default;
    CToolOprException(BYTE request, BYTE error) : m_nRequest(request), m_nError(error) {}

    BYTE GetRequestCode() const { return m_nRequest; }
    BYTE GetErrorCode() const { return m_nError; }
    bool IsToolOperationActive() const { return m_nError == TOOL_ERR_MODE_ACTIVE; }
    bool IsFromWriteInProgress() const { return m_nError == TOOL_ERR_WRITING_FROM; }

    QString GetErrorText() const;
    QString GetRequestText() const;
    // Zero-fills the buffer and copies the error text (UTF-8) into it, cut to size - 1 bytes at a
    // character boundary; the help context is left alone. TRUE when the text is not empty.
    BOOL GetErrorMessage(char* buffer, UINT size, UINT* helpContext = nullptr) const;

    const char* what() const noexcept override { return "tool operation refused"; }

private:
    BYTE m_nRequest = 0;
    BYTE m_nError = 0;
};

[[noreturn]] void ThrowToolOprException(BYTE request, BYTE error);
