// The data monitor and the status display driven through real events, on the simulated unit and a
// manual clock: columns, scrolling, the clear buttons, the colours of the states, a unit that
// stops answering, closing, help and the two document commands.
#include <QApplication>
#include <QFile>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <QWheelEvent>

#include "../MonitorFixture.h"
#include "document/AppHelpers.h"
#include "document/VelmoraDoc.h"
#include "online/ui/DataMonitorDlg.h"
#include "online/ui/MonitorCommandsUi.h"
#include "online/ui/MonitorTable.h"
#include "online/ui/StatusDisplayDlg.h"
#include "platform/CmdTarget.h"
#include "platform/Resources.h"
#include "platform/ui/ControlId.h"

namespace {

using Dlg = CDataMonitorDlg;

// Adds to MonitorFixture what the window tests share: opening a dialog on the fixture's link and
// host, and looking at it through keys and pixels. Opening alone brings no values from the unit; a
// test runs a cycle of the host first and reads the cells after it.
struct MonitorWindowsTest : MonitorFixture {
    template <class Dialog>
    std::unique_ptr<Dialog> Open(const CAxisGroupSet& axes) {
        auto dialog = std::make_unique<Dialog>(axes, *link, nullptr, &host);
        dialog->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(dialog.get()));
        return dialog;
    }
    // The key goes where the user's keys arrive: the window's focus.
    static void Press(QWidget* dialog, Qt::Key key) {
        // Falls back to the dialog itself when none of its children has the focus.
        QWidget* target = dialog->focusWidget() ? dialog->focusWidget() : dialog;
        QTest::keyClick(target, key);
    }
    // The background of a cell as painted.
    static QColor Painted(CMonitorTable* table, int row, int column) {
        const QImage image = table->grab().toImage();
        // Three pixels in from the corner misses both the grid line and the text, leaving the
        // plain background.
        const QPoint at = table->CellRect(row, column).topLeft() + QPoint(3, 3);
        // The grabbed image is in device pixels while the cell is in logical ones: at a ratio of 2
        // the point (13, 23) is read at (26, 46).
        return image.pixelColor(at * image.devicePixelRatio());
    }
};

TEST_F(MonitorWindowsTest, TwoAxesGiveTwoColumnsADisabledBarAndNoButtonsThreeAndFour) {
    auto dlg = Open<Dlg>(IndependentAxes(2));
    EXPECT_EQ(dlg->Table()->ColumnCount(), 2);
    // Two axes fit into the four columns, so there is nothing to scroll.
    EXPECT_FALSE(dlg->ScrollBar()->isEnabled());
    // The flag picks the row of buttons: true for errors, false for warnings.
    for (bool error : {true, false}) {
        EXPECT_TRUE(dlg->ClearButton(0, error)->isVisible());
        EXPECT_TRUE(dlg->ClearButton(1, error)->isVisible());
        EXPECT_FALSE(dlg->ClearButton(2, error)->isVisible());
        EXPECT_FALSE(dlg->ClearButton(3, error)->isVisible());
    }
    // The control ids of a row follow each other from its first button, and hidden buttons keep
    // theirs.
    EXPECT_EQ(FindControl(dlg.get(), IDC_MON_ERROR_CLEAR1 + 1), dlg->ClearButton(1, true));
    EXPECT_EQ(FindControl(dlg.get(), IDC_MON_WARNING_CLEAR1 + 3), dlg->ClearButton(3, false));
    ASSERT_TRUE(host.RunCycle());
    EXPECT_EQ(dlg->CellAt(Dlg::kRowAxis, 1).text, "2 axis");
    EXPECT_EQ(dlg->CellAt(Dlg::kRowState, 0).text, "Inactive");
    // A column without an axis gives an empty text, so asking for it is allowed.
    EXPECT_EQ(dlg->CellAt(Dlg::kRowAxis, 2).text, "");
    // Page Down does nothing without more axes than columns.
    Press(dlg.get(), Qt::Key_PageDown);
    EXPECT_EQ(dlg->ScrollPosition(), 0);
}

