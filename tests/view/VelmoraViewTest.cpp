#include <QApplication>
#include <QDir>
#include <QProgressDialog>
#include <limits>
#include <QTest>
#include <QWidget>
#include <gtest/gtest.h>
#include <memory>
#include <vector>

#include "ScriptedResponder.h"
#include "TempConfig.h"
#include "ViewFixtures.h"
#include "document/VelmoraApp.h"
#include "document/VelmoraDoc.h"
#include "resources/ProgramResources.h"
#include "resources/ids.h"
#include "model/PositionGuidance.h"
#include "view/ui/GuidanceNotify.h"
#include "model/SheetBuilder.h"
#include "view/ui/VelmoraView.h"

using namespace viewtest;

namespace {

// A frame stand-in that records what the view tells it.
class RecordingFrame : public QWidget, public CNotifyReceiver {
public:
    bool OnNotify(UINT id, NMHDR* header, LRESULT*) override {
        // The code tells which structure the header belongs to, so it must be tested before the
        // cast. The notification is stored by value, so it can be read after the sender's
        // structure is gone.
        if (header->code == NM_POSITION_GUIDANCE)
            guidance.push_back(*reinterpret_cast<const NMGUIDANCE*>(header));
        else
            others.push_back(*header);
        return true;
    }
    std::vector<NMGUIDANCE> guidance;
    std::vector<NMHDR> others;
};

// Counts the times a widget is shown.
class ShowCounter : public QObject {
public:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Show)
            ++shows;
        // False lets the event go on to the dialog; true would swallow it and change what is being
        // observed.
        return false;
    }
    int shows = 0;
};

// Keeps the base class's progress dialog but records how it was set up, and makes its appearance
// depend on the slow flag instead of on elapsed time.
class ProbeView : public CVelmoraView {
public:
    using CVelmoraView::CVelmoraView;
    std::unique_ptr<QProgressDialog> CreateProgressDialog(int total) override {
        auto dialog = CVelmoraView::CreateProgressDialog(total);
        progressRanges.push_back(dialog->maximum() - dialog->minimum());
        progressLabel = dialog->labelText();
        // Read before the delay is replaced below, so the tests see the program's own value.
        progressDelays.push_back(dialog->minimumDuration());
        // A rebuild is fast or slow as the test says, not as the machine happens to be: a
        // loaded machine (or a sanitizer) would otherwise take long enough to show the dialog.
        dialog->setMinimumDuration(slow ? 0 : std::numeric_limits<int>::max());
        dialog->installEventFilter(&progressShows);
        return dialog;
    }
    std::vector<int> progressRanges;
    std::vector<int> progressDelays;
    QString progressLabel;
    bool slow = false;
    ShowCounter progressShows;
};

class VelmoraViewTest : public ::testing::Test {
protected:
    // The axis configuration must be in place before the update that builds the sheets from it.
    // The frame must be the active window before the view takes focus, because otherwise
    // QApplication::focusWidget() is null and typed keys have no receiver. Pending events are
    // processed before the records are cleared, so late notifications from setup do not leak into
    // a test.
    void SetUp() override {
        InstallProgramResources();
        ASSERT_TRUE(doc.OnNewDocument());
        doc.m_axisConfig = GroupAWithAxis3();
        frame.resize(900, 500);
        view = new ProbeView(&frame);
        view->setGeometry(0, 0, 900, 500);
        doc.AddView(view);
        frame.show();
        frame.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&frame));
        view->OnInitialUpdate();
        doc.UpdateAllViews(nullptr, -1);
        view->setFocus();
        QApplication::processEvents();
        frame.guidance.clear();
        frame.others.clear();
    }

    // CRect takes left, top, right, bottom, so the column comes before the line. Bounds are
    // inclusive: equal corners select one cell.
    void MoveTo(int line, int column) { view->SetSel(CRect(column, line, column, line), CPoint(column, line)); }
    // Looks a column up by its field code, since the group sheet and the single-axis sheet are
    // laid out differently. Gives -1 when the sheet has no such column.
    int ColumnOf(int sheet, int code) const {
        for (int c = 0; c < view->GetColumnCount(sheet); ++c)
            if (view->GetColumnData(sheet, c) == code)
                return c;
        return -1;
    }
    // The focus widget is looked up again for every character, so if one key moves the focus, for
    // example into a cell editor, the following keys go there.
    void Type(const char* text) {
        for (const char* p = text; *p; ++p)
            QTest::keyClick(QApplication::focusWidget(), *p);
    }

    TempConfig config;
    ScriptedResponder responder;
    CVelmoraDoc doc;
    // Declared after the document, so it is destroyed first and takes the view, its Qt child, with
    // it while the document still exists. The view pointer below therefore needs no delete.
    RecordingFrame frame;
    ProbeView* view = nullptr;
};

