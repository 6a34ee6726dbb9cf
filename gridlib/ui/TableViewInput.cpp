// The grid view's mouse, keyboard, in-place editing, header and context menu handling.
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QGuiApplication>
#include <QInputMethod>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QScrollBar>
#include <QWheelEvent>

#include "GridGeometry.h"
#include "platform/Modal.h"
#include "platform/Resources.h"
#include "platform/ui/WaitCursor.h"
#include "velgrid/AccessibleGrid.h"
#include "velgrid/SwitchAppRes.h"
#include "velgrid/SwitchResource.h"
#include "velgrid/TableView.h"
#include "velgrid/ids.h"

namespace {

// Limits for resizing a column by its divider: the track bar stops following the pointer outside
// them, and the final width is clamped to them.
constexpr int kMinColumnWidth = 25;
constexpr int kMaxColumnWidth = 500;

}  // namespace

// ---- selection -----------------------------------------------------------------------------

void CTableView::GetSel(CRect& sel, CPoint& cursor) const {
    // Hands out the selection as stored; its edges may be swapped, so callers that compare against
    // them normalise it first.
    if (const CSheetObj* s = CurrentSheet()) {
        sel = s->m_rcSel;
        cursor = s->m_ptCursor;
    } else {
        sel = CRect();
        cursor = CPoint();
    }
}

// Selects and moves the cursor with full notification. The range is not checked against the sheet,
// so callers pass valid indexes.
void CTableView::SetSel(CRect sel, CPoint cursor) {
    CSheetObj* s = CurrentSheet();
    if (!s)
        return;
    // The old state is copied before it is overwritten, because DrawCursor needs both, and the
    // comparison below decides whether the cursor really moved.
    const CRect oldSel = s->m_rcSel;
    const CPoint oldCursor = s->m_ptCursor;
    s->m_rcSel = sel;
    s->m_ptCursor = cursor;
    DrawCursor(sel, cursor, &oldSel, &oldCursor);
    EnsureVisible(cursor.y, cursor.x);
    // A change of the selection alone is not announced. The new cursor is already stored at this
    // point, as UpdateInputMethod has the input method ask for the cell under it.
    if (!(cursor == oldCursor)) {
        UpdateInputMethod();
        AnnounceGridFocus(this, cursor.y, cursor.x);
        {
            CSwitchAppRes appResources;
            OnCursorMoved(cursor.y, cursor.x);
        }
        viewport()->update();
    }
}

// The common step of keys and header drags. It differs from SetSel in that the cell to scroll to
// is given apart from the cursor and the announcement can be left out. The caller must have
// checked that a sheet is current.
void CTableView::MoveTo(CRect sel, CPoint cursor, CPoint visible, bool notify) {
    CSheetObj* s = CurrentSheet();
    const CRect oldSel = s->m_rcSel;
    const CPoint oldCursor = s->m_ptCursor;
    s->m_rcSel = sel;
    s->m_ptCursor = cursor;
    DrawCursor(sel, cursor, &oldSel, &oldCursor);
    EnsureVisible(visible.y, visible.x);
    if (notify && !(cursor == oldCursor)) {
        UpdateInputMethod();
        AnnounceGridFocus(this, cursor.y, cursor.x);
        CSwitchAppRes appResources;
        OnCursorMoved(cursor.y, cursor.x);
    }
}

void CTableView::CellMove(CPoint cursor) {
    MoveTo(CRect(cursor.x, cursor.y, cursor.x, cursor.y), cursor, cursor, true);
}

// Extends or shrinks the selection: the cursor stays as the anchor, and the view scrolls to the
// edge that moved.
void CTableView::EdgeMove(CRect sel, CPoint edge) { MoveTo(sel, CurrentSheet()->m_ptCursor, edge, false); }

// ---- keys ----------------------------------------------------------------------------------

void CTableView::OnKeyUpArrow(int shift) {
    CSheetObj* s = CurrentSheet();
    if (!s)
        return;
    const CPoint cur = s->m_ptCursor;
    if (!shift) {
        CellMove(CPoint(cur.x, std::max(cur.y - 1, 0)));
        return;
    }
    CRect n = s->m_rcSel.Normalized();
    if (cur.y > n.top) {
        if (n.top == 0)
            return;
        --n.top;
        EdgeMove(n, CPoint(cur.x, n.top));
    } else if (n.bottom > cur.y) {
        --n.bottom;
        EdgeMove(n, CPoint(cur.x, n.bottom));
    } else {
        if (n.top == 0)
            return;
        --n.top;
        EdgeMove(n, CPoint(cur.x, n.top));
    }
}

void CTableView::OnKeyDownArrow(int shift) {
    CSheetObj* s = CurrentSheet();
    if (!s)
        return;
    const int last = s->m_nLineCount - 1;
    const CPoint cur = s->m_ptCursor;
    if (!shift) {
        // On a sheet without lines last is -1; the outer maximum then keeps the cursor at 0.
        CellMove(CPoint(cur.x, std::max(std::min(cur.y + 1, last), 0)));
        return;
    }
    CRect n = s->m_rcSel.Normalized();
    // If the cursor is on the bottom line of several, the top edge comes down towards it: 3 to 5
    // becomes 4 to 5. In other cases the bottom edge grows until the last line.
    if (cur.y == n.bottom && n.top < n.bottom) {
        ++n.top;
        EdgeMove(n, CPoint(cur.x, n.top));
    } else {
        if (n.bottom >= last)
            return;
        ++n.bottom;
        EdgeMove(n, CPoint(cur.x, n.bottom));
    }
}