TEST_F(MonitorWindowsTest, SixAxesScrolledToTwoClearTheThirdAxisFromColumnOne) {
    // Raised before the window opens, so the first cycle already finds an error on all six axes.
    for (int a = 0; a < 6; ++a)
        unit->RaiseError(a, 0x00010001);
    auto dlg = Open<Dlg>(IndependentAxes(6));
    ASSERT_TRUE(dlg->ScrollBar()->isEnabled());
    // Six axes less four visible columns leave positions 0 to 2.
    EXPECT_EQ(dlg->ScrollBar()->maximum(), 2);
    EXPECT_EQ(dlg->ScrollBar()->pageStep(), 4);
    ASSERT_TRUE(host.RunCycle());
    // A key press moves by one axis although the page step is 4, as Page Up from 2 to 1 shows at
    // the end.
    Press(dlg.get(), Qt::Key_PageDown);
    Press(dlg.get(), Qt::Key_PageDown);
    Press(dlg.get(), Qt::Key_PageDown);  // the bar holds it at 2
    EXPECT_EQ(dlg->ScrollPosition(), 2);
    EXPECT_EQ(dlg->CellAt(Dlg::kRowAxis, 0).text, "3 axis");
    EXPECT_EQ(dlg->CellAt(Dlg::kRowAxis, 3).text, "6 axis");
    // Take hands over the logged accesses and empties the log, so the next call holds only what
    // the click caused.
    link->Take();
    QTest::mouseClick(dlg->ClearButton(0, true), Qt::LeftButton);
    // Column 0 at position 2 is axis index 2, whose bit is 1 << 2 = 0x04. Without the scroll
    // position the first axis would be cleared instead.
    EXPECT_EQ(link->Take(), (std::vector<Access>{{'W', 0x222, 1, 0x04}}));
    // The click only writes; the record changes when the next cycle reads the unit again.
    ASSERT_TRUE(host.RunCycle());
    const DataMonitorRecord& record = dlg->Record();
    EXPECT_FALSE(AlarmHasError(record.alarm, 2));
    for (int a : {0, 1, 3, 4, 5})
        EXPECT_TRUE(AlarmHasError(record.alarm, a)) << a;
    EXPECT_EQ(dlg->CellAt(Dlg::kRowErrorCode, 0).text, "--------");
    link->Take();
    QTest::mouseClick(dlg->ClearButton(3, false), Qt::LeftButton);
    // Column 3 at position 2 is axis index 5, so the bit is 1 << 5 = 0x20; warnings are cleared at
    // an address of their own.
    EXPECT_EQ(link->Take(), (std::vector<Access>{{'W', 0x352, 1, 0x20}}));
    Press(dlg.get(), Qt::Key_PageUp);
    EXPECT_EQ(dlg->ScrollPosition(), 1);
}

TEST_F(MonitorWindowsTest, TheWheelScrollsOneAxisANotchTowardsHigherPositionsWhenTurnedTowardsTheUser) {
    auto dlg = Open<Dlg>(IndependentAxes(8));
    CMonitorTable* table = dlg->Table();
    const QPointF at = table->CellRect(Dlg::kRowState, 1).center();
    // Builds the wheel event by hand, with 120 units to a notch as Qt counts them. sendEvent
    // delivers it at once, so the position can be checked straight after.
    const auto turn = [&](int delta) {
        QWheelEvent wheel(at, table->mapToGlobal(at), QPoint(), QPoint(0, delta), Qt::NoButton, Qt::NoModifier,
                          Qt::NoScrollPhase, false);
        QApplication::sendEvent(table, &wheel);
    };
    turn(-120);
    EXPECT_EQ(dlg->ScrollPosition(), 1);
    // Two notches in one event must move two axes, from 1 to 3. Eight axes allow positions up to
    // 4, so the end of the bar plays no part here.
    turn(-240);
    EXPECT_EQ(dlg->ScrollPosition(), 3);
    turn(120);
    EXPECT_EQ(dlg->ScrollPosition(), 2);
    EXPECT_EQ(dlg->CellAt(Dlg::kRowAxis, 0).text, "3 axis");
}