TEST_F(VelmoraViewTest, RebuildShowsExactlyTheHeadlessSheets) {
    CSheetModel expected;
    // The same builder runs here without a view, on the same inputs, so any difference found below
    // comes from the view. The group and the independent axis give one sheet each.
    ASSERT_EQ(BuildPositionSheets(expected, doc.m_axisConfig, doc.m_posList, doc.m_params), 2);
    ASSERT_EQ(view->GetSheetCount(), 2);
    for (int s = 0; s < 2; ++s) {
        EXPECT_EQ(view->GetSheetName(s), expected.GetSheetName(s));
        EXPECT_EQ(view->GetSheetData(s), expected.GetSheetData(s));
        EXPECT_EQ(view->m_wndSheetTab.GetTabName(s).toStdString(), expected.GetSheetName(s));
        ASSERT_EQ(view->GetColumnCount(s), expected.GetColumnCount(s));
        ASSERT_EQ(view->GetLineCount(s), 600);
        for (int line : {0, 299, 599})
            EXPECT_EQ(view->GetTabbedString(s, line), expected.GetTabbedString(s, line));
    }
    EXPECT_EQ(view->GetSelSheet(), 0);
    EXPECT_EQ(view->m_wndSheetTab.GetTabCount(), 2);
    // The header shows the columns of the selected sheet, here the group sheet with 14.
    EXPECT_EQ(view->m_wndColumnHeader.GetItemCount(), 14);
    EXPECT_EQ(view->m_wndLineHeader.m_nLineCount, 600);
}

TEST_F(VelmoraViewTest, TheProgressRangeIs600LinesPerSheetAndAFastRebuildShowsNoDialog) {
    // Two sheets of 600 lines give 1200. The single entry also shows that the initial update in
    // the fixture built nothing and the explicit document update did.
    ASSERT_EQ(view->progressRanges, std::vector<int>{1200});
    EXPECT_EQ(view->progressLabel, "Updating data display...");
    doc.m_axisConfig = GroupA123();
    doc.UpdateAllViews(nullptr, -1);
    EXPECT_EQ(view->progressRanges.back(), 600);
    // Finding no child dialog means it was destroyed when the rebuild ended, not merely hidden.
    EXPECT_EQ(view->findChild<QProgressDialog*>(), nullptr);
    EXPECT_EQ(view->progressShows.shows, 0);
    // The dialog of the program itself waits before it shows, so that a fast rebuild has none.
    for (int delay : view->progressDelays)
        EXPECT_EQ(delay, CVelmoraView::kProgressShowMs);
}

TEST_F(VelmoraViewTest, ASlowRebuildShowsItsProgressAndClosesIt) {
    // With this set, the probe gives the next dialog a delay of 0, so it shows however quick the
    // rebuild is.
    view->slow = true;
    doc.UpdateAllViews(nullptr, -1);
    EXPECT_EQ(view->progressShows.shows, 1);
    EXPECT_EQ(view->findChild<QProgressDialog*>(), nullptr);
    EXPECT_EQ(view->GetLineCount(1), 600);
}

