/*
 * Takes the unit's tool-operation mode once the user agrees and gives it back on the way out.
 * Start repeats RequestMode while it answers kRetry, then writes the time-out. m_bHolds records
 * the outcome and tells ConfirmEnd whether there is a mode to cancel.
 */
#include "online/ToolOprSession.h"

#include <QStringLiteral>

#include "link/ToolOprException.h"
#include "link/UnitLink.h"
#include "platform/Messages.h"
#include "platform/Resources.h"
#include "resources/ids.h"

namespace {

constexpr UINT kAsk = MB_YESNO | MB_ICONQUESTION;
constexpr UINT kAskNoDefault = kAsk | MB_DEFBUTTON2;
constexpr UINT kStop = MB_OK | MB_ICONHAND;
constexpr int kRetry = -1;

}  // namespace

int CToolOprSession::Failed(int code) {
    m_link.ReportError(code, ERR_NOTIFY);
    return kToolOprCommFailed;
}

int CToolOprSession::RequestMode(int& attempts) {
    try {
        const int rc = m_link.RequestToolOperationMode();
        ++attempts;
        return rc == 0 ? 0 : Failed(rc);
    } catch (const CToolOprException& e) {
        // A refused request is counted here, since the throw skipped the count above. The first
        // refusal leaves attempts at 1, so a second one after the restart ends the loop instead of
        // asking again.
        if (attempts++ > 0) {
            ShowMessageId(IDS_TOOL_CANNOT_START, kStop);
            return kToolOprCommFailed;
        }
        // With no tool operation active there is nothing to cancel, so no restart is offered.
        if (!e.IsToolOperationActive()) {
            ShowMessageId(IDS_TOOL_AXIS_BUSY, kStop);
            return kToolOprEnded;
        }
    }
    if (ShowMessageId(IDS_TOOL_RESTART_CONFIRM, kAsk) != IDYES)
        return kToolOprEnded;
    if (const int rc = m_link.CancelToolOperationMode())
        return Failed(rc);
    return kRetry;
}

int CToolOprSession::Start(WORD timeoutSeconds) {
    if (ShowMessageId(IDS_TOOL_START_CONFIRM, kAsk) != IDYES)
        return kToolOprEnded;
    int attempts = 0;
    int result = kRetry;
    while (result == kRetry)
        result = RequestMode(attempts);
    if (result != 0)
        return result;
    m_bHolds = true;
    if (const int rc = m_link.WriteToolOperationTimeout(timeoutSeconds)) {
        // A unit that does not take the time-out is not driven; the mode goes back if it can.
        m_link.CancelToolOperationMode();
        m_bHolds = false;
        return Failed(rc);
    }
    return 0;
}

bool CToolOprSession::ConfirmEnd() {
    if (ShowMessageId(IDS_TOOL_QUIT_CONFIRM, kAsk) != IDYES)
        return false;
    if (!m_bHolds)
        return true;
    QString question;
    try {
        if (const int rc = m_link.CancelToolOperationMode())
            question = m_link.FormatError(rc) + QStringLiteral("\n\n") + Resources::LoadString(IDS_TOOL_CANCEL_FAILED);
    } catch (const CToolOprException&) {
        question = Resources::LoadString(IDS_TOOL_CANCEL_FAILED);
    }
    // An empty question means the cancel went through. Otherwise anything but Yes keeps the user
    // in with m_bHolds still set, so the next ConfirmEnd tries the cancel again.
    if (!question.isEmpty() && ShowMessage(question, kAskNoDefault) != IDYES)
        return false;
    m_bHolds = false;
    return true;
}
