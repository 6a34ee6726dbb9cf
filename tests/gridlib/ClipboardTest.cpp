/*
 * Checks how the grid copies, cuts and pastes blocks of TAB-separated text. IsEnableToPaste first
 * compares the block with the selection and the columns, and its result decides whether
 * OnEditPaste goes ahead, asks or refuses. Questions and stop messages go to a ScriptedResponder,
 * whose answers must be queued before the paste, as the message appears during the call. Most
 * tests put text on the clipboard, select cells, run the command and compare the cells with the
 * fixture's values.
 */
#include <QGuiApplication>
#include <gtest/gtest.h>

#include "GridFixture.h"
#include "ScriptedResponder.h"
#include "velgrid/ids.h"

namespace {

// Expected messages are looked up by id in the library, so the tests do not depend on their
// wording.
QString LibraryText(UINT id) {
    QString text;
    GetTAVOExDLLString(id, text);
    return text;
}

class ClipboardTest : public GridFixture {
protected:
    void Select(int left, int top, int right, int bottom) { view->SetSel(CRect(left, top, right, bottom), CPoint(left, top)); }
    void Clip(const char* text) { ASSERT_TRUE(SetClipboardText(nullptr, QString::fromUtf8(text))); }
    std::string ClipText() {
        QString text;
        GetClipboardText(nullptr, text);
        return text.toStdString();
    }
    // Zero decimals make the number column take whole numbers only. The cells already there keep
    // their text, such as "31.000".
    void UseIntegerColumn() { view->SetColumnEditMode(view->GetSelSheet(), kNumber, 1, -1, 10, 0); }
};

// Lines of TAB-separated cells, each ended by CR LF; a line shorter than the selection keeps its
// place with empty cells; without the copy bit the clipboard keeps what it had.
TEST_F(ClipboardTest, CopyOfASelection) {
    struct Case {
        const char* name;
        void (*prepare)(RecordingView&);
        CRect sel;
        unsigned editFunctions;
        const char* clip;
    };
    // The cases change lines of their own, so each sees the sheet as the fixture made it.
    const Case cases[] = {
        {"two whole lines", [](RecordingView& v) { v.SetCellText(0, 6, kText, "other"); }, {0, 5, 2, 6}, 0x77,
         "E: End\t5.000\tnote\r\nE: End\t6.000\tother\r\n"},
        {"a short line in the middle", [](RecordingView& v) { v.SetTabbedString(0, 3, "P: Pass\r\n"); }, {0, 2, 2, 4},
         0x77, "E: End\t2.000\tnote\r\nP: Pass\t\t\r\nE: End\t4.000\tnote\r\n"},
        {"copy not allowed", [](RecordingView&) {}, {0, 0, 0, 0}, 0x77 & ~unsigned(EF_COPY), "before"},
    };
    // The clipboard is filled anew for each case, so a refused copy is recognised by "before" and
    // not by the result of the case before it.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Clip("before");
        c.prepare(*view);
        view->SetEditFunctions(c.editFunctions);
        Select(c.sel.left, c.sel.top, c.sel.right, c.sel.bottom);
        view->OnEditCopy();
        EXPECT_EQ(ClipText(), c.clip);
    }
}

// A result of 1 means that the block fits, 0 that the selection is outside the sheet, -1 that the
// shapes differ, -2 that a cell has the wrong kind or the block is too wide, and -3 that a choice
// does not exist. The repeats tell how often the block fits into the selection, down and across.
struct CheckCase {
    const char* name;
    CRect sel;
    const char* text;
    int result;
    int lines, cells, repeatY, repeatX;
};

