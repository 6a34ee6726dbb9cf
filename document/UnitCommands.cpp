/*
 * Runs the commands that exchange data with the unit, from the first question to the closing
 * message. Each command opens the link, leaves the long work to a hook, and closes the link on
 * every return path after a successful open. Failures travel as nonzero codes, which the commands
 * turn into messages before returning them. A missing dialog or transfer hook counts as a refusal
 * or a cancellation, not as success.
 */
#include "document/UnitCommands.h"

#include <cstring>

#include "platform/Messages.h"
#include "link/ToolOprException.h"
#include "link/Transfer.h"
#include "link/UnitLink.h"
#include "link/UnitSelection.h"
#include "unitsim/UnitWords.h"
#include "model/ConfigDataSet.h"
#include "model/ProjectDiff.h"
#include "model/UnitModel.h"
#include "document/VelmoraDoc.h"
#include "platform/Resources.h"
#include "resources/ids.h"

namespace {

// Shared by a user's "no", a failed check and a FROM request that ended; the helpers have already
// shown what there was to show.
constexpr int kDeclined = -1;
constexpr UINT kFromErrorTextChars = 100;

// Ties the wait cursor to a scope, so that it is also switched off when the link throws. Copying
// is forbidden because each copy would switch it off once more.
class WaitCursor {
public:
    explicit WaitCursor(const UnitCommandHooks& hooks) : m_hook(hooks.waitCursor) {
        if (m_hook)
            m_hook(true);
    }
    ~WaitCursor() {
        if (m_hook)
            m_hook(false);
    }
    WaitCursor(const WaitCursor&) = delete;
    WaitCursor& operator=(const WaitCursor&) = delete;

private:
    // A copy of the hook, so the destructor does not depend on the hooks object.
    std::function<void(bool)> m_hook;
};

int OpenLink(CUnitLink& link, const UnitCommandHooks& hooks) {
    // The scope ends with the opening, so later dialogs appear with the normal cursor.
    WaitCursor wait(hooks);
    return link.Open(hooks.mainWindow, 1, 1, 0);
}

QString Format(UINT id, const QByteArray& argument) {
    // The resource string itself is the printf format: its text must hold a placeholder for a C
    // string here, and for an int in the other overload. A translation that changes the
    // placeholder's type breaks the call.
    return QString::asprintf(Resources::LoadString(id).toUtf8().constData(), argument.constData());
}

QString Format(UINT id, int argument) {
    return QString::asprintf(Resources::LoadString(id).toUtf8().constData(), argument);
}

// The model check: a unit with fewer axes than the document uses gets nothing.
bool UnitCanTake(CVelmoraDoc& doc, CUnitLink& link) {
    WORD code = 0;
    if (const int rc = link.ReadWords(unitwords::kModelCode, 1, &code, ERR_SILENT)) {
        link.ReportError(rc, ERR_NOTIFY);
        return false;
    }
    // A document using 3 axes passes on a 4-axis model and is refused on a 2-axis one.
    if (doc.GetUsedAxisCount() <= ModelAxisCount(code))
        return true;
    const QString name = ModelName(code);
    // An unknown model has no name, and the message then carries no empty parentheses.
    const QString shown = name.isEmpty() ? QString() : QStringLiteral("(") + name + u')';
    ShowMessage(Format(IDS_DOWNLOAD_TOO_FEW_AXES, shown.toUtf8()), MB_ICONEXCLAMATION);
    return false;
}

bool ChooseDownload(CVelmoraDoc& doc, const UnitCommandHooks& hooks) {
    // The dialog starts from the last choice kept in the document and edits a copy, so a cancelled
    // dialog leaves that choice alone. The transfer hook gets no range as an argument; the
    // accepted one is kept in the document.
    DownloadChoice choice{doc.m_nDownloadChoice, doc.m_nDownloadFrom, doc.m_nDownloadTo};
    if (!hooks.chooseDownload || hooks.chooseDownload(choice) != IDOK)
        return false;
    doc.m_nDownloadChoice = choice.kind;
    doc.m_nDownloadFrom = choice.first;
    doc.m_nDownloadTo = choice.last;
    return true;
}

int RunTransfer(const UnitCommandHooks& hooks, int mode, ConfigDataSet* target) {
    return hooks.runTransfer ? hooks.runTransfer(mode, target) : TRANSFER_E_CANCELLED;
}

// A refused confirmation; the handshake word is cleared for the next attempt.
void ReportRefusedConfirmation(CUnitLink& link, WORD status) {
    ShowMessageId(status == unitwords::kDownloadBad ? IDS_DOWNLOAD_UNIT_CANNOT_OPEN : IDS_DOWNLOAD_CONFIRM_FAILED, MB_OK);
    const WORD zero = 0;
    link.WriteWords(unitwords::kHandshake, 1, &zero, ERR_SILENT);
}

void ShowFailure(const QString& text) {
    if (!text.isEmpty())
        ShowMessage(text, MB_ICONHAND);
}

QString FromExceptionText(const CToolOprException& e) {
    char text[kFromErrorTextChars + 1];
    e.GetErrorMessage(text, sizeof(text));
    return Resources::LoadString(IDS_FROM_ERROR) + QStringLiteral("\n\n") + QString::fromUtf8(text);
}

// The handshake's own time-out has a message of its own; every other code is the link's.
void ReportFromError(CUnitLink& link, int rc) {
    if (rc == LINK_E_FROM_ACK)
        ShowMessageId(IDS_FROM_FAILED, MB_OK);
    else
        link.ReportError(rc, ERR_NOTIFY);
}

// The outcome of one FROM request: Accepted when the unit took it and the wait may begin.
enum class FromRequest { Accepted, Retry, Ended };

FromRequest RequestFrom(CUnitLink& link, const UnitCommandHooks& hooks) {
    int rc = 0;
    try {
        WaitCursor wait(hooks);
        rc = link.RequestFromWrite();
    } catch (const CToolOprException& e) {
        // This is the one failure the user may try again; any other exception ends the request.
        // The wait cursor is already off here, since the try block's locals are destroyed before
        // the handler runs.
        if (e.IsFromWriteInProgress())
            return ShowMessageId(IDS_FROM_IN_PROGRESS, MB_RETRYCANCEL | MB_ICONHAND) == IDRETRY ? FromRequest::Retry
                                                                                               : FromRequest::Ended;
        ShowMessage(FromExceptionText(e), MB_ICONEXCLAMATION);
        return FromRequest::Ended;
    }
    if (rc == 0)
        return FromRequest::Accepted;
    ReportFromError(link, rc);
    return FromRequest::Ended;
}

int WriteFromOnOpenLink(CUnitLink& link, const UnitCommandHooks& hooks) {
    WORD count = 0;
    if (const int rc = link.ReadWords(unitwords::kFromCount, 1, &count, ERR_SILENT)) {
        ReportFromError(link, rc);
        return rc;
    }
    if (ShowMessage(Format(IDS_FROM_CONFIRM, int(count)), MB_YESNO | MB_ICONQUESTION) != IDYES)
        return kDeclined;
    // Starting at Retry makes the loop send the request at least once and repeat it for as long as
    // the user answers Retry.
    FromRequest request = FromRequest::Retry;
    while (request == FromRequest::Retry)
        request = RequestFrom(link, hooks);
    if (request != FromRequest::Accepted)
        return kDeclined;
    // With no wait hook the outcome is unknown, so it is treated as a failure.
    const int result = hooks.waitFromWrite ? hooks.waitFromWrite() : IDABORT;
    // IDOK is itself nonzero, so it is turned into the 0 that means success; any other dialog
    // result goes back as the failing code.
    if (result == IDOK) {
        ShowMessageId(IDS_FROM_DONE, MB_ICONINFORMATION);
        return 0;
    }
    ShowMessageId(IDS_FROM_FAILED, MB_OK);
    return result;
}

}  // namespace