void CTableView::OnKeyLeftArrow(int shift) {
    CSheetObj* s = CurrentSheet();
    if (!s)
        return;
    const CPoint cur = s->m_ptCursor;
    if (!shift) {
        CellMove(CPoint(std::max(cur.x - 1, 0), cur.y));
        return;
    }
    CRect n = s->m_rcSel.Normalized();
    int edge;
    // For the single column 3 this gives a left edge of 3 and a right edge of 2. The swapped pair
    // is stored as it is, and the next key reads it normalised as 2 to 3, with the cursor now on
    // the right, so the selection goes on growing leftwards.
    if (cur.x == n.left) {
        edge = --n.right;
    } else {
        if (n.left == 0)
            return;
        edge = --n.left;
    }
    // Column 0 alone would give -1. The change was made to a copy, so returning here leaves the
    // selection untouched.
    if (edge < 0)
        return;
    // The current top line is passed as the line to show, since only a column edge moved.
    EdgeMove(n, CPoint(edge, TopLine()));
}

void CTableView::OnKeyRightArrow(int shift) {
    CSheetObj* s = CurrentSheet();
    if (!s)
        return;
    const int last = LastColumnIndex();
    const CPoint cur = s->m_ptCursor;
    if (!shift) {
        CellMove(CPoint(std::max(std::min(cur.x + 1, last), 0), cur.y));
        return;
    }
    CRect n = s->m_rcSel.Normalized();
    int edge;
    // With the cursor on column 3, the selection 3 to 3 grows to 3 to 4, while 1 to 3 shrinks to 2
    // to 3. The single column meets the first condition and so always grows to the right.
    if (cur.x == n.left)
        edge = ++n.right;
    else if (cur.x == n.right)
        edge = ++n.left;
    else
        edge = ++n.right;
    if (edge > last)
        return;
    EdgeMove(n, CPoint(edge, TopLine()));
}

void CTableView::OnKeyPageUp(int shift) {
    CSheetObj* s = CurrentSheet();
    if (!s)
        return;
    // A view too low for one full row still pages by one line, so the key keeps working.
    const int page = std::max(VisibleRows(), 1);
    const CPoint cur = s->m_ptCursor;
    if (!shift) {
        CellMove(CPoint(cur.x, std::max(cur.y - page, 0)));
        return;
    }
    CRect n = s->m_rcSel.Normalized();
    if (cur.y > n.top) {
        n.top = std::max(n.top - page, 0);
        EdgeMove(n, CPoint(cur.x, n.top));
    } else if (n.bottom > cur.y) {
        n.bottom = std::max(n.bottom - page, 0);
        EdgeMove(n, CPoint(cur.x, n.bottom));
    } else {
        n.top = std::max(n.top - page, 0);
        EdgeMove(n, CPoint(cur.x, n.top));
    }
}

void CTableView::OnKeyPageDown(int shift) {
    CSheetObj* s = CurrentSheet();
    if (!s)
        return;
    const int page = std::max(VisibleRows(), 1);
    const int last = s->m_nLineCount - 1;
    const CPoint cur = s->m_ptCursor;
    if (!shift) {
        // The plain move goes as far as the last line when less than a page is left.
        CellMove(CPoint(cur.x, std::max(std::min(cur.y + page, last), 0)));
        return;
    }
    CRect n = s->m_rcSel.Normalized();
    if (cur.y == n.bottom && n.top < n.bottom) {
        // With Shift the edge moves by a whole page or not at all.
        if (n.top + page > last)
            return;
        n.top += page;
        EdgeMove(n, CPoint(cur.x, n.top));
    } else {
        if (n.bottom + page > last)
            return;
        n.bottom += page;
        EdgeMove(n, CPoint(cur.x, n.bottom));
    }
}

void CTableView::OnKeyHome(int shift) {
    CSheetObj* s = CurrentSheet();
    if (!s)
        return;
    // The live keyboard state is joined with m_bCtrl, which keyPressEvent sets from the event
    // itself, so Ctrl also counts when only the event carries it.
    const bool ctrl = QGuiApplication::keyboardModifiers() & Qt::ControlModifier || m_bCtrl;
    const CRect n = s->m_rcSel.Normalized();
    if (!shift) {
        const CPoint cell(0, ctrl ? 0 : n.top);
        SetSel(CRect(cell.x, cell.y, cell.x, cell.y), cell);
        return;
    }
    const CPoint cur = s->m_ptCursor;
    // Here the cursor moves to column 0 along with the selection's left edge, whereas Shift with
    // an arrow key leaves the cursor in place.
    SetSel(CRect(0, ctrl ? 0 : n.top, n.right, n.bottom), CPoint(0, ctrl ? 0 : cur.y));
}

void CTableView::OnKeyEnd(int shift) {
    CSheetObj* s = CurrentSheet();
    if (!s)
        return;
    const bool ctrl = QGuiApplication::keyboardModifiers() & Qt::ControlModifier || m_bCtrl;
    // Without columns or lines the last index is -1, and 0 is used in its place.
    const int lastColumn = std::max(LastColumnIndex(), 0);
    const int lastLine = std::max(s->m_nLineCount - 1, 0);
    const CRect n = s->m_rcSel.Normalized();
    const CPoint cur = s->m_ptCursor;
    if (!shift) {
        const CPoint cell(lastColumn, ctrl ? lastLine : n.top);
        SetSel(CRect(cell.x, cell.y, cell.x, cell.y), cell);
        return;
    }
    // The selection starts at the cursor's column, or at its own left edge if that lies further
    // right, and runs to the last column. The cursor does not move.
    SetSel(CRect(std::max(n.left, cur.x), n.top, lastColumn, ctrl ? lastLine : n.bottom), cur);
}

void CTableView::OnKeyReturn(int shift) {
    CSheetObj* s = CurrentSheet();
    if (!s)
        return;
    const CRect n = s->m_rcSel.Normalized();
    // With a single cell selected, Enter acts as the down arrow and Shift+Enter as the up arrow.
    if (n.left == n.right && n.top == n.bottom) {
        if (shift)
            OnKeyUpArrow(0);
        else
            OnKeyDownArrow(0);
        return;
    }
    CPoint cur = s->m_ptCursor;
    if (!shift) {
        if (cur.y < n.bottom) {
            ++cur.y;
        } else {
            cur.y = n.top;
            cur.x = cur.x < n.right ? cur.x + 1 : n.left;
        }
    } else {
        if (cur.y > n.top) {
            --cur.y;
        } else {
            cur.y = n.bottom;
            cur.x = cur.x > n.left ? cur.x - 1 : n.right;
        }
    }
    // The selection is passed back unchanged, so only the cursor moves within it.
    SetSel(s->m_rcSel, cur);
}