TEST_F(ClipboardTest, PasteCheckByBlockAndSelection) {
    const CheckCase cases[] = {
        {"one number over two columns", {1, 0, 2, 2}, "7", 1, 1, 1, 3, 2},
        {"block repeated down", {1, 0, 2, 3}, "1\tx\r\n", 1, 1, 2, 4, 1},
        {"height no multiple", {1, 0, 1, 2}, "1\r\n2\r\n", -1, 2, 1, 1, 1},
        {"width no multiple", {0, 0, 2, 0}, "E\t1", -1, 1, 2, 1, 1},
        {"text into numeric", {1, 0, 1, 0}, "abc", -2, 1, 1, 1, 1},
        {"number into combo", {0, 0, 0, 0}, "12", -2, 1, 1, 1, 1},
        {"no such choice", {0, 0, 0, 0}, "Z: xyz", -3, 1, 1, 1, 1},
        {"choice by first letter, any case", {0, 0, 0, 0}, "p", 1, 1, 1, 1, 1},
        {"wider than the columns left", {1, 0, 1, 0}, "1\t2\t3", -2, 1, 3, 1, 1},
        {"negative and fraction are numbers", {1, 0, 1, 1}, "-5\r\n.5\r\n", 1, 2, 1, 1, 1},
        {"minus without digit is text", {1, 0, 1, 0}, "-x", -2, 1, 1, 1, 1},
        {"digit colon is text", {1, 0, 1, 0}, "1: one", -2, 1, 1, 1, 1},
        {"lines ended by LF alone", {1, 0, 2, 1}, "1\t2\n3\t4\n", 1, 2, 2, 1, 1},
        {"selection left of the sheet", {-1, 0, 0, 0}, "1", 0, 0, 0, 1, 1},
        {"selection below the last line", {1, 599, 1, 600}, "1", 0, 0, 0, 1, 1},
    };
    for (const CheckCase& c : cases) {
        SCOPED_TRACE(c.name);
        CSheetObj* s = view->Model().GetSheet(0);
        // The selection is written straight into the sheet because two cases need rectangles that
        // reach outside it.
        s->m_rcSel = c.sel;
        // No case expects -9, so an output that the call left unset is noticed.
        int lines = -9, cells = -9, ry = -9, rx = -9;
        EXPECT_EQ(view->IsEnableToPaste(c.text, lines, cells, ry, rx), c.result);
        // With result 0 the outputs are not compared, so the numbers in those two cases have no
        // effect.
        if (c.result != 0) {
            EXPECT_EQ(lines, c.lines);
            EXPECT_EQ(cells, c.cells);
            EXPECT_EQ(ry, c.repeatY);
            EXPECT_EQ(rx, c.repeatX);
        }
    }
}

TEST_F(ClipboardTest, OneCellFillsTheWholeSelectionWithoutAsking) {
    ScriptedResponder responder;
    Clip("7");
    Select(1, 10, 2, 12);
    view->OnEditPaste();
    EXPECT_TRUE(responder.messages.empty());
    for (int line = 10; line <= 12; ++line) {
        // The same "7" is formatted by each column: with three decimals in the number column,
        // unchanged in the text column.
        EXPECT_EQ(Cell(line, kNumber), "7.000");
        EXPECT_EQ(Cell(line, kText), "7");
    }
    EXPECT_EQ(Cell(13, kNumber), "13.000");
    EXPECT_EQ(Sel(), CRect(1, 10, 2, 12));
    EXPECT_EQ(Cursor(), CPoint(1, 10));
}

TEST_F(ClipboardTest, ShapeQuestionPastesOnceOnYes) {
    ScriptedResponder responder;
    responder.answerMessage(IDYES);
    Clip("1\r\n2\r\n");
    Select(1, 20, 1, 22);
    view->OnEditPaste();
    ASSERT_EQ(responder.messages.size(), 1u);
    EXPECT_EQ(responder.messages[0].text, LibraryText(IDS_PASTE_SHAPE_DIFFERS));
    EXPECT_EQ(responder.messages[0].flags & MB_TYPEMASK, MB_YESNO);
    EXPECT_EQ(Cell(20, kNumber), "1.000");
    EXPECT_EQ(Cell(21, kNumber), "2.000");
    EXPECT_EQ(Cell(22, kNumber), "22.000");
    EXPECT_EQ(Sel(), CRect(1, 20, 1, 21));
}

TEST_F(ClipboardTest, ShapeQuestionAnsweredNoChangesNothing) {
    ScriptedResponder responder;
    responder.answerMessage(IDNO);
    Clip("1\r\n2\r\n");
    Select(1, 20, 1, 22);
    view->OnEditPaste();
    EXPECT_EQ(Cell(20, kNumber), "20.000");
    // After No the selection keeps its three lines as well as the cells their values.
    EXPECT_EQ(Sel(), CRect(1, 20, 1, 22));
}

TEST_F(ClipboardTest, RefusedBlocksShowTheirStopMessage) {
    struct Refusal {
        const char* text;
        CRect sel;
        UINT message;
    } refusals[] = {
        {"abc", {1, 3, 1, 3}, IDS_PASTE_FORMAT_DIFFERS},
        {"12", {0, 3, 0, 3}, IDS_PASTE_FORMAT_DIFFERS},
        {"1\t2\t3", {1, 3, 1, 3}, IDS_PASTE_FORMAT_DIFFERS},
    };
    for (const Refusal& r : refusals) {
        SCOPED_TRACE(r.text);
        // A new responder for each block starts with no messages, so exactly one must come from
        // this paste.
        ScriptedResponder responder;
        responder.answerMessage(IDOK);
        Clip(r.text);
        Select(r.sel.left, r.sel.top, r.sel.right, r.sel.bottom);
        view->OnEditPaste();
        ASSERT_EQ(responder.messages.size(), 1u);
        EXPECT_EQ(responder.messages[0].text, LibraryText(r.message));
        EXPECT_EQ(responder.messages[0].flags & MB_ICONMASK, MB_ICONHAND);
        EXPECT_EQ(view->GetTabbedString(0, 3), "E: End\t3.000\tnote\r\n");
    }
}