QString UploadFailureText(CUnitLink& link, int code) {
    switch (code) {
    case TRANSFER_E_AXIS_INFO: return Resources::LoadString(IDS_UPLOAD_BAD_AXIS_INFO);
    case TRANSFER_E_MEMORY: return Resources::LoadString(IDS_UPLOAD_NO_MEMORY);
    case TRANSFER_E_CANCELLED: return Resources::LoadString(IDS_UPLOAD_ABORTED);
    // Codes below TRANSFER_E_AXIS_INFO belong to the link, which words them itself. Other codes
    // without a case give an empty text, and ShowFailure then stays silent.
    default: return code < TRANSFER_E_AXIS_INFO ? link.FormatError(code) : QString();
    }
}

QString DownloadFailureText(CUnitLink& link, int code) {
    if (code == TRANSFER_E_CONFIRM_TIMEOUT)
        return Resources::LoadString(IDS_DOWNLOAD_CONFIRM_TIMEOUT);
    return code < TRANSFER_E_AXIS_INFO ? link.FormatError(code) : QString();
}

int DownloadCommand(CVelmoraDoc& doc, CUnitLink& link, const UnitCommandHooks& hooks) {
    if (const int rc = OpenLink(link, hooks))
        return rc;
    // The order matters: the unit's model is checked first, then the data, and only then is the
    // user asked what to send. A missing data check passes, a missing choice dialog refuses.
    if (!UnitCanTake(doc, link) || (hooks.checkData && !hooks.checkData(doc)) || !ChooseDownload(doc, hooks)) {
        link.Close();
        return kDeclined;
    }
    int rc = RunTransfer(hooks, TRANSFER_MODE_DOWNLOAD, nullptr);
    if (rc == 0) {
        WORD status = 0;
        // The confirmation needs the link still open. A result of 0 says only that the exchange
        // worked; status tells whether the unit accepted the data.
        rc = ConfirmDownload(link, status);
        if (rc == 0 && status != unitwords::kDownloadDone) {
            // Reported before closing, because the handshake word is cleared over this same link.
            ReportRefusedConfirmation(link, status);
            link.Close();
            return status;
        }
    }
    link.Close();
    if (rc != 0) {
        ShowFailure(DownloadFailureText(link, rc));
        return rc;
    }
    ShowMessageId(IDS_DOWNLOAD_DONE, MB_ICONINFORMATION);
    // Called with the link closed, so a WriteFromCommand started from here can open it again.
    if (hooks.followWithWriteFrom)
        hooks.followWithWriteFrom();
    return 0;
}

