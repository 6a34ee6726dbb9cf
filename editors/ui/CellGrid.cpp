/*
 * Draws a scrolling grid with row and column headers, keeps one current cell and edits it in
 * place. Layout derives the body rectangle from the widget's size, the corner and the scroll bars;
 * painting and hit testing then both count from that rectangle, the top row and the left column.
 * Scrolling and cursor moves first call CommitEdit and give up when it refuses. Text and editor
 * types come from content methods whose defaults here give empty cells that cannot be edited.
 */
#include "editors/ui/CellGrid.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPainter>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QStyleOptionButton>
#include <qdrawutil.h>
#include <algorithm>

#include "editors/ui/CellGridEditors.h"
#include "platform/ui/ControlId.h"
#include "editors/ui/CellGridAccessSource.h"

namespace {

constexpr int kEdge = 2;          // the sunken edge around the grid area
constexpr int kBorderSlack = 2;   // how close to a column border a press starts a resize
constexpr int kEditorIdOffset = 1000;
const QColor kUnfocusedCursor(110, 110, 110);

// Centre wins over right, and right counts only when left is not set as well. Without a flag the
// text goes to the left and top.
int alignmentOf(unsigned flags) {
    int h = Qt::AlignLeft;
    if (flags & CCellGrid::kAlignCenter)
        h = Qt::AlignHCenter;
    else if ((flags & CCellGrid::kAlignRight) && !(flags & CCellGrid::kAlignLeft))
        h = Qt::AlignRight;
    int v = Qt::AlignTop;
    if (flags & CCellGrid::kAlignTop)
        v = Qt::AlignTop;
    else if (flags & CCellGrid::kAlignBottom)
        v = Qt::AlignBottom;
    else if (flags & CCellGrid::kAlignVCenter)
        v = Qt::AlignVCenter;
    return h | v;
}

// A bar handed to the grid starts empty and disabled until the grid has contents.
void AdoptScrollBar(QScrollBar* bar, QWidget* grid, Qt::Orientation orientation) {
    bar->setParent(grid);
    bar->setOrientation(orientation);
    bar->setRange(0, 0);
    bar->setEnabled(false);
    bar->show();
}

}  // namespace

CCellGrid::CCellGrid(QWidget* parent) : QWidget(parent) {
    setFocusPolicy(Qt::StrongFocus);
    setMouseTracking(true);
    // Qt no longer clears the background with this attribute, so paintEvent has to cover the whole
    // widget itself.
    setAttribute(Qt::WA_OpaquePaintEvent);
    Layout();
    CCellGridAccessSource::InstallFactory();
    // The signal carries column then row, while the announcement takes row then column.
    connect(this, &CCellGrid::currentCellChanged, this, [this](int column, int row) { AnnounceGridFocus(this, row, column); });
}

CCellGrid::~CCellGrid() {
    // Abandoning skips the focus change, the repaint and the cursor move, none of which has a
    // place in a widget being destroyed.
    if (m_editor)
        CCellGrid::EndEdit(0, true, StayPut);
}

// ---- set-up ----

void CCellGrid::SetCornerSize(QSize size) {
    m_corner = QSize(std::max(1, size.width()), std::max(2, size.height()));
    Layout();
}

void CCellGrid::SetOwner(QObject* owner) {
    // The current cell is announced at once, without waiting for the first move.
    m_owner = owner;
    Notify();
}

void CCellGrid::AttachVScroll(QScrollBar* bar) {
    m_vbar = bar;
    if (!bar)
        return;
    // Adopted before the connection is made, so the range reset cannot reach the handler below as
    // a scroll request.
    AdoptScrollBar(bar, this, Qt::Vertical);
    connect(bar, &QScrollBar::valueChanged, this, [this](int value) {
        if (m_bSyncingBars)
            return;
        // A refused scroll leaves the top row where it was, so the bar the user has already moved
        // is put back to match.
        if (!ScrollRowsTo(value))
            SyncVBar();
        // An editor that is still open keeps the focus.
        if (!m_bEditing)
            setFocus();
    });
    Layout();
}

void CCellGrid::AttachHScroll(QScrollBar* bar) {
    m_hbar = bar;
    if (!bar)
        return;
    AdoptScrollBar(bar, this, Qt::Horizontal);
    connect(bar, &QScrollBar::valueChanged, this, [this](int value) {
        if (!m_bSyncingBars && !ScrollColumnsTo(value))
            SyncHBar();
    });
    Layout();
}

