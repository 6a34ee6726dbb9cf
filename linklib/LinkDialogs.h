#pragma once
// The link library's two dialogs: communication settings and station number. The operations
// below are what callers use; the dialogs themselves are widgets (linklib/ui) that the caller
// hands in. Without them both dialogs answer Cancel.
#include <QString>
#include <cstdint>
#include <string>

#include "linklib/LinkContext.h"

class QWidget;

struct LinkSettingsRequest {
    QString applicationName;
    QWidget* owner = nullptr;
    bool hasContext = false;
    std::string settings;        // in/out
    std::uint16_t station = 0;   // in/out
};

struct LinkStationRequest {
    QString applicationName;
    QWidget* owner = nullptr;
    std::string settings;        // in/out
    std::uint16_t station = 0;   // in/out
};

class LinkDialogProvider {
public:
    virtual ~LinkDialogProvider() = default;
    // Both return 1 when the user accepted.
    virtual int SettingsDialog(LinkSettingsRequest& request) = 0;
    virtual int StationDialog(LinkStationRequest& request) = 0;
};

namespace linklib {

inline constexpr int kSettingsDialogId = 25900;
inline constexpr int kStationDialogId = 25901;

// The communication settings dialog, shown by dialogs (null: Cancel). The context may be null; with a context, accepted settings
// become the ones that context connects with. The list, count and other constants are accepted
// and not used. Result 1: station and settings256 hold the new settings.
int CommunicationSettingsDialog(LinkDialogProvider* dialogs, LinkContext* contextOrNull, const char* applicationName, void* ownerWindow, int,
                                const char*, int, int, const std::uint16_t* values, int count,
                                std::uint16_t* station, std::int32_t* value, char* settings256, int, int);

// The station dialog. Result 1: a station was chosen; station and settings256 may have changed.
int StationDialog(LinkDialogProvider* dialogs, LinkContext* context, void* ownerWindow, const char* applicationName, int, int,
                  std::uint16_t* station, char* settings256);

}  // namespace linklib