bool CTableView::event(QEvent* e) {
    // QWidget's own event handling uses Tab and Backtab to move the focus to another widget. They
    // are taken out before that, so that they move between cells.
    if (e->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(e);
        if (key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab) {
            keyPressEvent(key);
            return true;
        }
    }
    return QAbstractScrollArea::event(e);
}

bool CTableView::PrintableOpensEditor(QKeyEvent* e) const {
    const QString text = e->text();
    // Key combinations are commands, not text, and must not open an editor.
    if (e->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))
        return false;
    // Exactly one printable UTF-16 unit is accepted; keys without text and texts of several units
    // are left to others.
    if (text.size() != 1 || !text[0].isPrint())
        return false;
    const CColumnProp* c = GetColumnProp(GetSelSheet(), CurrentSheet()->m_ptCursor.x);
    // In a numeric column only a digit or a minus sign can start the input.
    if (c && c->IsNumeric())
        return (text[0] >= u'0' && text[0] <= u'9') || text[0] == u'-';
    return true;
}

void CTableView::keyPressEvent(QKeyEvent* e) {
    // While a composition runs, the grid still has the focus although the user is typing into the
    // editor, so keys go there first and do not move the cursor.
    if (m_bImeForward && m_pCellEdit->isVisible()) {
        QKeyEvent copy(e->type(), e->key(), e->modifiers(), e->text(), e->isAutoRepeat(), ushort(e->count()));
        ForwardToEditor(&copy);
        return;
    }
    // If the editor has closed in the meantime, the forwarding ends here and the key is treated as
    // the grid's own.
    m_bImeForward = false;
    if (!CurrentSheet()) {
        QAbstractScrollArea::keyPressEvent(e);
        return;
    }
    m_bCtrl = e->modifiers() & Qt::ControlModifier;
    const int shift = (e->modifiers() & Qt::ShiftModifier) ? 1 : 0;
    // The order matters: OnSheetKey must see Ctrl with a page key before OnMovementKey, which
    // would page through the lines. The first handler that takes the key ends the chain, and one
    // that nobody takes goes to the base class.
    if (!OnEnterTabKey(e->key(), shift) && !OnSheetKey(e->key()) && !OnMovementKey(e->key(), shift) && !OnEditingKey(e))
        QAbstractScrollArea::keyPressEvent(e);
    // The flag holds for this key only. The key functions are also called when an editor closes,
    // and must not find an old Ctrl there.
    m_bCtrl = false;
}

bool CTableView::OnEnterTabKey(int key, int shift) {
    switch (key) {
    // Tab moves without extending the selection. Qt reports Shift+Tab as Backtab, so the step to
    // the left has a case of its own.
    case Qt::Key_Tab: OnKeyRightArrow(0); return true;
    case Qt::Key_Backtab: OnKeyLeftArrow(0); return true;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        OnKeyReturn(shift);
        viewport()->update(CellArea());
        return true;
    default: return false;
    }
}

// With Ctrl, the page keys page through the sheets rather than the lines.
bool CTableView::OnSheetKey(int key) {
    if (!m_bCtrl)
        return false;
    // The key counts as handled on the first sheet too, otherwise it would fall through and page
    // the lines.
    if (key == Qt::Key_PageUp) {
        if (GetSelSheet() > 0)
            SetSelSheet(GetSelSheet() - 1);
        return true;
    }
    if (key == Qt::Key_PageDown) {
        if (GetSelSheet() < GetSheetCount() - 1)
            SetSelSheet(GetSelSheet() + 1);
        return true;
    }
    return false;
}

bool CTableView::OnMovementKey(int key, int shift) {
    switch (key) {
    case Qt::Key_PageUp: OnKeyPageUp(shift); return true;
    case Qt::Key_PageDown: OnKeyPageDown(shift); return true;
    case Qt::Key_Home: OnKeyHome(shift); return true;
    case Qt::Key_End: OnKeyEnd(shift); return true;
    case Qt::Key_Up: OnKeyUpArrow(shift); return true;
    case Qt::Key_Down: OnKeyDownArrow(shift); return true;
    case Qt::Key_Left: OnKeyLeftArrow(shift); return true;
    case Qt::Key_Right: OnKeyRightArrow(shift); return true;
    default: return false;
    }
}

// F2 opens the cursor cell's editor; a character that suits the cell opens it and is its first input.
bool CTableView::OnEditingKey(QKeyEvent* e) {
    const CPoint cur = CurrentSheet()->m_ptCursor;
    if (e->key() == Qt::Key_F2) {
        EnsureVisible(cur.y, cur.x);
        ShowCellEditCtrl(cur.y, cur.x, 1);
        return true;
    }
    // The cheap test for a column comes first; a key that cannot start the input is left to the
    // base class.
    if (cur.x < 0 || !PrintableOpensEditor(e))
        return false;
    EnsureVisible(cur.y, cur.x);
    ShowCellEditCtrl(cur.y, cur.x, 0);
    // ShowCellEditCtrl leaves the old text selected, so the character sent on replaces it. For a
    // combo column the list gets the key. No editor is visible if the column has no properties.
    if (QWidget* editor = VisibleEditor()) {
        QKeyEvent copy(QEvent::KeyPress, e->key(), e->modifiers(), e->text());
        QCoreApplication::sendEvent(editor, &copy);
    }
    return true;
}

QWidget* CTableView::VisibleEditor() const {
    if (m_pComboCell->isVisible())
        return m_pComboCell;
    if (m_pCellEdit->isVisible())
        return m_pCellEdit;
    return nullptr;
}

// ---- input methods ---------------------------------------------------------------------------

bool CTableView::TextCellAtCursor() const {
    const CSheetObj* s = CurrentSheet();
    if (!s)
        return false;
    // Only plain text columns take composed input; numeric and combo columns switch the input
    // method off.
    const CColumnProp* c = GetColumnProp(GetSelSheet(), s->m_ptCursor.x);
    return c && c->GetKind() == CColumnProp::Kind::Text;
}

