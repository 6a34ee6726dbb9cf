// The tool operation console and the servo dialog through real events, on the simulated unit and a
// manual clock: the start once the console shows, Exit and Escape before and after, the title's
// colours, the servo rows and their change, a unit that released the mode, and the command.
#include <QLabel>
#include <QPushButton>
#include <QTest>

#include "../MonitorFixture.h"
#include "document/VelmoraDoc.h"
#include "online/ToolOprSession.h"
#include "online/ui/ServoOnOffDlg.h"
#include "online/ui/ToolOprCommandUi.h"
#include "online/ui/ToolOprConsoleDlg.h"
#include "platform/CmdTarget.h"
#include "platform/Resources.h"
#include "platform/ui/ControlId.h"

namespace {

// Drives the console and the servo dialog with mouse and key events and checks both ends: the
// widgets' state and the words of the simulated unit, read with Peek. In the first fixture time is
// manual: host.Advance fires the dialogs' timers, while clock->Advance moves the time the unit
// goes by. Answers to questions and scripts for dialogs are queued on the responder before the
// event that brings them up, because that event does not return until they are answered. The
// second fixture reaches the same console through the document's command instead of building it.
QColor Painted(QWidget* widget) {
    const QImage image = widget->grab().toImage();
    // The grabbed image counts in device pixels, so the point is scaled: at a ratio of 2 it reads
    // pixel (4, 4). So close to the corner it meets the background and not the text.
    return image.pixelColor(QPoint(2, 2) * image.devicePixelRatio());
}

struct ToolOprConsoleTest : MonitorFixture {
    // Destroyed before the members of MonitorFixture, whose link and host it was given.
    std::unique_ptr<CToolOprConsoleDlg> console;

    // A failed ASSERT leaves only this helper, not the test that called it. The start is armed by
    // showing the console, so the tests need the window exposed before they look at the timer.
    void OpenConsole(int axes = 3) {
        console = std::make_unique<CToolOprConsoleDlg>(unitLink, IndependentAxes(axes), 1, nullptr, &host);
        console->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(console.get()));
    }
    // Opens the console and answers Yes to the start.
    void StartConsole(int axes = 3) {
        OpenConsole(axes);
        // Queued before the time moves, since Advance(1) fires the start and the start asks its
        // question at once.
        responder.answerMessage(IDYES);
        host.Advance(1);
        ASSERT_TRUE(console->IsReady());
    }
    QPushButton* Button(QWidget* dialog, int id) { return FindControlAs<QPushButton>(dialog, id); }
    static void Press(QWidget* dialog, Qt::Key key) {
        // Keys go where a user's would, to the focused widget; the dialog itself takes them while
        // nothing has the focus.
        QWidget* target = QApplication::focusWidget() ? QApplication::focusWidget() : dialog;
        QTest::keyClick(target, key);
    }
};

TEST_F(ToolOprConsoleTest, TheStartWaitsForTheConsoleOnScreenWithItsButtonsOff) {
    OpenConsole();
    EXPECT_TRUE(host.Armed());
    // The start is due at host time 1, which is why a single Advance(1) is enough to run it.
    EXPECT_EQ(host.Due(), 1);
    EXPECT_TRUE(console->Title()->text().isEmpty());
    for (int id : {IDC_TOOL_SERVO, IDC_TOOL_HOMING, IDC_TOOL_JOG, IDC_TOOL_POSITIONING, IDC_TOOL_TEACHING, IDCANCEL})
        EXPECT_FALSE(Button(console.get(), id)->isEnabled()) << id;
    // Escape while the start is due does nothing: no question, still open.
    Press(console.get(), Qt::Key_Escape);
    EXPECT_TRUE(console->isVisible());
    EXPECT_TRUE(responder.messages.empty());
    // No to the start question closes the console with kToolOprEnded, and the mode word is still 0
    // afterwards.
    responder.answerMessage(IDNO);
    host.Advance(1);
    EXPECT_FALSE(console->isVisible());
    EXPECT_EQ(console->result(), kToolOprEnded);
    EXPECT_EQ(unit->Peek(unitwords::kToolMode), 0);
}

