/*
 * Implements the library's calls on a block owned by the caller, which holds flags, a few values
 * and a session id; the session behind that id keeps the settings and the transport. A context
 * goes through PrepareContext and Initialise, needs settings in its session, and can then Connect,
 * read, write and Disconnect. Connect, reads and writes return an error code when an earlier step
 * is missing. Simulated units and TCP connections are used through the same transport interface
 * once connected.
 */
#include "linklib/LinkLibrary.h"

#include <QString>
#include <QStringList>
#include <atomic>
#include <cstring>
#include <memory>
#include <mutex>
#include <unordered_map>

#include "linklib/LinkErrors.h"
#include "linklib/LinkSettings.h"
#include "linklib/LinkSession.h"
#include "linklib/SimTransport.h"
#include "linklib/SimUnits.h"
#include "linklib/TcpTransport.h"
#include "platform/Utf8Text.h"
#include "platform/Resources.h"
#include "unitsim/SimUnit.h"

namespace linklib {
namespace {

// A non-zero value makes Initialise return it as its result.
std::atomic<int> g_initialiseFailure{0};
std::mutex g_traceMutex;
std::function<void(const std::string&)> g_trace;

// The block is a plain byte array, so values are copied with memcpy instead of being read through
// a cast pointer, which could break alignment and aliasing rules.
template <class T>
T Get(const LinkContext* context, std::size_t at) {
    T value;
    std::memcpy(&value, context->bytes + at, sizeof(T));
    return value;
}

template <class T>
void Put(LinkContext* context, std::size_t at, T value) {
    std::memcpy(context->bytes + at, &value, sizeof(T));
}

bool HasFlag(const LinkContext* context, std::uint32_t flag) { return (Get<std::uint32_t>(context, layout::kFlags) & flag) != 0; }

void SetFlag(LinkContext* context, std::uint32_t flag, bool on) {
    const std::uint32_t flags = Get<std::uint32_t>(context, layout::kFlags);
    Put<std::uint32_t>(context, layout::kFlags, on ? flags | flag : flags & ~flag);
}

// The id is used only when the prepared flag is set. The shared pointer keeps the session alive
// for the length of the call.
std::shared_ptr<LinkSession> SessionOf(const LinkContext* context) {
    return context && HasFlag(context, layout::kFlagPrepared) ? FindSession(Get<std::uint64_t>(context, layout::kId))
                                                               : nullptr;
}

void StoreName(LinkContext* context, const char* name) {
    // Clearing the whole field removes the tail of a longer earlier name. The name must not point
    // into this field, as it would be wiped before it is copied.
    std::memset(context->bytes + layout::kName, 0, layout::kNameBytes);
    CopyText(name ? name : "", reinterpret_cast<char*>(context->bytes + layout::kName), layout::kNameBytes);
}

// Sets out only on success. A simulated unit has to accept the connection before a transport is
// made for it.
int OpenTransport(const LinkSettings& settings, std::shared_ptr<LinkTransport>& out) {
    if (settings.kind == LinkSettings::Kind::Sim) {
        std::shared_ptr<CSimUnit> unit = SimUnitFor(settings);
        if (!unit->AcceptConnection())
            return kErrRefused;
        out = std::make_shared<SimTransport>(std::move(unit));
        return 0;
    }
    std::unique_ptr<TcpTransport> tcp;
    const int rc = TcpTransport::Connect(settings.host, settings.port, settings.timeoutMs, tcp);
    if (rc == 0)
        out = std::move(tcp);
    return rc;
}

// The transport of a connected context, or the code why there is none.
int ConnectedTransport(LinkContext* context, int area, std::shared_ptr<LinkTransport>& out) {
    const std::shared_ptr<LinkSession> session = SessionOf(context);
    if (!session)
        return kErrContext;
    if (area != kMemoryArea)
        return kErrArgument;
    // Both the flag in the caller's block and the session's transport are needed. The caller's
    // shared pointer keeps the transport alive until its read or write returns, even if the
    // session lets go of it meanwhile.
    out = HasFlag(context, layout::kFlagConnected) ? session->Transport() : nullptr;
    return out ? 0 : kErrNotConnected;
}

}  // namespace

void CopyText(const std::string& text, char* buffer, std::size_t size) {
    if (!buffer || size == 0)
        return;
    // One byte is kept back for the terminating zero, so an 80-byte field holds at most 79 bytes
    // of text.
    const std::string_view cut = Utf8Prefix(text, size - 1);
    std::memcpy(buffer, cut.data(), cut.size());
    buffer[cut.size()] = '\0';
}

void SetInitialiseFailure(int code) { g_initialiseFailure = code; }

void SetTraceHook(std::function<void(const std::string&)> hook) {
    std::lock_guard lock(g_traceMutex);
    g_trace = std::move(hook);
}

// The hook runs with the mutex held, so it must not call Trace, SetTraceHook or a library function
// that traces; the mutex is not recursive and would lock up.
void Trace(const std::string& event) {
    std::lock_guard lock(g_traceMutex);
    if (g_trace)
        g_trace(event);
}

int PrepareContext(LinkContext* context, int kind) {
    Trace("PrepareContext");
    if (!context || kind != kContextKind)
        return kErrArgument;
    // Preparing a block again keeps its session, and with it the settings. SetFlag leaves the
    // other flag bits as they are, so a new block must come in zeroed.
    if (!SessionOf(context)) {
        Put<std::uint64_t>(context, layout::kId, NewSession());
        SetFlag(context, layout::kFlagPrepared, true);
    }
    Put<std::uint16_t>(context, layout::kKind, std::uint16_t(kind));
    return 0;
}

int Initialise(LinkContext* context, const char* applicationName) {
    Trace("Initialise");
    if (!SessionOf(context))
        return kErrContext;
    // Checked before anything is stored, so a failing call leaves the name and the flag unchanged.
    if (const int failure = g_initialiseFailure.load())
        return failure;
    StoreName(context, applicationName);
    SetFlag(context, layout::kFlagInitialised, true);
    return 0;
}

int SetMessageLanguage(LinkContext* context, int language) {
    Trace("SetMessageLanguage " + std::to_string(language));
    if (!SessionOf(context))
        return kErrContext;
    // Any language other than 0 is stored as 1.
    Put<std::uint16_t>(context, layout::kLanguage, std::uint16_t(language == 0 ? 0 : 1));
    return 0;
}

int SetApplicationName(LinkContext* context, const char* name) {
    Trace(std::string("SetApplicationName ") + (name ? name : ""));
    if (!SessionOf(context))
        return kErrContext;
    StoreName(context, name);
    return 0;
}

int Connect(void* ownerWindow, LinkContext* context) {
    Trace("Connect");
    const std::shared_ptr<LinkSession> session = SessionOf(context);
    if (!session || !HasFlag(context, layout::kFlagInitialised))
        return kErrContext;
    // The old connection is given up before anything below can fail, so a failed Connect leaves
    // the context disconnected and not on its former transport.
    session->SetTransport(nullptr);
    SetFlag(context, layout::kFlagConnected, false);
    // The settings are read at this moment; ones recorded later count from the next Connect.
    const std::optional<LinkSettings> settings = LinkSettings::Parse(session->Settings());
    if (!settings)
        return kErrSettings;
    std::shared_ptr<LinkTransport> transport;
    if (const int rc = OpenTransport(*settings, transport))
        return rc;
    session->SetTransport(std::move(transport));
    SetFlag(context, layout::kFlagConnected, true);
    return 0;
}

// Succeeds on a context that is not connected too, so it can be called twice; the session and its
// settings remain for another Connect.
int Disconnect(LinkContext* context) {
    Trace("Disconnect");
    const std::shared_ptr<LinkSession> session = SessionOf(context);
    if (!session)
        return kErrContext;
    session->SetTransport(nullptr);
    SetFlag(context, layout::kFlagConnected, false);
    return 0;
}

int ReadWords(LinkContext* context, std::uint16_t station, int area, std::uint8_t slot, std::uint32_t wordAddress,
              std::uint32_t count, std::uint16_t* words) {
    std::shared_ptr<LinkTransport> transport;
    if (const int rc = ConnectedTransport(context, area, transport))
        return rc;
    // Tested after the connection, so an empty read still reports a missing one. With count 0 a
    // null buffer is accepted.
    if (count == 0)
        return 0;
    if (!words)
        return kErrArgument;
    return transport->Read(station, slot, wordAddress, count, words);
}

int WriteWords(LinkContext* context, std::uint16_t station, int area, std::uint8_t slot, std::uint32_t wordAddress,
               std::uint32_t count, const std::uint16_t* words) {
    std::shared_ptr<LinkTransport> transport;
    // Checks run in the same order as in ReadWords: context, area, connection, count, buffer.
    if (const int rc = ConnectedTransport(context, area, transport))
        return rc;
    if (count == 0)
        return 0;
    if (!words)
        return kErrArgument;
    return transport->Write(station, slot, wordAddress, count, words);
}

// Needs no prepared context, so the text of a failed PrepareContext can be fetched as well. The
// buffer must have room for kTextBytes.
int ErrorText(LinkContext* context, int code, char* text80) {
    Trace("ErrorText " + std::to_string(code));
    if (!text80)
        return kErrArgument;
    CopyText(ErrorMessage(code).toStdString(), text80, kTextBytes);
    return 0;
}

int ConfirmConnection(LinkContext* context, std::uint16_t station, std::int32_t* output, const char* settings,
                      const char* applicationName, std::uint8_t slot) {
    Trace("ConfirmConnection");
    // Cleared before the checks, so the caller finds 0 there on failure too.
    if (output)
        *output = 0;
    std::shared_ptr<LinkTransport> transport;
    if (const int rc = ConnectedTransport(context, kMemoryArea, transport))
        return rc;
    return transport->Confirm(station, slot);
}

int DestinationText(LinkContext* context, std::uint16_t station, const char* settings, char* text80) {
    Trace("DestinationText");
    if (!text80)
        return kErrArgument;
    // Describes the settings text passed in, not the one in the session, so it works without a
    // connection.
    const std::optional<LinkSettings> parsed = LinkSettings::Parse(settings ? settings : "");
    QString text;
    if (!parsed) {
        text = Resources::LoadString(kStrDestinationInvalid);
    } else if (parsed->kind == LinkSettings::Kind::Sim) {
        text = Resources::LoadString(kStrDestinationSim);
        // The string table entry serves as a printf format and must take a string first and an
        // integer second; the TCP text below follows the same rule. If the entry is empty, the
        // model alone is shown.
        text = text.isEmpty() ? parsed->model
                              : QString::asprintf(text.toUtf8().constData(), parsed->model.toUtf8().constData(), int(station));
    } else {
        // Host unit1 with port 5000 gives unit1:5000.
        const QString address = QStringLiteral("%1:%2").arg(parsed->host).arg(parsed->port);
        text = Resources::LoadString(kStrDestinationTcp);
        text = text.isEmpty() ? address
                              : QString::asprintf(text.toUtf8().constData(), address.toUtf8().constData(), int(station));
    }
    CopyText(text.toStdString(), text80, kTextBytes);
    return 0;
}

// A context without a session gives an empty text, the same as a session whose settings are empty.
std::string ContextSettings(const LinkContext* context) {
    const std::shared_ptr<LinkSession> session = SessionOf(context);
    return session ? session->Settings() : std::string();
}

}  // namespace linklib