TEST_F(VelmoraViewTest, InitialUpdateRestrictsEditingAndTellsTheFrame) {
    // Set first, so that the clean state checked below must come from the initial update.
    doc.SetModifiedFlag(true);
    view->OnInitialUpdate();
    EXPECT_EQ(view->GetEditFunctions(), 0x35u);
    EXPECT_EQ(view->m_wndLineHeader.m_strCorner, "Table No.");
    EXPECT_FALSE(doc.IsModified());
    ASSERT_FALSE(frame.others.empty());
    EXPECT_EQ(frame.others.front().code, TCN_SELCHANGE);
    EXPECT_EQ(frame.others.front().idFrom, 0u);
    EXPECT_EQ(frame.others.front().hwndFrom, view);
    ASSERT_FALSE(frame.guidance.empty());
    EXPECT_EQ(frame.guidance.back().stringId, UINT(IDS_GUIDE_CONTROL_METHOD));
}

TEST_F(VelmoraViewTest, TheInitialDocumentIsBuiltByTheInitialUpdate) {
    CVelmoraApp app;
    app.m_nStartupFlags = 0x02;
    CVelmoraDoc initial;
    ASSERT_TRUE(initial.OnNewDocument());
    ProbeView fresh;
    initial.AddView(&fresh);
    fresh.OnInitialUpdate();
    ASSERT_EQ(fresh.GetSheetCount(), 1);
    EXPECT_EQ(fresh.GetSheetName(0), "1Axis");
    EXPECT_EQ(fresh.GetLineCount(0), 600);

    // Same document, new view: the changed startup flags alone decide that this initial update
    // builds no sheet.
    app.m_nStartupFlags = 0x01;
    ProbeView later;
    initial.AddView(&later);
    later.OnInitialUpdate();
    EXPECT_EQ(later.GetSheetCount(), 0);
}

TEST_F(VelmoraViewTest, TypingIntoAnInterpolationCellStoresTheChoiceInTheDocument) {
    doc.SetModifiedFlag(false);
    const int column = ColumnOf(0, POS_INTERPOLATION);
    MoveTo(4, column);
    // The letter picks the choice whose text starts with "S:", and Return commits it to the
    // document.
    Type("s");
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    EXPECT_EQ(view->GetCellText(0, 4, column), "S: Circular (Center point/CW direction)");
    EXPECT_TRUE(doc.IsModified());
    // Both members of group A take the shared setting.
    EXPECT_EQ(doc.GetRow(4)->GetInterpolation(0), 0x10);
    EXPECT_EQ(doc.GetRow(4)->GetInterpolation(1), 0x10);
    // The next row keeps its default, so the edit reached its own line and no neighbour.
    EXPECT_EQ(doc.GetRow(5)->GetInterpolation(0), 0x00);
}

TEST_F(VelmoraViewTest, AnEditedCellHandsTheWholeLineToTheDocument) {
    SetUnit(doc.m_params, 2, 0x100);  // um, step 0.1
    // The sheets are built from the parameters, so a changed unit needs a rebuild before cells are
    // read or written with it.
    doc.UpdateAllViews(nullptr, -1);
    view->SetSelSheet(1);
    ASSERT_EQ(view->GetSelSheet(), 1);
    const int amount = ColumnOf(1, PosMovementField(2));
    const int comment = ColumnOf(1, POS_COMMENT);
    ASSERT_TRUE(view->SetCellText(1, 9, amount, "12.5"));
    ASSERT_TRUE(view->SetCellText(1, 9, comment, "hold"));
    EXPECT_EQ(view->GetCellText(1, 9, amount), "12.5");
    // The document holds whole steps: with one decimal, 12.5 is stored as 125. Axis index 2 is the
    // axis of sheet 1.
    EXPECT_EQ(doc.GetRow(9)->GetMovement(2), 125);
    EXPECT_EQ(doc.GetRow(9)->GetComment(2), "hold");
    EXPECT_EQ(doc.GetRow(9)->GetMovement(0), 0);
}

