/*
 * Draws a strip of sheet tabs to the right of four scroll buttons and handles selecting and
 * scrolling them. Tab rectangles are kept in unscrolled coordinates; painting and hit testing
 * subtract m_nTabOffset. Changes to the tab list or the width go through Relayout, which settles
 * the offset and the button states. A selection is reported to the parents as TCN_SELCHANGE.
 */
#include "velgrid/SheetTabWnd.h"

#include <QMouseEvent>
#include <QPainter>

#include "platform/ui/ControlId.h"
#include "velgrid/GridImages.h"
#include "velgrid/Notify.h"
#include "velgrid/ids.h"

namespace {
// The position in this array is also the index into m_buttons and the scroll images, so all three
// must keep the same order.
constexpr int kButtonIds[4] = {IDC_TAB_FIRST, IDC_TAB_PREV, IDC_TAB_NEXT, IDC_TAB_LAST};
}

CSheetTabWnd::CSheetTabWnd(QWidget* parent, int tabHeight) : QWidget(parent), m_nTabHeight(tabHeight) {
    setAttribute(Qt::WA_OpaquePaintEvent);
    m_font.setPointSize(9);
    m_imageList = GridImages::TabScrollImages(0);
    for (int i = 0; i < 4; ++i) {
        m_buttons[i].setParent(this);
        SetControlId(&m_buttons[i], kButtonIds[i]);
        m_buttons[i].SetIcon(m_imageList.value(i), 14, 14);
        connect(&m_buttons[i], &QAbstractButton::clicked, this, [this, i] { OnScrollButton(kButtonIds[i]); });
    }
}

CSheetTabWnd::~CSheetTabWnd() { m_tabNames.clear(); }

BOOL CSheetTabWnd::Create(QWidget* parent) {
    setParent(parent);
    SetControlId(this, IDC_SHEET_TAB);
    setGeometry(0, 0, 0, 0);
    for (int i = 0; i < 4; ++i) {
        const int t = m_nTabHeight;
        m_buttons[i].Create(QRect(i * t, 1, t, t), this, kButtonIds[i]);
    }
    show();
    return 1;
}

// An empty strip takes any index that is not negative and puts the tab at 0. Otherwise index may
// be at most the tab count, and the result is the count before the insertion: 3 for a strip of
// three, wherever the tab went. A refused index gives -1.
int CSheetTabWnd::InsertTab(int index, const char* name) {
    if (index < 0 || (!m_tabNames.isEmpty() && index > GetTabCount()))
        return -1;
    const QString text = QString::fromUtf8(name ? name : "");
    if (m_tabNames.isEmpty()) {
        m_tabNames.append(text);
        m_nSelTab = 0;
        Relayout(width(), width());
        return 0;
    }
    const int before = GetTabCount();
    m_tabNames.insert(index, text);
    Relayout(width(), width());
    return before;
}

BOOL CSheetTabWnd::DeleteTab(int index) {
    if (index < 0 || index >= GetTabCount())
        return 0;
    m_tabNames.removeAt(index);
    Relayout(width(), width());
    return 1;
}

void CSheetTabWnd::DeleteAllTabs() {
    m_tabNames.clear();
    m_nSelTab = 0;
    Relayout(width(), width());
}

QString CSheetTabWnd::GetTabName(int index) const { return m_tabNames.value(index); }

// Returns the previous selection, or -1 for a bad index. The new index is stored before the
// notification goes out, so a receiver that asks for the selection sees the new one. Choosing the
// selected tab again notifies as well.
int CSheetTabWnd::SelectTab(int index) {
    if (index < 0 || index >= GetTabCount())
        return -1;
    const int previous = m_nSelTab;
    m_nSelTab = index;
    update();
    NMHDR nm{this, UINT(IDC_SHEET_TAB), TCN_SELCHANGE};
    SendNotify(this, &nm);
    return previous;
}

// The text gets one tab height of room on either side, half of which the slanted edge takes up.
// Text 40 wide at height 18 gives 40 + 36 + 1 = 77.
int CSheetTabWnd::TabWidth(int index) const {
    return QFontMetrics(m_font).horizontalAdvance(m_tabNames.value(index)) + 2 * m_nTabHeight + 1;
}