void CCellGrid::SetGridRect(int left, int top, int right, int bottom) {
    // The given corners are inclusive and leave out the sunken edge: 10, 10, 109, 59 makes a
    // widget from 8, 8 to 111, 61, and OuterRect takes the edge off again.
    setGeometry(QRect(QPoint(left - kEdge, top - kEdge), QPoint(right + kEdge, bottom + kEdge)));
    Layout();
}

void CCellGrid::SetDefaultColumnWidth(int width) {
    if (width < 0)
        return;
    m_nDefaultWidth = width;
    UpdateHScroll(kScrollAll);
    update();
}

// A width of 0 stands for the default one. With 5 columns and 3 widths the last two get 0, and
// surplus widths are ignored. The current and left columns are pulled into range without emitting
// currentCellChanged.
void CCellGrid::SetColumns(int count, const std::vector<std::uint16_t>* widths) {
    m_nColumnCount = std::max(0, count);
    AnnounceGridReset(this);
    m_widths.assign(std::size_t(m_nColumnCount), 0);
    if (widths)
        std::copy_n(widths->begin(), std::min(widths->size(), m_widths.size()), m_widths.begin());
    m_nCurColumn = std::clamp(m_nCurColumn, 0, std::max(0, m_nColumnCount - 1));
    m_nLeftColumn = std::clamp(m_nLeftColumn, 0, std::max(0, m_nColumnCount - 1));
    UpdateHScroll(kScrollAll);
    update();
}

void CCellGrid::SetColumnWidth(int column, int width) {
    if (column < 0 || column >= m_nColumnCount)
        return;
    if (std::size_t(column) >= m_widths.size())
        m_widths.resize(std::size_t(column) + 1, 0);
    // Widths are kept in 16 bits, hence the limit. One below kMinColumnWidth is stored as given,
    // but GetColumnWidth answers with the default instead.
    m_widths[std::size_t(column)] = std::uint16_t(std::clamp(width, 0, 0xFFFF));
    UpdateHScroll(kScrollAll);
    update();
}

// Going from 100 rows to 10 with the cursor on row 50 puts it on row 9, without a signal. With no
// rows the cursor stays at 0, so code that uses the current cell must check the counts.
void CCellGrid::SetRowCount(int count) {
    m_nRowCount = std::max(0, count);
    AnnounceGridReset(this);
    m_nCurRow = std::clamp(m_nCurRow, 0, std::max(0, m_nRowCount - 1));
    m_nTopRow = std::clamp(m_nTopRow, 0, std::max(0, m_nRowCount - 1));
    UpdateVScroll(kScrollAll);
    update();
}

void CCellGrid::SetTopRow(int row) {
    m_nTopRow = std::clamp(row, 0, std::max(0, m_nRowCount - 1));
    UpdateVScroll(kScrollPosition);
    update();
}

void CCellGrid::SetLeftColumn(int column) {
    m_nLeftColumn = std::clamp(column, 0, std::max(0, m_nColumnCount - 1));
    UpdateHScroll(kScrollPosition);
    update();
}

// The bars' positions are the top row and the left column; the last top row is the one that
// still fills a page.
void CCellGrid::UpdateVScroll(int flags) {
    if (!m_vbar)
        return;
    // Without the block, setting the range or value would come back through valueChanged as a
    // scroll by the user.
    const QSignalBlocker block(m_vbar);
    const int page = std::max(1, RowsPerPage(false));
    if (flags & kScrollRange) {
        // With 100 rows and 20 to a page, the top row can go no further than 80.
        m_vbar->setRange(0, std::max(0, m_nRowCount - page));
        m_vbar->setEnabled(m_nRowCount >= 2);
    }
    if (flags & kScrollPage)
        m_vbar->setPageStep(page);
    if (flags & kScrollPosition)
        m_vbar->setValue(m_nTopRow);
}

void CCellGrid::UpdateHScroll(int flags) {
    if (!m_hbar)
        return;
    const QSignalBlocker block(m_hbar);
    if (flags & kScrollRange) {
        int total = 0;
        for (int c = 0; c < m_nColumnCount; ++c)
            total += GetColumnWidth(c);
        // The range counts columns, not pixels, and lets the last column become the leftmost. Only
        // the enabling below compares pixel widths.
        m_hbar->setRange(0, std::max(0, m_nColumnCount - 1));
        m_hbar->setEnabled(total > m_body.width());
    }
    if (flags & kScrollPage)
        m_hbar->setPageStep(1);
    if (flags & kScrollPosition)
        m_hbar->setValue(m_nLeftColumn);
    m_hbar->update();
}