TEST_F(VelmoraViewTest, ALineHintRefreshesThatLineOnEverySheet) {
    // Axes 0 and 2 get different control methods, so a sheet refreshed from the wrong axis would
    // show the wrong text. The view is not called directly; storing the record has to reach it
    // through the document.
    CPosData taught;
    taught.SetControlMethod(0, 1);
    taught.SetControlMethod(2, 2);
    taught.SetMovement(2, 4321);
    ASSERT_TRUE(doc.SetRecord(7, &taught));
    EXPECT_EQ(view->GetCellText(0, 7, 0), "P: Pass");
    EXPECT_EQ(view->GetCellText(1, 7, 0), "C: Continuation");
    EXPECT_EQ(view->GetCellText(1, 7, ColumnOf(1, PosMovementField(2))), "4321");
    EXPECT_EQ(view->GetCellText(1, 6, 0), "E: End");
}

TEST_F(VelmoraViewTest, UpdatesFromASenderOrWithOtherHintsDoNothing) {
    // Makes an unwanted rebuild visible: it would leave one sheet instead of two and add a second
    // progress range.
    doc.m_axisConfig = GroupA123();
    ProbeView other;
    view->OnUpdate(&other, -1, nullptr);
    view->OnUpdate(nullptr, -2, nullptr);
    EXPECT_EQ(view->GetSheetCount(), 2);
    EXPECT_EQ(view->progressRanges.size(), 1u);
}

TEST_F(VelmoraViewTest, CursorMovesSendTheGuidanceOfTheColumn) {
    struct Case {
        int sheet;
        int code;
        UINT id;
    };
    // The expected ids are written as numbers, so renumbering the resources fails here. Target
    // speed on the axis sheet and interpolation speed on the group sheet share 20610.
    const Case cases[] = {
        {0, POS_CONTROL_METHOD, 20600},  {0, POS_INTERPOLATION, 20602}, {0, POS_ABS_INC, 20603},
        {0, PosMovementField(1), 20604}, {0, PosAuxPointField(0), 20606}, {0, POS_ACCEL_PATTERN, 20607},
        {1, POS_ACCEL_TIME, 20608},      {1, POS_DECEL_TIME, 20609},       {1, POS_TARGET_SPEED, 20610},
        {0, POS_INTERPOLATION_SPEED, 20610}, {1, POS_DWELL_TIME, 20611},   {1, POS_AUX_CODE, 20612},
        {1, POS_COMMENT, 20613},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        view->SetSelSheet(c.sheet);
        // Cleared after the sheet is selected, so a notification sent by that switch is not
        // counted as the cursor move's.
        frame.guidance.clear();
        MoveTo(3, ColumnOf(c.sheet, c.code));
        ASSERT_EQ(frame.guidance.size(), 1u);
        const NMGUIDANCE& g = frame.guidance.front();
        EXPECT_EQ(g.stringId, c.id);
        EXPECT_EQ(g.secondValue, 0u);
        EXPECT_EQ(g.marker, -1);
        EXPECT_EQ(g.hdr.hwndFrom, view);
        EXPECT_EQ(g.hdr.idFrom, CVelmoraView::kPaneId);
        for (int word : g.reserved)
            EXPECT_EQ(word, 0);
    }
    // Off every column both values carry the column index.
    frame.guidance.clear();
    // Column 40 lies past the last column of both sheets, which have 14 and 10.
    view->OnCursorMoved(0, 40);
    ASSERT_EQ(frame.guidance.size(), 1u);
    EXPECT_EQ(frame.guidance.front().stringId, 40u);
    EXPECT_EQ(frame.guidance.front().secondValue, 40u);
}

