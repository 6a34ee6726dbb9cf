/*
 * Keeps one library context and drives it through two state flags, initialised and then connected.
 * Word accesses go through the raw calls under the lock, and a failure is shown, if the style asks
 * for it, once the lock is free. Byte offsets are used throughout and become word addresses only
 * in the raw calls. The station, slot and settings text held here are passed to the library with
 * the calls that need them.
 */
#include "link/UnitLink.h"

#include <cstring>

#include "platform/Messages.h"
#include "platform/AppContext.h"
#include "linklib/LinkDialogs.h"
#include "linklib/LinkLibrary.h"
#include "platform/Modal.h"
#include "platform/Resources.h"
#include "resources/ids.h"

namespace {

constexpr int kLinkMessageJapanese = 0;
constexpr int kLinkMessageEnglish = 1;

// The name as the library takes it: at most 79 characters and 79 bytes, whole characters only.
QByteArray LibraryName(const QString& name) {
    char buffer[linklib::layout::kNameBytes];
    linklib::CopyText(name.left(79).toStdString(), buffer, sizeof(buffer));
    return QByteArray(buffer);
}

}  // namespace

CUnitLink::CUnitLink() : m_strAppName(ProgramCaption()) {}

// May be called again at any time: the context is prepared and initialised once, while the name
// and the language are handed over on each successful call. A failure leaves the flag clear, so
// the next call tries again.
int CUnitLink::InitialiseLibrary() {
    if (!IsInitialised()) {
        linklib::PrepareContext(&m_context, linklib::kContextKind);
        if (linklib::Initialise(&m_context, m_strAppName.toUtf8().constData()) != 0)
            return LINK_E_INIT;
        m_nState |= kFlagInitialised;
    }
    CopyApplicationName();
    SetMessageLanguage();
    return 0;
}

// While connected the name has to go through the library; before that it is written straight into
// the context. Without either state there is no prepared context to write to.
void CUnitLink::CopyApplicationName() {
    if (!IsInitialised() && !IsConnected())
        return;
    const QByteArray name = LibraryName(m_strAppName);
    if (IsConnected()) {
        linklib::SetApplicationName(&m_context, name.constData());
        return;
    }
    // The extra byte is the terminating zero. LibraryName has already cut the name, and an uncut
    // one must not be copied here.
    std::memcpy(m_context.bytes + linklib::layout::kName, name.constData(), std::size_t(name.size()) + 1);
}

void CUnitLink::SetMessageLanguage() {
    const AppContext* app = GetAppContext();
    // English is used when there is no application context, and also for any language other than
    // Japanese.
    const int language = app ? app->Language() : kLanguageEnglish;
    linklib::SetMessageLanguage(&m_context, language == kLanguageJapanese ? kLinkMessageJapanese : kLinkMessageEnglish);
}

// Passes the code through unchanged; the answer to the message box is dropped.
int CUnitLink::Failed(int code, BOOL report) {
    if (report)
        ReportError(code, ERR_NOTIFY);
    return code;
}

// An open connection is kept and gives 0 at once, without a new confirmation, though the owner is
// still replaced. With initOnly, 0 means only that the library is ready, not that there is a
// connection.
int CUnitLink::Open(QWidget* owner, BOOL confirm, BOOL report, BOOL initOnly) {
    m_pOwner = owner;
    if (IsConnected())
        return 0;
    if (InitialiseLibrary() != 0)
        return Failed(LINK_E_INIT, report);
    if (initOnly)
        return 0;
    if (const int rc = linklib::Connect(owner, &m_context)) {
        m_nState &= BYTE(~kFlagConnected);
        return Failed(rc, report);
    }
    m_nState |= kFlagConnected;
    // InitialiseLibrary wrote the name into the context; now that the flag is set, the same call
    // hands it to the library.
    CopyApplicationName();
    if (confirm) {
        std::int32_t unused = 0;
        const int rc = linklib::ConfirmConnection(&m_context, m_nStation, &unused, m_strSettings.toUtf8().constData(),
                                                  m_strAppName.toUtf8().constData(), BYTE(m_nSlot & 0xFF));
        if (rc != 0) {
            // Reported before the disconnection, so the error text is fetched while the context is
            // still connected.
            if (report)
                ReportError(rc, ERR_NOTIFY);
            linklib::Disconnect(&m_context);
            m_nState &= BYTE(~kFlagConnected);
            return rc;
        }
    }
    return 0;
}

// Drops only the connected flag. The library stays initialised, so the next Open goes straight to
// connecting.
int CUnitLink::Close() {
    if (!IsConnected())
        return LINK_E_NOT_OPEN;
    linklib::Disconnect(&m_context);
    m_nState &= BYTE(~kFlagConnected);
    return 0;
}

// The caller must hold m_lock. The offset is in bytes and the library counts words, so 0x222
// becomes address 0x111; an odd offset would be rounded down.
int CUnitLink::RawReadWords(UINT offset, UINT count, WORD* buffer) {
    return linklib::ReadWords(&m_context, m_nStation, linklib::kMemoryArea, BYTE(m_nSlot & 0xFF), offset / 2, count,
                              buffer);
}

int CUnitLink::RawWriteWords(UINT offset, UINT count, const WORD* buffer) {
    return linklib::WriteWords(&m_context, m_nStation, linklib::kMemoryArea, BYTE(m_nSlot & 0xFF), offset / 2, count,
                               buffer);
}