TEST_F(MonitorWindowsTest, AnErrorOfAxisTwoShowsItsCodeAndTheStateWhiteOnRed) {
    // The code is shown in two halves: the upper word 0003 becomes 00003, and the lower word 1A2B
    // follows the E.
    unit->RaiseError(1, 0x00031A2B);
    auto dlg = Open<Dlg>(IndependentAxes(3));
    ASSERT_TRUE(host.RunCycle());
    EXPECT_EQ(dlg->CellAt(Dlg::kRowErrorCode, 1).text, "00003-E1A2B");
    const MonitorCell state = dlg->CellAt(Dlg::kRowState, 1);
    EXPECT_EQ(state.text, "An error occurred");
    EXPECT_EQ(state.colours, CellColours::Error);
    EXPECT_EQ(Painted(dlg->Table(), Dlg::kRowState, 1), QColor(255, 0, 0));
    // The neighbouring axis has no error and keeps the normal face colour, so the red belongs to
    // one cell and not to the row.
    EXPECT_EQ(Painted(dlg->Table(), Dlg::kRowState, 0), dlg->palette().color(QPalette::Button));
}

TEST_F(MonitorWindowsTest, ABusyAxisIsActiveOnCyan) {
    unit->SetAxisRunning(0, true);
    // Torque arrives in tenths as an unsigned word. -15 is sent as 0xFFF1 and must come back as
    // -1.5, with its sign.
    ShowMonitor(0, unitwords::monitor::kTorque, WORD(-15));
    auto dlg = Open<Dlg>(IndependentAxes(2));
    ASSERT_TRUE(host.RunCycle());
    EXPECT_EQ(dlg->CellAt(Dlg::kRowState, 0), (MonitorCell{"Active", CellColours::Active}));
    EXPECT_EQ(Painted(dlg->Table(), Dlg::kRowState, 0), QColor(0, 255, 255));
    EXPECT_EQ(dlg->CellAt(Dlg::kRowTorque, 0).text, "-1.5");
    EXPECT_EQ(dlg->CellAt(Dlg::kRowCurrentValue, 0).text, "0 pulse");
}

TEST_F(MonitorWindowsTest, AUnitThatStopsAnsweringGivesOneMessageAndDashesInToolTipColours) {
    auto dlg = Open<Dlg>(IndependentAxes(4));
    // A good cycle first, so that the dashes later replace real values and not cells that were
    // never filled.
    ASSERT_TRUE(host.RunCycle());
    SimFaults faults;
    // Zero further accesses are answered, so the unit is silent from the next one on.
    faults.silentAfterAccesses = 0;
    unit->SetFaults(faults);
    // The cycle that meets the silence still runs to its end. The message is expected after the
    // next interval, which is why its answer is queued in between.
    ASSERT_TRUE(host.RunCycle());
    responder.answerMessage(IDOK);
    host.Advance(CMonitorEngine::kIntervalMs);
    ASSERT_EQ(responder.messages.size(), 1u);
    EXPECT_TRUE(responder.messages[0].text.startsWith(Resources::LoadString(IDS_MONITOR_STOPPED)));
    // With the timer no longer armed nothing polls the silent unit again.
    EXPECT_FALSE(host.Armed());
    for (int row : {Dlg::kRowActiveTable, Dlg::kRowState, Dlg::kRowErrorCode}) {
        EXPECT_EQ(dlg->CellAt(row, 2), (MonitorCell{"--------", CellColours::ToolTip})) << row;
    }
    // The axis name is no value read from the unit, so it stays.
    EXPECT_EQ(dlg->CellAt(Dlg::kRowAxis, 2).text, "3 axis");
    EXPECT_EQ(Painted(dlg->Table(), Dlg::kRowState, 2), dlg->palette().color(QPalette::ToolTipBase));
    // Ten more intervals must not bring the message again.
    host.Advance(10 * CMonitorEngine::kIntervalMs);
    EXPECT_EQ(responder.messages.size(), 1u);
}