CRect CSheetTabWnd::GetTabRect(int index) const {
    if (index < 0 || index >= GetTabCount())
        return CRect();
    int x = ButtonsWidth();
    for (int i = 0; i < index; ++i)
        x += TabWidth(i);
    return CRect(x, 0, x + TabWidth(index) - 1, m_nTabHeight);
}

int CSheetTabWnd::GetTabsWidth() const {
    int total = 0;
    for (int i = 0; i < GetTabCount(); ++i)
        total += TabWidth(i);
    return total;
}

// The offset at which the last tab ends 100 pixels before the right edge. With buttons 72 wide,
// tabs 500 and a width of 400 it is 72 + 500 - 300 = 272. It is negative when there is room to
// spare, and a width of 0 or less stands for the current one.
int CSheetTabWnd::GetMaxTabOffset(int w) const {
    if (w <= 0)
        w = width();
    return ButtonsWidth() + GetTabsWidth() - (w - 100);
}

void CSheetTabWnd::SetTabHeight(int height) {
    m_nTabHeight = height;
    PlaceButtons();
    update();
}

// A trapezoid, wide at the top and narrow at the bottom. The points run from top left round to top
// right, so a polyline through them leaves the top edge open.
QPolygon CSheetTabWnd::TabOutline(int index) const {
    const CRect box = GetTabRect(index);
    const int half = m_nTabHeight / 2;
    return QPolygon({QPoint(box.left, 0), QPoint(box.left + half, m_nTabHeight),
                     QPoint(box.right - half, m_nTabHeight), QPoint(box.right, 0)});
}

void CSheetTabWnd::paintEvent(QPaintEvent*) {
    QPainter p(this);
    const QPalette& pal = palette();
    const int t = m_nTabHeight;
    p.fillRect(rect(), pal.button());
    p.setPen(Qt::black);
    p.drawLine(0, 0, width(), 0);
    if (m_tabNames.isEmpty())
        return;
    // Set before the translation, so the clip stays fixed while the tabs move, and scrolled tabs
    // cannot paint over the buttons.
    p.setClipRect(QRect(ButtonsWidth(), 0, width(), t + 1));
    p.translate(-m_nTabOffset, 0);
    p.setFont(m_font);
    const CRect sel = GetTabRect(m_nSelTab);
    const int end = ButtonsWidth() + GetTabsWidth();
    p.setPen(pal.button().color());
    p.drawLine(sel.left, 0, sel.right, 0);  // the selected tab is open at the top
    for (int i = 0; i < GetTabCount(); ++i) {
        const bool selected = i == m_nSelTab;
        const QPolygon outline = TabOutline(i);
        const CRect box = GetTabRect(i);
        p.setPen(Qt::NoPen);
        p.setBrush(selected ? pal.base() : pal.button());
        p.drawPolygon(outline);
        p.setPen(Qt::black);
        p.drawPolyline(outline);
        if (!selected)
            p.drawLine(outline.point(3), outline.point(0));
        p.drawLine(box.right - t / 2 - 1, t - 1, box.right - 1, 0);
        p.setPen(selected ? pal.text().color() : pal.buttonText().color());
        p.drawText(QRect(box.left, 0, box.Width(), t), Qt::AlignCenter | Qt::TextSingleLine, m_tabNames[i]);
    }
    p.setPen(Qt::black);
    if (sel.left > ButtonsWidth())
        p.drawLine(ButtonsWidth(), 0, sel.left, 0);
    if (sel.right < end)
        p.drawLine(sel.right, 0, end, 0);
}

void CSheetTabWnd::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton)
        return;
    m_bCapture = true;
    const QPoint pt = event->position().toPoint();
    // Tabs scrolled to the left lie beneath the buttons and must not be hit there.
    if (QRect(0, 0, ButtonsWidth(), m_nTabHeight).contains(pt))
        return;
    for (int i = 0; i < GetTabCount(); ++i) {
        // Testing the outline and not the rectangle leaves the cut-off lower corners outside the
        // tab.
        if (TabOutline(i).translated(-m_nTabOffset, 0).containsPoint(pt, Qt::OddEvenFill)) {
            SelectTab(i);
            return;
        }
    }
}

void CSheetTabWnd::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton)
        return;
    m_bCapture = false;
    if (QWidget* parent = parentWidget())
        parent->setFocus(Qt::MouseFocusReason);
}

