/*
 * Puts the two dialogs behind calls with plain C buffers. Inputs are copied into a request, the
 * provider is asked, and station and settings are copied back only when it answers 1; any other
 * answer leaves them untouched. Accepted settings also go to the context's session, from which
 * Connect reads them.
 */
#include "linklib/LinkDialogs.h"

#include <cstring>

#include "linklib/LinkErrors.h"
#include "linklib/LinkLibrary.h"
#include "linklib/LinkSession.h"

namespace linklib {
namespace {

constexpr int kCancelled = 2;

// The length is bounded, so a buffer without a terminating zero is not overrun; null gives an
// empty text.
std::string BufferText(const char* buffer) {
    return buffer ? std::string(buffer, strnlen(buffer, kSettingsBytes - 1)) : std::string();
}

// With a null context or an id without a session nothing is recorded, and the dialog call still
// succeeds.
void RecordSettings(LinkContext* context, const std::string& settings) {
    std::uint64_t id = 0;
    if (!context)
        return;
    std::memcpy(&id, context->bytes + layout::kId, sizeof(id));
    if (const std::shared_ptr<LinkSession> session = FindSession(id))
        session->SetSettings(settings);
}

}  // namespace

int CommunicationSettingsDialog(LinkDialogProvider* dialogs, LinkContext* contextOrNull, const char* applicationName, void* ownerWindow, int,
                                const char*, int, int, const std::uint16_t*, int, std::uint16_t* station,
                                std::int32_t* value, char* settings256, int, int) {
    Trace(contextOrNull ? "CommunicationSettingsDialog" : "CommunicationSettingsDialog null");
    if (!dialogs || !station || !settings256)
        return kCancelled;
    LinkSettingsRequest request;
    request.applicationName = QString::fromUtf8(applicationName ? applicationName : "");
    request.owner = static_cast<QWidget*>(ownerWindow);
    request.hasContext = contextOrNull != nullptr;
    request.settings = BufferText(settings256);
    request.station = *station;
    const int result = dialogs->SettingsDialog(request);
    if (result != 1)
        return result;
    *station = request.station;
    if (value)
        *value = 0;
    CopyText(request.settings, settings256, kSettingsBytes);
    // Reads the text back from the buffer, so the session holds what the caller sees, even if
    // CopyText had to cut it.
    RecordSettings(contextOrNull, BufferText(settings256));
    return 1;
}

int StationDialog(LinkDialogProvider* dialogs, LinkContext* context, void* ownerWindow, const char* applicationName, int, int,
                  std::uint16_t* station, char* settings256) {
    Trace("StationDialog");
    if (!dialogs || !station || !settings256)
        return kCancelled;
    LinkStationRequest request;
    request.applicationName = QString::fromUtf8(applicationName ? applicationName : "");
    request.owner = static_cast<QWidget*>(ownerWindow);
    request.settings = BufferText(settings256);
    request.station = *station;
    const int result = dialogs->StationDialog(request);
    if (result != 1)
        return result;
    *station = request.station;
    // The settings are copied back here too, since the station dialog may change them; settings256
    // must have room for kSettingsBytes.
    CopyText(request.settings, settings256, kSettingsBytes);
    RecordSettings(context, BufferText(settings256));
    return 1;
}

}  // namespace linklib
