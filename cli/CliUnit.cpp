/*
 * Lets the online procedures run without windows. A session sets up the link from the settings
 * text and supplies hooks that check data, hand over the download choice and run transfers on that
 * link. Message boxes go to the responder, which recognises a question by its wording, answers it
 * and prints what was done. UseSettings has to succeed before the hooks transfer anything, since
 * they use the link it sets up.
 */
#include "cli/CliUnit.h"

#include "model/DataCheck.h"

#include "cli/CliOutput.h"
#include "link/FromWrite.h"
#include "document/DocTransfer.h"
#include "link/Transfer.h"
#include "linklib/FixedLinkSettings.h"
#include "linklib/LinkDialogs.h"
#include "linklib/LinkLibrary.h"
#include "linklib/LinkSettings.h"
#include "document/VelmoraDoc.h"
#include "platform/Resources.h"
#include "resources/ids.h"

namespace {

struct AskedQuestion {
    UINT question;
    UINT done;  // what the command does on Yes
};

// A question missing from this table is still answered Yes, but reported with the general text
// IDS_CLI_DID_ASK. One that needs another answer or its own wording must be added here.
constexpr AskedQuestion kQuestions[] = {
    {IDS_FROM_CONFIRM, IDS_TOOLERR_WRITING_FROM},
    {IDS_UPLOAD_CONFIRM, IDS_CLI_DID_UPLOAD},
    {IDS_UPLOAD_KEEP_COMMENTS, IDS_CLI_DID_KEEP_COMMENTS},
};

const QString kParagraph = QStringLiteral("\n\n");

// A question's own sentence is its last paragraph; the ones before it tell the state it asks on.
QString questionSentence(const QString& text) { return text.section(kParagraph, -1); }

// "State.\n\nProceed?" gives "State."; a text without a blank line gives an empty string, and then
// no information is printed.
QString informationBefore(const QString& text) {
    const qsizetype end = text.lastIndexOf(kParagraph);
    return end < 0 ? QString() : text.left(end);
}

// Both texts are cut to their last paragraph before they are compared, so details placed ahead of
// the question do not prevent a match. The last paragraph itself must match exactly, so it cannot
// hold values filled in at run time.
UINT doneTextFor(const QString& question) {
    for (const AskedQuestion& known : kQuestions) {
        if (questionSentence(question) == questionSentence(Resources::LoadString(known.question)))
            return known.done;
    }
    return IDS_CLI_DID_ASK;
}

}  // namespace

int CliResponder::answerQuestion(const MessageRequest& request) const {
    const UINT done = doneTextFor(request.text);
    // Every question is answered Yes but that of the comments, which --keep-comments-from answers.
    const bool yes = done != IDS_CLI_DID_KEEP_COMMENTS || keepComments;
    if (const QString information = informationBefore(request.text); !information.isEmpty())
        PrintOut(information);
    PrintOut(
        Resources::LoadString(IDS_CLI_ANSWERED)
            .arg(Resources::LoadString(done), Resources::LoadString(yes ? IDS_CLI_ANSWER_YES : IDS_CLI_ANSWER_NO)));
    return yes ? IDYES : IDNO;
}

int CliResponder::message(const MessageRequest& request) {
    // The flags hold buttons and icon together, so each is masked out before it is compared.
    const UINT buttons = request.flags & MB_TYPEMASK;
    if (buttons == MB_YESNO || buttons == MB_YESNOCANCEL)
        return answerQuestion(request);
    if ((request.flags & MB_ICONMASK) == MB_ICONINFORMATION)
        PrintOut(request.text);
    else
        PrintError(request.text);
    // Cancel keeps an unattended run from retrying over and over. All other boxes that are not
    // questions get OK, those with OK and Cancel included.
    return buttons == MB_RETRYCANCEL ? IDCANCEL : IDOK;
}

// Only 0 and -1 are told apart; any other result, 1 or 3 alike, becomes kExitUnit.
int UnitCommandStatus(int result) {
    if (result == 0)
        return kExitOk;
    return result == -1 ? kExitDiffers : kExitUnit;
}

CliUnitSession::CliUnitSession() = default;
CliUnitSession::~CliUnitSession() = default;

int CliUnitSession::UseSettings(const QString& settings) {
    const std::string text = settings.toStdString();
    const std::optional<LinkSettings> parsed = LinkSettings::Parse(text);
    // The length counts UTF-8 bytes, and a text of exactly kSettingsBytes is already refused.
    if (!parsed || text.size() >= linklib::kSettingsBytes) {
        PrintError(QStringLiteral("velmora-cli: ") + Resources::LoadString(IDS_CLI_BAD_UNIT).arg(settings));
        return kExitFailure;
    }
    const bool sim = parsed->kind == LinkSettings::Kind::Sim;
    FixedLinkSettings given(text, sim ? parsed->unitStation : 0);
    // The link is lent a pointer to a local object in place of the settings dialog. It is taken
    // back right after the call, before the result is tested, so that the failure return does not
    // leave it dangling either.
    m_link.SetWindows({.libraryDialogs = &given});
    const int result = m_link.CommunicationSettings(nullptr);
    m_link.SetWindows({});
    if (result != 1) {
        PrintError(QStringLiteral("velmora-cli: ") + Resources::LoadString(IDS_CLI_LINK_INIT_FAILED));
        return kExitUnit;
    }
    // Station and slot are taken from the text only for a simulated unit; other kinds get 0 for
    // both.
    m_link.SetSlot(sim ? parsed->unitSlot : 0);
    return kExitOk;
}

// The hooks hold this session and doc by pointer, so both must outlive them; the download choice
// is copied.
UnitCommandHooks CliUnitSession::Hooks(CVelmoraDoc* doc, const DownloadChoice& choice) {
    UnitCommandHooks hooks;
    hooks.checkData = [](CVelmoraDoc& checked) {
        // The download refuses what `check` reports, with the same text.
        const DataCheckResult result = CheckData(checked.Content());
        if (!result.passed())
            PrintError(DataCheckText(checked.Content(), result));
        return result.passed();
    };
    // IDOK stands for a dialog closed with OK, with the choice already filled in.
    hooks.chooseDownload = [choice](DownloadChoice& chosen) {
        chosen = choice;
        return IDOK;
    };
    // Download and upload work on doc and give 3, a unit failure to UnitCommandStatus, when it is
    // null. Any other mode reads the unit into target and leaves doc alone; without a target it
    // reads nothing and gives 0.
    hooks.runTransfer = [this, doc](int mode, ConfigDataSet* target) {
        TransferProgress progress;
        switch (mode) {
        case TRANSFER_MODE_DOWNLOAD: return doc ? DownloadToUnit(m_link, *doc, progress) : 3;
        case TRANSFER_MODE_UPLOAD: return doc ? UploadIntoDocument(m_link, *doc, progress) : 3;
        default: return target ? UploadFromUnit(m_link, *target, progress) : 0;
        }
    };
    hooks.waitFromWrite = [this] { return WaitForFromWrite(m_link); };
    // Only notes the request; the command asks WriteFromFollows afterwards and acts on it.
    hooks.followWithWriteFrom = [this] { m_bWriteFromFollows = true; };
    return hooks;
}
