/*
 * Checks the library's message box call, which turns a string id, button flags and an optional
 * caption into a question and returns the answer. Most tests put a ScriptedResponder in place of
 * the user and inspect the requests it recorded; one removes the fallback responder and clicks a
 * real QMessageBox. The fixture supplies the application name used as default caption and fixes
 * the language, on which the expected text depends.
 */
#include <gtest/gtest.h>
#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>

#include "ScriptedResponder.h"
#include "platform/Modal.h"
#include "platform/WinApp.h"
#include "velgrid/TableView.h"
#include "velgrid/Utilities.h"
#include "velgrid/ids.h"

namespace {

constexpr UINT kCantBePasted = IDS_PASTE_REFUSED;

class MessageBoxTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The library language outlasts the test, so the old one is saved here and put back in
        // TearDown.
        m_language = GetTAVOExLanguage();
        TAVOExSetLanguage(0);
    }
    void TearDown() override { TAVOExSetLanguage(m_language); }

    CWinApp m_app{QStringLiteral("Velmora")};
    int m_language = 1;
};

// A host that installs no responder (as the grid demo) still gets real questions asked.
TEST_F(MessageBoxTest, WithoutAResponderTheLibraryShowsARealBox) {
    // The fallback is shared with other tests. It is put back before the expectations, so a failed
    // check cannot leave it null.
    ModalResponder* hosts = Modal::FallbackResponder();
    Modal::SetFallbackResponder(nullptr);
    { CTableView view; }
    QString shown;
    QTimer timer;
    // The message box call blocks until answered, so the click has to come from a timer running
    // inside the box's own event loop. It polls every 10 ms because the box does not exist yet
    // when the timer starts, and stops before clicking so that it answers once.
    QObject::connect(&timer, &QTimer::timeout, [&] {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* box = qobject_cast<QMessageBox*>(w); box && box->isVisible()) {
                timer.stop();
                shown = box->text();
                box->button(QMessageBox::No)->click();
            }
    });
    timer.start(10);
    const int answer = TAVOExMessageBox(kCantBePasted, MB_YESNO, nullptr);
    Modal::SetFallbackResponder(hosts);
    EXPECT_EQ(shown, "Can't be pasted.");
    EXPECT_EQ(answer, IDNO);
}

TEST_F(MessageBoxTest, ShowsTheLibraryStringAndReturnsTheAnswer) {
    ScriptedResponder responder;
    responder.answerMessage(IDNO);
    EXPECT_EQ(TAVOExMessageBox(kCantBePasted, MB_YESNO, nullptr), IDNO);
    ASSERT_EQ(responder.messages.size(), 1u);
    EXPECT_EQ(responder.messages[0].text, "Can't be pasted.");
    EXPECT_EQ(responder.messages[0].caption, "Velmora");
    // The recorded flags are those shown, not those passed: the exclamation icon has been added.
    EXPECT_EQ(responder.messages[0].flags, MB_YESNO | MB_ICONEXCLAMATION);

    // Answers are queued before each call. An empty caption counts like a null one and falls back
    // to the application name.
    responder.answerMessage(IDOK);
    TAVOExMessageBox(kCantBePasted, MB_OK, "Find");
    EXPECT_EQ(responder.messages[1].caption, "Find");
    responder.answerMessage(IDOK);
    TAVOExMessageBox(kCantBePasted, MB_OK, "");
    EXPECT_EQ(responder.messages[2].caption, "Velmora");
}

TEST_F(MessageBoxTest, ExclamationIconOnlyForPlainOkAndYesNoSets) {
    // Pairs of flags passed and flags shown. A default-button bit does not prevent the added icon,
    // but an icon chosen by the caller does, and so do the abort/retry/ignore and retry/cancel
    // sets.
    const std::pair<UINT, UINT> cases[] = {
        {MB_OK, MB_OK | MB_ICONEXCLAMATION},
        {MB_OKCANCEL, MB_OKCANCEL | MB_ICONEXCLAMATION},
        {MB_YESNOCANCEL, MB_YESNOCANCEL | MB_ICONEXCLAMATION},
        {MB_YESNO | MB_DEFBUTTON2, MB_YESNO | MB_DEFBUTTON2 | MB_ICONEXCLAMATION},
        {MB_ABORTRETRYIGNORE, MB_ABORTRETRYIGNORE},
        {MB_RETRYCANCEL, MB_RETRYCANCEL},
        {MB_OK | MB_ICONHAND, MB_OK | MB_ICONHAND},
        {MB_YESNO | MB_ICONQUESTION, MB_YESNO | MB_ICONQUESTION},
    };
    ScriptedResponder responder;
    responder.acceptAllMessages();
    for (const auto& [type, shown] : cases) {
        TAVOExMessageBox(kCantBePasted, type, nullptr);
        EXPECT_EQ(responder.messages.back().flags, shown) << type;
    }
}

TEST_F(MessageBoxTest, UnknownIdShowsNothingAndReturnsMinusOne) {
    ScriptedResponder responder;  // fails the test on any box
    // -1 is none of the button ids, so a caller can tell "no such string" from an answer. Id 0 is
    // treated the same way.
    EXPECT_EQ(TAVOExMessageBox(31999, MB_OK, nullptr), -1);
    EXPECT_EQ(TAVOExMessageBox(0, MB_YESNO, "Find"), -1);
    EXPECT_TRUE(responder.messages.empty());
}

}  // namespace