void CTableView::UpdateInputMethod() {
    // Makes Qt ask inputMethodQuery again for these two values, which depend on the cell under the
    // cursor. Without the focus there is no input method to tell.
    if (hasFocus())
        QGuiApplication::inputMethod()->update(Qt::ImEnabled | Qt::ImCursorRectangle);
}

QVariant CTableView::inputMethodQuery(Qt::InputMethodQuery query) const {
    // During a forwarded composition the editor knows the text and the caret, so it answers in the
    // grid's place.
    if (m_bImeForward && m_pCellEdit->isVisible()) {
        const QVariant answer = m_pCellEdit->inputMethodQuery(query);
        if (query == Qt::ImCursorRectangle || query == Qt::ImAnchorRectangle) {
            const QRect r = answer.toRect();
            // The editor gives the rectangle in its own coordinates, but Qt takes the answer as
            // that of the focused grid, so the corner is mapped to this widget.
            return QRect(m_pCellEdit->mapTo(this, r.topLeft()), r.size());
        }
        return answer;
    }
    switch (query) {
    case Qt::ImEnabled: return TextCellAtCursor();
    case Qt::ImCursorRectangle: {
        const CSheetObj* s = CurrentSheet();
        if (!s)
            return QRect();
        // The cell rectangle is relative to the viewport and is mapped to the whole view below.
        const CRect c = GetCellRect(s->m_ptCursor.y, s->m_ptCursor.x);
        // The candidate window opens on the cell.
        return QRect(viewport()->mapTo(this, QPoint(c.left, c.top)), QSize(c.Width(), c.Height()));
    }
    default: return QAbstractScrollArea::inputMethodQuery(query);
    }
}

void CTableView::ForwardToEditor(QEvent* event) {
    QCoreApplication::sendEvent(m_pCellEdit, event);
    // Forwarding lasts only as long as the composition. The event may also have closed the editor,
    // so that is checked before typing continues in it.
    if (!m_pCellEdit->IsComposing()) {
        m_bImeForward = false;
        if (m_pCellEdit->isVisible())
            m_pCellEdit->ContinueTyping();
    }
}

void CTableView::inputMethodEvent(QInputMethodEvent* e) {
    // The copy carries the preedit text, the attributes and the commit text with its replacement
    // range, so the editor receives the same input the grid did.
    QInputMethodEvent copy(e->preeditString(), e->attributes());
    copy.setCommitString(e->commitString(), e->replacementStart(), e->replacementLength());
    e->accept();
    if (m_bImeForward && m_pCellEdit->isVisible()) {
        ForwardToEditor(&copy);
        return;
    }
    m_bImeForward = false;
    CSheetObj* s = CurrentSheet();
    // An event that carries no text opens nothing, and neither does one on a cell that is not
    // plain text.
    if (!s || !TextCellAtCursor() || (e->preeditString().isEmpty() && e->commitString().isEmpty())) {
        e->ignore();
        return;
    }
    // A composition started on the grid opens the editor and continues there.
    const CPoint cur = s->m_ptCursor;
    EnsureVisible(cur.y, cur.x);
    // Moving the focus would break off the composition in progress, so the editor opens without
    // taking it and the grid passes the input on. The flag is set back right away, because every
    // other way of opening the editor needs the focus.
    m_bEditorTakesFocus = false;
    ShowCellEditCtrl(cur.y, cur.x, 0);
    m_bEditorTakesFocus = true;
    if (!m_pCellEdit->isVisible())
        return;
    // Set before the first event is passed on, since ForwardToEditor clears it again if that event
    // already ends the composition.
    m_bImeForward = true;
    ForwardToEditor(&copy);
}

// ---- in-place editing ------------------------------------------------------------------------

void CTableView::ShowCellEditCtrl(int line, int column, int arrowKeys) {
    const int sheet = GetSelSheet();
    CColumnProp* c = GetColumnProp(sheet, column);
    if (column < 0 || !c)
        return;
    const QString text = QString::fromStdString(GetCellText(sheet, line, column));
    const CRect cell = GetCellRect(line, column);
    const QRect rect = ToQRect(cell);
    if (c->IsCombo()) {
        CCellCombo* combo = m_pComboCell;
        combo->clear();
        int selected = 0;
        for (std::size_t i = 0; i < c->m_comboStrings.size(); ++i) {
            const QString choice = QString::fromStdString(c->m_comboStrings[i]);
            combo->addItem(choice);
            // The first matching choice wins: with A, B, C, B and the text B, entry 1 is selected.
            // A text that matches no choice leaves entry 0 selected. The first entry is already in
            // the list when it is compared here.
            if (choice == text && selected == 0 && text != combo->itemText(0))
                selected = int(i);
        }
        // An empty list has no entry 0, so nothing is selected, and StoreOpenEditor takes -1 as no
        // choice.
        combo->setCurrentIndex(combo->count() > 0 ? selected : -1);
        combo->m_nOrgIndex = combo->currentIndex();
        // The column is remembered because the choice is stored later, when the list closes, and
        // must go to the column it was opened for.
        m_nComboColumn = column;
        combo->ShowEditor(rect);
        combo->setFocus(Qt::OtherFocusReason);
        return;
    }
    CCellEdit* edit = m_pCellEdit;
    edit->m_bTextMode = c->IsNumeric() ? 0 : 1;
    edit->m_nDigits = c->m_nDigits;
    edit->m_nDecimals = c->m_nDecimals;
    edit->SetTextLimit(std::max(c->m_nMaxLength, 0));
    edit->m_bArrowKeys = arrowKeys;
    edit->SetEditText(text);
    // The original is read back from the editor and not taken from the cell, so that it is the
    // text as the editor holds it.
    edit->m_strOrg = edit->text();
    edit->ShowEditor(rect);
    // The focus is withheld only while inputMethodEvent opens the editor for a running
    // composition.
    if (m_bEditorTakesFocus)
        edit->setFocus(Qt::OtherFocusReason);
    edit->selectAll();
}