void CCellGrid::SyncVBar() { UpdateVScroll(kScrollPosition); }
void CCellGrid::SyncHBar() { UpdateHScroll(kScrollPosition); }

// ---- geometry ----

int CCellGrid::GetColumnWidth(int column) const {
    // A column outside the list is treated as width 0 and so gets the default width too.
    const int w = column >= 0 && std::size_t(column) < m_widths.size() ? m_widths[std::size_t(column)] : 0;
    return w < kMinColumnWidth ? m_nDefaultWidth : w;
}

QRect CCellGrid::OuterRect() const { return rect().adjusted(kEdge, kEdge, -kEdge, -kEdge); }

QRect CCellGrid::CornerRect() const { return QRect(OuterRect().topLeft(), m_corner); }

// The bars are cut from the body's right and bottom, and a bar that is not attached takes no
// space. QRect's right edge is inclusive: with the body ending at 199 and a bar 17 wide, the bar
// covers 183 to 199 and the body then ends at 182.
void CCellGrid::Layout() {
    const QRect outer = OuterRect();
    QRect body = outer.adjusted(1, 1, -1, -1);
    body.setLeft(CornerRect().right() + 1);
    body.setTop(CornerRect().bottom() + 1);
    const int barW = m_vbar ? m_vbar->sizeHint().width() : 0;
    const int barH = m_hbar ? m_hbar->sizeHint().height() : 0;
    if (m_vbar)
        m_vbar->setGeometry(body.right() - barW + 1, body.top(), barW, body.height() - barH);
    if (m_hbar)
        m_hbar->setGeometry(body.left(), body.bottom() - barH + 1, body.width() - barW - (m_vbar ? 1 : 0), barH);
    body.setRight(body.right() - barW);
    body.setBottom(body.bottom() - barH);
    m_body = body;
    // Both updates read m_body for the page size and the visible width, so they must follow its
    // assignment.
    UpdateVScroll(kScrollAll);
    UpdateHScroll(kScrollAll);
}

// A body 105 high with rows of 20 holds 5 full rows, or 6 when the partial one counts. The result
// can be 0, so callers that need a page of at least one row raise it themselves.
int CCellGrid::RowsPerPage(bool countPartial) const {
    const int h = RowHeight();
    if (h <= 0 || m_body.height() <= 0)
        return 0;
    int rows = m_body.height() / h;
    if (countPartial && m_body.height() % h)
        ++rows;
    return rows;
}

int CCellGrid::ColumnsPerPage(bool countPartial) const {
    int x = m_body.left();
    int n = 0;
    for (int c = m_nLeftColumn; c < m_nColumnCount; ++c) {
        x += GetColumnWidth(c);
        // Here x is one past the column's last pixel, so a column that ends exactly on the body's
        // right edge still counts as full.
        if (x > m_body.right() + 1) {
            if (countPartial)
                ++n;
            break;
        }
        ++n;
    }
    return n;
}

// Meaningful only from the left column onwards; for an earlier column the loop does not run and
// the body's left edge comes back.
int CCellGrid::ColumnLeftX(int column) const {
    int x = m_body.left();
    for (int c = m_nLeftColumn; c < column; ++c)
        x += GetColumnWidth(c);
    return x;
}

// Null for a cell out of range or scrolled out of sight. A cell that is partly visible keeps its
// full, unclipped size. With top row 10, height 20 and the body starting at 30, row 12 lies at y
// 70.
QRect CCellGrid::FullCellRect(int column, int row) const {
    if (column < m_nLeftColumn || row < m_nTopRow || column >= m_nColumnCount || row >= m_nRowCount)
        return QRect();
    const QRect r(ColumnLeftX(column), m_body.top() + (row - m_nTopRow) * RowHeight(), GetColumnWidth(column), RowHeight());
    return r.intersects(m_body) ? r : QRect();
}

// The visible part of the cell inside its grid lines, where the cursor frame is drawn.
QRect CCellGrid::CellRect(int column, int row) const {
    const QRect r = FullCellRect(column, row);
    return r.isNull() ? QRect() : r.adjusted(1, 1, -1, -1).intersected(m_body);
}

int CCellGrid::ColumnBorderX(int column) const {
    if (column < m_nLeftColumn || column >= m_nColumnCount)
        return -1;
    // The border is the column's last pixel, the same one on which PaintBody draws the vertical
    // line.
    const int x = ColumnLeftX(column) + GetColumnWidth(column) - 1;
    return x <= m_body.right() ? x : -1;
}