TEST_F(ClipboardTest, InvalidChoiceAsksAndLeavesThatCell) {
    ScriptedResponder responder;
    responder.answerMessage(IDYES);
    // The block is wider than the one selected cell and spreads to the right. Yes skips only the
    // cell with the unknown choice; the 8 beside it is still pasted.
    Clip("Z: xyz\t8");
    Select(0, 4, 0, 4);
    view->OnEditPaste();
    ASSERT_EQ(responder.messages.size(), 1u);
    EXPECT_EQ(responder.messages[0].text, LibraryText(IDS_PASTE_INVALID_CHARS));
    EXPECT_EQ(Cell(4, kCombo), "E: End");
    EXPECT_EQ(Cell(4, kNumber), "8.000");
}

TEST_F(ClipboardTest, FractionIntoIntegerColumnStopsThePasteThere) {
    UseIntegerColumn();
    ScriptedResponder responder;
    // The paste goes line by line and stops at 1.5 without a message. The 1 stored before it
    // stays, and the 3 after it is not reached.
    Clip("1\r\n1.5\r\n3\r\n");
    Select(1, 30, 1, 32);
    view->OnEditPaste();
    EXPECT_TRUE(responder.messages.empty());
    EXPECT_EQ(Cell(30, kNumber), "1");
    EXPECT_EQ(Cell(31, kNumber), "31.000");
    EXPECT_EQ(Cell(32, kNumber), "32.000");
}

TEST_F(ClipboardTest, CalcBlockWithBareLineFeedsPastesLikeCrLf) {
    for (const char* block : {"1\tx\n2\ty\n", "1\tx\r\n2\ty\r\n", "1\tx\n2\ty"}) {
        SCOPED_TRACE(block);
        // Both lines are reset in each round; otherwise the values from the round before would
        // satisfy the checks even if this block pasted nothing.
        view->SetLineText(0, 40, "E\t0\t");
        view->SetLineText(0, 41, "E\t0\t");
        ScriptedResponder responder;
        Clip(block);
        Select(1, 40, 2, 41);
        view->OnEditPaste();
        EXPECT_TRUE(responder.messages.empty());
        EXPECT_EQ(view->GetTabbedString(0, 40), "E: End\t1.000\tx\r\n");
        EXPECT_EQ(view->GetTabbedString(0, 41), "E: End\t2.000\ty\r\n");
    }
}

TEST_F(ClipboardTest, PasteNotifiesEveryChangedCell) {
    ScriptedResponder responder;
    Clip("9");
    Select(1, 50, 1, 51);
    view->cellChanges.clear();
    view->OnEditPaste();
    // The pairs hold the line first and the column second, and come in the order of the lines.
    EXPECT_EQ(view->cellChanges, (std::vector<std::pair<int, int>>{{50, kNumber}, {51, kNumber}}));
}

TEST_F(ClipboardTest, CutCopiesAndEmptiesWithoutNotifying) {
    Select(1, 7, 2, 8);
    view->cellChanges.clear();
    view->OnEditCut();
    // The copy must be taken before the cells are emptied. The choice column is outside the
    // selection and keeps its text.
    EXPECT_EQ(ClipText(), "7.000\tnote\r\n8.000\tnote\r\n");
    EXPECT_EQ(view->GetTabbedString(0, 7), "E: End\t\t\r\n");
    EXPECT_EQ(view->GetTabbedString(0, 8), "E: End\t\t\r\n");
    EXPECT_TRUE(view->cellChanges.empty());
}

TEST_F(ClipboardTest, CommandStates) {
    const std::vector<CCmdTarget*> route{view};
    EXPECT_FALSE(RouteCommandUI(route, ID_EDIT_UNDO).m_bEnabled);
    EXPECT_TRUE(RouteCommandUI(route, ID_EDIT_COPY).m_bEnabled);
    EXPECT_TRUE(RouteCommandUI(route, ID_EDIT_CUT).m_bEnabled);
    Clip("x");
    EXPECT_TRUE(RouteCommandUI(route, ID_EDIT_PASTE).m_bEnabled);
    // Paste is offered only while the clipboard holds text, so an empty string turns it off again.
    SetClipboardText(nullptr, QString());
    EXPECT_FALSE(RouteCommandUI(route, ID_EDIT_PASTE).m_bEnabled);
    EXPECT_TRUE(view->m_undoList.empty());
    EXPECT_EQ(view->RemoveUndoBuffer(), 1);
}

TEST_F(ClipboardTest, PasteWithoutItsBitDoesNothing) {
    ScriptedResponder responder;
    view->SetEditFunctions(0x77 & ~EF_PASTE);
    Clip("9");
    Select(1, 0, 1, 0);
    // The command still counts as handled, although the missing bit keeps the cell as it was. "9"
    // would fit the column, so nothing but the bit can stop it.
    ASSERT_TRUE(view->OnCmdMsg(ID_EDIT_PASTE));
    EXPECT_EQ(Cell(0, kNumber), "0.000");
}

}  // namespace