void CTableView::StoreIntoSelection(const QString& text, int column) {
    CSheetObj* s = CurrentSheet();
    if (!s)
        return;
    const CRect n = s->m_rcSel.Normalized();
    // The bytes are kept in a local so that the pointer passed to SetCellText stays valid through
    // the whole loop.
    const QByteArray bytes = text.toUtf8();
    for (int line = n.top; line <= n.bottom; ++line)
        SetCellText(GetSelSheet(), line, column, bytes.constData());
    viewport()->update();
}

void CTableView::OnEditCellKillfocus() {
    setFocus(Qt::OtherFocusReason);
    CSheetObj* s = CurrentSheet();
    const CellKeyMsg msg = m_pCellEdit->m_msgLast;
    // What happens to the text depends on the key that ended the editor. Without a key press it is
    // not stored here.
    if (!s || !msg.IsKeyDown())
        return;
    const int key = msg.key;
    const bool shift = msg.modifiers & Qt::ShiftModifier;
    const bool enter = key == Qt::Key_Return || key == Qt::Key_Enter;
    const bool tab = key == Qt::Key_Tab || key == Qt::Key_Backtab;
    const bool arrow = key == Qt::Key_Left || key == Qt::Key_Right || key == Qt::Key_Up || key == Qt::Key_Down;
    // Only Enter, Tab and the arrow keys store the text; Escape, like any other key, leaves the
    // cell as it was.
    if (!enter && !tab && !arrow)
        return;
    {
        CWaitCursor wait;
        StoreIntoSelection(m_pCellEdit->text(), s->m_ptCursor.x);
    }
    // The move comes after storing, because storing goes by the selection and the cursor, and both
    // change here.
    MoveAfterEditing(key, shift);
}

// The key that ended an editor moves the cursor on as it would on the grid.
void CTableView::MoveAfterEditing(int key, bool shift) {
    switch (key) {
    case Qt::Key_Tab:
    // Shift reverses Tab whether it arrives as Backtab or as Tab with the modifier. The 0 passed
    // on makes it a plain move that does not extend the selection.
    case Qt::Key_Backtab: (shift || key == Qt::Key_Backtab) ? OnKeyLeftArrow(0) : OnKeyRightArrow(0); break;
    case Qt::Key_Right: OnKeyRightArrow(0); break;
    case Qt::Key_Left: OnKeyLeftArrow(0); break;
    case Qt::Key_Up: OnKeyUpArrow(0); break;
    case Qt::Key_Down: OnKeyDownArrow(0); break;
    case Qt::Key_Return:
    case Qt::Key_Enter: OnKeyReturn(shift ? 1 : 0); break;
    default: break;
    }
}

void CTableView::OnComboCellKillfocus() {
    const CellKeyMsg msg = m_pComboCell->m_msgLast;
    if (!msg.IsKeyDown() || !CurrentSheet())
        return;
    const int key = msg.key;
    const bool shift = msg.modifiers & Qt::ShiftModifier;
    // The column noted when the list was opened is used, not the cursor's present one.
    const int column = m_nComboColumn;
    // The choice goes into the selection the list was opened on, then the cursor moves; Escape
    // leaves every line of the selection as it was.
    switch (key) {
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
    case Qt::Key_Right:
    case Qt::Key_Left:
    case Qt::Key_Return:
    case Qt::Key_Enter:
        StoreIntoSelection(m_pComboCell->currentText(), column);
        MoveAfterEditing(key, shift);
        break;
    default: break;
    }
}

void CTableView::OnComboCellSelendok() {
    const CellKeyMsg msg = m_pComboCell->m_msgLast;
    // A list ended by some other key stores nothing. A choice by mouse has no key press, and it
    // goes on to the end together with Left and Right, where the choice is stored without moving
    // the cursor.
    if (msg.IsKeyDown() && msg.key != Qt::Key_Return && msg.key != Qt::Key_Enter && msg.key != Qt::Key_Left &&
        msg.key != Qt::Key_Right)
        return;
    if (msg.IsKeyDown() && (msg.key == Qt::Key_Return || msg.key == Qt::Key_Enter)) {
        // Enter in the opened list: stored and moved on as Enter on the closed list.
        setFocus(Qt::OtherFocusReason);
        // Losing the focus may already have closed the list and stored the choice. Only a list
        // still open is finished here, so nothing is stored twice and the cursor does not move
        // twice.
        if (m_pComboCell->isVisible()) {
            m_pComboCell->HideEditor();
            OnComboCellKillfocus();
        }
        return;
    }
    // Text and index are read before the focus moves, as that may close the list.
    const QString choice = m_pComboCell->currentText();
    const int index = m_pComboCell->currentIndex();
    setFocus(Qt::OtherFocusReason);
    if (m_pComboCell->isVisible())
        m_pComboCell->HideEditor();
    if (index >= 0 && CurrentSheet())
        StoreIntoSelection(choice, CurrentSheet()->m_ptCursor.x);
}

// ---- mouse ---------------------------------------------------------------------------------

bool CTableView::eventFilter(QObject* watched, QEvent* e) {
    // Before the header or the tab acts, so that what it does starts from the stored value.
    if (e->type() == QEvent::MouseButtonPress)
        StoreOpenEditor();
    // The event is only observed: the base class result is returned, so the header or tab still
    // gets its click.
    return QAbstractScrollArea::eventFilter(watched, e);
}

void CTableView::StoreOpenEditor() {
    CSheetObj* s = CurrentSheet();
    if (m_pCellEdit->isVisible()) {
        // The text is read before the editor is hidden, then stored. Unlike the end by Enter, this
        // leaves the cursor where it is.
        const QString text = m_pCellEdit->text();
        m_pCellEdit->HideEditor();
        if (s)
            StoreIntoSelection(text, s->m_ptCursor.x);
    } else if (m_pComboCell->isVisible()) {
        const QString choice = m_pComboCell->currentText();
        // A list without a current entry has no value to store, and the cells stay as they are.
        const bool chosen = m_pComboCell->currentIndex() >= 0;
        m_pComboCell->HideEditor();
        if (s && chosen)
            StoreIntoSelection(choice, m_nComboColumn);
    } else {
        // If no editor was open, the focus is not touched.
        return;
    }
    setFocus(Qt::MouseFocusReason);
}

