/*
 * Drives the link settings and station dialogs through their real controls and checks what reaches
 * the link. A test registers a callback under the dialog's id; when the link opens the dialog, the
 * callback fills in controls, clicks a button and returns the dialog's result. The link then holds
 * the chosen settings text and station. Callbacks and message answers must be registered before
 * the call that opens the dialog, because that call returns only when the dialog is finished.
 */
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <gtest/gtest.h>

#include "ScriptedResponder.h"
#include "document/VelmoraApp.h"
#include "link/UnitLink.h"
#include "linklib/LinkDialogs.h"
#include "linklib/LinkLibrary.h"
#include "linklib/ui/LinkSettingsDlg.h"
#include "linklib/ui/StationDlg.h"
#include "app/ui/Wiring.h"
#include "linklib/ui/WidgetLinkDialogs.h"
#include "platform/Resources.h"
#include "platform/ui/ControlId.h"
#include "resources/ProgramResources.h"

namespace {

struct LinkSettingsDlgTest : ::testing::Test {
    CVelmoraApp app;
    ScriptedResponder responder;
    ScopedResponder scoped{&responder};

    // Puts the program's resources in place before a test body creates a dialog or loads a string.
    LinkSettingsDlgTest() { InstallProgramResources(); }

    template <class T>
    static T* Control(QObject* dialog, int id) {
        return FindControlAs<T>(static_cast<QWidget*>(dialog), id);
    }
};

TEST_F(LinkSettingsDlgTest, ShowsTheCurrentSettings) {
    // The station is passed as an argument of its own and is not part of the TCP text.
    CLinkSettingsDlg tcp(nullptr, QStringLiteral("tcp:10.0.0.7:6000;timeout=300"), 12);
    EXPECT_EQ(Control<QComboBox>(&tcp, CLinkSettingsDlg::IDC_TRANSPORT)->currentIndex(), 1);
    EXPECT_EQ(Control<QLineEdit>(&tcp, CLinkSettingsDlg::IDC_ADDRESS)->text(), QStringLiteral("10.0.0.7:6000"));
    EXPECT_EQ(Control<QSpinBox>(&tcp, CLinkSettingsDlg::IDC_TIMEOUT)->value(), 300);
    EXPECT_EQ(Control<QSpinBox>(&tcp, CLinkSettingsDlg::IDC_STATION)->value(), 12);
    EXPECT_FALSE(Control<QComboBox>(&tcp, CLinkSettingsDlg::IDC_MODEL)->isEnabled());

    // A fresh start (empty text) or a text we cannot read shows the simulated unit.
    for (const char* text : {"", "garbage"}) {
        // Text that cannot be read is not an error here: the dialog falls back to the first
        // transport and its default model.
        CLinkSettingsDlg sim(nullptr, QString::fromLatin1(text), 0);
        EXPECT_EQ(Control<QComboBox>(&sim, CLinkSettingsDlg::IDC_TRANSPORT)->currentIndex(), 0);
        EXPECT_EQ(Control<QComboBox>(&sim, CLinkSettingsDlg::IDC_MODEL)->currentText(), QStringLiteral("ORB-N8"));
        EXPECT_FALSE(Control<QLineEdit>(&sim, CLinkSettingsDlg::IDC_ADDRESS)->isEnabled());
    }
}

TEST_F(LinkSettingsDlgTest, AcceptedSettingsReachTheLink) {
    responder.answerDialog(linklib::kSettingsDialogId, [](QObject* dialog) {
        Control<QComboBox>(dialog, CLinkSettingsDlg::IDC_MODEL)->setCurrentText(QStringLiteral("LYR-N4"));
        Control<QSpinBox>(dialog, CLinkSettingsDlg::IDC_UNIT_SLOT)->setValue(6);
        Control<QSpinBox>(dialog, CLinkSettingsDlg::IDC_STATION)->setValue(9);
        // Clicking the button, instead of accepting the dialog directly, also runs the checks that
        // belong to OK.
        Control<QPushButton>(dialog, IDOK)->click();
        return static_cast<QDialog*>(dialog)->result();
    });
    CUnitLink link;
    link.SetWindows(LinkWindows());
    EXPECT_EQ(link.CommunicationSettings(nullptr), 1);
    // The station chosen in the dialog does not go into the text, which keeps station=0; the link
    // holds the 9 separately.
    EXPECT_EQ(link.GetSettingsText(), QStringLiteral("sim:model=LYR-N4;station=0;slot=6"));
    EXPECT_EQ(link.GetStation(), 9);
}

TEST_F(LinkSettingsDlgTest, AnAddressThatIsNotOneIsRefused) {
    // The first would slip a second setting into the text, the second has no port, the third has a
    // space in the host name, and the last has a port above 65535.
    for (const char* address : {"127.0.0.1:5020;timeout=50", "host", "a b:1", "127.0.0.1:99999"}) {
        SCOPED_TRACE(address);
        bool stayedOpen = false;
        responder.answerDialog(linklib::kSettingsDialogId, [&](QObject* dialog) {
            Control<QComboBox>(dialog, CLinkSettingsDlg::IDC_TRANSPORT)->setCurrentIndex(1);
            Control<QLineEdit>(dialog, CLinkSettingsDlg::IDC_ADDRESS)->setText(QString::fromLatin1(address));
            Control<QPushButton>(dialog, IDOK)->click();
            // Read straight after the click, while the dialog still exists. A refused address
            // shows a message and leaves the dialog open, so Cancel is needed to end it.
            stayedOpen = static_cast<QDialog*>(dialog)->isVisible();
            Control<QPushButton>(dialog, IDCANCEL)->click();
            return static_cast<QDialog*>(dialog)->result();
        });
        // Answers the message that the refusal shows during the OK click.
        responder.answerMessage(IDOK);
        CUnitLink link;
        link.SetWindows(LinkWindows());
        EXPECT_EQ(link.CommunicationSettings(nullptr), IDCANCEL);
        EXPECT_TRUE(stayedOpen);
        // Nothing of the refused input may reach the link, whose settings are still those of a new
        // object.
        EXPECT_TRUE(link.GetSettingsText().isEmpty());
        EXPECT_EQ(responder.messageTexts().back(), Resources::LoadString(25030));
    }
}

TEST_F(LinkSettingsDlgTest, TcpSettingsAreCanonical) {
    responder.answerDialog(linklib::kSettingsDialogId, [](QObject* dialog) {
        Control<QComboBox>(dialog, CLinkSettingsDlg::IDC_TRANSPORT)->setCurrentIndex(1);
        // The spaces around the address are deliberate: they must be gone from the settings text,
        // unlike a space inside the host name, which is refused.
        Control<QLineEdit>(dialog, CLinkSettingsDlg::IDC_ADDRESS)->setText(QStringLiteral(" localhost:5020 "));
        Control<QSpinBox>(dialog, CLinkSettingsDlg::IDC_TIMEOUT)->setValue(750);
        Control<QPushButton>(dialog, IDOK)->click();
        return static_cast<QDialog*>(dialog)->result();
    });
    CUnitLink link;
    link.SetWindows(LinkWindows());
    EXPECT_EQ(link.CommunicationSettings(nullptr), 1);
    EXPECT_EQ(link.GetSettingsText(), QStringLiteral("tcp:localhost:5020;timeout=750"));
}

TEST_F(LinkSettingsDlgTest, StationDialogChoosesTheStation) {
    QWidget owner;
    responder.answerDialog(linklib::kStationDialogId, [](QObject* dialog) {
        // A new link starts at station 0, and the dialog must show the link's current station.
        EXPECT_EQ(Control<QSpinBox>(dialog, CStationDlg::IDC_STATION)->value(), 0);
        Control<QSpinBox>(dialog, CStationDlg::IDC_STATION)->setValue(31);
        Control<QPushButton>(dialog, IDOK)->click();
        return static_cast<QDialog*>(dialog)->result();
    });
    CUnitLink link;
    link.SetWindows(LinkWindows());
    EXPECT_EQ(link.SpecifyStation(&owner), 1);
    EXPECT_EQ(link.GetStation(), 31);
    // Choosing a station only records it; no connection is opened, and none is needed beforehand.
    EXPECT_FALSE(link.IsConnected());
}

}  // namespace