// Called after the lock is released: a message box left open under the lock would starve the
// tool-operation watch, and the unit would drop the mode while the user reads it.
int CUnitLink::Finish(int code, BYTE style) {
    // With any style but ERR_SILENT a failure comes back as the user's answer, not as the link
    // code. Callers that pass codes on must therefore use ERR_SILENT.
    if (code == 0 || style == ERR_SILENT)
        return code;
    return ReportError(code, style);
}

int CUnitLink::ReadWords(UINT offset, UINT count, WORD* buffer, BYTE style) {
    int code = 0;
    {
        std::lock_guard lock(m_lock);
        code = RawReadWords(offset, count, buffer);
    }
    return Finish(code, style);
}

int CUnitLink::WriteWords(UINT offset, UINT count, const WORD* buffer, BYTE style) {
    int code = 0;
    {
        std::lock_guard lock(m_lock);
        code = RawWriteWords(offset, count, buffer);
    }
    return Finish(code, style);
}

// The byte is widened to a word, so the high half is written as zero. A failure is only returned,
// with no message.
int CUnitLink::WriteClearRequest(BYTE bits, BOOL errorSide) {
    const WORD value = bits;
    std::lock_guard lock(m_lock);
    return RawWriteWords(errorSide ? 0x222 : 0x352, 1, &value);
}

// ERR_ASK lets the user choose: a commError handler, if set, replaces the built-in box and its
// answer is returned as it is, while the built-in box counts everything but OK as Cancel. Other
// styles show a plain OK box.
int CUnitLink::ReportError(int code, BYTE style) {
    const QString text = FormatError(code);
    if (style == ERR_ASK) {
        // The handler's owner is preferred; the one given to Open is used when there is no handler
        // or it returns null.
        QWidget* owner = m_windows.safeOwner ? m_windows.safeOwner() : nullptr;
        if (!owner)
            owner = m_pOwner;
        if (m_windows.commError)
            return m_windows.commError(owner, text);
        const int answer = Modal::Message({text, Resources::LoadString(IDS_COMM_ERROR_CAPTION), MB_OKCANCEL | MB_ICONEXCLAMATION});
        return answer == IDOK ? IDOK : IDCANCEL;
    }
    return ShowMessage(text, MB_OK);
}

// The link's own codes are answered from the resources, because the library is asked only about
// the rest. The system error carries its number, as in "[-300001]".
QString CUnitLink::FormatError(int code) {
    if (code == LINK_E_FROM_ACK)
        return Resources::LoadString(IDS_LINK_FROM_ACK_ERROR);
    if (code == -300001 || code == LINK_E_INIT)
        return Resources::LoadString(IDS_LINK_SYSTEM_ERROR) + QString::asprintf("[%d]", code);
    char text[linklib::kTextBytes] = {};
    linklib::ErrorText(&m_context, code, text);
    return QString::fromUtf8(text);
}

// The dialog opens even if the library could not be initialised, with a null context, but its
// result is then not stored. It edits copies of the station and settings, which are taken over
// only on result 1, so a cancelled dialog changes nothing here.
int CUnitLink::CommunicationSettings(QWidget* owner) {
    const bool haveContext = IsInitialised() || InitialiseLibrary() == 0;
    char buffer[linklib::kSettingsBytes];
    linklib::CopyText(m_strSettings.toStdString(), buffer, sizeof(buffer));
    const std::uint16_t list[5] = {1, 0, 0, 0, 1};
    std::uint16_t station = m_nStation;
    std::int32_t value = 0;
    const int result = linklib::CommunicationSettingsDialog(m_windows.libraryDialogs, haveContext ? &m_context : nullptr,
                                                            m_strAppName.toUtf8().constData(), owner, 0, "", 0, 0,
                                                            list, 5, &station, &value, buffer, 1, 0);
    if (haveContext && result == 1) {
        m_strSettings = QString::fromUtf8(buffer).left(kMaxSettingsChars);
        m_nStation = station;
    }
    return result;
}

// Returns 2 both without an owner and when the connection fails; in the second case Open has
// already shown the error. The dialog needs a connected context, which is closed again afterwards
// whatever the answer.
int CUnitLink::SpecifyStation(QWidget* owner) {
    if (!owner)
        return 2;
    if (Open(owner, 0, 1, 0) != 0)
        return 2;
    char buffer[linklib::kSettingsBytes];
    linklib::CopyText(m_strSettings.toStdString(), buffer, sizeof(buffer));
    const int result =
        linklib::StationDialog(m_windows.libraryDialogs, &m_context, owner, m_strAppName.toUtf8().constData(), 0, 1, &m_nStation, buffer);
    m_strSettings = QString::fromUtf8(buffer).left(kMaxSettingsChars);
    Close();
    return result;
}

QString CUnitLink::GetDestinationText() {
    char text[linklib::kTextBytes] = {};
    linklib::DestinationText(&m_context, m_nStation, m_strSettings.toUtf8().constData(), text);
    // The resource string is the printf format and must keep a conversion for one int.
    const QString slot = QString::asprintf(Resources::LoadString(IDS_SLOT_NO).toUtf8().constData(), int(m_nSlot));
    return QString::fromUtf8(text) + QStringLiteral(" - ") + slot;
}

// Without a selection handler the answer is the same as if the user had cancelled.
int CUnitLink::SelectSlot() {
    return m_windows.selectSlot ? m_windows.selectSlot(m_pOwner, m_nSlot, this) : IDCANCEL;
}
