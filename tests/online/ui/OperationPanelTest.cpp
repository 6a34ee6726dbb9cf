// The operation panel base through real mouse and key events on a small panel of its own: which
// messages a press sends and when, the keyboard, losing a held press, scrolling, and the close
// rules (held button, running axis, the axes it set moving stopped on the way out).
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>

#include "../MonitorFixture.h"
#include "online/ui/OperationPanelDlg.h"
#include "platform/Resources.h"
#include "resources/ids.h"

namespace {

constexpr BYTE kStart = 1;
constexpr BYTE kJog = 2;

// Logs each cell message as text and turns the hold button into a real jog on the simulated unit,
// so a test can compare what the panel reported with what the unit was told.
class TestPanel : public COperationPanelDlg {
public:
    TestPanel(CUnitLink& link, const CAxisGroupSet& axes, MonitorHost* host)
        : COperationPanelDlg(0, link, axes, nullptr, {host, nullptr, {200, 1}}) {
        resize(520, 200);
        auto* caption = new QLabel(this);
        caption->setGeometry(10, 10, 80, 24);
        auto* scroll = new QScrollBar(Qt::Horizontal, this);
        scroll->setGeometry(10, 120, 400, 16);
        auto* exit = new QPushButton(QStringLiteral("Exit"), this);
        exit->setGeometry(420, 160, 80, 24);
        RegisterControl(exit);
        MutableRows().Add(kPanelRowHeader, 0);
        MutableRows().Add(kPanelRowPushButton, kStart, 0x0F);
        MutableRows().Add(kPanelRowHoldButton, kJog, 0x0D);
        SetTableAnchor(caption, scroll);
    }
    std::vector<std::string> events;
    bool running = false;
    QRect Cell(int row, int column) const { return Rows().CellRect(row, column); }
    using COperationPanelDlg::Guard;
    using COperationPanelDlg::StartWatch;
    using COperationPanelDlg::Watch;

protected:
    QString CellText(int row, int column) const override {
        return column < 0 ? QString::number(row) : QString::number(AxisOfColumn(column));
    }
    // info.axis counts from 1, while the link and the guard count from 0, which is why the jog
    // handlers subtract one. A press of kStart in column 1 of an unscrolled panel logs "press 1
    // axis 2".
    void Note(const char* what, BYTE action, const PanelActionInfo& info) {
        events.push_back(std::string(what) + " " + std::to_string(action) + " axis " + std::to_string(info.axis));
    }
    void OnCellPress(BYTE action, const PanelActionInfo& info) override {
        Note("press", action, info);
        // The guard is told of the jog only when the link returned 0, so a start that failed
        // leaves it nothing to stop later.
        if (action == kJog && Link().StartJog(info.axis - 1, 1) == 0)
            Guard().NoteJog(info.axis - 1, true);
    }
    void OnCellRelease(BYTE action, const PanelActionInfo& info) override {
        Note("release", action, info);
        if (action == kJog)
            Guard().StopJog(info.axis - 1, true);
    }
    void OnCellAction(BYTE action, const PanelActionInfo& info) override { Note("action", action, info); }
    bool AxisRunning() const override { return running; }
};

using Events = std::vector<std::string>;

struct OperationPanelTest : MonitorFixture {
    std::unique_ptr<TestPanel> panel;

    // Tool mode and servo are set before the panel exists, so its first press can already start a
    // jog. A failed ASSERT here leaves only Open, not the calling test, which then goes on.
    void Open(int axes) {
        unit->SetToolMode(unitwords::kToolModeHeld);
        for (int a = 0; a < axes; ++a)
            ASSERT_EQ(unitLink.SetServo(a, 1), 0);
        panel = std::make_unique<TestPanel>(unitLink, IndependentAxes(axes), &host);
        panel->show();
        panel->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(panel.get()));
        panel->setFocus();
    }
    bool JogOn(int axis) { return unit->Peek(unitwords::AxisRequest(axis)) & unitwords::request::kJogPlus; }
    void Key(Qt::Key key, bool press, bool repeat = false) {
        QKeyEvent event(press ? QEvent::KeyPress : QEvent::KeyRelease, key, Qt::NoModifier, QString(), repeat);
        // A real key goes to the widget with the focus, so the event is sent there; the panel is
        // the fallback when nothing has it. sendEvent returns after the handlers have run, so the
        // next line may check the outcome.
        QWidget* target = QApplication::focusWidget() ? QApplication::focusWidget() : panel.get();
        QApplication::sendEvent(target, &event);
    }
};