int UploadCommand(CVelmoraDoc& doc, CUnitLink& link, const UnitCommandHooks& hooks) {
    // Asked before the link is opened, because the transfer loads into the document itself.
    if (ShowMessageId(IDS_UPLOAD_CONFIRM, MB_YESNO | MB_ICONQUESTION) != IDYES)
        return kDeclined;
    if (const int rc = OpenLink(link, hooks))
        return rc;
    const int rc = RunTransfer(hooks, TRANSFER_MODE_UPLOAD, nullptr);
    link.Close();
    if (rc != 0) {
        ShowFailure(UploadFailureText(link, rc));
        return rc;
    }
    ShowMessageId(IDS_UPLOAD_DONE, MB_ICONINFORMATION);
    // The hint -1 means everything, where SetRecord passes the index of a single row.
    doc.UpdateAllViews(nullptr, -1);
    return 0;
}

int WriteFromCommand(CUnitLink& link, const UnitCommandHooks& hooks) {
    if (const int rc = OpenLink(link, hooks))
        return rc;
    const int result = WriteFromOnOpenLink(link, hooks);
    link.Close();
    return result;
}

int VerifyUnitCommand(CVelmoraDoc& doc, CUnitLink& link, const UnitCommandHooks& hooks, int* mask) {
    if (const int rc = OpenLink(link, hooks))
        return rc;
    // The unit's contents go into a set of their own, so verifying leaves the project untouched.
    ConfigDataSet other;
    const int rc = RunTransfer(hooks, TRANSFER_MODE_VERIFY, &other);
    link.Close();
    if (rc != 0) {
        ShowFailure(UploadFailureText(link, rc));
        return rc;
    }
    // Comments are left out here and in the difference list below; both must agree, or the list
    // could name differences the mask does not show.
    const int differs = doc.CompareWith(other, false);
    // Written only after a successful transfer; on failure the caller's value stays.
    if (mask)
        *mask = differs;
    const QString target = GetDocumentDestinationText(link, hooks.mainWindow, 1);
    if (hooks.showVerifyResult)
        hooks.showVerifyResult(target, 1, differs,
                               DifferenceTexts(DiffProjects({doc.m_axisConfig, doc.m_params, doc.m_posList}, SideOf(other), {.compareComments = false})));
    return 0;
}
