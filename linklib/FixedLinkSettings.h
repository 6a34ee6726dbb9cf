#pragma once
// The settings dialog answered with settings given beforehand, for a link that nobody is asked
// about: the command line's --unit, the dry run's own simulated unit.
#include <cstdint>
#include <string>

#include "linklib/LinkDialogs.h"

class FixedLinkSettings : public LinkDialogProvider {
public:
    FixedLinkSettings(std::string settings, std::uint16_t station) : m_settings(std::move(settings)), m_station(station) {}
    int SettingsDialog(LinkSettingsRequest& request) override {
        request.settings = m_settings;
        request.station = m_station;
        return 1;
    }
    int StationDialog(LinkStationRequest&) override { return 2; }

private:
    std::string m_settings;
    std::uint16_t m_station;
};
