#pragma once
// A unit link in front of a simulated unit of the test's own (default settings, manual clock),
// with the link library's calls traced and every modal request scripted.
#include <gtest/gtest.h>

#include <mutex>
#include <string>
#include <vector>

#include "ScriptedResponder.h"
#include "document/VelmoraApp.h"
#include "link/UnitLink.h"
#include "linklib/LinkDialogs.h"
#include "linklib/LinkLibrary.h"
#include "linklib/LinkSettings.h"
#include "linklib/SimUnits.h"
#include "resources/ProgramResources.h"
#include "unitsim/ManualClock.h"
#include "unitsim/SimUnit.h"

// Answers the link library's dialogs as a test tells it.
class FakeLinkDialogs : public LinkDialogProvider {
public:
    int settingsResult = 2;
    std::string newSettings;
    std::uint16_t newStation = 0;
    std::vector<LinkSettingsRequest> settingsSeen;
    std::vector<LinkStationRequest> stationSeen;

    int SettingsDialog(LinkSettingsRequest& request) override {
        settingsSeen.push_back(request);
        if (settingsResult == 1) {
            request.settings = newSettings;
            request.station = newStation;
        }
        return settingsResult;
    }
    int StationDialog(LinkStationRequest& request) override {
        stationSeen.push_back(request);
        if (settingsResult == 1)
            request.station = newStation;
        return settingsResult;
    }
};

struct LinkFixture : ::testing::Test {
    CVelmoraApp app;
    std::shared_ptr<ManualClock> clock = std::make_shared<ManualClock>();
    std::shared_ptr<CSimUnit> unit;
    ScriptedResponder responder;
    ScopedResponder scoped{&responder};
    FakeLinkDialogs dialogs;
    std::mutex traceMutex;
    std::vector<std::string> trace;

    LinkFixture() { InstallProgramResources(); }

    void SetUp() override {
        linklib::ResetSimUnits();
        UseUnit({});
        linklib::SetInitialiseFailure(0);
        linklib::SetTraceHook([this](const std::string& event) {
            std::lock_guard lock(traceMutex);
            trace.push_back(event);
        });
    }
    void TearDown() override {
        linklib::SetTraceHook(nullptr);
        linklib::SetInitialiseFailure(0);
        linklib::ResetSimUnits();
    }

    // The link's library dialogs are the fake ones.
    void ShowDialogs(CUnitLink& link) { link.SetWindows({.libraryDialogs = &dialogs}); }

    // The unit that the default settings reach.
    void UseUnit(SimUnitConfig config) {
        unit = std::make_shared<CSimUnit>(config, clock);
        linklib::InstallSimUnit(*LinkSettings::Parse(""), unit);
    }
    std::vector<std::string> TakeTrace() {
        std::lock_guard lock(traceMutex);
        return std::exchange(trace, {});
    }
    bool Traced(const std::string& event) {
        std::lock_guard lock(traceMutex);
        return std::find(trace.begin(), trace.end(), event) != trace.end();
    }
};

// Stands for a window; the link only passes owners on and never looks inside them.
inline QWidget* FakeWindow(std::uintptr_t n) { return reinterpret_cast<QWidget*>(n * 64); }