// Borders can be caught only in the header band to the right of the corner. A border at x 150
// answers from 148 to 152, and where two lie that close the left one wins.
int CCellGrid::BorderColumnAt(QPoint pos) const {
    const QRect corner = CornerRect();
    if (pos.y() < corner.top() || pos.y() > corner.bottom() || pos.x() <= corner.right())
        return -1;
    for (int c = m_nLeftColumn; c < m_nColumnCount; ++c) {
        const int x = ColumnBorderX(c);
        if (x < 0)
            break;
        if (std::abs(pos.x() - x) <= kBorderSlack)
            return c;
    }
    return -1;
}

// Points below the last row or right of the last column give false. The row may already have been
// overwritten by then, so use the outputs only after true.
bool CCellGrid::CellAt(QPoint pos, int& column, int& row) const {
    if (!m_body.contains(pos) || RowHeight() <= 0)
        return false;
    row = m_nTopRow + (pos.y() - m_body.top()) / RowHeight();
    if (row >= m_nRowCount)
        return false;
    int x = m_body.left();
    for (int c = m_nLeftColumn; c < m_nColumnCount; ++c) {
        x += GetColumnWidth(c);
        if (pos.x() < x) {
            column = c;
            return true;
        }
    }
    return false;
}

// One less than the left column when not even that one fits whole.
int CCellGrid::LastFullyVisibleColumn() const { return m_nLeftColumn + ColumnsPerPage(false) - 1; }

// ---- scrolling and the cursor ----

bool CCellGrid::ScrollRows(int delta) {
    const int last = std::max(0, m_nRowCount - RowsPerPage(false));
    const int top = std::clamp(m_nTopRow + delta, 0, last);
    if (top == m_nTopRow)
        return true;
    // The editor sits over its cell by position, so the edit has to be closed before the rows move
    // beneath it.
    if (!CommitEdit())
        return false;
    m_nTopRow = top;
    UpdateVScroll(kScrollPosition);
    update();
    return true;
}

bool CCellGrid::ScrollColumns(int delta) {
    const int left = std::clamp(m_nLeftColumn + delta, 0, std::max(0, m_nColumnCount - 1));
    if (left == m_nLeftColumn)
        return true;
    if (!CommitEdit())
        return false;
    m_nLeftColumn = left;
    UpdateHScroll(kScrollPosition);
    update();
    return true;
}

bool CCellGrid::EnsureVisible(int column, int row) {
    bool ok = true;
    if (column < m_nLeftColumn) {
        ok = ScrollColumnsTo(column);
    } else if (column > LastFullyVisibleColumn()) {
        // Walks back from the wanted column for as long as its predecessors still fit, which makes
        // it the last full one. With a body of 300, columns of 100 and column 3 wanted, the left
        // column becomes 1.
        int left = column;
        int used = GetColumnWidth(column);
        while (left > 0 && used + GetColumnWidth(left - 1) <= m_body.width())
            used += GetColumnWidth(--left);
        ok = ScrollColumnsTo(std::max(left, m_nLeftColumn));
    }
    // With 20 rows to a page and row 25 wanted, the top row becomes 6, which shows rows 6 to 25.
    // The scroll call stands before the ok, so rows are still tried after a refused column scroll.
    const int page = std::max(1, RowsPerPage(false));
    if (row < m_nTopRow)
        ok = ScrollRowsTo(row) && ok;
    else if (row >= m_nTopRow + page)
        ok = ScrollRowsTo(row - page + 1) && ok;
    return ok;
}

// The target is clamped to the grid, so callers may pass steps that overshoot. False means that
// the cursor did not change, either because the edit would not close or because it was already
// there.
bool CCellGrid::MoveCursor(int dx, int dy, bool scrollIntoView) {
    if (!CommitEdit())
        return false;
    // If the cursor had been scrolled away, it is brought back first, even when the move itself
    // then comes to nothing.
    if (scrollIntoView && CellRect(m_nCurColumn, m_nCurRow).isEmpty())
        EnsureVisible(m_nCurColumn, m_nCurRow);
    const int column = std::clamp(m_nCurColumn + dx, 0, std::max(0, m_nColumnCount - 1));
    const int row = std::clamp(m_nCurRow + dy, 0, std::max(0, m_nRowCount - 1));
    if (column == m_nCurColumn && row == m_nCurRow)
        return false;
    EnsureVisible(column, row);
    m_nCurColumn = column;
    m_nCurRow = row;
    update();
    Notify();
    return true;
}

