/*
 * Runs the link's own windows, the communication error and slot selection dialogs, against a
 * simulated unit. The responder hands the real dialog object to a handler queued under its dialog
 * id; the handler reads and clicks the controls, and its return value becomes the answer. Handlers
 * and message answers must therefore be queued before the call that opens the window.
 */
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <gtest/gtest.h>

#include "../LinkFixture.h"
#include "link/UnitSelection.h"
#include "link/ui/CommErrorDlg.h"
#include "link/ui/SelectSlotDlg.h"
#include "app/ui/Wiring.h"
#include "linklib/LinkErrors.h"
#include "platform/Resources.h"
#include "platform/ui/ControlId.h"

namespace {

// The main window is declared before the link, so it is destroyed after the link that keeps it as
// owner.
struct LinkWindowsTest : LinkFixture {
    QWidget mainWindow;
    CUnitLink link;

    void SetUp() override {
        LinkFixture::SetUp();
        link.SetWindows(LinkWindows());
    }
};

// The click runs its slots before it returns, so the result already reflects what the dialog made
// of the button. The button must exist, as the pointer is not checked.
int Click(QObject* dialog, int buttonId) {
    auto* d = static_cast<QDialog*>(dialog);
    FindControlAs<QPushButton>(d, buttonId)->click();
    return d->result();
}

TEST_F(LinkWindowsTest, CommErrorDialogShowsTheTextPlainAndAnswers) {
    for (int button : {IDOK, IDCANCEL}) {
        QString shown;
        // Starts as rich text so that the plain text check can pass only if the handler really
        // read the label.
        Qt::TextFormat format = Qt::RichText;
        responder.answerDialog(CCommErrorDlg::IDD, [&](QObject* dialog) {
            auto* label = FindControlAs<QLabel>(static_cast<QWidget*>(dialog), CCommErrorDlg::IDC_MESSAGE);
            shown = label->text();
            format = label->textFormat();
            EXPECT_EQ(static_cast<QWidget*>(dialog)->windowTitle(), QStringLiteral("Communication error"));
            return Click(dialog, button);
        });
        CCommErrorDlg dialog(&mainWindow);
        dialog.m_strMessage = QStringLiteral("<b>unit</b> lost");
        EXPECT_EQ(dialog.DoModal(), button);
        EXPECT_EQ(shown, QStringLiteral("<b>unit</b> lost"));
        EXPECT_EQ(format, Qt::PlainText);
    }
}

TEST_F(LinkWindowsTest, AskingStyleRunsTheCommErrorDialog) {
    SimUnitConfig config;
    // The unit sits in slot 4 while the link is still on slot 0, so opening succeeds and the first
    // read fails with kErrNoUnit.
    config.slot = 4;
    UseUnit(config);
    ASSERT_EQ(link.Open(&mainWindow, 0, 1, 0), 0);
    QString shown;
    responder.answerDialog(CCommErrorDlg::IDD, [&](QObject* dialog) {
        shown = FindControlAs<QLabel>(static_cast<QWidget*>(dialog), CCommErrorDlg::IDC_MESSAGE)->text();
        return Click(dialog, IDCANCEL);
    });
    WORD word = 0;
    EXPECT_EQ(link.ReadWords(0x004, 1, &word, ERR_ASK), 2);
    EXPECT_EQ(shown, linklib::ErrorMessage(linklib::kErrNoUnit));
}

// Picks a slot in the Select slot dialog and presses OK; then Cancel if the dialog stayed open.
std::function<int(QObject*)> PickSlot(int slot, bool* stayedOpen = nullptr) {
    // Captures by copy, because the handler runs after PickSlot has returned. The flag behind
    // stayedOpen must live until the dialog has been answered.
    return [=](QObject* object) {
        auto* dialog = static_cast<QDialog*>(object);
        auto* list = FindControlAs<QComboBox>(dialog, CSelectSlotDlg::IDC_SLOT_LIST);
        // Entries 0 to 28 make 29, so the index of an entry equals its slot number and
        // setCurrentIndex can take the slot directly.
        EXPECT_EQ(list->count(), 29);
        EXPECT_EQ(list->itemText(28), QStringLiteral("28"));
        list->setCurrentIndex(slot);
        FindControlAs<QPushButton>(dialog, IDOK)->click();
        // OK sets this result only if the dialog accepted the slot; after a refusal the dialog is
        // still open and has to be cancelled.
        if (dialog->result() == IDOK)
            return IDOK;
        if (stayedOpen)
            *stayedOpen = true;
        return Click(dialog, IDCANCEL);
    };
}

TEST_F(LinkWindowsTest, SelectSlotOnTheUnitsSlot) {
    SimUnitConfig config;
    config.slot = 3;
    UseUnit(config);
    ASSERT_EQ(link.Open(&mainWindow, 0, 0, 1), 0);
    int startIndex = -1;
    responder.answerDialog(CSelectSlotDlg::IDD, [&](QObject* dialog) {
        // Read before PickSlot moves the selection, so it is the entry the dialog opened with.
        startIndex = FindControlAs<QComboBox>(static_cast<QWidget*>(dialog), CSelectSlotDlg::IDC_SLOT_LIST)->currentIndex();
        return PickSlot(3)(dialog);
    });
    int refreshes = 0;
    OnSelectSlot(link, [&] { ++refreshes; });
    EXPECT_EQ(startIndex, 0);
    EXPECT_EQ(link.GetSlot(), 3);
    EXPECT_FALSE(link.IsConnected());
    EXPECT_EQ(refreshes, 1);
    EXPECT_EQ(link.GetOwner(), &mainWindow) << "the closed dialog is no longer the owner";
    EXPECT_EQ(DestinationPaneText(GetDocumentDestinationText(link, &mainWindow, 0)),
              QStringLiteral("Destination of communication : Simulated unit ORB-N8, station 0 - Slot No. 3"));
    EXPECT_TRUE(responder.messages.empty());
}

TEST_F(LinkWindowsTest, SelectSlotOnAnEmptySlotKeepsTheOldSlot) {
    SimUnitConfig config;
    config.slot = 3;
    UseUnit(config);
    // Slot 3 is set first so that finding 3 at the end means the old slot was kept, not that the
    // link fell back to 0.
    link.SetSlot(3);
    ASSERT_EQ(link.Open(&mainWindow, 0, 0, 1), 0);
    bool stayedOpen = false;
    responder.answerDialog(CSelectSlotDlg::IDD, PickSlot(5, &stayedOpen));
    // Answers the error message that OK raises for empty slot 5 while the dialog is still open.
    responder.answerMessage(IDOK);
    EXPECT_EQ(link.SelectSlot(), IDCANCEL);
    EXPECT_TRUE(stayedOpen);
    EXPECT_EQ(link.GetSlot(), 3);
    EXPECT_EQ(responder.messageTexts(), QStringList{linklib::ErrorMessage(linklib::kErrNoUnit)});
}

TEST_F(LinkWindowsTest, SelectSlotWithoutALibraryShowsTheInitialisationError) {
    linklib::SetInitialiseFailure(-1);
    bool stayedOpen = false;
    responder.answerDialog(CSelectSlotDlg::IDD, PickSlot(2, &stayedOpen));
    responder.answerMessage(IDOK);
    EXPECT_EQ(link.SelectSlot(), IDCANCEL);
    EXPECT_TRUE(stayedOpen);
    EXPECT_EQ(link.GetSlot(), 0);
    EXPECT_EQ(responder.messageTexts(),
              QStringList{QStringLiteral("Communication system error[-300000]")});
}

}  // namespace