void CTableView::mousePressEvent(QMouseEvent* e) {
    if (e->button() != Qt::LeftButton) {
        QAbstractScrollArea::mousePressEvent(e);
        return;
    }
    // While a header holds the mouse for a drag, a press does not start a cell selection.
    if (m_wndLineHeader.HasCapture() || m_wndColumnHeader.HasCapture())
        return;
    // A click elsewhere ends an open editor as Enter would, so its value is stored first.
    const auto endAsEnter = [this](auto* editor, void (CTableView::*stored)()) {
        if (!editor->isVisible())
            return;
        // The handlers below decide by the last key, so Enter is entered there first; with an
        // older key they might drop the value.
        editor->m_msgLast.key = Qt::Key_Return;
        editor->m_msgLast.modifiers = Qt::NoModifier;
        setFocus(Qt::MouseFocusReason);
        // Taking the focus may already have ended it.
        if (editor->isVisible()) {
            editor->HideEditor();
            (this->*stored)();
        }
    };
    endAsEnter(m_pCellEdit, &CTableView::OnEditCellKillfocus);
    endAsEnter(m_pComboCell, &CTableView::OnComboCellKillfocus);
    setFocus(Qt::MouseFocusReason);
    int line, column;
    // The cell is looked up only now, since ending an editor moves the cursor and can scroll the
    // grid. Line and column have no value unless the lookup succeeds.
    if (PointToCellPos(ToCPoint(e->position()), line, column)) {
        m_bCapture = true;
        SetSel(CRect(column, line, column, line), CPoint(column, line));
    } else {
        QAbstractScrollArea::mousePressEvent(e);
    }
}

void CTableView::mouseMoveEvent(QMouseEvent* e) {
    CSheetObj* s = CurrentSheet();
    // Dragging counts only after a press on a cell and with the left button alone held down.
    if (!s || !m_bCapture || e->buttons() != Qt::LeftButton)
        return;
    int line, column;
    if (!PointToCellPos(ToCPoint(e->position()), line, column))
        return;
    const CPoint cur = s->m_ptCursor;
    const CRect sel = CRect(cur.x, cur.y, column, line).Normalized();
    // Mouse moves within the same cell come in large numbers and need no redrawing.
    if (sel == s->m_rcSel)
        return;
    const CRect oldSel = s->m_rcSel;
    s->m_rcSel = sel;
    DrawCursor(sel, cur, &oldSel, &cur);
    EnsureVisible(line, column);
}

void CTableView::mouseReleaseEvent(QMouseEvent* e) {
    if (e->button() == Qt::LeftButton)
        m_bCapture = false;
}

void CTableView::mouseDoubleClickEvent(QMouseEvent* e) {
    CSheetObj* s = CurrentSheet();
    if (!s || e->button() != Qt::LeftButton)
        return;
    int line, column;
    if (!PointToCellPos(ToCPoint(e->position()), line, column))
        return;
    const CRect n = s->m_rcSel.Normalized();
    // A selection that already contains the cell is kept, because the editor's text will be stored
    // on all of its lines.
    if (column < n.left || column > n.right || line < n.top || line > n.bottom) {
        const CRect oldSel = s->m_rcSel;
        const CPoint oldCursor = s->m_ptCursor;
        s->m_rcSel = CRect(column, line, column, line);
        s->m_ptCursor = CPoint(column, line);
        DrawCursor(s->m_rcSel, s->m_ptCursor, &oldSel, &oldCursor);
    }
    EnsureVisible(line, column);
    ShowCellEditCtrl(line, column, 1);
}

void CTableView::wheelEvent(QWheelEvent* e) {
    // Qt reports 120 for one notch of an ordinary wheel, and fine wheels send less at a time.
    // Three steps of 50 add up to 150, which scrolls once and keeps 30 for the next event; the
    // sign gives the direction.
    m_nWheelDelta += e->angleDelta().y();
    while (std::abs(m_nWheelDelta) >= 120) {
        OnMouseWheel(m_nWheelDelta);
        m_nWheelDelta += m_nWheelDelta > 0 ? -120 : 120;
    }
    e->accept();
}

void CTableView::contextMenuEvent(QContextMenuEvent* e) {
    CSheetObj* s = CurrentSheet();
    // A menu asked for by other means than the mouse is left to the base class.
    if (!s || e->reason() != QContextMenuEvent::Mouse) {
        QAbstractScrollArea::contextMenuEvent(e);
        return;
    }
    setFocus(Qt::MouseFocusReason);
    // Opening the menu ends a drag, as the release of the button may not arrive here.
    m_bCapture = false;
    int line, column;
    if (!PointToCellPos(ToCPoint(viewport()->mapFromGlobal(e->globalPos())), line, column))
        return;
    const CRect n = s->m_rcSel.Normalized();
    // A click inside the selection keeps it, so that the chosen command acts on the whole block;
    // one outside selects the clicked cell first.
    if (column < n.left || column > n.right || line < n.top || line > n.bottom)
        SetSel(CRect(column, line, column, line), CPoint(column, line));
    ShowContextMenu(e->globalPos());
}