TEST_F(MonitorWindowsTest, ClearingAnAxisThatIsNotConnectedSaysSoAndWritesNothing) {
    // The unit is replaced before the window opens. Bit 0 alone is set, so the first axis is
    // connected and the second is not.
    UseUnit([] {
        SimUnitConfig c;
        c.connectedAxes = 0x01;
        return c;
    }());
    auto dlg = Open<Dlg>(IndependentAxes(2));
    ASSERT_TRUE(host.RunCycle());
    EXPECT_EQ(dlg->CellAt(Dlg::kRowState, 1).text, "Not connected");
    EXPECT_EQ(dlg->CellAt(Dlg::kRowAmpCurrentValue, 1).text, "--------");
    // Drops the accesses of the cycle, so the empty log at the end speaks for the click alone.
    link->Take();
    responder.answerMessage(IDOK);
    QTest::mouseClick(dlg->ClearButton(1, true), Qt::LeftButton);
    ASSERT_EQ(responder.messages.size(), 1u);
    EXPECT_EQ(responder.messages[0].text, Resources::LoadString(IDS_AXIS_NOT_CONNECTED));
    // Not even a read is logged: the refusal is decided without asking the unit.
    EXPECT_TRUE(link->Take().empty());
}

TEST_F(MonitorWindowsTest, CloseStopsThePollingDisablesTheButtonsAndEnds) {
    auto dlg = Open<Dlg>(IndependentAxes(4));
    ASSERT_TRUE(host.RunCycle());
    // The dialog is held by the test and not deleted on closing, so its engine and buttons can
    // still be examined afterwards.
    QTest::mouseClick(FindControlAs<QPushButton>(dlg.get(), IDCANCEL), Qt::LeftButton);
    EXPECT_EQ(dlg->result(), IDCANCEL);
    EXPECT_FALSE(dlg->isVisible());
    EXPECT_TRUE(dlg->Engine().IsStopping());
    EXPECT_FALSE(host.Armed());
    EXPECT_FALSE(dlg->ClearButton(0, true)->isEnabled());
    EXPECT_FALSE(FindControl(dlg.get(), IDC_MON_HELP)->isEnabled());
    EXPECT_TRUE(responder.messages.empty());
}

TEST_F(MonitorWindowsTest, EscapeWhileAWorkerReadsWaitsForItAndThenEnds) {
    auto dlg = Open<Dlg>(IndependentAxes(4));
    // The closed gate holds the worker inside its access to the link, which makes the moment of
    // the Escape certain instead of a matter of timing.
    link->CloseGate();
    host.Advance(CMonitorEngine::kIntervalMs);
    // Without this wait the Escape could arrive before the worker has begun, and there would be
    // nothing to wait for.
    ASSERT_TRUE(link->WaitUntilHeld());
    // Called while the closing window waits, with the first Escape still being handled. The second
    // pump sends another Escape and the fourth lets the worker go on.
    host.onPump = [&] {
        // A second Escape while the window waits does not end it twice.
        if (host.pumps == 2)
            Press(dlg.get(), Qt::Key_Escape);
        if (host.pumps == 4)
            link->OpenGate();
    };
    Press(dlg.get(), Qt::Key_Escape);
    // Press returns only after the wait is over. Fewer than four pumps would mean that the window
    // ended while the worker was still held.
    EXPECT_GE(host.pumps, 4);
    EXPECT_EQ(dlg->result(), IDCANCEL);
    EXPECT_FALSE(dlg->isVisible());
}