void CCellGrid::Notify() { emit currentCellChanged(m_nCurColumn, m_nCurRow); }

void CCellGrid::Beep() {
    emit beeped();
    QApplication::beep();
}

// ---- editing ----

int CCellGrid::GetCurrentEditType() const {
    // An empty grid still has its cursor at 0, 0, so the counts are tested before a cell is asked
    // for its type.
    if (m_nColumnCount < 1 || m_nRowCount < 1)
        return EditNone;
    return GetEditType(m_nCurColumn, m_nCurRow);
}

// F2 and a double click pass byKey true and open the cell without a character. Typing passes false
// with the character, which must be printable and fit the cell's type. False comes back whenever
// no editor was opened.
bool CCellGrid::StartEdit(QChar character, bool byKey) {
    if (m_bEditing)
        return false;
    if (!byKey && !character.isPrint())
        return false;
    const int type = GetCurrentEditType();
    if (!byKey && !IsCharAllowed(character, type)) {
        Beep();
        return false;
    }
    QWidget* editor = CreateCellEditor(type, this, RowHeight());
    if (!editor)
        return false;
    SetControlId(editor, ControlId(this) + kEditorIdOffset);
    editor->setFont(font());
    editor->hide();
    // The cell's rectangle depends on the scroll position, so scrolling comes first.
    EnsureVisible(m_nCurColumn, m_nCurRow);
    const QRect cell = FullCellRect(m_nCurColumn, m_nCurRow);
    // A digit cell opened by typing accepts only 0 to 9 as its first character; any other that got
    // this far opens nothing and makes no sound.
    const bool digitsRefused = type == EditDigits && !byKey && !(character >= u'0' && character <= u'9');
    if (cell.isEmpty() || digitsRefused) {
        delete editor;
        return false;
    }
    m_bEditing = true;
    m_editor = editor;
    m_nEditorType = type;
    PlaceEditor(editor, type, cell);
    // Preparation runs with the editing state already set, so a refusal has to undo the state
    // before the editor is deleted.
    if (!PrepareEditor(editor, m_nCurColumn, m_nCurRow)) {
        m_editor = nullptr;
        m_bEditing = false;
        delete editor;
        return false;
    }
    editor->installEventFilter(this);
    editor->setEnabled(true);
    editor->show();
    // The character that opened the edit is passed on, as it would otherwise be missing from the
    // entry.
    if (!byKey)
        PassCharacterToEditor(editor, character);
    editor->setFocus();
    update();
    return true;
}

// A list is moved up 2 pixels and given at least its preferred height, so it may cover part of the
// next row. Other editors start 3 pixels lower and end 3 short of the right edge, which leaves the
// grid line uncovered there.
void CCellGrid::PlaceEditor(QWidget* editor, int type, const QRect& cell) {
    if (type == EditList) {
        const QRect r = cell.translated(0, -2);
        editor->setGeometry(r.left(), r.top(), r.width(), std::max(r.height() + 2, editor->sizeHint().height()));
        return;
    }
    editor->setGeometry(QRect(QPoint(cell.left(), cell.top() + 3), QPoint(cell.right() - 3, cell.bottom())));
}

// Returns 1 when no editor is open and 0 once it is closed. Nothing is read from the editor here:
// Enter and Escape differ only in the cursor move that follows.
int CCellGrid::EndEdit(int key, bool abandon, int mode) {
    if (!m_editor)
        return 1;
    QWidget* editor = m_editor;
    // Cleared first, so that calls arriving during the focus change below find no editor and do
    // not close it twice.
    m_editor = nullptr;
    editor->removeEventFilter(this);
    if (!abandon) {
        // Focus moves to the grid before the editor is hidden, because Qt would otherwise choose
        // another widget to receive it.
        setFocus();
        editor->hide();
    }
    // Deletion is deferred because the call can come from the event filter, while the editor's own
    // key event is still being delivered.
    editor->deleteLater();
    if (abandon) {
        m_bEditing = false;
        return 0;
    }
    m_bEditing = false;
    update();
    if (key == kKeyEnter) {
        if (mode == MoveDown)
            MoveCursor(0, 1, true);
        else if (mode == MoveRight)
            MoveCursor(1, 0, true);
    }
    return 0;
}

bool CCellGrid::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_editor && event->type() == QEvent::KeyPress)
        return HandleEditorKey(static_cast<QKeyEvent*>(event));
    return QWidget::eventFilter(watched, event);
}

