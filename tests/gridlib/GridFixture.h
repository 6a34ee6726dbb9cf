/*
 * Prepares the state grid tests share and gives them helpers that act as a user would, by clicking
 * a cell or pressing keys, and that read back the selection, cursor and cell text. SetUp fills two
 * identical sheets, shows and activates the parent, initialises the view and then empties the
 * records of cursor moves, sheet changes and the parent's codes. The other records keep what
 * set-up put there, so a test that reads them clears them itself.
 */
#pragma once
// A shown grid view of 600 lines with a combo, a numeric and a text column, inside a parent that
// records the view's notifications.
#include <QApplication>
#include <QTest>
#include <QWidget>
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "ScriptedResponder.h"
#include "velgrid/TableView.h"

// A copy of the fields, so that nothing refers to the notification's header after the call.
struct Note {
    UINT id;
    int code;
    int item;
    int button;
};

// Sheet changes and notifications are recorded and passed on to the grid; cell changes and cursor
// moves are recorded only.
class RecordingView : public CTableView {
public:
    using CTableView::CTableView;

    void OnSheetChanged(int sheet) override {
        CTableView::OnSheetChanged(sheet);
        sheetChanges.push_back(sheet);
    }
    void OnCellChanged(int line, int column) override { cellChanges.push_back({line, column}); }
    void OnCursorMoved(int line, int column) override { cursorMoves.push_back({line, column}); }
    bool OnNotify(UINT id, NMHDR* header, LRESULT* result) override {
        const auto* nm = reinterpret_cast<const NMHEADER*>(header);
        // Item and button are read only for the two headers, since another sender's structure may
        // be shorter than NMHEADER.
        const bool isHeader = id == UINT(IDC_COLUMN_HEADER_ID) || id == UINT(IDC_LINE_HEADER_ID);
        // Recorded before it is passed on, so notifications raised while handling it come later in
        // the list.
        notes.push_back({id, header->code, isHeader ? nm->iItem : 0, isHeader ? nm->iButton : 0});
        return CTableView::OnNotify(id, header, result);
    }

    static constexpr int IDC_COLUMN_HEADER_ID = 30002;
    static constexpr int IDC_LINE_HEADER_ID = 30001;
    std::vector<int> sheetChanges;
    std::vector<std::pair<int, int>> cellChanges;
    std::vector<std::pair<int, int>> cursorMoves;
    std::vector<Note> notes;
};

class NotifyParent : public QWidget, public CNotifyReceiver {
public:
    bool OnNotify(UINT id, NMHDR* header, LRESULT*) override {
        codes.push_back(header->code);
        ids.push_back(id);
        return true;
    }
    std::vector<int> codes;
    std::vector<UINT> ids;
};

class GridFixture : public ::testing::Test {
protected:
    static constexpr int kCombo = 0;
    static constexpr int kNumber = 1;
    static constexpr int kText = 2;

    void SetUp() override {
        parent.resize(800, 500);
        view = new RecordingView(&parent);
        view->setGeometry(0, 0, 800, 500);
        AddSheet("First");
        AddSheet("Second");
        parent.show();
        parent.activateWindow();
        // Key and Type send to the focus widget, which exists only in an active window.
        ASSERT_TRUE(QTest::qWaitForWindowActive(&parent));
        view->OnInitialUpdate();
        view->setFocus();
        // Handles pending events first, so that what they record is cleared too.
        QApplication::processEvents();
        view->cursorMoves.clear();
        view->sheetChanges.clear();
        parent.codes.clear();
    }

    void AddSheet(const char* name) {
        const int s = view->InsertSheet(view->GetSheetCount(), name);
        view->InsertColumn(s, kCombo, "Pattern", 0);
        for (const char* c : {"C: Continuation", "E: End", "P: Pass"})
            view->AddColumnString(s, kCombo, c);
        view->SetColumnDefaultString(s, kCombo, "E: End");
        view->InsertColumn(s, kNumber, "Amount", 1);
        view->SetColumnEditMode(s, kNumber, 1, -1, 10, 3);
        view->InsertColumn(s, kText, "Comment", 0);
        view->SetColumnEditMode(s, kText, 0, 100, 0, 0);
        for (int line = 0; line < 600; ++line) {
            view->InsertLine(s, line, "");
            view->SetLineText(s, line, ("E\t" + std::to_string(line) + "\tnote").c_str());
        }
    }

    // In viewport coordinates, so the cell must be scrolled into view for a click to reach it.
    QPoint CellCenter(int line, int column) const {
        const CRect r = view->GetCellRect(line, column);
        return QPoint((r.left + r.right) / 2, (r.top + r.bottom) / 2);
    }
    void Click(int line, int column) { QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, CellCenter(line, column)); }
    void Key(int key, Qt::KeyboardModifiers mods = {}) { QTest::keyClick(QApplication::focusWidget(), Qt::Key(key), mods); }
    // Each key goes to whatever has the focus by then, as the first key moves it to the editor.
    void Type(const char* text) {
        for (const char* p = text; *p; ++p)
            QTest::keyClick(QApplication::focusWidget(), *p);
    }
    // Right and bottom are inclusive: the whole of column 1 is CRect(1, 0, 1, 599).
    CRect Sel() const {
        CRect sel;
        CPoint cur;
        view->GetSel(sel, cur);
        return sel;
    }
    CPoint Cursor() const {
        CRect sel;
        CPoint cur;
        view->GetSel(sel, cur);
        return cur;
    }
    std::string Cell(int line, int column) const { return view->GetCellText(view->GetSelSheet(), line, column); }

    NotifyParent parent;
    RecordingView* view = nullptr;
};