TEST_F(MonitorWindowsTest, TheStatusDisplayShowsTheUnitAndTheStatesOfItsAxes) {
    ShowMonitor(0, unitwords::monitor::kInputs, 0x0001);  // limit + on, limit - off
    // The byte B0 is outside ASCII and must appear as a dot, giving AMP.X.
    ShowText(0, 1, QByteArray("AMP\xB0X"));
    // The padding blanks are part of the text and are expected back unchanged.
    ShowText(1, 0, QByteArray("BRAND 2         "));
    auto dlg = Open<CStatusDisplayDlg>(IndependentAxes(2));
    ASSERT_TRUE(host.RunCycle());
    // CellAt takes the row as a number, so the enumerator is converted here once.
    const auto cell = [&](StatusRow row, int column) { return dlg->CellAt(int(row), column); };
    EXPECT_EQ(cell(StatusRow::LimitPlus, 0), (MonitorCell{"Limit +", CellColours::On}));
    EXPECT_EQ(cell(StatusRow::LimitMinus, 0), (MonitorCell{"OFF", CellColours::Face}));
    EXPECT_EQ(Painted(dlg->Table(), int(StatusRow::LimitPlus), 0), QColor(0, 255, 0));
    EXPECT_EQ(cell(StatusRow::AmpModel, 0).text, "AMP.X");
    EXPECT_EQ(cell(StatusRow::BrandName, 1).text, "BRAND 2         ");
    EXPECT_EQ(cell(StatusRow::Connection, 1).text, "Connection");
    // The leading blank belongs to the text shown.
    EXPECT_EQ(dlg->ShownVersion(), " 1.02");
    EXPECT_EQ(dlg->ShownFromCount(), "0");
    EXPECT_EQ(dlg->ShownModel(), "Orbis Network Positioning 8-axis Type (ORB-N8)");
    EXPECT_EQ(dlg->Table()->ColumnCount(), 2);
    EXPECT_FALSE(dlg->ScrollBar()->isEnabled());
}

TEST_F(MonitorWindowsTest, AStoppedStatusDisplayKeepsItsValuesWithDashesForCountAndVersion) {
    // Bit 1 is the lower limit, set here on the second axis only, so that its value can be
    // followed when the columns scroll.
    ShowMonitor(1, unitwords::monitor::kInputs, 0x0002);
    auto dlg = Open<CStatusDisplayDlg>(IndependentAxes(6));
    EXPECT_TRUE(dlg->ScrollBar()->isEnabled());
    ASSERT_TRUE(host.RunCycle());
    SimFaults faults;
    faults.silentAfterAccesses = 0;
    unit->SetFaults(faults);
    ASSERT_TRUE(host.RunCycle());
    responder.answerMessage(IDOK);
    host.Advance(CMonitorEngine::kIntervalMs);
    EXPECT_EQ(responder.messages.size(), 1u);
    EXPECT_EQ(dlg->ShownVersion(), "--------");
    EXPECT_EQ(dlg->ShownFromCount(), "--------");
    // Unlike the data monitor, this window leaves the last values in its cells when the unit
    // stops; only the count and the version turn to dashes.
    EXPECT_EQ(dlg->CellAt(int(StatusRow::LimitMinus), 1).text, "Limit -");
    // Scrolling needs no polling: the second axis moves from column 1 to column 0 and takes its
    // kept value along.
    Press(dlg.get(), Qt::Key_PageDown);
    EXPECT_EQ(dlg->ScrollPosition(), 1);
    EXPECT_EQ(dlg->CellAt(int(StatusRow::LimitMinus), 0).text, "Limit -");
}

TEST_F(MonitorWindowsTest, HelpOpensEachWindowsOwnPage) {
    std::vector<UINT> contexts;
    // The viewer given back only notes the context number, so no help page opens during the test.
    SetHelpViewerLoader([&] {
        return HelpViewer([&](const QString&, UINT, UINT context) { contexts.push_back(context); });
    });
    {
        // The block ends this window before the other one opens, so the two contexts arrive in a
        // known order.
        auto dlg = Open<Dlg>(IndependentAxes(1));
        QTest::mouseClick(FindControlAs<QPushButton>(dlg.get(), IDC_MON_HELP), Qt::LeftButton);
    }
    {
        auto dlg = Open<CStatusDisplayDlg>(IndependentAxes(1));
        QTest::mouseClick(FindControlAs<QPushButton>(dlg.get(), IDC_STAT_HELP), Qt::LeftButton);
    }
    EXPECT_EQ(contexts, (std::vector<UINT>{IDH_DATA_MONITOR, IDH_STATUS_DISPLAY}));
    // The recording viewer opens nothing, so the pages themselves are looked up in the source
    // tree.
    for (const char* page : {"9000.html", "9100.html"})
        EXPECT_TRUE(QFile::exists(QStringLiteral(VELMORA_SOURCE_DIR "/resources/help/en/") + QLatin1String(page)));
}