// Enter and Escape end the edit and never reach the dialog's buttons; a character the cell's
// type does not take is dropped.
bool CCellGrid::HandleEditorKey(QKeyEvent* event) {
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // Plain Enter goes on to the cell below, and Ctrl+Enter to the one on the right.
        EndEdit(kKeyEnter, false, (event->modifiers() & Qt::ControlModifier) ? MoveRight : MoveDown);
        return true;
    case Qt::Key_Escape:
        EndEdit(kKeyEscape, false, StayPut);
        return true;
    default: break;
    }
    const QString text = event->text();
    // True swallows the key. Backspace and other unprintable keys, as well as Ctrl combinations,
    // go on to the editor unchecked.
    if (!text.isEmpty() && text[0].isPrint() && !(event->modifiers() & Qt::ControlModifier))
        return !IsCharAllowed(text[0], m_nEditorType);
    return false;
}

// ---- content defaults ----

void CCellGrid::GetRowHeaderText(int, QString& text) const { text.clear(); }
void CCellGrid::GetColumnHeaderText(int, QString& text) const { text.clear(); }
unsigned CCellGrid::GetGridCellText(int, int, QString& text) const {
    text.clear();
    return kAlignLeft | kAlignVCenter;
}
int CCellGrid::GetEditType(int, int) const { return EditNone; }
bool CCellGrid::PrepareEditor(QWidget*, int, int) { return true; }

// ---- input ----

void CCellGrid::keyPressEvent(QKeyEvent* event) {
    if (m_bEditing) {
        event->ignore();
        return;
    }
    const bool ctrl = event->modifiers() & Qt::ControlModifier;
    const int last = std::max(0, m_nRowCount - 1);
    // One row less than a page, so that a row of the previous page stays in view: 20 visible rows
    // move the cursor by 19.
    const int page = RowsPerPage(false) - 1;
    switch (event->key()) {
    case Qt::Key_Left: MoveCursor(-1, 0, true); return;
    case Qt::Key_Right: MoveCursor(1, 0, true); return;
    // Steps are relative, so minus the current row lands on row 0.
    case Qt::Key_Up: MoveCursor(0, ctrl ? -m_nCurRow : -1, true); return;
    case Qt::Key_Down: MoveCursor(0, ctrl ? last - m_nCurRow : 1, true); return;
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
        // With fewer than two full rows there is no page step, and the key is left to the parent.
        if (page <= 0)
            break;
        MoveCursor(0, event->key() == Qt::Key_PageUp ? -page : page, true);
        return;
    case Qt::Key_Home: MoveCursor(-m_nCurColumn, ctrl ? -m_nCurRow : 0, true); return;
    case Qt::Key_End: MoveCursor(m_nColumnCount - 1 - m_nCurColumn, ctrl ? last - m_nCurRow : 0, true); return;
    case Qt::Key_F2: StartEdit(QChar(), true); return;
    default: {
        const QString text = event->text();
        if (!text.isEmpty() && text[0].isPrint() && !ctrl) {
            StartEdit(text[0], false);
            return;
        }
    }
    }
    event->ignore();
}

void CCellGrid::focusInEvent(QFocusEvent* event) {
    QWidget::focusInEvent(event);
    // The cursor's colour depends on the focus, so both focus handlers repaint.
    update();
}

void CCellGrid::focusOutEvent(QFocusEvent* event) {
    QWidget::focusOutEvent(event);
    update();
}

void CCellGrid::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton)
        return;
    const QPoint pos = event->position().toPoint();
    // Borders are tested before cells. While m_nResizeColumn is 0 or more a drag is in progress;
    // the release sets it back to -1.
    const int border = BorderColumnAt(pos);
    if (border >= 0 && !m_bEditing) {
        m_nResizeColumn = border;
        m_nResizeStartX = pos.x();
        m_nResizeStartWidth = GetColumnWidth(border);
        setCursor(Qt::SizeHorCursor);
        return;
    }
    int column = 0, row = 0;
    if (!CellAt(pos, column, row))
        return;
    // An open editor keeps the focus here, since MoveCursor first has to close it and may be
    // refused.
    if (!m_bEditing)
        setFocus();
    MoveCursor(column - m_nCurColumn, row - m_nCurRow, true);
}

void CCellGrid::mouseMoveEvent(QMouseEvent* event) {
    const QPoint pos = event->position().toPoint();
    if (m_nResizeColumn >= 0) {
        TrackResize(pos.x());
        return;
    }
    if (BorderColumnAt(pos) >= 0)
        setCursor(Qt::SizeHorCursor);
    else
        unsetCursor();
}