void CTableView::ShowContextMenu(const QPoint& globalPos) {
    struct Item {
        UINT command;
        DWORD bit;
        UINT text;
        bool separatorAfter;
    };
    static const Item items[] = {
        {ID_EDIT_UNDO, EF_UNDO, IDS_MENU104_UNDO, true},
        {ID_EDIT_CUT, EF_CUT, IDS_MENU104_CUT, false},
        {ID_EDIT_COPY, EF_COPY, IDS_MENU104_COPY, false},
        {ID_EDIT_PASTE, EF_PASTE, IDS_MENU104_PASTE, true},
        {ID_EDIT_FIND, EF_FIND, IDS_MENU104_FIND, false},
        {ID_EDIT_REPLACE, EF_REPLACE, IDS_MENU104_REPLACE, false},
    };
    QMenu menu(this);
    {
        // Menu 104 comes from the grid's resources in the library's language.
        CSwitchResource resources;
        resources.Switch(GetTAVOExLanguage());
        for (const Item& item : items) {
            // A command the grid does not permit is left out altogether. Paste and Undo are listed
            // but greyed when there is no clipboard text or nothing to undo.
            if (EditFunction(item.bit)) {
                QAction* action = menu.addAction(Resources::LoadString(item.text));
                action->setData(item.command);
                if (QString clip; item.command == ID_EDIT_PASTE && !GetClipboardText(this, clip))
                    action->setEnabled(false);
                if (item.command == ID_EDIT_UNDO)
                    action->setEnabled(!m_undoList.empty());
            }
            // A separator is added only below an existing entry, even if the item it belongs to
            // was left out. With only Copy and Paste permitted, none precedes Copy.
            if (item.separatorAfter && !menu.actions().isEmpty())
                menu.addSeparator();
        }
    }
    if (menu.actions().isEmpty())
        return;
    UINT command = 0;
    // If Modal::Dialog gives an answer, that is the command and the menu is not opened here.
    // Otherwise the menu runs, and dismissing it leaves the command at 0, which sends nothing.
    if (std::optional<int> answer = Modal::Dialog(&menu, IDR_GRID_CONTEXT_MENU)) {
        command = UINT(*answer);
    } else if (QAction* chosen = menu.exec(globalPos)) {
        command = chosen->data().toUInt();
    }
    if (command)
        OnCmdMsg(command);
}

// ---- header notifications --------------------------------------------------------------------

void CTableView::DrawTrackBar(int x) {
    // Requests a repaint of the two-pixel strip at the old position and of the one at the new. A
    // negative position stands for no bar, so passing -1 only clears the old one.
    const QRect area = CellArea();
    if (m_nTrackX >= 0)
        viewport()->update(QRect(m_nTrackX, area.y(), 2, area.height()));
    m_nTrackX = x;
    if (x >= 0)
        viewport()->update(QRect(x, area.y(), 2, area.height()));
}

void CTableView::EraseTrackBar() { DrawTrackBar(-1); }

void CTableView::OnHeaderNotify(UINT id, NMHEADER* nm) {
    const int item = nm->iItem;
    // Both headers report through here with the same codes, so the id has to be tested first: a
    // tracked column may mean resizing, a tracked line only selecting.
    if (id == UINT(IDC_COLUMN_HEADER)) {
        switch (nm->hdr.code) {
        case HDN_BEGINTRACK: OnHeaderColumnBeginTrack(item); return;
        case HDN_TRACK: OnHeaderColumnTrack(item); return;
        case HDN_ENDTRACK: OnHeaderColumnEndTrack(); return;
        case HDN_DIVIDERDBLCLICK: OnHeaderColumnDividerDblClick(item); return;
        case HDN_ITEMCLICK: OnHeaderColumnItemClick(item, nm->iButton); return;
        case HDN_BEGINDRAG: OnHeaderColumnBeginDrag(item); return;
        case HDN_ENDDRAG: OnHeaderColumnEndDrag(item); return;
        default: return;
        }
    }
    switch (nm->hdr.code) {
    case HDN_BEGINDRAG: OnHeaderLineBeginDrag(item); return;
    case HDN_TRACK: OnHeaderLineTrack(item); return;
    case HDN_ENDDRAG: OnHeaderLineEndDrag(item); return;
    case HDN_ITEMCLICK: OnHeaderLineItemClick(item, nm->iButton); return;
    default: return;
    }
}

int CTableView::ColumnHeaderPointerX() const {
    // The pointer position is given in the viewport's coordinates, where the track bar is drawn.
    return m_wndColumnHeader.mapTo(viewport(), m_wndColumnHeader.LastPointerPos()).x();
}

void CTableView::OnHeaderColumnBeginTrack(int item) {
    // Remembered until the drag ends, because the pointer may be over another column by then.
    if (CurrentSheet())
        m_nTrackColumn = item;
}

// On a divider the drag resizes the tracked column; elsewhere it spans the selection over columns.
void CTableView::OnHeaderColumnTrack(int item) {
    CSheetObj* s = CurrentSheet();
    if (!s)
        return;
    CColumnHeaderWnd& header = m_wndColumnHeader;
    if (header.IsResizeCursor()) {
        const CColumnProp* c = GetColumnProp(GetSelSheet(), m_nTrackColumn);
        if (!c)
            return;
        const int pointerX = ColumnHeaderPointerX();
        // The pointer is turned into a position along the scrolled columns and the column's left
        // edge is taken off. With the pointer at 260, a line header of 40, an offset of 100 and a
        // left edge of 200, the width is 120.
        const int width = pointerX - GetLineHeaderWidth() + header.m_nOffsetX - c->m_rcHeader.left;
        // Beyond the limits the bar stays at its last valid place. The column itself keeps its
        // width until the drag ends.
        if (width < kMinColumnWidth || width > kMaxColumnWidth)
            return;
        DrawTrackBar(pointerX);
        return;
    }
    const int lastLine = s->m_nLineCount - 1;
    if (item < 0 || item > LastColumnIndex())
        return;
    setFocus(Qt::MouseFocusReason);
    const int cur = s->m_ptCursor.x;
    // The cursor's column is the anchor: with it at 2 and the pointer over column 5, columns 2 to
    // 5 are selected over all lines.
    const CRect sel(std::min(item, cur), 0, std::max(item, cur), lastLine);
    if (sel == s->m_rcSel)
        return;
    MoveTo(sel, CPoint(cur, 0), CPoint(item, s->m_nTopLine), false);
}