TEST_F(VelmoraViewTest, AThreeAxisGroupsInterpolationCellHasItsOwnGuidance) {
    doc.m_axisConfig = GroupA123();
    doc.UpdateAllViews(nullptr, -1);
    // Drops whatever the rebuild sent, leaving the cursor move's notification. A group of two axes
    // gets 20602 for the same column.
    frame.guidance.clear();
    MoveTo(0, ColumnOf(0, POS_INTERPOLATION));
    ASSERT_EQ(frame.guidance.size(), 1u);
    EXPECT_EQ(frame.guidance.front().stringId, UINT(IDS_GUIDE_INTERP_3AXIS));
}

TEST_F(VelmoraViewTest, SelectAllTakesTheWholeSheet) {
    view->SetSelSheet(1);
    MoveTo(30, 4);
    CCmdUI ui(ID_EDIT_SELECT_ALL);
    ASSERT_TRUE(view->OnUpdateCmdUI(ui));
    EXPECT_TRUE(ui.m_bEnabled);
    ASSERT_TRUE(view->OnCmdMsg(ID_EDIT_SELECT_ALL));
    CRect sel;
    CPoint cursor;
    view->GetSel(sel, cursor);
    EXPECT_EQ(sel, CRect(0, 0, 9, 599));
    EXPECT_EQ(cursor, CPoint(0, 0));

    // With no axes configured the command is disabled, yet invoking it still reports it as
    // handled.
    doc.m_axisConfig.Clear();
    doc.UpdateAllViews(nullptr, -1);
    CCmdUI none(ID_EDIT_SELECT_ALL);
    view->OnUpdateCmdUI(none);
    EXPECT_FALSE(none.m_bEnabled);
    EXPECT_TRUE(view->OnCmdMsg(ID_EDIT_SELECT_ALL));
}

TEST_F(VelmoraViewTest, WithoutADocumentNothingIsBuiltOrSent) {
    // The view stays a child of the frame, so the silence checked below comes from the missing
    // document, not from a missing receiver.
    doc.RemoveView(view);
    doc.m_axisConfig = GroupA123();
    view->OnUpdate(nullptr, -1, nullptr);
    EXPECT_EQ(view->GetSheetCount(), 2);
    ASSERT_TRUE(view->SetCellText(0, 2, 0, "P"));
    // The grid accepts the text, but "P" would be control method 1, and the row still holds 0.
    EXPECT_EQ(doc.GetRow(2)->GetControlMethod(0), 0);
    frame.guidance.clear();
    MoveTo(5, 1);
    EXPECT_TRUE(frame.guidance.empty());
}

}  // namespace

namespace {

TEST_F(VelmoraViewTest, TheFontCommandOpensTheGridsFontChooser) {
    FontRequest chosen;
    chosen.face = view->GetFont()->family();
    // Tenths of a point: 120 is 12 points. The answer is queued before the command that asks for
    // it.
    chosen.pointSizeTenths = 120;
    responder.answerFont(chosen);
    ASSERT_TRUE(view->OnCmdMsg(ID_FONT));
    EXPECT_EQ(view->m_nPointSize, 120);
    EXPECT_TRUE(responder.allAnswersUsed());
}

}  // namespace

namespace {

TEST_F(VelmoraViewTest, CutAndUndoDoNothingInThisView) {
    const int comment = ColumnOf(0, POS_COMMENT);
    ASSERT_TRUE(view->SetCellText(0, 2, comment, "keep"));
    // The cursor stands on a filled, just edited cell, so a working cut or undo would change it.
    MoveTo(2, comment);
    EXPECT_TRUE(view->OnCmdMsg(ID_EDIT_CUT));
    EXPECT_TRUE(view->OnCmdMsg(ID_EDIT_UNDO));
    EXPECT_EQ(view->GetCellText(0, 2, comment), "keep");
    EXPECT_EQ(doc.GetRow(2)->GetComment(0), "keep");
}

}  // namespace
