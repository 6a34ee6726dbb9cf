/*
 * Runs the axis tick-box dialog through ExecModalDialog, with a scripted responder standing in for
 * the user. Each test sets the mask and mode, queues a handler that works the boxes while the
 * dialog is open, and then reads the mask back. Answers must be queued before the dialog runs, as
 * it returns only when the handler has finished. Bit k of the mask stands for box k, counted from
 * zero.
 */
#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <gtest/gtest.h>

#include "ScriptedResponder.h"
#include "editors/ui/AxisResourceIds.h"
#include "editors/ui/UsedAxisDlg.h"
#include "platform/ui/ControlId.h"
#include "platform/ui/ModalDialog.h"
#include "resources/ProgramResources.h"

namespace {

QCheckBox* Box(QWidget* dlg, int k) { return FindControlAs<QCheckBox>(dlg, IDC_USED_AXIS_FIRST + k); }

// Presses OK; the result is the dialog's result when it closed, 0 while it stays open.
int PressOk(QObject* object) {
    auto* dlg = static_cast<QDialog*>(object);
    FindControlAs<QPushButton>(dlg, IDOK)->click();
    // Zero means that OK was refused, which lets a handler correct the boxes and press again.
    return dlg->isVisible() ? 0 : dlg->result();
}

struct UsedAxisDlgTest : ::testing::Test {
    void SetUp() override { InstallProgramResources(); }
    ScriptedResponder responder;
    ScopedResponder scope{&responder};
    CUsedAxisDlg dlg;
};

TEST_F(UsedAxisDlgTest, ChooseModeShowsMaskAndReadsBoxesBack) {
    dlg.SetAxis(0, true);
    dlg.SetAxis(5, true);
    responder.answerDialog(IDD_USED_AXIS, [](QObject* d) {
        auto* w = static_cast<QWidget*>(d);
        for (int k = 0; k < 8; ++k) {
            EXPECT_EQ(Box(w, k)->isChecked(), k == 0 || k == 5) << k;
            EXPECT_TRUE(Box(w, k)->isEnabled()) << k;
        }
        EXPECT_TRUE(FindControl(w, IDCANCEL)->isEnabled());
        EXPECT_TRUE(FindControl(w, IDCANCEL)->isVisible());
        Box(w, 0)->setChecked(false);
        Box(w, 7)->setChecked(true);
        return PressOk(d);
    });
    EXPECT_EQ(ExecModalDialog(&dlg, IDD_USED_AXIS), IDOK);
    // Boxes 5 and 7 give 0x20 + 0x80 = 0xA0; the bit of box 0 is gone although it was set before
    // the dialog opened.
    EXPECT_EQ(dlg.GetAxisMask(), 0x00A0);
    EXPECT_FALSE(dlg.IsAxisTicked(0));
    EXPECT_TRUE(dlg.IsAxisTicked(7));
}

TEST_F(UsedAxisDlgTest, NothingTickedIsRefusedWithTheModesMessage) {
    struct Case {
        int mode;
        const char* message;
    };
    for (const Case& c : {Case{0, "Choose any one as a used axis."}, Case{1, "Choose the one to initialize."}}) {
        // A responder of its own for each mode, so the message count starts from zero both times.
        ScriptedResponder local;
        ScopedResponder localScope(&local);
        CUsedAxisDlg d;
        d.SetMode(c.mode);
        d.SetAxis(2, true);
        local.answerMessage(IDOK);
        local.answerDialog(IDD_USED_AXIS, [](QObject* o) {
            Box(static_cast<QWidget*>(o), 2)->setChecked(false);
            EXPECT_EQ(PressOk(o), 0);  // stays open
            Box(static_cast<QWidget*>(o), 2)->setChecked(true);
            return PressOk(o);
        });
        EXPECT_EQ(ExecModalDialog(&d, IDD_USED_AXIS), IDOK);
        ASSERT_EQ(local.messages.size(), 1u);
        EXPECT_EQ(local.messages[0].text, QString::fromUtf8(c.message));
        EXPECT_EQ(local.messages[0].flags, MB_OK | MB_ICONEXCLAMATION);
        // Only bit 2 is set: the box was cleared, refused and ticked again before the second OK.
        EXPECT_EQ(d.GetAxisMask(), 0x0004);
    }
}

TEST_F(UsedAxisDlgTest, InitializeModeOffersOnlyTheGivenAxes) {
    // An unknown mode leaves the current one in place, here 0.
    dlg.SetMode(5);  // ignored
    EXPECT_EQ(dlg.GetMode(), 0);
    dlg.SetMode(1);
    dlg.SetAxis(1, true);
    dlg.SetAxis(3, true);
    responder.answerDialog(IDD_USED_AXIS, [](QObject* d) {
        auto* w = static_cast<QDialog*>(d);
        EXPECT_EQ(w->windowTitle(), QStringLiteral("Choose the initialized axis"));
        EXPECT_EQ(FindControlAs<QLabel>(w, IDC_USED_AXIS_PROMPT)->text(), QStringLiteral("Choose the axis to initialize."));
        for (int k = 0; k < 8; ++k) {
            EXPECT_EQ(Box(w, k)->isEnabled(), k == 1 || k == 3) << k;
            EXPECT_EQ(Box(w, k)->isChecked(), k == 1 || k == 3) << k;
        }
        Box(w, 3)->setChecked(false);
        Box(w, 6)->setChecked(true);  // a disabled box never counts
        return PressOk(d);
    });
    EXPECT_EQ(ExecModalDialog(&dlg, IDD_USED_AXIS), IDOK);
    // Bit 1 alone remains: box 3 was unticked, and box 6 was ticked from code but is not among the
    // axes offered.
    EXPECT_EQ(dlg.GetAxisMask(), 0x0002);
}

TEST_F(UsedAxisDlgTest, CancelKeepsTheMask) {
    dlg.SetAxis(4, true);
    responder.answerDialog(IDD_USED_AXIS, [](QObject* d) {
        // Changed before cancelling, so the test shows that box changes reach the mask only
        // through OK: bit 4, or 0x10, survives.
        Box(static_cast<QWidget*>(d), 4)->setChecked(false);
        static_cast<QPushButton*>(FindControl(static_cast<QWidget*>(d), IDCANCEL))->click();
        return static_cast<QDialog*>(d)->result();
    });
    EXPECT_EQ(ExecModalDialog(&dlg, IDD_USED_AXIS), IDCANCEL);
    EXPECT_EQ(dlg.GetAxisMask(), 0x0010);
}

}  // namespace