void CTableView::OnHeaderColumnEndTrack() {
    CColumnHeaderWnd& header = m_wndColumnHeader;
    CColumnProp* c = GetColumnProp(GetSelSheet(), m_nTrackColumn);
    if (CurrentSheet() && c) {
        const int x = ColumnHeaderPointerX() - GetLineHeaderWidth() + header.m_nOffsetX;
        // With a left edge of 200 the right edge is held between 225 and 700, so a divider dropped
        // at 210 gives a width of 25.
        const int right = std::clamp(x, c->m_rcHeader.left + kMinColumnWidth, c->m_rcHeader.left + kMaxColumnWidth);
        header.SetItemWidth(m_nTrackColumn, right - c->m_rcHeader.left);
    }
    // The bar is removed even if there was no column to resize, and the tracked column is
    // forgotten below, so the next drag starts clean.
    EraseTrackBar();
    setFocus(Qt::MouseFocusReason);
    header.update();
    RedrawWindow();
    m_nTrackColumn = -1;
    m_nTrackX = -1;
}

// A double click on a divider gives the column back its own width.
void CTableView::OnHeaderColumnDividerDblClick(int item) {
    setFocus(Qt::MouseFocusReason);
    CColumnProp* c = GetColumnProp(GetSelSheet(), item);
    // The header rectangle holds the present width and m_nWidth the column's own; nothing is set
    // if they agree.
    if (c && c->m_rcHeader.Width() != c->m_nWidth)
        m_wndColumnHeader.SetItemWidth(item, c->m_nWidth);
    m_wndColumnHeader.ReleaseCapture();
    RedrawWindow();
}

void CTableView::OnHeaderColumnItemClick(int item, int button) {
    CColumnHeaderWnd& header = m_wndColumnHeader;
    // A resize still in progress is ended for every button, before the test below returns for all
    // but the right one.
    if (header.HasCapture() && header.IsResizeCursor()) {
        header.ReleaseCapture();
        header.SetArrowCursor();
    }
    CSheetObj* s = CurrentSheet();
    if (button != 1 || !s)
        return;
    const int lastLine = s->m_nLineCount - 1;
    const int lastColumn = LastColumnIndex();
    setFocus(Qt::MouseFocusReason);
    m_bCapture = false;
    if (item >= 0 && item <= lastColumn) {
        // The whole column is selected before the menu opens, so that the chosen command applies
        // to it.
        SetSel(CRect(item, 0, item, lastLine), CPoint(item, 0));
        ShowContextMenu(header.mapToGlobal(header.LastPointerPos()));
    }
}

void CTableView::OnHeaderColumnBeginDrag(int item) {
    CSheetObj* s = CurrentSheet();
    if (!s || item < 0 || item > LastColumnIndex())
        return;
    // The pressed column becomes the cursor's column, which the tracking and the end of the drag
    // use as their anchor. OnCursorMoved is not called for it.
    MoveTo(CRect(item, 0, item, s->m_nLineCount - 1), CPoint(item, 0), CPoint(item, s->m_nTopLine), false);
}

void CTableView::OnHeaderColumnEndDrag(int item) {
    CSheetObj* s = CurrentSheet();
    if (!s || item < 0 || item > LastColumnIndex())
        return;
    const int lastLine = s->m_nLineCount - 1;
    setFocus(Qt::MouseFocusReason);
    const int cur = s->m_ptCursor.x;
    // Applies the final range once more. The column to show is the anchor, not the one the drag
    // ended on.
    MoveTo(CRect(std::min(item, cur), 0, std::max(item, cur), lastLine), CPoint(cur, 0), CPoint(cur, s->m_nTopLine),
           false);
}

void CTableView::OnHeaderLineBeginDrag(int item) {
    CSheetObj* s = CurrentSheet();
    if (!s || item < 0 || item > s->m_nLineCount - 1)
        return;
    // The cursor goes to column 0 of the pressed line, and that line is the anchor for the rest of
    // the drag.
    MoveTo(CRect(0, item, LastColumnIndex(), item), CPoint(0, item), CPoint(0, item), false);
}

void CTableView::OnHeaderLineTrack(int item) {
    CSheetObj* s = CurrentSheet();
    if (!s || item < 0 || item > s->m_nLineCount - 1)
        return;
    const int cur = s->m_ptCursor.y;
    const CRect sel(0, std::min(item, cur), LastColumnIndex(), std::max(item, cur));
    if (sel == s->m_rcSel)
        return;
    // The line under the pointer is the one to show, so the grid scrolls along with the drag.
    MoveTo(sel, CPoint(0, cur), CPoint(0, item), false);
}

void CTableView::OnHeaderLineEndDrag(int item) {
    CSheetObj* s = CurrentSheet();
    if (!s || item < 0 || item > s->m_nLineCount - 1)
        return;
    const int lastColumn = LastColumnIndex();
    setFocus(Qt::MouseFocusReason);
    const int cur = s->m_ptCursor.y;
    // The final range keeps the cursor on the anchor line and asks for that line to be visible.
    MoveTo(CRect(0, std::min(item, cur), lastColumn, std::max(item, cur)), CPoint(0, cur), CPoint(0, cur), false);
}

// A click on the corner (-1) selects the whole sheet; the right button then opens the menu.
void CTableView::OnHeaderLineItemClick(int item, int button) {
    CSheetObj* s = CurrentSheet();
    if (!s)
        return;
    const int lastLine = s->m_nLineCount - 1;
    const int lastColumn = LastColumnIndex();
    // The corner is handled before the button is looked at, so a right click there opens the menu
    // with everything selected.
    if (item == -1) {
        m_bCapture = false;
        setFocus(Qt::MouseFocusReason);
        SetSel(CRect(0, 0, lastColumn, lastLine), CPoint(0, 0));
    }
    if (button == 1) {
        setFocus(Qt::MouseFocusReason);
        m_bCapture = false;
        // On a valid line the right button selects that line first. For the corner the test fails,
        // and the selection of the whole sheet made above remains.
        if (item >= 0 && item <= lastLine)
            SetSel(CRect(0, item, lastColumn, item), CPoint(0, item));
        ShowContextMenu(m_wndLineHeader.mapToGlobal(m_wndLineHeader.LastPointerPos()));
    }
}