TEST_F(OperationPanelTest, APushButtonReleasedOutsideSendsOnlyThePress) {
    Open(2);
    QTest::mousePress(panel.get(), Qt::LeftButton, {}, panel->Cell(2, 1).center());
    // Column 0 is another cell than the pressed one, so neither a release nor an action is logged
    // for axis 2. The second pair stays in one cell and gives all three messages.
    QTest::mouseRelease(panel.get(), Qt::LeftButton, {}, panel->Cell(2, 0).center());
    EXPECT_EQ(panel->events, Events{"press 1 axis 2"});
    QTest::mousePress(panel.get(), Qt::LeftButton, {}, panel->Cell(2, 0).center());
    QTest::mouseRelease(panel.get(), Qt::LeftButton, {}, panel->Cell(2, 0).center());
    EXPECT_EQ(panel->events, (Events{"press 1 axis 2", "press 1 axis 1", "release 1 axis 1", "action 1 axis 1"}));
}

TEST_F(OperationPanelTest, AHoldButtonReleasedOutsideStillStopsTheJog) {
    Open(2);
    QTest::mousePress(panel.get(), Qt::LeftButton, {}, panel->Cell(3, 0).center());
    EXPECT_TRUE(JogOn(0));
    // The point lies inside the 520 by 200 window but past the Exit button, which ends at x 499
    // and y 183, so it belongs to no button. The hold button must still get its release and
    // action, or the axis would keep moving.
    QTest::mouseRelease(panel.get(), Qt::LeftButton, {}, QPoint(500, 190));
    EXPECT_EQ(panel->events, (Events{"press 2 axis 1", "release 2 axis 1", "action 2 axis 1"}));
    EXPECT_FALSE(JogOn(0));
}

TEST_F(OperationPanelTest, TabWalksTheButtonCellsAndSpaceHoldsUntilItsReleaseIgnoringRepeats) {
    Open(2);
    Key(Qt::Key_Tab, true);
    // PanelCell holds the column first: {0, 2} is column 0 of the push button row. With two axes
    // the second Tab goes to column 1 of that row and the third to column 0 of row 3, the hold
    // button.
    EXPECT_EQ(panel->FocusCell(), (PanelCell{0, 2}));
    Key(Qt::Key_Tab, true);
    Key(Qt::Key_Tab, true);
    EXPECT_EQ(panel->FocusCell(), (PanelCell{0, 3}));
    Key(Qt::Key_Space, true);
    EXPECT_TRUE(JogOn(0));
    // A held key repeats as release and press pairs flagged as automatic. If the panel took this
    // release for a real one, the jog would stop and start again with each repeat; the log at the
    // end shows a single press.
    Key(Qt::Key_Space, false, true);
    Key(Qt::Key_Space, true, true);
    EXPECT_TRUE(panel->ButtonHeld());
    Key(Qt::Key_Space, false);
    EXPECT_FALSE(JogOn(0));
    EXPECT_EQ(panel->events, (Events{"press 2 axis 1", "release 2 axis 1", "action 2 axis 1"}));
}

// Every way a held press can be lost counts as its release.
struct LossCase {
    const char* name;
    void (*lose)(TestPanel&);
};

void PrintTo(const LossCase& c, std::ostream* os) { *os << c.name; }

