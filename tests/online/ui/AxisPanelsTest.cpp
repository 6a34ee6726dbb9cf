// The homing and JOG panels on the simulated unit and a manual clock, through mouse and key
// events on the panel window: JOG held and released however the press ends, Exit and a running
// axis, the home return started and stopped, the zero offset and the JOG target speed asked for
// and written, the alarms cleared, and the panels' ends (a dropped link, the mode released, a
// program that stops watching) seen from the console.
#include <gtest/gtest.h>

#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "../MonitorFixture.h"
#include "PanelFixture.h"
#include "online/ToolOprSession.h"
#include "online/ui/HomingPanelDlg.h"
#include "online/ui/JogPanelDlg.h"
#include "online/ui/ToolOprConsoleDlg.h"
#include "online/ui/ValueInputDlg.h"
#include "platform/Resources.h"
#include "platform/ui/ControlId.h"
#include "resources/ids.h"

namespace {

namespace p = unitwords::param;
namespace rq = unitwords::request;

// Rows are counted from 1, and each panel has its own layout: row 6 is the home mode on the homing
// panel but the JOG speed on the JOG panel.
constexpr int kRowZeroOffsetChange = 3;
constexpr int kRowHomeMode = 6;
constexpr int kRowHome = 7;
constexpr int kRowJogSpeed = 6;
constexpr int kRowJogSpeedChange = 7;
constexpr int kRowPlus = 8;
constexpr int kRowMinus = 9;
// These two rows belong to the homing panel in the tests below.
constexpr int kRowErrorCode = 12;
constexpr int kRowErrorClear = 13;

// Opens a panel directly on a unit that is already in tool mode, so no session has to ask its
// questions first. The helpers set parameters in the unit's memory, press and release cells, and
// move the clock.
struct AxisPanelsTest : PanelFixture<MonitorFixture> {
    void SetUp() override {
        MonitorFixture::SetUp();
        unit->SetToolMode(unitwords::kToolModeHeld);
    }
    template <class Panel>
    void Open(int axes) {
        // The servos are switched on before the panel is built. ASSERT_EQ returns from the
        // function on failure, which is why Open returns nothing.
        for (int a = 0; a < axes; ++a)
            ASSERT_EQ(unitLink.SetServo(a, 1), 0);
        panel = std::make_unique<Panel>(unitLink, IndependentAxes(axes), nullptr, Options());
        Show(*panel);
    }
    // Press and release are separate so that time can pass in between. Release takes a point and
    // not a cell, because a test may let go somewhere else.
    void Press(int row, int column) { QTest::mousePress(panel.get(), Qt::LeftButton, {}, Cell(row, column)); }
    void Release(QPoint at) { QTest::mouseRelease(panel.get(), Qt::LeftButton, {}, at); }
    void Param16(int axis, UINT byte, WORD value) { unit->Poke(unitwords::ParamBlock(axis) + byte, value); }
    // The low word comes first and the high word two bytes later: 100000 is 0x000186A0, so 0x86A0
    // goes to byte and 0x0001 to byte + 2.
    void Param32(int axis, UINT byte, std::uint32_t value) {
        Param16(axis, byte, WORD(value & 0xFFFF));
        Param16(axis, byte + 2, WORD(value >> 16));
    }
    WORD Request(int axis) { return unit->Peek(unitwords::AxisRequest(axis)); }
    // The clock moves first and the unit then works through that time, so a position read
    // afterwards belongs to the new moment.
    void Later(std::int64_t ms) {
        clock->Advance(ms);
        unit->CatchUpWithClock();
    }
    // The value input's edit gets the text typed as a user would, then OK or Enter.
    void AnswerInput(const QString& text, int* type = nullptr) {
        // The handler runs later, when the panel opens the input. The text is captured by value,
        // but type is a pointer, so its target must live until the click has been handled.
        responder.answerDialog(IDD_VALUE_INPUT, [text, type](QObject* shown) {
            auto* input = dynamic_cast<CValueInputDlg*>(shown);
            EXPECT_TRUE(input);
            // An ASSERT cannot be used in a lambda that returns a value, so a wrong dialog is
            // reported and then cancelled.
            if (!input)
                return IDCANCEL;
            // What is handed back is the upper limit of the rule, from which the caller can tell
            // which kind of input was opened.
            if (type)
                *type = int(input->Rule().maximum);
            Type(*input, text);
            // An input that is still visible has refused the text. It is cancelled here so that
            // the test goes on instead of waiting for it.
            return input->isVisible() ? IDCANCEL : input->result();
        });
    }
};


TEST_F(AxisPanelsTest, HoldingPlusASecondMovesAsTheMotionModelSaysAndTheReleaseStopsIt) {
    Param16(0, p::kJogAccelTime, 100);
    Param16(0, p::kJogDecelTime, 100);
    Param32(0, p::kJogSpeed, 1000);
    Open<CJogPanelDlg>(1);
    // One cycle lets the panel read the unit before the press.
    ASSERT_TRUE(Cycle());
    Press(kRowPlus, 0);
    EXPECT_TRUE(Request(0) & rq::kJogPlus);
    Later(1000);
    Release(Cell(kRowPlus, 0));
    // The request bit falls with the release itself, without another cycle. The axis then needs
    // its 100 ms to slow down.
    EXPECT_FALSE(Request(0) & rq::kJogPlus);
    Later(100);
    // 50 while accelerating, 900 at speed, 50 while decelerating.
    EXPECT_EQ(unit->AxisPosition(0), 1000);
    // Released outside its cell, "-" stops as well.
    Press(kRowMinus, 0);
    EXPECT_TRUE(Request(0) & rq::kJogMinus);
    Later(500);
    Release(QPoint(2, 2));
    EXPECT_FALSE(Request(0) & rq::kJogMinus);
    Later(100);
    // Half a second gives 50 while accelerating, 400 at speed and 50 while decelerating, 500 back
    // from 1000.
    EXPECT_EQ(unit->AxisPosition(0), 1000 - 500);
    EXPECT_TRUE(responder.messages.empty());
}

TEST_F(AxisPanelsTest, ExitWaitsForAHeldJogAndARunningAxisKeepsThePanelOpen) {
    Open<CJogPanelDlg>(2);
    ASSERT_TRUE(Cycle());
    Press(kRowPlus, 0);
    // While the button is down Escape is swallowed: no message comes, the panel stays and the JOG
    // goes on.
    Key(Qt::Key_Escape);
    EXPECT_TRUE(panel->isVisible());
    EXPECT_TRUE(Request(0) & rq::kJogPlus);
    Release(Cell(kRowPlus, 0));
    // The running axis is not the one that was jogged, so the panel has to look at all its axes
    // before it closes.
    unit->SetAxisRunning(1, true);
    ASSERT_TRUE(Cycle());
    responder.answerMessage(IDOK);
    // The Exit button this time, where the other attempts use Escape. The single message below
    // also shows that the first Escape asked nothing.
    QTest::mouseClick(FindControlAs<QPushButton>(panel.get(), IDCANCEL), Qt::LeftButton);
    EXPECT_TRUE(panel->isVisible());
    EXPECT_EQ(responder.messageTexts(), QStringList{Resources::LoadString(IDS_PANEL_AXIS_RUNNING)});
    unit->SetAxisRunning(1, false);
    ASSERT_TRUE(Cycle());
    // Gives the jogged axis time to come to rest. The cycle after it lets the panel see that,
    // since it goes by what it last read.
    Later(200);
    ASSERT_TRUE(Cycle());
    Key(Qt::Key_Escape);
    EXPECT_FALSE(panel->isVisible());
    EXPECT_EQ(panel->result(), kToolOprEnded);
}

TEST_F(AxisPanelsTest, CaptureLostWhileHeldStopsTheAxis) {
    Open<CJogPanelDlg>(1);
    ASSERT_TRUE(Cycle());
    Press(kRowPlus, 0);
    ASSERT_TRUE(Request(0) & rq::kJogPlus);
    // The button is never released in this test. The event is sent by hand, so the result does not
    // depend on the window system delivering one.
    panel->releaseMouse();
    QEvent lost(QEvent::UngrabMouse);
    QApplication::sendEvent(panel.get(), &lost);
    EXPECT_FALSE(Request(0) & rq::kJogPlus);
    EXPECT_FALSE(panel->ButtonHeld());
}

TEST_F(AxisPanelsTest, AJogOnAnAxisNotConnectedShowsItAndSendsNothing) {
    SimUnitConfig config;
    // One bit per axis: with 0x01 the first axis is connected and the second is not.
    config.connectedAxes = 0x01;
    UseUnit(config);
    // The unit was replaced after SetUp, so the tool mode has to be set again on the new one.
    unit->SetToolMode(unitwords::kToolModeHeld);
    // Opened with one axis, so that the servo is switched on for the connected axis alone. The
    // panel is then replaced by one with two axes, the old one being destroyed before the new one
    // is built on the same link.
    Open<CJogPanelDlg>(1);
    panel.reset();
    panel = std::make_unique<CJogPanelDlg>(unitLink, IndependentAxes(2), nullptr, Options());
    Show(*panel);
    ASSERT_TRUE(Cycle());
    responder.answerMessage(IDOK);
    Press(kRowPlus, 1);
    EXPECT_EQ(responder.messageTexts(), QStringList{Resources::LoadString(IDS_AXIS_NOT_CONNECTED)});
    EXPECT_FALSE(panel->ButtonHeld());
    EXPECT_EQ(Request(1), 0);
    // The refused press left no button held, so its release must neither send anything nor bring a
    // second message.
    Release(Cell(kRowPlus, 1));
    EXPECT_EQ(responder.messages.size(), 1u);
}

TEST_F(AxisPanelsTest, TheJogTargetSpeedIsAskedWithItsDecimalsAndWrittenToTheUnitOnly) {
    // With this unit code the speed has three decimals: 1500 is shown as 1.500, and the typed 2.25
    // is written as 2250.
    Param16(0, p::kUnitCode, 0x300);
    Param32(0, p::kJogSpeed, 1500);
    Open<CJogPanelDlg>(1);
    ASSERT_TRUE(Cycle());
    EXPECT_EQ(panel->CellText(kRowJogSpeed, 0), "1.500");
    int maximum = 0;
    AnswerInput("2.25", &maximum);
    Click(kRowJogSpeedChange, 0);
    EXPECT_EQ(maximum, 32767000);
    EXPECT_EQ(unit->Peek(unitwords::ParamBlock(0) + p::kJogSpeed), 2250);
    // The speed is 32 bits wide, so the high word is checked as well.
    EXPECT_EQ(unit->Peek(unitwords::ParamBlock(0) + p::kJogSpeed + 2), 0);
    ASSERT_TRUE(Cycle());
    // The cell shows the new speed after a cycle has read it back from the unit.
    EXPECT_EQ(panel->CellText(kRowJogSpeed, 0), "2.250");
    // A write that fails says so.
    responder.answerDialog(IDD_VALUE_INPUT, [this](QObject* shown) {
        auto* input = dynamic_cast<CValueInputDlg*>(shown);
        input->Edit()->setText("3");
        // The link is broken while the input is open. The click and the opening of the dialog have
        // gone through by then, so the write after OK is what fails.
        SimFaults faults;
        faults.dropAfterAccesses = 0;
        unit->SetFaults(faults);
        input->accept();
        return input->result();
    });
    responder.answerMessage(IDOK);
    Click(kRowJogSpeedChange, 0);
    ASSERT_EQ(responder.messages.size(), 1u);
    EXPECT_EQ(responder.messages[0].flags, UINT(MB_OK | MB_ICONEXCLAMATION));
}

TEST_F(AxisPanelsTest, HomeReturnStartsAndStopsTwiceAndTheModeCellReadsTheParameter) {
    Param16(0, p::kHomeMode, 0);
    Param16(1, p::kHomeMode, 1);
    // The value 7 has no text of its own, so the cell shows dashes.
    Param16(2, p::kHomeMode, 7);
    Open<CHomingPanelDlg>(3);
    ASSERT_TRUE(Cycle());
    EXPECT_EQ(panel->CellText(kRowHomeMode, 0), Resources::LoadString(IDS_PANEL_HOME_SEARCH));
    EXPECT_EQ(panel->CellText(kRowHomeMode, 1), Resources::LoadString(IDS_PANEL_LIMIT_METHOD));
    EXPECT_EQ(panel->CellText(kRowHomeMode, 2), "--------");
    // The second round shows that a stopped home return can be started again and that the cell's
    // text changes back.
    for (int round = 0; round < 2; ++round) {
        EXPECT_EQ(panel->CellText(kRowHome, 0), Resources::LoadString(IDS_PANEL_START)) << round;
        Click(kRowHome, 0);
        // The unit needs a little time to start and the panel a cycle to notice. After the stop
        // the wait is longer, because the axis has to slow down.
        Later(50);
        ASSERT_TRUE(Cycle());
        EXPECT_TRUE(panel->Record().IsRunning(0)) << round;
        EXPECT_EQ(panel->CellText(kRowHome, 0), Resources::LoadString(IDS_PANEL_STOP)) << round;
        Click(kRowHome, 0);
        Later(200);
        ASSERT_TRUE(Cycle());
        EXPECT_FALSE(panel->Record().IsRunning(0)) << round;
    }
    EXPECT_TRUE(responder.messages.empty());
    EXPECT_TRUE(WaitForWatch());
}

TEST_F(AxisPanelsTest, ADegreeZeroOffsetTakesOnlyOneTurnAndIsWritten) {
    // This unit code means whole degrees, so the input takes 0 to 359.
    Param16(0, p::kUnitCode, 0x301);
    Open<CHomingPanelDlg>(1);
    ASSERT_TRUE(Cycle());
    responder.answerDialog(IDD_VALUE_INPUT, [this](QObject* shown) {
        auto* input = dynamic_cast<CValueInputDlg*>(shown);
        EXPECT_EQ(input->windowTitle(), Resources::LoadString(IDS_INPUT_TITLE_ZERO_OFFSET) + " - 1 axis");
        // Queued inside the handler, because the out of range message comes while the input is
        // still open.
        responder.answerMessage(IDOK);
        // Selecting everything makes the typed digits replace the old text instead of adding to
        // it.
        input->Edit()->selectAll();
        QTest::keyClicks(input->Edit(), "360");
        QTest::keyClick(input->Edit(), Qt::Key_Return);
        // A refused value keeps the input open, so the user can correct it: 360 is one above the
        // limit, 90 is taken.
        EXPECT_TRUE(input->isVisible());
        input->Edit()->selectAll();
        QTest::keyClicks(input->Edit(), "90");
        QTest::keyClick(input->Edit(), Qt::Key_Return);
        return input->result();
    });
    Click(kRowZeroOffsetChange, 0);
    EXPECT_EQ(responder.messageTexts(), QStringList{Resources::LoadString(IDS_INPUT_OUT_OF_RANGE)});
    Later(10);
    ASSERT_TRUE(Cycle());
    // Row 2 shows the zero offset itself, right above the row that changes it.
    EXPECT_EQ(panel->CellText(2, 0), "90");
}

TEST_F(AxisPanelsTest, ErrorClearClearsTheShownError) {
    Open<CHomingPanelDlg>(1);
    // The code is shown in two parts: the high word 0x0003 becomes 00003, and the low word 0x1A2B
    // follows after an E.
    unit->RaiseError(0, 0x00031A2B);
    ASSERT_TRUE(Cycle());
    EXPECT_EQ(panel->CellText(kRowErrorCode, 0), "00003-E1A2B");
    // Row 11, directly above the error code, takes the error colour.
    EXPECT_EQ(panel->CellColour(11, 0), CellColours::Error);
    Click(kRowErrorClear, 0);
    Later(10);
    ASSERT_TRUE(Cycle());
    EXPECT_EQ(panel->CellText(kRowErrorCode, 0), "--------");
}

// A panel built on the JOG panel's rows 1 to 9 with rows of its own below, as the teaching panel is.
constexpr PanelRowDef kLowerRows[] = {
    {},
    {kPanelRowValue, 0, IDS_PANEL_TABLE_NO, PanelContent::None},
    {kPanelRowPushButton, CJogPanelDlg::kActionTeaching, 0, PanelContent::Button, IDS_PANEL_TEACHING},
};

// Hands its rows to the JOG panel's constructor and records the axis of each teaching press. The
// JOG itself stays with the base class.
class LowerRowsPanel : public CJogPanelDlg {
public:
    LowerRowsPanel(CUnitLink& link, const CAxisGroupSet& axes, QWidget* parent, const PanelSetup& setup)
        : CJogPanelDlg(link, axes, parent, setup, kLowerRows, IDH_TEACHING_PANEL) {}
    // Shutdown is called here, while this class is still whole. In the base destructor taught
    // would be gone, and virtual calls would no longer reach OnCellAction below.
    ~LowerRowsPanel() override { Shutdown(); }
    std::vector<int> taught;

protected:
    // Actions other than its own must be passed on, or those of the JOG rows would be lost.
    void OnCellAction(BYTE action, const PanelActionInfo& info) override {
        if (action == kActionTeaching)
            taught.push_back(info.axis);
        else
            CJogPanelDlg::OnCellAction(action, info);
    }
};

TEST_F(AxisPanelsTest, APanelOnTheJogRowsKeepsTheirJogAndAddsItsOwnActions) {
    Open<LowerRowsPanel>(2);
    ASSERT_TRUE(Cycle());
    // Nine JOG rows and three added ones. The first added definition is empty and takes row 10, so
    // the table number is row 11 and the button row 12.
    EXPECT_EQ(panel->Rows().Count(), 12);
    // Column -1 is the heading of the row.
    EXPECT_EQ(panel->CellText(11, -1), Resources::LoadString(IDS_PANEL_TABLE_NO));
    EXPECT_EQ(panel->CellText(12, 1), Resources::LoadString(IDS_PANEL_TEACHING));
    Click(12, 1);
    // Columns count from 0 but the axis in the action info counts from 1, so column 1 reports axis
    // 2.
    EXPECT_EQ(static_cast<LowerRowsPanel&>(*panel).taught, std::vector<int>{2});
    Press(kRowMinus, 1);
    EXPECT_TRUE(Request(1) & rq::kJogMinus);
    Key(Qt::Key_Escape);
    EXPECT_TRUE(panel->isVisible());
    Release(Cell(kRowMinus, 1));
    EXPECT_FALSE(Request(1) & rq::kJogMinus);
}

// The console with a panel open from it.
struct ConsolePanelsTest : AxisPanelsTest {
    std::unique_ptr<CToolOprConsoleDlg> console;
    // Calls the SetUp of MonitorFixture and passes over that of AxisPanelsTest, which would put
    // the unit into tool mode before the console exists.
    void SetUp() override {
        MonitorFixture::SetUp();
        for (int a = 0; a < 2; ++a)
            ASSERT_EQ(unitLink.SetServo(a, 1), 0);
        console = std::make_unique<CToolOprConsoleDlg>(unitLink, IndependentAxes(2), 1, nullptr, &host);
        MakeReady(*console);
    }
    void TearDown() override {
        // The console works on the link and the host of the fixtures below it, so it goes before
        // they are torn down.
        console.reset();
        AxisPanelsTest::TearDown();
    }
    // Presses a button of the console and runs the script while the panel opened by it is showing.
    // The result is the one the panel ended with.
    int RunPanel(int buttonId, int dialogId, const std::function<void(COperationPanelDlg&)>& script) {
        return RunFromConsole(*console, buttonId, dialogId, script);
    }
};

TEST_F(ConsolePanelsTest, ADroppedLinkEndsThePanelWithThreeAfterOneMessageAndTheConsoleStays) {
    const int result = RunPanel(IDC_TOOL_HOMING, IDD_HOMING_PANEL, [&](COperationPanelDlg& homing) {
        EXPECT_EQ(homing.windowTitle(), Resources::LoadString(IDS_PANEL_HOMING_CAPTION));
        ASSERT_TRUE(host.RunCycle());
        SimFaults faults;
        faults.dropAfterAccesses = 0;
        unit->SetFaults(faults);
        // The cycle with the dead link still runs and brings no message yet, as no answer is
        // queued at this point.
        ASSERT_TRUE(host.RunCycle());
        responder.answerMessage(IDOK);
        // Moves the time exactly to the next due moment, where the panel gives up with its one
        // message.
        host.Advance(host.Due() - host.Now());
    });
    EXPECT_EQ(result, kToolOprCommFailed);
    ASSERT_EQ(responder.messages.size(), 1u);
    // The start of the text is compared, which leaves room for further text after it.
    EXPECT_TRUE(responder.messages[0].text.startsWith(Resources::LoadString(IDS_MONITOR_STOPPED)));
    EXPECT_TRUE(console->isVisible());
}

TEST_F(ConsolePanelsTest, TheUnitReleasingTheModeEndsPanelAndConsoleWithFiveWithoutAsking) {
    const int result = RunPanel(IDC_TOOL_JOG, IDD_JOG_PANEL, [&](COperationPanelDlg& jog) {
        EXPECT_EQ(jog.windowTitle(), Resources::LoadString(IDS_PANEL_JOG_CAPTION));
        ASSERT_TRUE(host.RunCycle());
        // The console owns this panel, and the fixture's own panel pointer is not set. The
        // position is therefore taken from the rows of the panel passed in, not through Cell.
        QTest::mousePress(&jog, Qt::LeftButton, {}, jog.Rows().CellRect(kRowPlus, 0).center());
        ASSERT_TRUE(Request(0) & rq::kJogPlus);
        QTest::mouseRelease(&jog, Qt::LeftButton, {}, jog.Rows().CellRect(kRowPlus, 0).center());
        unit->ReleaseToolMode();
        responder.answerMessage(IDOK);
        // No cycle is run after the release: the news reaches the panel as a posted call, so the
        // test waits for that.
        ASSERT_TRUE(host.WaitPosted());
    });
    EXPECT_EQ(result, kToolOprReleased);
    EXPECT_EQ(responder.messageTexts(), QStringList{Resources::LoadString(IDS_TOOL_MODE_RELEASED)});
    EXPECT_FALSE(console->isVisible());
    EXPECT_EQ(console->result(), kToolOprReleased);
}

// A program that stops watching (killed, frozen) leaves the JOG to the unit's time-out.
TEST_F(ConsolePanelsTest, AJogWhoseWatchStopsEndsWithinTheTimeOut) {
    Param32(0, p::kJogSpeed, 1000);
    const int result = RunPanel(IDC_TOOL_JOG, IDD_JOG_PANEL, [&](COperationPanelDlg& jog) {
        ASSERT_TRUE(host.RunCycle());
        QTest::mousePress(&jog, Qt::LeftButton, {}, jog.Rows().CellRect(kRowPlus, 0).center());
        ASSERT_TRUE(Request(0) & rq::kJogPlus);
        // The watch is a real thread, so it gets up to 10000 pauses of one millisecond to write
        // its first word. The JOG must be under a live watch before that watch can be said to
        // stop.
        for (int i = 0; i < 10000 && unit->Peek(unitwords::kWatch) != 0xAAAA; ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        ASSERT_EQ(unit->Peek(unitwords::kWatch), 0xAAAA);
        const std::int64_t before = unit->AxisPosition(0);
        // Nothing comes for a second and a half: the unit lets the mode go after one.
        Later(1500);
        EXPECT_EQ(unit->Peek(unitwords::kToolMode), 0);
        // At 1000 per second, the one second until the time-out allows at most 1000.
        EXPECT_LE(unit->AxisPosition(0) - before, 1000);
        // The bit is set when the first axis stands still, so a clear bit means that it is still
        // moving.
        EXPECT_TRUE(unit->Peek(unitwords::kBusy) & 0x100) << "axis 1 still running";
        responder.answerMessage(IDOK);
        ASSERT_TRUE(host.WaitPosted());
    });
    EXPECT_EQ(result, kToolOprReleased);
}

}  // namespace

namespace {

TEST(AxisPanelsHelp, EachPanelsHelpPageIsThereInBothLanguages) {
    // Each page is looked up under its language and the panel's help context number. It must
    // contain the dashes a cell shows when it has no value to give.
    for (const char* language : {"en", "ja"})
        for (UINT context : {IDH_HOMING_PANEL, IDH_JOG_PANEL}) {
            QFile page(QStringLiteral(VELMORA_BIN_DIR "/help/%1/%2.html").arg(QLatin1String(language)).arg(context));
            ASSERT_TRUE(page.open(QIODevice::ReadOnly)) << page.fileName().toStdString();
            EXPECT_TRUE(page.readAll().contains("--------")) << page.fileName().toStdString();
        }
}

}  // namespace
