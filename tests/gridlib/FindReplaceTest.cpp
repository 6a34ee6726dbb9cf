/*
 * Drives the grid's text search and its find-and-replace dialog, first by calling Find directly
 * and then by pressing the dialog's buttons over a five-line sheet. A dialog test registers a
 * function with a ScriptedResponder, selects cells and opens the dialog through OnEditFind or
 * OnEditReplace; the function then plays the user and returns the result code. The selection set
 * beforehand decides which columns are searched and where the search starts. Message boxes are
 * answered by the same responder, and their recorded texts show which question or notice appeared.
 */
#include <gtest/gtest.h>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QPushButton>
#include <QTest>

#include "ScriptedResponder.h"
#include "TempConfig.h"
#include "platform/ProfileStore.h"
#include "platform/WinApp.h"
#include "platform/ui/ControlId.h"
#include "velgrid/FindReplaceDlg.h"
#include "velgrid/TableView.h"
#include "velgrid/ids.h"

namespace {

// Looking texts up by id keeps the checks independent of their wording.
QString LibraryText(UINT id) {
    QString text;
    GetTAVOExDLLString(id, text);
    return text;
}

// A small sheet: a text column, an integer column and a second text column.
class FindReplaceTest : public ::testing::Test {
protected:
    static constexpr int kText = 0;
    static constexpr int kNumber = 1;
    static constexpr int kNote = 2;

    void SetUp() override {
        // The parent widget owns the view and deletes it.
        view = new CTableView(&parent);
        parent.resize(600, 400);
        view->setGeometry(0, 0, 600, 400);
        const int s = view->InsertSheet(0, "sheet");
        view->InsertColumn(s, kText, "Text", 0);
        view->InsertColumn(s, kNumber, "Number", 1);
        // The final 0 allows no decimals; the number box test passes 1 there to allow one.
        view->SetColumnEditMode(s, kNumber, 1, -1, 5, 0);
        view->InsertColumn(s, kNote, "Note", 0);
        // Tabs separate the columns. The near-duplicates tell the search modes apart: aab, AB and
        // ab differ in length and case, E End and E: End in a symbol, note and NOTE in case alone.
        const char* lines[] = {"aab\t1\tE End", "xyz\t1\tcafé", "AB\t1\tnote", "ab\t1\tE: End", "tail\t1\tNOTE"};
        for (int i = 0; i < 5; ++i) {
            view->InsertLine(s, i, "");
            view->SetLineText(s, i, lines[i]);
        }
        parent.show();
        view->OnInitialUpdate();
    }

    // For a partial match end is the index of the last matching character: "ab" in "aab" gives 1
    // and 2. For a whole-cell match it is the length of the search text: "E: End" found in the
    // shorter "E End" gives 0 and 6.
    struct Hit {
        int line, column, start, end;
        friend bool operator==(const Hit&, const Hit&) = default;
    };
    // Find overwrites the start position with the hit, so the by-value parameters serve as both
    // input and result. When nothing is found they come back as -1.
    Hit Search(const char* text, DWORD flags, CRect* area = nullptr, int line = 0, int column = 0) {
        int sheet = 0;
        CPoint match;
        view->Find(sheet, line, column, text, flags, area, &match);
        return {line, column, match.x, match.y};
    }
    void Select(int left, int top, int right, int bottom, CPoint cursor) {
        view->SetSel(CRect(left, top, right, bottom), cursor);
    }
    std::string Cell(int line, int column) const { return view->GetCellText(0, line, column); }
    // The responder passes dialogs as QObject, so the cast relies on each being a widget.
    template <class T>
    static T* Control(QObject* dialog, int id) {
        return FindControlAs<T>(static_cast<QWidget*>(dialog), id);
    }
    static void Press(QObject* dialog, int id) { Control<QPushButton>(dialog, id)->click(); }

