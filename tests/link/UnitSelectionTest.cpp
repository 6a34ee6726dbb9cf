/*
 * Checks the free functions that turn a link into destination text and run the settings, station
 * and slot commands. Each test has its own link, hooked to the fixture's dialogs, and a counter
 * behind the refresh callback that tells whether a command asked for the pane to be redrawn. The
 * values a dialog is to return are put into the fixture before the command that opens it.
 */
#include <gtest/gtest.h>

#include "LinkFixture.h"
#include "link/UnitSelection.h"
#include "platform/Resources.h"

namespace {

struct UnitSelectionTest : LinkFixture {
    CUnitLink link;
    UnitSelectionTest() { ShowDialogs(link); }
    int refreshes = 0;
    RefreshDestinationPane refresh = [this] { ++refreshes; };
};

TEST_F(UnitSelectionTest, DestinationTextOpensWithoutConnecting) {
    const QString text = GetDocumentDestinationText(link, FakeWindow(1), 0);
    EXPECT_EQ(text, QStringLiteral("Simulated unit ORB-N8, station 0 - Slot No. 0"));
    EXPECT_FALSE(link.IsConnected());
    EXPECT_TRUE(link.IsInitialised());
    EXPECT_EQ(link.GetOwner(), FakeWindow(1));
    EXPECT_FALSE(Traced("Connect"));
}

TEST_F(UnitSelectionTest, NotExistWhenTheLibraryCannotBeInitialised) {
    linklib::SetInitialiseFailure(-1);
    EXPECT_EQ(GetDocumentDestinationText(link, nullptr, 0), QStringLiteral("Not exist"));
    EXPECT_TRUE(responder.messages.empty());
    // With 0 as the last argument the failure stayed silent; with 1 it shows one message, which
    // needs an answer queued beforehand.
    responder.answerMessage(IDOK);
    EXPECT_EQ(GetDocumentDestinationText(link, nullptr, 1), QStringLiteral("Not exist"));
    EXPECT_EQ(responder.messages.size(), 1u);
}

TEST_F(UnitSelectionTest, PaneTextInsertsTheDestinationAsItIs) {
    // The percent signs would be eaten if the destination were ever used as a format string.
    EXPECT_EQ(DestinationPaneText(QStringLiteral("odd %s %d text")),
              QStringLiteral("Destination of communication : odd %s %d text"));
}

TEST_F(UnitSelectionTest, SettingsCommandRefreshesWhateverTheResult) {
    for (int result : {1, 2}) {
        dialogs.settingsResult = result;
        dialogs.newSettings = "sim";
        OnCommunicationSettings(link, FakeWindow(1), refresh);
    }
    EXPECT_EQ(refreshes, 2);
    EXPECT_EQ(dialogs.settingsSeen.back().owner, FakeWindow(1));
}

TEST_F(UnitSelectionTest, StationCommandRefreshesOnlyWhenChosen) {
    dialogs.settingsResult = 2;
    OnSpecifyStation(link, FakeWindow(1), refresh);
    EXPECT_EQ(refreshes, 0);
    // The counter is not reset, so the 1 below comes from this second, accepted choice alone.
    dialogs.settingsResult = 1;
    dialogs.newStation = 0;
    OnSpecifyStation(link, FakeWindow(1), refresh);
    EXPECT_EQ(refreshes, 1);
}

TEST_F(UnitSelectionTest, SlotCommandRefreshes) {
    OnSelectSlot(link, refresh);
    EXPECT_EQ(refreshes, 1);
    EXPECT_EQ(link.GetSlot(), 0);
}

}  // namespace