TEST_F(ToolOprConsoleTest, ReadyShowsTheTitleRedOnYellowAndFocusesServo) {
    StartConsole();
    EXPECT_EQ(console->Title()->text(), Resources::LoadString(IDS_TOOL_CAPTION));
    // The background is checked as painted, but the text colour through the palette, as a single
    // pixel may miss the letters.
    EXPECT_EQ(Painted(console->Title()), QColor(Qt::yellow));
    EXPECT_EQ(console->Title()->palette().color(QPalette::WindowText), QColor(Qt::red));
    EXPECT_EQ(QApplication::focusWidget(), Button(console.get(), IDC_TOOL_SERVO));
    EXPECT_TRUE(Button(console.get(), IDCANCEL)->isEnabled());
    // The mode word reads 0xAA55 as long as the console holds the mode and 0 once it has given it
    // back; the other tests rely on this pair.
    EXPECT_EQ(unit->Peek(unitwords::kToolMode), 0xAA55);
    EXPECT_EQ(unit->Peek(unitwords::kToolTimeout), 1);
}

TEST_F(ToolOprConsoleTest, IdleTenSecondsAtOneSecondTimeoutKeepsTheMode) {
    StartConsole();
    // Only the unit's clock moves. CatchUpWithClock lets the unit work through the ten seconds
    // before the word is read.
    clock->Advance(10000);
    unit->CatchUpWithClock();
    EXPECT_EQ(unit->Peek(unitwords::kToolMode), 0xAA55);
}

TEST_F(ToolOprConsoleTest, ExitAsksNoStaysYesGivesTheModeBack) {
    StartConsole();
    // The click uses up this No and Escape the later Yes, so both ways out are shown to ask. Were
    // one of them to skip its question, an answer would be left over and allAnswersUsed would
    // fail.
    responder.answerMessage(IDNO);
    QTest::mouseClick(Button(console.get(), IDCANCEL), Qt::LeftButton);
    EXPECT_TRUE(console->isVisible());
    EXPECT_EQ(unit->Peek(unitwords::kToolMode), 0xAA55);
    responder.answerMessage(IDYES);
    Press(console.get(), Qt::Key_Escape);
    EXPECT_FALSE(console->isVisible());
    EXPECT_EQ(console->result(), kToolOprEnded);
    EXPECT_EQ(unit->Peek(unitwords::kToolMode), 0);
    EXPECT_TRUE(responder.allAnswersUsed());
}

TEST_F(ToolOprConsoleTest, ServoDialogOfThreeAxesHasThreeRowsAndIsShorter) {
    StartConsole(3);
    int shortHeight = 0;
    // The script runs inside the mouse click below, so shortHeight is set by the time the click
    // returns. It checks with EXPECT and returns by hand, because ASSERT cannot be used in a
    // lambda that returns a value.
    responder.answerDialog(IDD_SERVO_ONOFF, [&](QObject* shown) {
        auto* servo = dynamic_cast<CServoOnOffDlg*>(shown);
        EXPECT_TRUE(servo);
        if (!servo)
            return IDCANCEL;
        // isHidden tells whether the row itself was hidden, whatever its parent does. Rows 0 to 2
        // must stay and the remaining ones up to kRows must be gone.
        for (int i = 0; i < CServoOnOffDlg::kRows; ++i)
            EXPECT_EQ(!servo->ChangeButton(i)->isHidden(), i < 3) << i;
        EXPECT_EQ(FindControlAs<QLabel>(servo, IDC_SERVO_CAPTION1 + 2)->text(), QStringLiteral("3 axis"));
        shortHeight = servo->height();
        return IDCANCEL;
    });
    QTest::mouseClick(Button(console.get(), IDC_TOOL_SERVO), Qt::LeftButton);
    // Initialised but not shown: it only supplies the height with eight axes to compare with.
    CServoOnOffDlg all(unitLink, IndependentAxes(8), nullptr, &host);
    ASSERT_EQ(all.Initialise(), 0);
    EXPECT_LT(shortHeight, all.height());
    EXPECT_TRUE(console->isVisible());
}

TEST_F(ToolOprConsoleTest, TheRefreshShowsOnAndOffAndAChangeOfAnOnRowRequestsOff) {
    StartConsole(2);
    CServoOnOffDlg servo(unitLink, IndependentAxes(2), nullptr, &host);
    ASSERT_EQ(servo.Initialise(), 0);
    servo.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&servo));
    // Due is a point in host time, so the delay is what remains after subtracting Now.
    EXPECT_EQ(host.Due() - host.Now(), CServoOnOffDlg::kRefreshMs);
    QTest::mouseClick(servo.ChangeButton(1), Qt::LeftButton);  // seen OFF: on
    // The unit's time moves first, so that it has acted on the request when the refresh reads it;
    // the labels change only with that refresh.
    clock->Advance(100);
    host.Advance(CServoOnOffDlg::kRefreshMs);
    EXPECT_EQ(servo.StateLabel(0)->text(), Resources::LoadString(IDS_SERVO_OFF));
    EXPECT_EQ(servo.StateLabel(1)->text(), Resources::LoadString(IDS_SERVO_ON));
    EXPECT_EQ(Painted(servo.StateLabel(1)), QColor(Qt::green));
    EXPECT_NE(Painted(servo.StateLabel(0)), QColor(Qt::green));
    QTest::mouseClick(servo.ChangeButton(1), Qt::LeftButton);  // seen ON: off
    // The request word changes with the click itself: bit 0 is already clear before either clock
    // moves, while the label still waits for the next refresh.
    EXPECT_EQ(unit->Peek(unitwords::AxisRequest(1)) & 1, 0);
    clock->Advance(100);
    host.Advance(CServoOnOffDlg::kRefreshMs);
    EXPECT_EQ(servo.StateLabel(1)->text(), Resources::LoadString(IDS_SERVO_OFF));
    // Each refresh that succeeds arms the next one.
    EXPECT_TRUE(host.Armed());
}