    QWidget parent;
    CTableView* view = nullptr;
};

TEST_F(FindReplaceTest, SearchStepByMode) {
    // Areas are counted in cells, with columns as left and right and lines as top and bottom, all
    // inclusive. This one is the Note column over all five lines.
    CRect note(kNote, 0, kNote, 4);
    EXPECT_EQ(Search("ab", 0), (Hit{0, kText, 1, 2}));
    EXPECT_EQ(Search("ab", FR_MATCH_CASE, nullptr, 1, 0), (Hit{3, kText, 0, 1}));
    // "aab" merely contains the text, so the first whole-cell match is "AB".
    EXPECT_EQ(Search("ab", FR_WHOLE_CELLS), (Hit{2, kText, 0, 2}));
    EXPECT_EQ(Search("ab", FR_WHOLE_CELLS | FR_MATCH_CASE), (Hit{3, kText, 0, 2}));
    // Symbols and non-spacing marks do not count in a whole-cell comparison, only there.
    EXPECT_EQ(Search("E: End", FR_WHOLE_CELLS, &note), (Hit{0, kNote, 0, 6}));
    EXPECT_EQ(Search("E: End", 0, &note), (Hit{3, kNote, 0, 5}));
    EXPECT_EQ(Search("cafe", FR_WHOLE_CELLS, &note), (Hit{1, kNote, 0, 4}));
    EXPECT_EQ(Search("NOTE", FR_WHOLE_CELLS | FR_MATCH_CASE, &note), (Hit{4, kNote, 0, 4}));
    EXPECT_EQ(Search("missing", 0), (Hit{-1, -1, -1, -1}));
    // A null text finds nothing, while an empty one matches at once in the start cell.
    EXPECT_EQ(Search(nullptr, 0, nullptr, 2, 1).line, -1);
    EXPECT_EQ(Search("", 0, nullptr, 2, 1), (Hit{2, 1, 0, 0}));
}

TEST_F(FindReplaceTest, SearchStartsAtTheStartCellOnItsLineOnly) {
    CRect texts(kText, 0, kNote, 4);
    EXPECT_EQ(Search("1", 0, &texts, 1, 2).line, 2);
    EXPECT_EQ(Search("1", 0, &texts, 1, 1), (Hit{1, kNumber, 0, 0}));
    // A start above the area moves down to its first line.
    CRect lastLine(kNumber, 4, kNumber, 4);
    EXPECT_EQ(Search("1", 0, &lastLine, 0, 0), (Hit{4, kNumber, 0, 0}));
    // A start left of the area does not find the cells before the area.
    CRect notes(kNote, 0, kNote, 4);
    EXPECT_EQ(Search("a", 0, &notes, 0, kText), (Hit{1, kNote, 1, 1}));
}

TEST_F(FindReplaceTest, FindNextOverSeveralColumnsNarrowsToTheChosenOneOnYes) {
    ScriptedResponder responder;
    responder.answerMessage(IDYES);
    Select(kText, 0, kNote, 4, CPoint(kText, 0));
    responder.answerDialog(IDD_FIND_REPLACE, [&](QObject* dialog) {
        // Entry 0 stands for all columns, so entry 1 is the first column. Setting the index from
        // code does not emit activated, so the selection still spans three columns when Find Next
        // is pressed.
        Control<QComboBox>(dialog, IDC_FIND_COLUMN)->setCurrentIndex(1);
        Control<QComboBox>(dialog, IDC_FIND_WHAT)->setEditText("ab");
        Press(dialog, IDC_FIND_NEXT);
        EXPECT_TRUE(static_cast<QWidget*>(dialog)->isVisible());
        return IDCANCEL;
    });
    view->OnEditFind();
    EXPECT_EQ(responder.messageTexts(), QStringList{LibraryText(IDS_FIND_ONE_COLUMN)});
    CRect sel;
    CPoint cursor;
    view->GetSel(sel, cursor);
    EXPECT_EQ(cursor, CPoint(kText, 2));
    EXPECT_EQ(sel, CRect(kText, 0, kText, 4));
}

TEST_F(FindReplaceTest, FindNextFromOneCellSearchesDownItsColumnAndNeverWraps) {
    ScriptedResponder responder;
    responder.answerMessage(IDOK);
    Select(kNote, 1, kNote, 1, CPoint(kNote, 1));
    std::vector<CPoint> hits;
    bool closed = false;
    responder.answerDialog(IDD_FIND_REPLACE, [&](QObject* dialog) {
        auto* d = static_cast<CFindReplaceDlg*>(dialog);
        EXPECT_EQ(d->windowTitle(), LibraryText(IDS_FIND_CAPTION));
        // isVisibleTo asks whether the box itself is hidden within the dialog, whether or not the
        // dialog is on screen.
        EXPECT_FALSE(Control<QComboBox>(dialog, IDC_REPLACE_WITH)->isVisibleTo(d));
        EXPECT_EQ(Control<QComboBox>(dialog, IDC_FIND_COLUMN)->currentText(), "Note");
        Control<QComboBox>(dialog, IDC_FIND_WHAT)->setEditText("e");
        for (int i = 0; i < 5 && d->isVisible(); ++i) {
            Press(dialog, IDC_FIND_NEXT);
            if (d->isVisible()) {
                CRect sel;
                CPoint cursor;
                view->GetSel(sel, cursor);
                hits.push_back(cursor);
            }
        }
        closed = !d->isVisible();
        return IDCANCEL;
    });
    view->OnEditFind();
    EXPECT_EQ(hits, (std::vector<CPoint>{{kNote, 2}, {kNote, 3}, {kNote, 4}}));
    EXPECT_TRUE(closed);
    EXPECT_EQ(responder.messageTexts(), QStringList{LibraryText(IDS_FIND_NO_MORE)});
    // The view drops its pointer once the dialog has gone.
    EXPECT_EQ(view->m_pFindDlg, nullptr);
}

TEST_F(FindReplaceTest, ReplaceAllEndsAfterOnePass) {
    ScriptedResponder responder;
    responder.answerMessage(IDOK);
    Select(kNumber, 0, kNumber, 0, CPoint(kNumber, 0));
    responder.answerDialog(IDD_FIND_REPLACE, [&](QObject* dialog) {
        Control<QComboBox>(dialog, IDC_FIND_WHAT)->setEditText("1");
        Control<QComboBox>(dialog, IDC_REPLACE_WITH)->setEditText("10");
        Press(dialog, IDC_REPLACE_ALL);
        return IDCANCEL;
    });
    view->OnEditReplace();
    for (int line = 0; line < 5; ++line)
        EXPECT_EQ(Cell(line, kNumber), "10");
    EXPECT_EQ(responder.messageTexts(), QStringList{LibraryText(IDS_FIND_NO_MORE)});
}

TEST_F(FindReplaceTest, PartialReplaceIsCaseSensitiveWhileTheSearchIsNot) {
    ScriptedResponder responder;
    responder.acceptAllMessages();
    Select(kText, 2, kText, 2, CPoint(kText, 2));
    responder.answerDialog(IDD_FIND_REPLACE, [&](QObject* dialog) {
        Control<QComboBox>(dialog, IDC_FIND_WHAT)->setEditText("ab");
        Control<QComboBox>(dialog, IDC_REPLACE_WITH)->setEditText("Q");
        Press(dialog, IDC_REPLACE);
        return IDCANCEL;
    });
    view->OnEditReplace();
    EXPECT_EQ(Cell(2, kText), "AB");
    CRect sel;
    CPoint cursor;
    view->GetSel(sel, cursor);
    EXPECT_EQ(cursor, CPoint(kText, 3));
}

TEST_F(FindReplaceTest, WholeCellReplaceWritesThroughTheColumnRules) {
    ScriptedResponder responder;
    responder.acceptAllMessages();
    Select(kNumber, 1, kNumber, 1, CPoint(kNumber, 1));
    responder.answerDialog(IDD_FIND_REPLACE, [&](QObject* dialog) {
        Control<QCheckBox>(dialog, IDC_WHOLE_CELLS)->setChecked(true);
        // Case has no meaning in a numeric column, so the box is disabled.
        EXPECT_FALSE(Control<QCheckBox>(dialog, IDC_MATCH_CASE)->isEnabled());
        Control<QComboBox>(dialog, IDC_FIND_WHAT)->setEditText("1");
        Control<QComboBox>(dialog, IDC_REPLACE_WITH)->setEditText("7");
        Press(dialog, IDC_REPLACE);
        Press(dialog, IDC_REPLACE);
        return IDCANCEL;
    });
    view->OnEditReplace();
    EXPECT_EQ(Cell(0, kNumber), "1");
    EXPECT_EQ(Cell(1, kNumber), "7");
    EXPECT_EQ(Cell(2, kNumber), "7");
    EXPECT_EQ(Cell(3, kNumber), "1");
}

TEST_F(FindReplaceTest, FirstReplacePressInFindModeOnlySwitchesTheMode) {
    ScriptedResponder responder;
    Select(kText, 0, kText, 0, CPoint(kText, 0));
    responder.answerDialog(IDD_FIND_REPLACE, [&](QObject* dialog) {
        auto* d = static_cast<CFindReplaceDlg*>(dialog);
        auto* columns = Control<QComboBox>(dialog, IDC_FIND_COLUMN);
        EXPECT_EQ(columns->itemText(0), LibraryText(IDS_ALL_COLUMNS));
        Control<QComboBox>(dialog, IDC_FIND_WHAT)->setEditText("aab");
        Control<QComboBox>(dialog, IDC_REPLACE_WITH)->setEditText("zzz");
        // This press turns the find dialog into a replace dialog and leaves the cell alone.
        Press(dialog, IDC_REPLACE);
        EXPECT_EQ(d->windowTitle(), LibraryText(IDS_REPLACE_CAPTION));
        EXPECT_TRUE(Control<QComboBox>(dialog, IDC_REPLACE_WITH)->isVisibleTo(d));
        // Replace mode has no entry for all columns, so the list holds just the three columns and
        // each index is one lower than in find mode.
        EXPECT_EQ(columns->count(), 3);
        EXPECT_EQ(columns->currentText(), "Text");
        EXPECT_EQ(d->m_bFindMode, 0);
        return IDCANCEL;
    });
    view->OnEditFind();
    EXPECT_EQ(Cell(0, kText), "aab");
}

TEST_F(FindReplaceTest, OneColumnQuestionOverSeveralColumns) {
    ScriptedResponder responder;
    responder.answerMessage(IDNO);
    Select(kText, 0, kNote, 4, CPoint(kNote, 0));
    bool closed = false;
    responder.answerDialog(IDD_FIND_REPLACE, [&](QObject* dialog) {
        Control<QComboBox>(dialog, IDC_FIND_WHAT)->setEditText("note");
        Press(dialog, IDC_REPLACE_ALL);
        closed = !static_cast<QWidget*>(dialog)->isVisible();
        return IDCANCEL;
    });
    view->OnEditReplace();
    EXPECT_TRUE(closed);
    EXPECT_EQ(responder.messageTexts(), QStringList{LibraryText(IDS_REPLACE_ONE_COLUMN)});
    EXPECT_EQ(Cell(2, kNote), "note");
}

TEST_F(FindReplaceTest, ChoosingAColumnNarrowsTheViewSelection) {
    ScriptedResponder responder;
    Select(kText, 1, kNote, 3, CPoint(kText, 1));
    responder.answerDialog(IDD_FIND_REPLACE, [&](QObject* dialog) {
        auto* columns = Control<QComboBox>(dialog, IDC_FIND_COLUMN);
        columns->setCurrentIndex(3);
        // activated marks a choice made by the user, and setCurrentIndex does not emit it, so the
        // test does.
        emit columns->activated(3);
        EXPECT_EQ(Control<QComboBox>(dialog, IDC_FIND_WHAT)->currentText(), "café");
        return IDCANCEL;
    });
    view->OnEditFind();
    CRect sel;
    CPoint cursor;
    view->GetSel(sel, cursor);
    EXPECT_EQ(sel, CRect(kNote, 1, kNote, 3));
    EXPECT_EQ(cursor, CPoint(kNote, 1));
}

TEST_F(FindReplaceTest, HistoriesAreStoredWhenTheDialogCloses) {
    TempConfig config;
    CWinApp app(QStringLiteral("Vel"));
    app.SetRegistryKey(QStringLiteral("TAVO\\Orvanel"));
    // The store is opened with the application's key, so the key has to be set first.
    ProfileStore store(ProfileStore::Scope::User, app.ApplicationKey());
    ASSERT_TRUE(store.createKey());
    store.writeString("HistoryFindWhat", "FindWhat01", "older", true);
    ScriptedResponder responder;
    responder.acceptAllMessages();
    Select(kText, 0, kText, 0, CPoint(kText, 0));
    responder.answerDialog(IDD_FIND_REPLACE, [&](QObject* dialog) {
        auto* find = Control<QComboBox>(dialog, IDC_FIND_WHAT);
        EXPECT_EQ(find->itemText(0), "older");
        find->setEditText("xyz");
        Press(dialog, IDC_FIND_NEXT);
        // Searching again for a text already in the list neither adds a second entry nor moves it
        // to the front: the stored order stays xyz, older.
        find->setEditText("older");
        Press(dialog, IDC_FIND_NEXT);
        return IDCANCEL;
    });
    view->OnEditFind();
    // The entries are read only after OnEditFind has returned, when the dialog has closed and
    // written them.
    EXPECT_EQ(store.readString("HistoryFindWhat", "FindWhat01"), "xyz");
    EXPECT_EQ(store.readString("HistoryFindWhat", "FindWhat02"), "older");
    EXPECT_FALSE(store.hasValue("HistoryFindWhat", "FindWhat03"));
}

TEST(FindNumCombo, KeepsToTheColumnDigits) {
    CFindNumCombo num;
    QComboBox box;
    box.setEditable(true);
    num.Attach(&box, 4, 1);
    // Cut to one decimal, and the letter is dropped. More than four digits are cut to four, and a
    // text without digits becomes 0.
    EXPECT_EQ(num.Reentered("-12.34x"), "-12.3");
    EXPECT_EQ(num.Reentered("123456"), "1234");
    EXPECT_EQ(num.Reentered("abc"), "0");
    EXPECT_TRUE(num.Accepts("12", u'.', 2, 2));
    // A second point is refused, and so is a second decimal, as the column has only one.
    EXPECT_FALSE(num.Accepts("1.2", u'.', 3, 3));
    EXPECT_FALSE(num.Accepts("1.2", u'3', 3, 3));
    EXPECT_FALSE(num.Accepts("12", u'x', 2, 2));
}

// The keys go where the user's keys go: to the focus widget of the opened dialog.
TEST_F(FindReplaceTest, NumberBoxesFilterTheKeysTheUserTypes) {
    ScriptedResponder responder;
    Select(kNumber, 0, kNumber, 0, CPoint(kNumber, 0));
    view->SetColumnEditMode(0, kNumber, 1, -1, 5, 1);
    QString find, replace;
    responder.answerDialog(IDD_FIND_REPLACE, [&](QObject* dialog) {
        auto* d = static_cast<QWidget*>(dialog);
        // QApplication::focusWidget returns a widget only while a window of the application is
        // active, so typing has to wait for that.
        d->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(d));
        auto* replaceBox = Control<QComboBox>(dialog, IDC_REPLACE_WITH);
        EXPECT_EQ(replaceBox->currentText(), QString());
        Control<QComboBox>(dialog, IDC_FIND_WHAT)->setFocus();
        // Selects the text already in the box, so the typed keys replace it.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_A, Qt::ControlModifier);
        // Letters are dropped, and the minus typed last ends up in front: the result is -12.5.
        QTest::keyClicks(QApplication::focusWidget(), "a1b2.5-");
        find = Control<QComboBox>(dialog, IDC_FIND_WHAT)->currentText();
        replaceBox->setFocus();
        QTest::keyClicks(QApplication::focusWidget(), "7.25x");
        replace = replaceBox->currentText();
        return IDCANCEL;
    });
    view->OnEditReplace();
    EXPECT_EQ(find, "-12.5");
    EXPECT_EQ(replace, "7.2");
}

}  // namespace
