// The start dialog's four results.
#include <QPushButton>
#include <QTest>

#include "ShellFixture.h"
#include "app/ui/StartDlg.h"
#include "platform/ui/ControlId.h"
#include "resources/ids.h"

namespace {

// Runs CStartDlg through DoModal and checks which control number comes back. The responder's
// answer for IDD_START plays the user: it is handed the dialog, clicks or types in it and returns
// the dialog's own result, so the number compared comes from the dialog's handling and not from
// the test.
class StartDlgTest : public ShellTest {};

TEST_F(StartDlgTest, EachButtonEndsTheDialogWithItsOwnResult) {
    const struct {
        int button;
        const char* text;
    } buttons[] = {{IDC_START_NEW, "&New"}, {IDC_START_OPEN, "&Open"}, {IDC_START_UPLOAD, "&Upload from unit"}, {IDCANCEL, "&Exit"}};
    for (const auto& b : buttons) {
        responder.answerDialog(IDD_START, [&](QObject* d) {
            auto* dlg = static_cast<QDialog*>(d);
            EXPECT_EQ(dlg->windowTitle(), QStringLiteral("Velmora"));
            auto* button = FindControlAs<QPushButton>(dlg, b.button);
            EXPECT_EQ(button->text(), QString::fromLatin1(b.text));
            QTest::mouseClick(button, Qt::LeftButton);
            return dlg->result();
        });
        CStartDlg dlg;
        EXPECT_EQ(dlg.DoModal(), b.button) << b.text;
    }
}

TEST_F(StartDlgTest, EscapeEndsLikeExitAndEnterTakesNew) {
    const struct {
        Qt::Key key;
        int result;
    } keys[] = {{Qt::Key_Escape, IDCANCEL}, {Qt::Key_Return, IDC_START_NEW}};
    for (const auto& k : keys) {
        responder.answerDialog(IDD_START, [&](QObject* d) {
            auto* dlg = static_cast<QDialog*>(d);
            // Typing needs a window that is really up, so the dialog is shown and waited for
            // before the key is sent.
            dlg->show();
            EXPECT_TRUE(QTest::qWaitForWindowExposed(dlg));
            // The key goes to the dialog itself, not to a button, so Return has to find New by
            // itself.
            QTest::keyClick(dlg, k.key);
            return dlg->result();
        });
        CStartDlg dlg;
        EXPECT_EQ(dlg.DoModal(), k.result);
    }
}

}  // namespace