// Starts the windows through the document's commands instead of building them, so the document's
// own link is opened and closed around them.
struct MonitorCommandsTest : MonitorFixture {
    CVelmoraDoc doc;
    void SetUp() override {
        // The base class goes first, as the lines after it use what it sets up.
        MonitorFixture::SetUp();
        // The fixture's link is closed, leaving it to the commands to connect.
        unitLink.Close();
        doc.m_axisConfig.m_nCount = 3;
        for (int a = 0; a < 3; ++a)
            doc.m_axisConfig.m_entries[std::size_t(a)] = MakeIndependentEntry(a);
        WireMonitorCommands(doc, nullptr);
    }
};

TEST_F(MonitorCommandsTest, EachCommandOpensTheLinkAroundItsWindow) {
    // With three axes configured both commands must be enabled before they are sent.
    EXPECT_TRUE(RouteCommandUI({&doc}, ID_DATA_MONITOR).m_bEnabled);
    EXPECT_TRUE(RouteCommandUI({&doc}, ID_STATUS_DISPLAY).m_bEnabled);
    bool sawValues = false;
    // Runs while the window is shown by the command; the value it returns becomes the dialog's
    // result.
    responder.answerDialog(IDD_DATA_MONITOR, [&](QObject* shown) {
        // Null for a dialog of another type; the answer then cancels, so the command can still
        // end.
        auto* dlg = dynamic_cast<CDataMonitorDlg*>(shown);
        EXPECT_TRUE(dlg && doc.m_link.IsConnected());
        if (!dlg)
            return IDCANCEL;
        EXPECT_EQ(dlg->Table()->ColumnCount(), 3);
        // The program's own timer: values within a few cycles.
        for (int i = 0; i < 100 && !sawValues; ++i) {
            // Polls for up to 100 x 20 ms, about two seconds, and leaves as soon as the third axis
            // has its state. The waiting also lets the timer run.
            QTest::qWait(20);
            sawValues = dlg->CellAt(CDataMonitorDlg::kRowState, 2).text == "Inactive";
        }
        return IDCANCEL;
    });
    EXPECT_TRUE(doc.OnCmdMsg(ID_DATA_MONITOR));
    EXPECT_TRUE(sawValues);
    // The command returns after the window has closed, and by then the link must be closed again.
    EXPECT_FALSE(doc.m_link.IsConnected());
    responder.answerDialog(IDD_STATUS_DISPLAY, [&](QObject* shown) {
        EXPECT_TRUE(dynamic_cast<CStatusDisplayDlg*>(shown) && doc.m_link.IsConnected());
        return IDCANCEL;
    });
    EXPECT_TRUE(doc.OnCmdMsg(ID_STATUS_DISPLAY));
    EXPECT_FALSE(doc.m_link.IsConnected());
    // An answer left over would mean that one of the two windows was not opened.
    EXPECT_TRUE(responder.allAnswersUsed());
}

TEST_F(MonitorCommandsTest, AUnitThatCannotBeReachedOpensNoWindow) {
    SimFaults faults;
    faults.refuseConnect = true;
    unit->SetFaults(faults);
    responder.answerMessage(IDOK);
    // Still true: the command was handled, although it ended in a message instead of a window.
    EXPECT_TRUE(doc.OnCmdMsg(ID_DATA_MONITOR));
    EXPECT_EQ(responder.messages.size(), 1u);
    EXPECT_TRUE(responder.dialogs.empty());
    EXPECT_FALSE(doc.m_link.IsConnected());
}

}  // namespace
