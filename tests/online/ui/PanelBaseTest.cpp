// What every operation panel shares, on a small panel built from a row table: the monitor cycle
// and what the cells show, the speed rate with its restore, and the end on a failed link.
#include <gtest/gtest.h>

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "../MonitorFixture.h"
#include "online/ui/OperationPanelDlg.h"
#include "online/ui/ValueInputDlg.h"
#include "platform/Resources.h"
#include "platform/ui/ControlId.h"
#include "resources/ids.h"

namespace {

// Rows are numbered from 1 and the empty entry takes a number too, so State is row 5 and the
// button row 6. A row added or removed here shifts the numbers used in the tests.
constexpr PanelRowDef kRows[] = {
    {kPanelRowHeader, 0, 0, PanelContent::Header},
    {kPanelRowValue, 0, IDS_PANEL_ZERO_OFFSET, PanelContent::CurrentValue},
    {kPanelRowValue, 0, IDS_PANEL_UNIT, PanelContent::Unit},
    {},
    {kPanelRowValue, 0, IDS_PANEL_STATE, PanelContent::State},
    {kPanelRowPushButton, 2, 0, PanelContent::Button, IDS_PANEL_START, IDS_PANEL_STOP},
};

class CommonPanel : public COperationPanelDlg {
public:
    CommonPanel(CUnitLink& link, const CAxisGroupSet& axes, const PanelSetup& setup)
        : COperationPanelDlg(0, link, axes, nullptr, setup) {
        BuildPanel(kRows, 1720, 1721, 1723, IDH_HOMING_PANEL);
    }
    ~CommonPanel() override { Shutdown(); }
};

struct PanelBaseTest : MonitorFixture {
    std::unique_ptr<CommonPanel> panel;

    // connected is a bit mask with axis 1 in bit 0: Open(2, 0x01) gives a panel of two axes of
    // which the second is not connected. The configuration comes before the mode, so that the mode
    // is set on the unit the panel will talk to.
    void Open(int axes, std::uint8_t connected) {
        SimUnitConfig config;
        config.connectedAxes = connected;
        UseUnit(config);
        unit->SetToolMode(unitwords::kToolModeHeld);
        panel = std::make_unique<CommonPanel>(unitLink, IndependentAxes(axes), PanelSetup{&host, link.get(), {}});
        panel->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(panel.get()));
    }
    void TearDown() override {
        // The panel was given the link and the host, so it must be gone before the base fixture
        // takes them down.
        panel.reset();
        MonitorFixture::TearDown();
    }
    // The speed rate typed into the value input the button opens.
    void AnswerSpeedRate(const QString& text) {
        // The script runs later, when the button opens the input, so it keeps its own copy of the
        // text.
        responder.answerDialog(IDD_VALUE_INPUT, [text](QObject* shown) {
            auto* input = dynamic_cast<CValueInputDlg*>(shown);
            EXPECT_TRUE(input);
            if (!input)
                return IDCANCEL;
            input->Edit()->setText(text);
            input->accept();
            return input->result();
        });
    }
    void ClickSpeedRate() { QTest::mouseClick(FindControlAs<QPushButton>(panel.get(), IDC_PANEL_SPEED_RATE), Qt::LeftButton); }
};

TEST_F(PanelBaseTest, EachCycleShowsTheValuesWithTheirUnitsDecimalsAndDashesForAnAxisNotConnected) {
    Open(2, 0x01);
    EXPECT_EQ(panel->CellText(2, 0), "--------");
    EXPECT_EQ(host.Due(), ToolTimerIntervals::kDefaultMonitorMs);
    ShowWord(unitwords::ParamBlock(0), 0x100);
    // The value is 32 bits in two words, low word first, at byte offsets 0 and 2. -125 is
    // 0xFFFFFF83, so the low word is 0xFF83 and the high word 0xFFFF; the panel shows it with one
    // decimal as -12.5.
    ShowWord(unitwords::CurrentValue(0), WORD(-125));
    ShowWord(unitwords::CurrentValue(0) + 2, 0xFFFF);
    ASSERT_TRUE(host.RunCycle());
    EXPECT_EQ(panel->CellText(1, 1), "2 axis");
    EXPECT_EQ(panel->CellText(2, 0), "-12.5");
    EXPECT_EQ(panel->CellText(3, 0), "um");
    EXPECT_EQ(panel->CellText(2, 1), "--------");
    EXPECT_EQ(panel->CellText(3, 1), "--------");
    EXPECT_EQ(panel->CellText(5, 1), Resources::LoadString(IDS_MON_NOT_CONNECTED));
    EXPECT_EQ(panel->CellText(6, 0), Resources::LoadString(IDS_PANEL_START));
    EXPECT_EQ(panel->SpeedRateBox()->text(), "100 %");
    // The next cycle counts from the end of this one.
    EXPECT_EQ(host.Due() - host.Now(), ToolTimerIntervals::kDefaultMonitorMs);
    unit->SetAxisRunning(0, true);
    ASSERT_TRUE(host.RunCycle());
    EXPECT_EQ(panel->CellText(6, 0), Resources::LoadString(IDS_PANEL_STOP));
    EXPECT_EQ(panel->CellColour(5, 0), CellColours::Active);
}