void CCellGrid::mouseReleaseEvent(QMouseEvent* event) {
    if (m_nResizeColumn < 0 || event->button() != Qt::LeftButton)
        return;
    TrackResize(event->position().toPoint().x());
    m_nResizeColumn = -1;
    unsetCursor();
    // Once all columns fit, the bar is disabled and could no longer bring back columns scrolled
    // off to the left, so the grid returns to the first one.
    if (m_hbar && !m_hbar->isEnabled() && m_nLeftColumn != 0)
        ScrollColumnsTo(0);
}

void CCellGrid::TrackResize(int x) {
    // Measured from the start of the drag, so rounding and clamping do not add up: 80 wide,
    // pressed at 200 and now at 230 gives 110. The upper limit keeps the border inside the body,
    // where it can be caught again.
    const int width = std::clamp(m_nResizeStartWidth + (x - m_nResizeStartX), kMinColumnWidth,
                                 std::max(kMinColumnWidth, m_body.width()));
    SetColumnWidth(m_nResizeColumn, width);
}

void CCellGrid::mouseDoubleClickEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton)
        return;
    const QPoint pos = event->position().toPoint();
    const int border = BorderColumnAt(pos);
    if (border >= 0) {
        // With no resize column set, the button release that follows does not change the width
        // again.
        m_nResizeColumn = -1;
        SetColumnWidth(border, m_nDefaultWidth);
        return;
    }
    int column = 0, row = 0;
    if (!CellAt(pos, column, row))
        return;
    MoveCursor(column - m_nCurColumn, row - m_nCurRow, true);
    // MoveCursor also returns false when the clicked cell was already current, so the position
    // decides, not its result.
    if (column == m_nCurColumn && row == m_nCurRow)
        StartEdit(QChar(), true);
}

// A notch (120) scrolls one row per notch; a finer wheel scrolls more rows for smaller steps.
void CCellGrid::wheelEvent(QWheelEvent* event) {
    if (!OuterRect().contains(event->position().toPoint()))
        return;
    const int delta = event->angleDelta().y();
    // A purely horizontal wheel movement ends here, which also keeps the division below from
    // meeting a zero.
    if (delta == 0)
        return;
    setFocus();
    const int magnitude = std::abs(delta);
    // A delta of 360 gives 3 rows, and so does one of 40, as 120 / 40. A positive delta scrolls
    // towards the first row.
    const int rows = magnitude >= 120 ? magnitude / 120 : 120 / magnitude;
    ScrollRows(delta < 0 ? rows : -rows);
}

void CCellGrid::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    Layout();
}

// ---- painting ----

void CCellGrid::paintEvent(QPaintEvent*) {
    QPainter p(this);
    // The order matters: the background covers everything, the cells go over the body's fill and
    // lines, and the cursor comes last because it inverts what is already painted.
    p.fillRect(rect(), palette().button());
    qDrawWinPanel(&p, rect(), palette(), true);
    PaintButtonFace(p, CornerRect(), QString(), 0);
    PaintRowHeaders(p);
    PaintColumnHeaders(p);
    PaintBody(p);
    PaintCells(p);
    if (!m_bEditing)
        PaintCursor(p);
}

void CCellGrid::PaintButtonFace(QPainter& p, const QRect& r, const QString& text, int alignment) {
    qDrawWinButton(&p, r, palette(), false, &palette().button());
    if (text.isEmpty())
        return;
    p.setPen(palette().color(QPalette::ButtonText));
    p.drawText(r.adjusted(2, 0, -2, 0), alignment | Qt::TextSingleLine, text);
}

void CCellGrid::PaintRowHeaders(QPainter& p) {
    const QRect corner = CornerRect();
    p.save();
    // The last row may be cut off by the body's lower edge, and the clip cuts its header at the
    // same height.
    p.setClipRect(QRect(corner.left(), m_body.top(), corner.width(), m_body.height()));
    const int h = RowHeight();
    for (int row = m_nTopRow, y = m_body.top(); row < m_nRowCount && y <= m_body.bottom(); ++row, y += h) {
        QString text;
        GetRowHeaderText(row, text);
        PaintButtonFace(p, QRect(corner.left(), y, corner.width(), h), text, Qt::AlignLeft | Qt::AlignVCenter);
    }
    p.restore();
}