TEST_F(ToolOprConsoleTest, AServoDialogAfterTheUnitReleasedTheModeEndsTheConsoleWithoutAsking) {
    StartConsole();
    // The console learns of the release only when Servo is clicked. It then shows one message and
    // closes with kToolOprReleased; no Yes is queued, since no exit question may come.
    unit->ReleaseToolMode();
    responder.answerMessage(IDOK);
    QTest::mouseClick(Button(console.get(), IDC_TOOL_SERVO), Qt::LeftButton);
    EXPECT_EQ(responder.messageTexts().back(), Resources::LoadString(IDS_TOOL_MODE_RELEASED));
    EXPECT_FALSE(console->isVisible());
    EXPECT_EQ(console->result(), kToolOprReleased);
    EXPECT_TRUE(responder.allAnswersUsed());
}

TEST_F(ToolOprConsoleTest, AFailedServoRefreshShowsItsTextAndCloses) {
    StartConsole(1);
    CServoOnOffDlg servo(unitLink, IndependentAxes(1), nullptr, &host);
    ASSERT_EQ(servo.Initialise(), 0);
    servo.show();
    SimFaults faults;
    // With 0 the very next access fails, so the fault is set only after Initialise has had its
    // good accesses.
    faults.dropAfterAccesses = 0;
    unit->SetFaults(faults);
    responder.answerMessage(IDOK);
    host.Advance(CServoOnOffDlg::kRefreshMs);
    // The first message is the start question answered in StartConsole, the second the text of the
    // failure.
    EXPECT_EQ(responder.messages.size(), 2u);
    EXPECT_FALSE(servo.isVisible());
    EXPECT_EQ(servo.result(), kToolOprEnded);
    // After a failure the refresh is not armed again, so no timer outlasts the closed dialog.
    EXPECT_FALSE(host.Armed());
}

struct ToolOprCommandTest : MonitorFixture {
    CVelmoraDoc doc;
    void SetUp() override {
        MonitorFixture::SetUp();
        // The fixture's own link is closed, so that the connection seen during the command is the
        // document's.
        unitLink.Close();
        doc.m_axisConfig.m_nCount = 2;
        for (int a = 0; a < 2; ++a)
            doc.m_axisConfig.m_entries[std::size_t(a)] = MakeIndependentEntry(a);
        WireToolOperationCommand(doc, nullptr);
    }
};

TEST_F(ToolOprCommandTest, TheCommandIsOnAndRunsTheConsoleOnTheOpenLink) {
    EXPECT_TRUE(RouteCommandUI({&doc}, ID_TOOL_OPERATION).m_bEnabled);
    // The first Yes answers the start question, the second the one that Exit asks.
    responder.answerMessage(IDYES).answerMessage(IDYES);
    responder.answerDialog(IDD_TOOL_OPERATION, [&](QObject* shown) {
        auto* console = dynamic_cast<CToolOprConsoleDlg*>(shown);
        EXPECT_TRUE(console && doc.m_link.IsConnected());
        if (!console)
            return IDCANCEL;
        // Nothing advances a host here; qWaitFor keeps the event loop running until the start has
        // been carried out.
        EXPECT_TRUE(QTest::qWaitFor([&] { return console->IsReady(); }));
        EXPECT_EQ(unit->Peek(unitwords::kToolMode), 0xAA55);
        QTest::mouseClick(FindControlAs<QPushButton>(console, IDCANCEL), Qt::LeftButton);
        return console->result();
    });
    EXPECT_TRUE(doc.OnCmdMsg(ID_TOOL_OPERATION));
    EXPECT_EQ(unit->Peek(unitwords::kToolMode), 0);
    // The command leaves the link closed again, as it was before.
    EXPECT_FALSE(doc.m_link.IsConnected());
    EXPECT_TRUE(responder.allAnswersUsed());
}

}  // namespace