TEST_F(PanelBaseTest, TheRateBeforeTheFirstChangeIsReadFromTheUnitAndWrittenBackOnExit) {
    Open(1, 0x01);
    unit->Poke(unitwords::kSpeedRate, 80);  // no cycle has seen it
    AnswerSpeedRate("50");
    ClickSpeedRate();
    EXPECT_EQ(unit->Peek(unitwords::kSpeedRate), 50);
    AnswerSpeedRate("30");
    ClickSpeedRate();
    EXPECT_EQ(unit->Peek(unitwords::kSpeedRate), 30);
    // Only the rate before the first change is saved. The second change must not replace the saved
    // 80 with 50, or the exit would restore a rate the panel itself had set.
    EXPECT_EQ(panel->SavedSpeedRate(), std::optional<WORD>(80));
    QTest::keyClick(panel.get(), Qt::Key_Escape);
    EXPECT_FALSE(panel->isVisible());
    EXPECT_EQ(panel->result(), 2);
    EXPECT_EQ(unit->Peek(unitwords::kSpeedRate), 80);
    EXPECT_TRUE(responder.messages.empty());
}

TEST_F(PanelBaseTest, ARestoreThatFailsIsReported) {
    Open(1, 0x01);
    AnswerSpeedRate("50");
    ClickSpeedRate();
    ASSERT_EQ(unit->Peek(unitwords::kSpeedRate), 50);
    SimFaults faults;
    faults.dropAfterAccesses = 0;
    unit->SetFaults(faults);
    responder.answerMessage(IDOK);
    // The write back fails on the dropped link. The panel still closes, after one message, and the
    // unit keeps 50, which Peek reads from the unit itself and not through the link.
    panel->reject();
    EXPECT_FALSE(panel->isVisible());
    ASSERT_EQ(responder.messages.size(), 1u);
    EXPECT_FALSE(responder.messages[0].text.isEmpty());
    EXPECT_EQ(unit->Peek(unitwords::kSpeedRate), 50);
}

TEST_F(PanelBaseTest, AFailedCycleEndsThePanelWithThreeAfterOneMessageAndTheValuesGoToDashes) {
    Open(1, 0x01);
    ASSERT_TRUE(host.RunCycle());
    EXPECT_EQ(panel->CellText(2, 0), "0");
    SimFaults faults;
    faults.dropAfterAccesses = 0;
    unit->SetFaults(faults);
    // The cycle meets the fault, but the panel is still open afterwards: the message and the end
    // come only when the clock reaches the next due time, after the answer has been queued.
    ASSERT_TRUE(host.RunCycle());
    EXPECT_TRUE(panel->isVisible());
    responder.answerMessage(IDOK);
    host.Advance(host.Due() - host.Now());
    ASSERT_EQ(responder.messages.size(), 1u);
    EXPECT_TRUE(responder.messages[0].text.startsWith(Resources::LoadString(IDS_MONITOR_STOPPED)));
    EXPECT_EQ(panel->result(), 3);
    EXPECT_FALSE(panel->isVisible());
    EXPECT_EQ(panel->CellText(2, 0), "--------");
    EXPECT_FALSE(FindControlAs<QPushButton>(panel.get(), IDCANCEL)->isEnabled());
    EXPECT_FALSE(host.Armed());
}

}  // namespace

namespace {

TEST_F(PanelBaseTest, AFailedCycleWhileAValueIsAskedForClosesTheInputFirstAndWritesNothing) {
    Open(1, 0x01);
    ASSERT_TRUE(host.RunCycle());
    bool closed = false;
    responder.answerDialog(IDD_VALUE_INPUT, [&](QObject* shown) {
        auto* input = dynamic_cast<CValueInputDlg*>(shown);
        input->Edit()->setText("50");
        SimFaults faults;
        faults.dropAfterAccesses = 0;
        unit->SetFaults(faults);
        // The cycle fails while the input is still open, so the end of the panel arrives inside
        // that dialog. The input has to close first, and its result must not be taken as a
        // confirmed rate.
        EXPECT_TRUE(host.RunCycle());
        responder.answerMessage(IDOK);
        host.Advance(host.Due() - host.Now());
        // Noted inside the script, where the input still exists; after the click returns the
        // pointer may no longer be valid.
        closed = !input->isVisible();
        return input->result();
    });
    ClickSpeedRate();
    EXPECT_TRUE(closed);
    EXPECT_EQ(panel->result(), 3);
    ASSERT_EQ(responder.messages.size(), 1u);
    unit->SetFaults({});
    EXPECT_EQ(unit->Peek(unitwords::kSpeedRate), 100);
}

}  // namespace