void CCellGrid::PaintColumnHeaders(QPainter& p) {
    const QRect corner = CornerRect();
    const QRect band(m_body.left(), corner.top(), OuterRect().right() - m_body.left(), corner.height());
    p.save();
    p.setClipRect(band);
    int x = m_body.left();
    for (int c = m_nLeftColumn; c < m_nColumnCount && x <= band.right(); ++c) {
        QString text;
        GetColumnHeaderText(c, text);
        PaintButtonFace(p, QRect(x, corner.top(), GetColumnWidth(c), corner.height()), text, Qt::AlignCenter);
        x += GetColumnWidth(c);
    }
    // A blank button face fills the band from the last column to the grid's right edge.
    if (x <= band.right())
        PaintButtonFace(p, QRect(x, corner.top(), band.right() - x + 1, corner.height()), QString(), 0);
    p.restore();
}

void CCellGrid::PaintBody(QPainter& p) {
    p.save();
    p.setClipRect(m_body);
    // The whole body gets the button colour and only the area holding cells the base colour, so
    // empty space past the last row or column stands out.
    p.fillRect(m_body, palette().button());
    const int h = RowHeight();
    const int rows = std::min(m_nRowCount - m_nTopRow, RowsPerPage(true));
    int right = m_body.left();
    for (int c = m_nLeftColumn; c < m_nColumnCount && right <= m_body.right(); ++c)
        right += GetColumnWidth(c);
    const QRect cells(m_body.left(), m_body.top(), right - m_body.left(), std::max(0, rows) * h);
    p.fillRect(cells, palette().base());
    p.setPen(palette().color(QPalette::Disabled, QPalette::Text));
    // Lines lie on the last pixel of each row: with height 20, at offsets 19, 39 and so on.
    for (int i = 1; i <= rows; ++i)
        p.drawLine(cells.left(), m_body.top() + i * h - 1, cells.right(), m_body.top() + i * h - 1);
    for (int c = m_nLeftColumn, x = m_body.left(); c < m_nColumnCount && x <= m_body.right(); ++c) {
        x += GetColumnWidth(c);
        p.drawLine(x - 1, cells.top(), x - 1, cells.bottom());
    }
    p.restore();
}

void CCellGrid::PaintCells(QPainter& p) {
    p.save();
    p.setClipRect(m_body);
    const QColor normal = palette().color(QPalette::Text);
    const QColor grey = palette().color(QPalette::Disabled, QPalette::Text);
    for (int row = m_nTopRow; row < m_nRowCount && row < m_nTopRow + RowsPerPage(true); ++row) {
        for (int c = m_nLeftColumn; c < m_nColumnCount; ++c) {
            const QRect cell = FullCellRect(c, row);
            // Columns run from left to right, so after the first one outside the body none of the
            // rest can be visible.
            if (cell.isNull())
                break;
            QString text;
            const unsigned flags = GetGridCellText(row, c, text);
            if (text.isEmpty())
                continue;
            const int align = alignmentOf(flags);
            QRect box = cell.adjusted(3, 2, -3, -2);
            if (align & Qt::AlignRight)
                box.adjust(0, 0, -2, 0);
            // The read-only look takes precedence over the warning look when both flags are set.
            p.setPen((flags & kReadOnlyLook) ? grey : (flags & kWarningLook) ? QColor(255, 0, 0) : normal);
            p.drawText(box, align | Qt::TextSingleLine, text);
        }
    }
    p.restore();
}

// The cursor inverts what lies under it, so it shows on any cell colour.
void CCellGrid::PaintCursor(QPainter& p) {
    const QRect inner = CellRect(m_nCurColumn, m_nCurRow);
    // The frame needs 2 pixels on either side, so a cell clipped to less than 4 shows no cursor.
    if (inner.width() < 4 || inner.height() < 4)
        return;
    p.save();
    p.setClipRect(m_body);
    p.setCompositionMode(QPainter::CompositionMode_Difference);
    // In difference mode white inverts fully, while the grey used without focus changes the
    // colours less.
    const QColor color = hasFocus() ? QColor(Qt::white) : kUnfocusedCursor;
    p.fillRect(QRect(inner.left(), inner.top(), inner.width(), 2), color);
    p.fillRect(QRect(inner.left(), inner.bottom() - 1, inner.width(), 2), color);
    // The side bars leave out the top and bottom 2 pixels: inverting the corners a second time
    // would restore their old colour and leave gaps in the frame.
    p.fillRect(QRect(inner.left(), inner.top() + 2, 2, inner.height() - 4), color);
    p.fillRect(QRect(inner.right() - 1, inner.top() + 2, 2, inner.height() - 4), color);
    p.restore();
}
