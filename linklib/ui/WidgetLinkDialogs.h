#pragma once
// The link library's dialogs as widgets, run through the modal seam.
#include "linklib/LinkDialogs.h"

class WidgetLinkDialogs : public LinkDialogProvider {
public:
    int SettingsDialog(LinkSettingsRequest& request) override;
    int StationDialog(LinkStationRequest& request) override;
};
