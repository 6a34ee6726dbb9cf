// The value input window through the keys a user types and the buttons clicked: its texts, what
// the edit lets in, and OK refusing a bad text with its message while the dialog stays.
#include <gtest/gtest.h>

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "ScriptedResponder.h"
#include "document/VelmoraApp.h"
#include "online/ui/ValueInputDlg.h"
#include "platform/Resources.h"
#include "platform/ui/ControlId.h"
#include "resources/ProgramResources.h"

namespace {

// Runs the value input dialog modally and operates it from a script while it is shown. Run queues
// the script on the responder and calls DoModal, which comes back with the script's result; the
// test then reads the value the dialog kept. Message boxes raised by OK are answered by the same
// responder, so their answers are queued inside the script before the click.
struct ValueInputDlgTest : ::testing::Test {
    CVelmoraApp app;
    ScriptedResponder responder;
    // Declared after the responder and so destroyed before it; the registered pointer never
    // outlives its target.
    ScopedResponder scoped{&responder};
    ValueInputDlgTest() { InstallProgramResources(); }

    // Runs the dialog; the script acts on it while it is shown.
    int Run(CValueInputDlg& dialog, const std::function<void(CValueInputDlg&)>& script) {
        responder.answerDialog(IDD_VALUE_INPUT, [&](QObject* shown) {
            auto* d = dynamic_cast<CValueInputDlg*>(shown);
            EXPECT_TRUE(d);
            if (!d)
                return IDCANCEL;
            d->activateWindow();
            // Qt reports a focus widget only for an active window, and the keys are sent to that
            // widget.
            EXPECT_TRUE(QTest::qWaitForWindowActive(d));
            script(*d);
            // A script that leaves the dialog open ends it with IDCANCEL, so a refused OK shows up
            // as a wrong result and not as a hang.
            return d->isVisible() ? IDCANCEL : d->result();
        });
        return dialog.DoModal();
    }
    static QWidget* Focus(QWidget* dialog) {
        return QApplication::focusWidget() ? QApplication::focusWidget() : dialog;
    }
    static void Type(QWidget* dialog, const QString& text) { QTest::keyClicks(Focus(dialog), text); }
    static void ClickOk(QWidget* dialog) { QTest::mouseClick(FindControlAs<QPushButton>(dialog, IDOK), Qt::LeftButton); }
};

TEST_F(ValueInputDlgTest, AZeroOffsetInDegreesShowsItsTextsAndTakesDigitsOnly) {
    CValueInputDlg dialog;
    dialog.SetType(7);
    dialog.SetValue(45);
    dialog.SetExtraCaption(QStringLiteral("2 axis"));
    const int result = Run(dialog, [&](CValueInputDlg& d) {
        EXPECT_EQ(d.windowTitle(), Resources::LoadString(IDS_INPUT_TITLE_ZERO_OFFSET) + " - 2 axis");
        EXPECT_EQ(FindControlAs<QLabel>(&d, IDC_INPUT_PROMPT)->text(), ValueInputPrompt(d.Rule()));
        EXPECT_EQ(FindControlAs<QLabel>(&d, IDC_INPUT_RANGE)->text(), "Range:0 - 359");
        EXPECT_EQ(Focus(&d), d.Edit());
        EXPECT_EQ(d.Edit()->text(), "45");
        EXPECT_EQ(d.Edit()->selectedText(), "45");
        // Typing replaces the selection; a sign, a point and a fourth digit do not go in.
        Type(&d, "-3.5" "99");
        // Key by key: 3 replaces the selected 45, then 5 and the first 9 make 359. That is also
        // the top of the range, so Return accepts it.
        EXPECT_EQ(d.Edit()->text(), "359");
        QTest::keyClick(Focus(&d), Qt::Key_Return);
    });
    EXPECT_EQ(result, IDOK);
    EXPECT_EQ(dialog.Value(), 359);
    EXPECT_TRUE(responder.messages.empty());
}

TEST_F(ValueInputDlgTest, OkRefusesEachBadTextWithItsMessageAndSelectsItForRetyping) {
    CValueInputDlg dialog;
    dialog.SetType(2);
    // One text for each ground of refusal: nothing typed, not a number, and a number beyond the
    // limits.
    const struct {
        const char* text;
        UINT message;
    } refused[] = {{"", IDS_INPUT_EMPTY}, {"1.2.3", IDS_INPUT_INVALID}, {"300000000", IDS_INPUT_OUT_OF_RANGE}};
    const int result = Run(dialog, [&](CValueInputDlg& d) {
        for (const auto& r : refused) {
            // Cleared by hand, because typing the empty text sends no key and would leave the old
            // content standing.
            d.Edit()->selectAll();
            QTest::keyClick(Focus(&d), Qt::Key_Delete);
            Type(&d, QString::fromLatin1(r.text));
            responder.answerMessage(IDOK);
            ClickOk(&d);
            // A failure here leaves only the script; Run then still ends the dialog and returns.
            ASSERT_TRUE(d.isVisible()) << r.text;
            EXPECT_EQ(responder.messageTexts().back(), Resources::LoadString(r.message)) << r.text;
            EXPECT_EQ(Focus(&d), d.Edit());
            EXPECT_EQ(d.Edit()->selectedText(), QString::fromLatin1(r.text));
        }
        // Typed without clearing first: the refused 300000000 is still selected, so the first key
        // replaces it.
        Type(&d, "12.5");
        ClickOk(&d);
    });
    EXPECT_EQ(result, IDOK);
    // This type keeps its value in tenths: 12.5 is stored as 125.
    EXPECT_EQ(dialog.Value(), 125);
    EXPECT_EQ(responder.messages.size(), 3u);
}

TEST_F(ValueInputDlgTest, CancelKeepsTheStartValueAndASpeedStartsWithItsDecimals) {
    CValueInputDlg dialog;
    dialog.SetType(104);
    dialog.SetValue(12000);
    const int result = Run(dialog, [&](CValueInputDlg& d) {
        // This type keeps thousandths but shows one decimal: 12000 appears as 12.0.
        EXPECT_EQ(d.Edit()->text(), "12.0");
        EXPECT_EQ(d.windowTitle(), Resources::LoadString(IDS_INPUT_TITLE_JOG_SPEED));
        Type(&d, "7");
        QTest::keyClick(Focus(&d), Qt::Key_Escape);
    });
    EXPECT_EQ(result, IDCANCEL);
    // The typed 7 is dropped, as Escape does not carry the edit's text into the value.
    EXPECT_EQ(dialog.Value(), 12000);
}

}  // namespace
