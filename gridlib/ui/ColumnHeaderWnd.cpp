/*
 * Paints the column titles as a strip of buttons and turns mouse input into header notifications
 * for drag, resize, click and divider double click. Each column carries its rectangle, m_rcHeader,
 * in unscrolled coordinates: painting subtracts m_nOffsetX and the mouse handlers add it.
 * m_bResizeCursor is more than a cursor state: hovering over a divider sets it, and a press reads
 * it to choose between resize and drag. Dragging a divider changes no width by itself here, it
 * only notifies.
 */
#include "velgrid/ColumnHeaderWnd.h"

#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <qdrawutil.h>

#include "platform/ui/ControlId.h"
#include "velgrid/GridImages.h"
#include "velgrid/Notify.h"
#include "velgrid/ids.h"

CColumnHeaderWnd::CColumnHeaderWnd(QWidget* parent) : QWidget(parent) {
    // Qt doesn't clear the background under this attribute, so paintEvent has to cover the whole
    // exposed area.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setMouseTracking(true);
    setCursor(Qt::ArrowCursor);
}

BOOL CColumnHeaderWnd::Create(QWidget* parent) {
    m_items.clear();
    setParent(parent);
    SetControlId(this, IDC_COLUMN_HEADER);
    setGeometry(0, 0, 10, 10);
    show();
    return 1;
}

void CColumnHeaderWnd::Renumber() {
    // ColumnUnder and DividerHit return m_nIndex, so it has to match the position in m_items after
    // each insert and delete.
    for (std::size_t i = 0; i < m_items.size(); ++i)
        m_items[i]->m_nIndex = int(i);
}

int CColumnHeaderWnd::InsertItem(int index, CColumnProp* column) {
    if (!column)
        return -1;
    int at = index;
    try {
        // An index outside the list appends: 7 with three columns stores at 3 and returns 3. Only
        // the pointer is stored, and removing an item doesn't free the column.
        if (index < 0 || index >= GetItemCount()) {
            at = GetItemCount();
            m_items.push_back(column);
        } else {
            m_items.insert(m_items.begin() + index, column);
        }
    } catch (const std::bad_alloc&) {
        return -1;
    }
    Renumber();
    return at;
}

BOOL CColumnHeaderWnd::DeleteItem(int index) {
    if (index < 0 || index >= GetItemCount())
        return 0;
    m_items.erase(m_items.begin() + index);
    Renumber();
    return 1;
}

void CColumnHeaderWnd::DeleteAllItems() {
    m_items.clear();
    m_nOffsetX = 0;
}

void CColumnHeaderWnd::LayoutFromTitles() {
    const QFontMetrics fm(m_font);
    int x = 0;
    for (CColumnProp* c : m_items) {
        // One line height is added as padding around the title. With a title 40 wide and a line
        // height of 18 the column is 58 wide, and the next one starts at 58.
        const int width = fm.horizontalAdvance(QString::fromStdString(c->m_strTitle)) + m_nLineHeight;
        c->m_rcHeader = CRect(x, 0, x + width, std::max(height(), m_nLineHeight));
        c->m_nWidth = width;
        x += width;
    }
}

void CColumnHeaderWnd::EnsureLaidOut() {
    for (CColumnProp* c : m_items) {
        // A single empty rectangle lays out all columns anew, which replaces widths set earlier.
        if (c->m_rcHeader.IsRectEmpty()) {
            LayoutFromTitles();
            return;
        }
    }
}

BOOL CColumnHeaderWnd::GetItemRect(int index, CRect* rc) {
    if (index < 0 || index >= GetItemCount()) {
        if (rc)
            rc->SetRectEmpty();
        return 0;
    }
    if (m_items[std::size_t(index)]->m_rcHeader.IsRectEmpty())
        LayoutFromTitles();
    if (rc)
        *rc = m_items[std::size_t(index)]->m_rcHeader;
    return 1;
}

void CColumnHeaderWnd::SetItemWidth(int index, int width) {
    if (index < 0 || index >= GetItemCount())
        return;
    CRect& rc = m_items[std::size_t(index)]->m_rcHeader;
    // The columns behind move by the change in width, so no gap or overlap appears: for 100 to 150
    // and a new width of 80, delta is 100 + 80 - 150 = 30.
    const int delta = rc.left + width - rc.right;
    rc.right = rc.left + width;
    for (std::size_t i = std::size_t(index) + 1; i < m_items.size(); ++i)
        m_items[i]->m_rcHeader.OffsetRect(delta, 0);
    update();
}

int CColumnHeaderWnd::ColumnUnder(int x) const {
    for (const CColumnProp* c : m_items) {
        // A shared border belongs to the column on its left: with columns 0 to 58 and 58 to 100, x
        // 58 is in the first.
        if (c->m_rcHeader.left < x && x <= c->m_rcHeader.right)
            return c->m_nIndex;
    }
    return -1;
}

int CColumnHeaderWnd::DividerHit(int x) const {
    for (const CColumnProp* c : m_items) {
        // A divider reaches 6 pixels to both sides, 94 to 106 for a right edge at 100. Where two
        // ranges overlap, the earlier column wins.
        if (c->m_rcHeader.right - 6 <= x && x <= c->m_rcHeader.right + 6)
            return c->m_nIndex;
    }
    return -1;
}