class OperationPanelLossTest : public OperationPanelTest, public ::testing::WithParamInterface<LossCase> {};

TEST_P(OperationPanelLossTest, ALostPressStopsTheJog) {
    Open(1);
    QTest::mousePress(panel.get(), Qt::LeftButton, {}, panel->Cell(3, 0).center());
    ASSERT_TRUE(JogOn(0));
    GetParam().lose(*panel);
    EXPECT_FALSE(panel->ButtonHeld());
    EXPECT_FALSE(JogOn(0));
    EXPECT_EQ(panel->events.back(), "action 2 axis 1");
}

INSTANTIATE_TEST_SUITE_P(
    , OperationPanelLossTest,
    ::testing::Values(LossCase{"CaptureLost",
                               [](TestPanel& p) {
                                   QEvent lost(QEvent::UngrabMouse);
                                   QApplication::sendEvent(&p, &lost);
                               }},
                      LossCase{"FocusOut",
                               [](TestPanel& p) {
                                   QFocusEvent out(QEvent::FocusOut);
                                   QApplication::sendEvent(&p, &out);
                               }},
                      LossCase{"Deactivated",
                               [](TestPanel& p) {
                                   QEvent deactivated(QEvent::WindowDeactivate);
                                   QApplication::sendEvent(&p, &deactivated);
                               }},
                      LossCase{"Hidden", [](TestPanel& p) { p.hide(); }},
                      LossCase{"MessageBox", [](TestPanel& p) { p.LosePress(); }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(OperationPanelTest, ExitWhileHeldIsIgnoredARunningAxisKeepsThePanelOpen) {
    Open(1);
    QTest::mousePress(panel.get(), Qt::LeftButton, {}, panel->Cell(3, 0).center());
    // Refused without a message: the list checked further down holds one text, and that comes from
    // the second reject().
    panel->reject();
    EXPECT_TRUE(panel->isVisible());
    QTest::mouseRelease(panel.get(), Qt::LeftButton, {}, panel->Cell(3, 0).center());
    panel->running = true;
    responder.answerMessage(IDOK);
    panel->reject();
    EXPECT_TRUE(panel->isVisible());
    EXPECT_EQ(responder.messageTexts(), QStringList{Resources::LoadString(IDS_PANEL_AXIS_RUNNING)});
    panel->running = false;
    panel->reject();
    EXPECT_FALSE(panel->isVisible());
}

TEST_F(OperationPanelTest, EndingStopsAJogTheGuardStillHolds) {
    Open(1);
    ASSERT_EQ(unitLink.StartJog(0, 1), 0);
    // The jog was started on the link directly, so no button is held and the panel has no press to
    // lose. The guard's note is what makes the panel stop it while closing.
    panel->Guard().NoteJog(0, true);
    panel->reject();
    EXPECT_FALSE(JogOn(0));
    EXPECT_FALSE(panel->isVisible());
}

TEST_F(OperationPanelTest, SixAxesScrollOneAtATimeThreeLeaveTheBarOffAndAColumnEmpty) {
    Open(6);
    ASSERT_TRUE(panel->ScrollBar()->isEnabled());
    // Six axes in four columns leave 6 - 4 = 2 positions to scroll. Two PageDown presses reach 2,
    // the third has no effect, and column 0 then shows axis 3 and column 3 axis 6.
    EXPECT_EQ(panel->ScrollBar()->maximum(), 2);
    Key(Qt::Key_PageDown, true);
    Key(Qt::Key_PageDown, true);
    Key(Qt::Key_PageDown, true);
    EXPECT_EQ(panel->ScrollPosition(), 2);
    EXPECT_EQ(panel->AxisOfColumn(0), 3);
    QTest::mousePress(panel.get(), Qt::LeftButton, {}, panel->Cell(2, 3).center());
    QTest::mouseRelease(panel.get(), Qt::LeftButton, {}, panel->Cell(2, 3).center());
    EXPECT_EQ(panel->events.back(), "action 1 axis 6");
    // Without this the new panel would be built while the old one still exists, as the assignment
    // in Open frees the old one last.
    panel.reset();
    Open(3);
    EXPECT_FALSE(panel->ScrollBar()->isEnabled());
    EXPECT_EQ(panel->AxisOfColumn(3), 0);
    QTest::mousePress(panel.get(), Qt::LeftButton, {}, panel->Cell(2, 3).center());
    EXPECT_TRUE(panel->events.empty());
}

struct OperationPanelWatchTest : OperationPanelTest {
    std::mutex mutex;
    std::vector<std::pair<UINT, WORD>> writes;
    void SetUp() override {
        OperationPanelTest::SetUp();
        unit->SetAccessLog([this](const SimAccessRecord& r) {
            std::lock_guard lock(mutex);
            if (r.write)
                writes.push_back({r.byteOffset, r.words.front()});
        });
    }
    void TearDown() override {
        // The panel goes first, as it may still write while it ends; the log is then taken off the
        // unit before the mutex and the vector it uses are destroyed.
        panel.reset();
        unit->SetAccessLog({});
        OperationPanelTest::TearDown();
    }
    // Polls for at least ten seconds before giving up and reads the state once more at the end, so
    // a timeout comes back as false and fails the caller's ASSERT.
    bool WaitForWatch() {
        for (int i = 0; i < 10000 && !panel->Watch().Written(); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        return panel->Watch().Written();
    }
};

TEST_F(OperationPanelWatchTest, EndingStopsTheJogBeforeTheWatchWordGoesToZero) {
    Open(1);
    // A JOG whose release never came: only the guard knows of it.
    ASSERT_EQ(unitLink.StartJog(0, 1), 0);
    panel->Guard().NoteJog(0, true);
    panel->StartWatch();
    ASSERT_TRUE(WaitForWatch());
    panel->reject();
    EXPECT_FALSE(panel->Watch().Running());
    // Locked only now: the writes made during reject() take the same mutex in the log callback, so
    // holding it earlier would block them.
    std::lock_guard lock(mutex);
    ASSERT_GE(writes.size(), 2u);
    EXPECT_EQ(writes.back(), (std::pair<UINT, WORD>{unitwords::kWatch, 0}));
    const auto jogOff = std::find_if(writes.begin(), writes.end(), [](const auto& w) {
        return w.first == unitwords::AxisRequest(0) && !(w.second & unitwords::request::kJogPlus);
    });
    ASSERT_NE(jogOff, writes.end());
    EXPECT_LT(jogOff - writes.begin(), qsizetype(writes.size()) - 1);
}

TEST_F(OperationPanelWatchTest, TheUnitReleasingTheModeEndsThePanelWithFive) {
    Open(1);
    panel->StartWatch();
    ASSERT_TRUE(WaitForWatch());
    unit->ReleaseToolMode();
    // Queued before WaitPosted, by whose return the message has been shown and the panel has
    // ended.
    responder.answerMessage(IDOK);
    ASSERT_TRUE(host.WaitPosted());
    EXPECT_EQ(responder.messageTexts(), QStringList{Resources::LoadString(IDS_TOOL_MODE_RELEASED)});
    EXPECT_EQ(panel->result(), 5);
    EXPECT_FALSE(panel->isVisible());
}

TEST_F(OperationPanelWatchTest, ADroppedLinkEndsThePanelWithThreeAfterOneMessage) {
    Open(1);
    SimFaults faults;
    faults.dropAfterAccesses = 0;
    unit->SetFaults(faults);
    responder.answerMessage(IDOK);
    panel->StartWatch();
    ASSERT_TRUE(host.WaitPosted());
    ASSERT_EQ(responder.messages.size(), 1u);
    EXPECT_TRUE(responder.messages[0].text.startsWith(Resources::LoadString(IDS_MONITOR_STOPPED)));
    EXPECT_EQ(panel->result(), 3);
}

}  // namespace