// The tab at the left end of the visible strip, just right of the buttons, or -1 when no tab
// covers that point.
int CSheetTabWnd::TabAtStripEdge() const {
    const CPoint pt(m_nTabOffset + ButtonsWidth(), 1);
    for (int i = 0; i < GetTabCount(); ++i) {
        if (GetTabRect(i).PtInRect(pt))
            return i;
    }
    return -1;
}

void CSheetTabWnd::EnableButtons(bool first, bool prev, bool next, bool last) {
    m_buttons[0].setEnabled(first);
    m_buttons[1].setEnabled(prev);
    m_buttons[2].setEnabled(next);
    m_buttons[3].setEnabled(last);
}

void CSheetTabWnd::OnScrollButton(int id) {
    const int max = GetMaxTabOffset();
    const int edge = ButtonsWidth();
    switch (id) {
    case IDC_TAB_FIRST:
        m_nTabOffset = 0;
        EnableButtons(false, false, true, true);
        break;
    case IDC_TAB_LAST:
        m_nTabOffset = max;
        EnableButtons(true, true, false, false);
        break;
    case IDC_TAB_PREV:
    case IDC_TAB_NEXT: {
        // The tabs fit with room to spare, so there is nothing to scroll.
        if (max < 0) {
            m_nTabOffset = 0;
            break;
        }
        const int i = TabAtStripEdge();
        // Going back first brings a partly hidden tab fully into view, and only then moves to the
        // one before. With tabs 80 wide, offset 100 goes to 80 and the next press to 0.
        if (id == IDC_TAB_PREV) {
            if (i <= 0)
                m_nTabOffset = 0;
            else if (GetTabRect(i).left - edge < m_nTabOffset)
                m_nTabOffset = GetTabRect(i).left - edge;
            else
                m_nTabOffset = std::min(GetTabRect(i - 1).left - edge, max);
        } else {
            // Going forward puts the next tab at the edge, so offset 100 goes to 160 unless max is
            // less. From the last tab, or from none, it goes to the end.
            if (i >= 0 && i < GetTabCount() - 1)
                m_nTabOffset = std::min(GetTabRect(i + 1).left - edge, max);
            else
                m_nTabOffset = max;
        }
        m_nTabOffset = std::max(m_nTabOffset, 0);
        EnableButtons(m_nTabOffset > 0, m_nTabOffset > 0, m_nTabOffset < max, m_nTabOffset < max);
        break;
    }
    default:
        return;
    }
    update();
}

// Callers that changed only the tab list pass the same width twice, so an offset is then kept as
// long as the tabs still overflow.
void CSheetTabWnd::Relayout(int oldWidth, int newWidth) {
    const int maxNew = GetMaxTabOffset(newWidth);
    if (maxNew > 0) {
        EnableButtons(true, true, true, true);
        const int maxOld = GetMaxTabOffset(oldWidth);
        // A strip scrolled to its end stays there when it widens: in the example of
        // GetMaxTabOffset, going from 400 to 450 moves the offset from 272 to 222.
        if (maxNew <= 0 || (oldWidth < newWidth && m_nTabOffset == maxOld))
            m_nTabOffset = std::max(maxNew, 0);
        if (m_nTabOffset == 0) {
            m_buttons[0].setEnabled(false);
            m_buttons[1].setEnabled(false);
        }
        if (m_nTabOffset == maxNew) {
            m_buttons[2].setEnabled(false);
            m_buttons[3].setEnabled(false);
        }
    } else {
        // Everything fits, so the strip returns to its start and no button has work to do.
        m_nTabOffset = 0;
        EnableButtons(false, false, false, false);
    }
    PlaceButtons();
    update();
}

void CSheetTabWnd::PlaceButtons() {
    const int t = m_nTabHeight;
    for (int i = 0; i < 4; ++i) {
        m_buttons[i].setGeometry(i * t, 1, t, t);
        m_buttons[i].show();
    }
}

void CSheetTabWnd::resizeEvent(QResizeEvent* event) {
    // The first resize event has an old width of -1. It is passed on as 0, for which
    // GetMaxTabOffset uses the current width.
    Relayout(event->oldSize().width() < 0 ? 0 : event->oldSize().width(), event->size().width());
}