void CColumnHeaderWnd::SetResizeCursor() {
    if (m_bResizeCursor)
        return;
    m_bResizeCursor = true;
    setCursor(GridImages::ResizeColumnCursor());
}

void CColumnHeaderWnd::SetArrowCursor() {
    if (!m_bResizeCursor)
        return;
    m_bResizeCursor = false;
    setCursor(Qt::ArrowCursor);
}

void CColumnHeaderWnd::Notify(int code, int item, int button) { SendHeaderNotify(this, UINT(IDC_COLUMN_HEADER), code, item, button); }

void CColumnHeaderWnd::paintEvent(QPaintEvent* event) {
    // A horizontal scroll exposes a strip: the columns outside it are not drawn.
    const QRect exposed = event->rect();
    QPainter p(this);
    p.setClipRect(exposed);
    const QPalette& pal = palette();
    p.fillRect(exposed, pal.button());
    p.setFont(m_font);
    p.setPen(pal.buttonText().color());
    int end = 0;
    for (const CColumnProp* c : m_items) {
        if (c->m_rcHeader.IsRectEmpty())
            continue;
        const QRect frame(c->m_rcHeader.left - m_nOffsetX, 0, c->m_rcHeader.Width(), height());
        // Taken before the exposure test, so the filler after the loop starts behind the last
        // column even when that one is not drawn.
        end = frame.x() + frame.width();
        if (frame.right() < exposed.left() || frame.left() > exposed.right())
            continue;
        qDrawWinButton(&p, frame, pal, false, nullptr);
        const QRect text = frame.adjusted(6, 1, -6, -1);
        const QString title =
            p.fontMetrics().elidedText(QString::fromStdString(c->m_strTitle), Qt::ElideRight, text.width());
        p.drawText(text, Qt::TextSingleLine | Qt::AlignVCenter | (c->IsNumeric() ? Qt::AlignRight : Qt::AlignLeft),
                   title);
    }
    if (end < width())
        qDrawWinButton(&p, QRect(end, 0, width() - end, height()), pal, false, nullptr);
}

void CColumnHeaderWnd::mouseMoveEvent(QMouseEvent* event) {
    m_ptLast = event->position().toPoint();
    const int x = m_ptLast.x() + m_nOffsetX;
    if (!(event->buttons() & Qt::LeftButton)) {
        if (m_items.empty()) {
            SetArrowCursor();
            return;
        }
        EnsureLaidOut();
        if (DividerHit(x) >= 0)
            SetResizeCursor();
        else
            SetArrowCursor();
        return;
    }
    // Counts moves on top of the press, so a value of 1 at release means the mouse stayed still
    // and this was a click.
    ++m_nPressCount;
    if (!m_bCapture)
        return;
    if (!m_bResizeCursor) {
        const int item = ColumnUnder(x);
        if (item >= 0)
            Notify(HDN_TRACK, item);
    } else {
        Notify(HDN_TRACK, -1);
    }
}

void CColumnHeaderWnd::mousePressEvent(QMouseEvent* event) {
    m_ptLast = event->position().toPoint();
    const int x = m_ptLast.x() + m_nOffsetX;
    if (event->button() == Qt::RightButton) {
        SetArrowCursor();
        const int item = ColumnUnder(x);
        Notify(HDN_ITEMCLICK, item, 1);
        return;
    }
    if (event->button() != Qt::LeftButton)
        return;
    m_nDragItem = -1;
    if (!m_bResizeCursor) {
        const int item = ColumnUnder(x);
        if (item >= 0) {
            m_nDragItem = item;
            m_bCapture = true;
            Notify(HDN_BEGINDRAG, item);
        }
    } else {
        const int item = DividerHit(x);
        if (item >= 0) {
            m_bCapture = true;
            Notify(HDN_BEGINTRACK, item);
        }
    }
    m_nPressCount = 1;
}

void CColumnHeaderWnd::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton)
        return;
    m_ptLast = event->position().toPoint();
    const int x = m_ptLast.x() + m_nOffsetX;
    const bool resize = m_bResizeCursor;
    int clicked = -1;
    // A still press sends its click first, and the end of the drag or resize follows.
    if (m_nPressCount == 1) {
        clicked = ColumnUnder(x);
        if (clicked >= 0)
            Notify(HDN_ITEMCLICK, clicked, 0);
    }
    if (!resize && m_bCapture) {
        m_bCapture = false;
        const int item = clicked >= 0 ? clicked : ColumnUnder(x);
        if (item >= 0)
            Notify(HDN_ENDDRAG, item);
    } else if (resize && m_bCapture) {
        m_bCapture = false;
        SetArrowCursor();
        Notify(HDN_ENDTRACK, -1);
    }
    m_nPressCount = 0;
}

void CColumnHeaderWnd::mouseDoubleClickEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton)
        return;
    m_ptLast = event->position().toPoint();
    // Qt delivers another release after the double click. With the capture off and the count still
    // 0, it sends nothing unless the mouse moves in between.
    m_bCapture = false;
    const int item = DividerHit(m_ptLast.x() + m_nOffsetX);
    if (item >= 0)
        Notify(HDN_DIVIDERDBLCLICK, item);
}

void CColumnHeaderWnd::resizeEvent(QResizeEvent*) { update(); }
void CColumnHeaderWnd::moveEvent(QMoveEvent*) { update(); }
