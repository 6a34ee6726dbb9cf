/*
 * Drives the grid's in-place editors with keys, clicks and input method events, then checks the
 * stored cells, the selection and the cursor. A test usually selects cells with SetSel, opens an
 * editor by typing, F2 or a double click, and ends the edit with Return, Escape, an arrow or a
 * click elsewhere. Text and number cells share m_pCellEdit, and the choice column uses
 * m_pComboCell. Where notifications are counted, cellChanges is cleared after the preparation and
 * before the edit, so that only the edit is seen.
 */
#include <QAbstractItemView>
#include <QClipboard>
#include <QGuiApplication>
#include <QInputMethodEvent>
#include <functional>

#include "GridFixture.h"

namespace {

using CellEditTest = GridFixture;

TEST_F(CellEditTest, TypingIntoANumericSelectionStoresEveryLineAndWalksTheCursor) {
    view->SetSel(CRect(kNumber, 3, kNumber, 7), CPoint(kNumber, 3));
    view->cellChanges.clear();
    Type("12");
    ASSERT_TRUE(view->m_pCellEdit->isVisible());
    EXPECT_EQ(view->m_pCellEdit->text(), "12");
    Key(Qt::Key_Return);
    EXPECT_FALSE(view->m_pCellEdit->isVisible());
    for (int line = 3; line <= 7; ++line)
        EXPECT_EQ(Cell(line, kNumber), "12.000") << line;
    // The line just below the selection must keep its value.
    EXPECT_EQ(Cell(8, kNumber), "8.000");
    EXPECT_EQ(view->cellChanges.size(), 5u);
    EXPECT_EQ(Sel(), CRect(kNumber, 3, kNumber, 7));
    // Return moves the cursor one line down inside the selection, which stays as it was, so the
    // next value can be typed at once.
    EXPECT_EQ(Cursor(), CPoint(kNumber, 4));
}

TEST_F(CellEditTest, NumericKeysOnlyOpenTheEditorForDigitsAndMinus) {
    view->SetSel(CRect(kNumber, 2, kNumber, 2), CPoint(kNumber, 2));
    // A letter is swallowed without opening the editor, so the "5" afterwards starts with an empty
    // text.
    Type("a");
    EXPECT_FALSE(view->m_pCellEdit->isVisible());
    Type("5");
    ASSERT_TRUE(view->m_pCellEdit->isVisible());
    EXPECT_EQ(view->m_pCellEdit->text(), "5");
    // With the input method off, no composition can start in a numeric editor.
    EXPECT_FALSE(view->m_pCellEdit->testAttribute(Qt::WA_InputMethodEnabled));
}

// One keystroke case: the editor holds start, typed is entered at its end, and result is the text
// expected afterwards.
struct NumericCase {
    const char* name;
    int decimals;
    const char* start;  // the editor's text, caret at the end
    const char* typed;
    const char* result;
};

class NumericKeys : public GridFixture, public ::testing::WithParamInterface<NumericCase> {};

TEST_P(NumericKeys, FilterKeystrokes) {
    const NumericCase& c = GetParam();
    // The column gets the case's number of decimals. The 6 is the limit that DigitLimit runs into:
    // "12345" takes the 6 and refuses 7 and 8.
    view->SetColumnEditMode(0, kNumber, 1, -1, 6, BYTE(c.decimals));
    view->SetCellText(0, 0, kNumber, c.start);
    view->SetSel(CRect(kNumber, 0, kNumber, 0), CPoint(kNumber, 0));
    Key(Qt::Key_F2);
    CCellEdit* edit = view->m_pCellEdit;
    ASSERT_TRUE(edit->isVisible());
    // Moves the caret to the end and drops any selection, so the keys add to the text instead of
    // replacing it.
    edit->end(false);
    Type(c.typed);
    EXPECT_EQ(edit->text(), c.result);
}

// In FourthDecimalRefused, 1.25 takes the 6 as its third decimal and refuses the 7. In
// MinusTwiceRestoresSign the key toggles the sign wherever the caret is: -2.5, 2.5, -2.5. The
// function at the end turns each name into the test's suffix, so names must be unique and free of
// spaces.
INSTANTIATE_TEST_SUITE_P(Table, NumericKeys,
                         ::testing::Values(NumericCase{"FourthDecimalRefused", 3, "1.25", "67", "1.256"},
                                           NumericCase{"DigitLimit", 0, "12345", "678", "123456"},
                                           NumericCase{"PointRemovedWithoutDecimals", 0, "12", ".", "12"},
                                           NumericCase{"SecondPointIgnored", 3, "1.5", ".", "1.5"},
                                           NumericCase{"PointInserted", 3, "15", ".7", "15.7"},
                                           NumericCase{"MinusTwiceRestoresSign", 3, "-2.5", "--", "-2.5"},
                                           NumericCase{"MinusAddsSign", 0, "40", "-", "-40"},
                                           NumericCase{"LettersSwallowed", 0, "7", "xy", "7"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(CellEditTest, OpeningShowsTheShortNumberAndStoringTheSameValueIsNoChange) {
    view->SetCellText(0, 4, kNumber, "100.5");
    ASSERT_EQ(Cell(4, kNumber), "100.500");
    view->SetSel(CRect(kNumber, 4, kNumber, 4), CPoint(kNumber, 4));
    // Cleared after SetCellText, so a change counted below could only come from the edit.
    view->cellChanges.clear();
    Key(Qt::Key_F2);
    EXPECT_EQ(view->m_pCellEdit->text(), "100.5");
    // The editor's "100.5" is formatted to "100.500" again, which equals the stored text, so no
    // change is notified.
    Key(Qt::Key_Return);
    EXPECT_EQ(Cell(4, kNumber), "100.500");
    EXPECT_TRUE(view->cellChanges.empty());
}

TEST_F(CellEditTest, EscapeInATextCellRestoresAndStoresNothing) {
    view->SetSel(CRect(kText, 1, kText, 1), CPoint(kText, 1));
    Type("changed");
    ASSERT_TRUE(view->m_pCellEdit->isVisible());
    Key(Qt::Key_Escape);
    EXPECT_FALSE(view->m_pCellEdit->isVisible());
    EXPECT_EQ(Cell(1, kText), "note");
    EXPECT_EQ(Cursor(), CPoint(kText, 1));
}

TEST_F(CellEditTest, ArrowsEndTypedEditsButMoveTheCaretAfterF2) {
    view->SetSel(CRect(kText, 1, kText, 1), CPoint(kText, 1));
    Type("ab");
    // An editor opened by typing gives the arrows to the grid: Left stores "ab" and moves the
    // cursor from the text column to the number column. After F2, below, the same key stays in the
    // editor.
    Key(Qt::Key_Left);
    EXPECT_FALSE(view->m_pCellEdit->isVisible());
    EXPECT_EQ(Cell(1, kText), "ab");
    EXPECT_EQ(Cursor(), CPoint(kNumber, 1));
    view->SetSel(CRect(kText, 2, kText, 2), CPoint(kText, 2));
    Key(Qt::Key_F2);
    Key(Qt::Key_Left);
    EXPECT_TRUE(view->m_pCellEdit->isVisible());
}

TEST_F(CellEditTest, NumericPasteIsFilteredAndBeepsOnBadText) {
    view->SetColumnEditMode(0, kNumber, 1, -1, 6, 0);
    view->SetSel(CRect(kNumber, 9, kNumber, 9), CPoint(kNumber, 9));
    Key(Qt::Key_F2);
    CCellEdit* edit = view->m_pCellEdit;
    ASSERT_EQ(edit->text(), "9");
    edit->end(false);
    // Each text breaks another rule of the column: letters, a fraction without decimals allowed, a
    // minus inside the number, and seven digits where six fit. The whole text is refused, not just
    // the bad part.
    for (const char* bad : {"abc", "12.5", "1-2", "1234567"}) {
        QGuiApplication::clipboard()->setText(bad);
        edit->Paste();
        EXPECT_EQ(edit->text(), "9") << bad;
    }
    // Only the part before the TAB is pasted. It goes in after the 9 and stays selected, so the
    // text is "942" with "42" marked.
    QGuiApplication::clipboard()->setText("42\tignored");
    edit->Paste();
    EXPECT_EQ(edit->text(), "942");
    EXPECT_EQ(edit->selectedText(), "42");
}

TEST_F(CellEditTest, UndoAfterCutRestoresAndASecondUndoCutsAgain) {
    view->SetSel(CRect(kText, 0, kText, 0), CPoint(kText, 0));
    Key(Qt::Key_F2);
    CCellEdit* edit = view->m_pCellEdit;
    edit->setSelection(0, 2);
    Key(Qt::Key_X, Qt::ControlModifier);
    EXPECT_EQ(edit->text(), "te");
    EXPECT_EQ(QGuiApplication::clipboard()->text(), "no");
    // Undo exchanges the text with the one before the last change, so a second undo goes forward
    // again: te, note, te.
    Key(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(edit->text(), "note");
    Key(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(edit->text(), "te");
}

TEST_F(CellEditTest, DeleteOfEverythingLeavesZeroInANumericEditor) {
    view->SetSel(CRect(kNumber, 5, kNumber, 5), CPoint(kNumber, 5));
    Key(Qt::Key_F2);
    view->m_pCellEdit->selectAll();
    // A numeric editor emptied by Delete shows "0" instead of no text, so what is left is still a
    // number.
    Key(Qt::Key_Delete);
    EXPECT_EQ(view->m_pCellEdit->text(), "0");
}

TEST_F(CellEditTest, ClickingAnotherCellStoresTheEditFirst) {
    view->SetSel(CRect(kText, 3, kText, 3), CPoint(kText, 3));
    Type("typed");
    // The edit must be stored before the selection moves, or "typed" would land in the clicked
    // cell or be lost.
    Click(10, kCombo);
    EXPECT_EQ(Cell(3, kText), "typed");
    EXPECT_EQ(Sel(), CRect(kCombo, 10, kCombo, 10));
    EXPECT_FALSE(view->m_pCellEdit->isVisible());
}

TEST_F(CellEditTest, DoubleClickOpensTheEditorWithCaretMovement) {
    QTest::mouseDClick(view->viewport(), Qt::LeftButton, {}, CellCenter(6, kText));
    ASSERT_TRUE(view->m_pCellEdit->isVisible());
    EXPECT_EQ(view->m_pCellEdit->m_bArrowKeys, 1);
    EXPECT_EQ(Cursor(), CPoint(kText, 6));
}

TEST_F(CellEditTest, ComboPrefixSearchStoresAndEscapeWritesBackTheOldValue) {
    view->SetSel(CRect(kCombo, 2, kCombo, 4), CPoint(kCombo, 2));
    // The small letter finds "P: Pass", so the search ignores case. Return then stores the choice
    // in all three selected lines and moves the cursor one line down.
    Type("p");
    CCellCombo* combo = view->m_pComboCell;
    ASSERT_TRUE(combo->isVisible());
    EXPECT_EQ(combo->currentText(), "P: Pass");
    Key(Qt::Key_Return);
    EXPECT_FALSE(combo->isVisible());
    for (int line = 2; line <= 4; ++line)
        EXPECT_EQ(Cell(line, kCombo), "P: Pass");
    EXPECT_EQ(Cursor(), CPoint(kCombo, 3));

    view->SetSel(CRect(kCombo, 8, kCombo, 8), CPoint(kCombo, 8));
    Type("c");
    ASSERT_EQ(combo->currentText(), "C: Continuation");
    // The search has already chosen another entry here, so Escape has something to take back.
    Key(Qt::Key_Escape);
    EXPECT_EQ(Cell(8, kCombo), "E: End");
}

TEST_F(CellEditTest, CompositionOnTheGridOpensTheEditorAndEnterCommitsIt) {
    view->SetSel(CRect(kText, 5, kText, 5), CPoint(kText, 5));
    EXPECT_TRUE(view->inputMethodQuery(Qt::ImEnabled).toBool());
    const QRect cand = view->inputMethodQuery(Qt::ImCursorRectangle).toRect();
    const CRect cell = view->GetCellRect(5, kText);
    // Before any editor is open, the view reports the whole cell as the place of the input.
    EXPECT_EQ(cand.size(), QSize(cell.Width(), cell.Height()));

    // The event carries only preedit text and no commit string, which is why the editor is
    // composing while its text() is still empty.
    QInputMethodEvent preedit(QString::fromUtf8("\xE3\x81\x8B"), {});  // "ka" while composing
    QApplication::sendEvent(view, &preedit);
    CCellEdit* edit = view->m_pCellEdit;
    ASSERT_TRUE(edit->isVisible());
    EXPECT_TRUE(edit->IsComposing());
    EXPECT_EQ(edit->text(), QString());  // the cell's text gave way to the composition
    // Moving the focus would end the composition, so the grid keeps it until the commit and
    // places the candidate window at the editor's caret, on the cell.
    EXPECT_EQ(QApplication::focusWidget(), view);
    const QRect caret = view->inputMethodQuery(Qt::ImCursorRectangle).toRect();
    // The cell rectangle is relative to the viewport and the input method's rectangle to the view,
    // so the cell is mapped to the view before the two are compared.
    const QRect onView(view->viewport()->mapTo(view, QPoint(cell.left, cell.top)), QSize(cell.Width(), cell.Height()));
    EXPECT_TRUE(onView.contains(caret.center()));
    Key(Qt::Key_Return);  // commits the composition, not the cell
    EXPECT_TRUE(edit->isVisible());
    EXPECT_FALSE(edit->IsComposing());
    EXPECT_EQ(edit->text(), QString::fromUtf8("\xE3\x81\x8B"));
    EXPECT_EQ(QApplication::focusWidget(), edit);
    EXPECT_FALSE(edit->hasSelectedText());  // typing goes on after the committed text
    // The first Return ended the composition; only this second one stores the cell.
    Key(Qt::Key_Return);
    EXPECT_EQ(Cell(5, kText), "\xE3\x81\x8B");

    view->SetSel(CRect(kNumber, 5, kNumber, 5), CPoint(kNumber, 5));
    EXPECT_FALSE(view->inputMethodQuery(Qt::ImEnabled).toBool());
}

// The keys of an opened list reach its popup, not the combo box.
TEST_F(CellEditTest, EnterInAnOpenedListStoresTheChoiceAndMovesOn) {
    view->SetSel(CRect(kCombo, 2, kCombo, 2), CPoint(kCombo, 2));
    Key(Qt::Key_F2);
    CCellCombo* combo = view->m_pComboCell;
    ASSERT_TRUE(combo->isVisible());
    Key(Qt::Key_F4);
    ASSERT_TRUE(combo->view()->isVisible());
    // Down goes from the cell's "E: End" to the next entry. One Return then has to close the list,
    // store the choice, move the cursor and give the focus back to the grid.
    Key(Qt::Key_Down);
    Key(Qt::Key_Return);
    EXPECT_FALSE(combo->isVisible());
    EXPECT_EQ(Cell(2, kCombo), "P: Pass");
    EXPECT_EQ(Cursor(), CPoint(kCombo, 3));
    EXPECT_EQ(QApplication::focusWidget(), view);
}

TEST_F(CellEditTest, EscapeInAListLeavesEverySelectedLineAsItWas) {
    // The lines differ, so writing the first line's old value back to all of them would be
    // noticed. None holds "E: End", the entry that typing "e" looks for, so a leftover of the
    // search would show too.
    const char* before[] = {"C: Continuation", "P: Pass", "P: Pass", "C: Continuation"};
    for (int i = 0; i < 4; ++i)
        view->SetCellText(0, 2 + i, kCombo, before[i]);
    view->SetSel(CRect(kCombo, 2, kCombo, 5), CPoint(kCombo, 2));
    Type("e");
    ASSERT_TRUE(view->m_pComboCell->isVisible());
    Key(Qt::Key_Escape);
    EXPECT_FALSE(view->m_pComboCell->isVisible());
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(Cell(2 + i, kCombo), before[i]) << i;
}

// A click beside the cells, on a title, a line number or a sheet tab, keeps what was typed.
TEST_F(CellEditTest, AClickOnAHeaderOrATabStoresTheEditFirst) {
    const struct {
        const char* name;
        std::function<void(RecordingView&)> click;
    } cases[] = {
        {"column title",
         [](RecordingView& v) {
             const CRect& r = v.GetColumnProp(0, kCombo)->m_rcHeader;
             QTest::mouseClick(&v.m_wndColumnHeader, Qt::LeftButton, {}, QPoint((r.left + r.right) / 2, 5));
         }},
        {"line number",
         [](RecordingView& v) {
             const CRect r = v.GetCellRect(8, 0);
             QTest::mouseClick(&v.m_wndLineHeader, Qt::LeftButton, {}, QPoint(5, (r.top + r.bottom) / 2));
         }},
        {"sheet tab",
         [](RecordingView& v) {
             const CRect r = v.m_wndSheetTab.GetTabRect(1);
             QTest::mouseClick(&v.m_wndSheetTab, Qt::LeftButton, {},
                               QPoint((r.left + r.right) / 2, (r.top + r.bottom) / 2));
         }},
    };
    for (const auto& c : cases) {
        // Every round starts afresh, because the click before has moved the selection or changed
        // the sheet, and the cell already holds "typed", which would let the next case pass
        // without storing anything.
        view->SetSelSheet(0);
        view->SetSel(CRect(kText, 3, kText, 3), CPoint(kText, 3));
        view->SetCellText(0, 3, kText, "note");
        Type("typed");
        ASSERT_TRUE(view->m_pCellEdit->isVisible()) << c.name;
        c.click(*view);
        // Sheet 0 is named outright, since the click on the tab may have selected another one.
        EXPECT_EQ(view->GetCellText(0, 3, kText), "typed") << c.name;
        EXPECT_FALSE(view->m_pCellEdit->isVisible()) << c.name;
    }
}

}  // namespace
