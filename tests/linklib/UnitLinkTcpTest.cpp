/*
 * Runs the application's unit link over TCP against the server program, including the messages a
 * user would see. The settings come in through a scripted dialog provider: CommunicationSettings
 * fetches them, and Open uses them to connect. Message boxes are answered by a scripted responder,
 * and each answer has to be set before the call that shows the box. The responder also records the
 * texts, which the tests compare.
 */
#include <gtest/gtest.h>

#include "ScriptedResponder.h"
#include "UnitSimProcess.h"
#include "link/UnitLink.h"
#include "linklib/LinkDialogs.h"
#include "linklib/LinkErrors.h"
#include "resources/ProgramResources.h"

namespace {

// Chooses the given settings in the communication settings dialog.
class ChooseSettings : public LinkDialogProvider {
public:
    explicit ChooseSettings(QString settings) : m_settings(std::move(settings)) {}
    // Returning 1 accepts the dialog, and the link then takes over the text left in the request.
    int SettingsDialog(LinkSettingsRequest& request) override {
        request.settings = m_settings.toStdString();
        return 1;
    }
    // 2 is the value of IDCANCEL: these tests never choose a station.
    int StationDialog(LinkStationRequest&) override { return 2; }

private:
    QString m_settings;
};

// A link that is given the server's settings by its settings dialog, with a responder for its messages.
struct LinkToServer {
    // The settings text is built here from the server's port, so the server must already be
    // listening; the tests check the port first.
    explicit LinkToServer(const UnitSimProcess& server) : dialog(server.Settings(500)) {
        InstallProgramResources();
        link.SetWindows({.libraryDialogs = &dialog});
    }
    // The link is given a pointer to this provider, so it is declared before the link and outlives
    // it.
    ChooseSettings dialog;
    ScriptedResponder responder;
    ScopedResponder scoped{&responder};
    CUnitLink link;
};

TEST(UnitLinkOverTcp, OpensReadsAndReportsAKilledServer) {
    UnitSimProcess server{{QStringLiteral("--slot"), QStringLiteral("2"), QStringLiteral("--model"), QStringLiteral("LYR-N8")}};
    ASSERT_NE(server.Port(), 0);
    LinkToServer to(server);
    CUnitLink& link = to.link;
    ScriptedResponder& responder = to.responder;
    ASSERT_EQ(link.CommunicationSettings(nullptr), 1);
    EXPECT_EQ(link.GetSettingsText(), server.Settings(500));
    responder.answerMessage(IDOK);
    EXPECT_EQ(link.Open(nullptr, 1, 1, 0), linklib::kErrNoUnit) << "slot 0 is empty";
    link.SetSlot(2);
    ASSERT_EQ(link.Open(nullptr, 1, 1, 0), 0);
    WORD model = 0;
    // The link takes the byte address itself, without the halving that the bare transport needs.
    ASSERT_EQ(link.ReadWords(0x004, 1, &model, ERR_SILENT), 0);
    EXPECT_EQ(model, 0x3402);

    server.Kill();
    EXPECT_EQ(link.ReadWords(0x004, 1, &model, ERR_SILENT), linklib::kErrLost);
    responder.answerMessage(IDOK);
    // With ERR_NOTIFY the failure is shown, and the result is the button that answered the
    // message, not the error code that ERR_SILENT returned above.
    EXPECT_EQ(link.ReadWords(0x004, 1, &model, ERR_NOTIFY), IDOK);
    EXPECT_EQ(responder.messageTexts().back(), QStringLiteral("The connection to the unit was lost."));
    // Closing succeeds although the peer is gone. The Open after it has to connect anew and finds
    // nothing listening.
    EXPECT_EQ(link.Close(), 0);
    responder.answerMessage(IDOK);
    EXPECT_EQ(link.Open(nullptr, 1, 1, 0), linklib::kErrRefused);
}

// What the user reads when the server takes the connection and drops it at once.
TEST(UnitLinkOverTcp, AServerThatDropsTheConnectionIsReportedAsLost) {
    UnitSimProcess server{{QStringLiteral("--refuse")}};
    ASSERT_NE(server.Port(), 0);
    LinkToServer to(server);
    ASSERT_EQ(to.link.CommunicationSettings(nullptr), 1);
    to.responder.answerMessage(IDOK);
    EXPECT_EQ(to.link.Open(nullptr, 1, 1, 0), linklib::kErrLost);
    // Comparing the whole list also proves that the failure was shown once and not repeated.
    EXPECT_EQ(to.responder.messageTexts(), QStringList{QStringLiteral("The connection to the unit was lost.")});
}

}  // namespace
