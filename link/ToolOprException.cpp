/*
 * Turns the two codes of a refused tool-operation request into text from the string resources and
 * throws the exception that carries them. The request text and the error text are looked up
 * separately, and the caller decides whether to join them. An unknown error code still gives a
 * text, while an unknown request code gives an empty one.
 */
#include "link/ToolOprException.h"

#include <cstring>

#include "platform/Utf8Text.h"
#include "platform/Resources.h"
#include "resources/ids.h"

namespace {

UINT RequestStringId(BYTE request) {
    switch (request) {
    case TOOL_REQ_MODE: return IDS_REQ_TOOL_MODE;
    case TOOL_REQ_CANCEL_MODE: return IDS_REQ_CANCEL_TOOL_MODE;
    case TOOL_REQ_WRITE_FROM: return IDS_REQ_WRITE_FROM;
    case TOOL_REQ_EMERGENCY_STOP: return IDS_REQ_EMERGENCY_STOP;
    case TOOL_REQ_SERVO_ON: return IDS_REQ_SERVO_ON;
    case TOOL_REQ_SERVO_OFF: return IDS_REQ_SERVO_OFF;
    case TOOL_REQ_POSITIONING: return IDS_REQ_POSITIONING;
    case TOOL_REQ_JOG: return IDS_REQ_JOG;
    case TOOL_REQ_HOME_RETURN: return IDS_REQ_HOME_RETURN;
    case TOOL_REQ_DECEL_STOP: return IDS_REQ_DECEL_STOP;
    case TOOL_REQ_ALARM_CANCEL: return IDS_REQ_ALARM_CANCEL;
    case TOOL_REQ_ALARM_HISTORY_UPDATE: return IDS_REQ_ALARM_HISTORY_UPDATE;
    case TOOL_REQ_ALARM_HISTORY_CLEAR: return IDS_REQ_ALARM_HISTORY_CLEAR;
    case TOOL_REQ_ZERO_OFFSET: return IDS_REQ_WRITE_ZERO_OFFSET;
    // No string has this id here; GetRequestText takes 0 as a sign to return an empty text.
    default: return 0;
    }
}

}  // namespace

QString CToolOprException::GetErrorText() const {
    switch (m_nError) {
    case TOOL_ERR_MODE_ACTIVE: return Resources::LoadString(IDS_TOOLERR_TOOL_OPERATION);
    case TOOL_ERR_OTHER_MODE: return Resources::LoadString(IDS_TOOLERR_ALREADY_ACTIVE);
    case TOOL_ERR_AXIS_RUNNING: return Resources::LoadString(IDS_TOOLERR_AXIS_RUNNING);
    case TOOL_ERR_SYSTEM: return Resources::LoadString(IDS_TOOLERR_SYSTEM);
    case TOOL_ERR_WRITING_FROM: return Resources::LoadString(IDS_TOOLERR_WRITING_FROM);
    default:
        // The resource string is itself the printf format, so each translation must keep a
        // conversion that fits one unsigned argument.
        return QString::asprintf(Resources::LoadString(IDS_TOOLERR_UNDEFINED).toUtf8().constData(), unsigned(m_nError));
    }
}

QString CToolOprException::GetRequestText() const {
    const UINT id = RequestStringId(m_nRequest);
    return id ? Resources::LoadString(id) : QString();
}

BOOL CToolOprException::GetErrorMessage(char* buffer, UINT size, UINT*) const {
    if (!buffer || size == 0)
        return 0;
    std::memset(buffer, 0, size);
    const std::string text = GetErrorText().toStdString();
    // One byte is held back for the terminating zero that the fill has already set: a size of 8
    // leaves room for 7 bytes of text.
    const std::string_view cut = Utf8Prefix(text, size - 1);
    std::memcpy(buffer, cut.data(), cut.size());
    // Depends on the full text, not on what fitted: a size of 1 gives an empty buffer and still
    // returns 1.
    return text.empty() ? 0 : 1;
}

void ThrowToolOprException(BYTE request, BYTE error) { throw CToolOprException(request, error); }
