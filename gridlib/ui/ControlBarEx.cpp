/*
 * Runs a dock widget that paints its own strip, border and resize edge and remembers separate
 * sizes for horizontal docking, vertical docking and floating. Dock signals, resizes and the
 * toggle button lead to OnWindowPosChanged, which turns the frame's dock area into m_nDockBarID;
 * layout, painting and hit testing then go by that id. Mouse events of the inner window arrive
 * through eventFilter: a press on the edge starts tracking, moves shift a rubber band, and the
 * release stores the new thickness. Create has to come before all of this, since it makes the
 * inner window, the strip and the signal connections.
 */
#include "velgrid/ControlBarEx.h"

#include <QBoxLayout>
#include <QContextMenuEvent>
#include <QGuiApplication>
#include <QMainWindow>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QRubberBand>
#include <QTimer>
#include <algorithm>
#include <optional>

#include "GridGeometry.h"
#include "GridMessageBoxes.h"
#include "platform/CmdTarget.h"
#include "platform/Modal.h"
#include "platform/ui/ControlId.h"
#include "velgrid/ids.h"

namespace {

// Width and height of the button images in pixels. BarButtonImages draws with fixed coordinates
// chosen for this size, so the two have to change together.
constexpr int kImageSize = 13;
// Thickness of the strip with the gripper and the buttons: at the bar's left when docked at the
// top or bottom, at its top when docked at the left or right. The strip is the dock widget's
// title bar, so dragging the gripper is the frame's own docking drag.
constexpr int kStuffStrip = 18;

// Light lines at the top and left, dark ones at the bottom and right. Right and bottom lie just
// outside the rectangle, hence the - 1: for (0, 0, 10, 5) the last painted column is 9 and the
// last row 4. An empty rectangle paints nothing, which is how the edge of a floating bar
// disappears.
void Raised(QPainter& p, const CRect& r, const QPalette& pal) {
    if (r.IsRectEmpty())
        return;
    p.setPen(pal.light().color());
    p.drawLine(r.left, r.top, r.right - 1, r.top);
    p.drawLine(r.left, r.top, r.left, r.bottom - 1);
    p.setPen(pal.dark().color());
    p.drawLine(r.left, r.bottom - 1, r.right - 1, r.bottom - 1);
    p.drawLine(r.right - 1, r.top, r.right - 1, r.bottom - 1);
}

// Rounds the same way on both sides of the window's origin, where a drag may end.
CPoint Centre(const CRect& r) { return CPoint(r.left + r.Width() / 2, r.top + r.Height() / 2); }

// A menu asked for from the keyboard has no mouse point; (-1, -1) lets the bar place it.
QPoint MenuPoint(const QContextMenuEvent* e) {
    return e->reason() == QContextMenuEvent::Keyboard ? QPoint(-1, -1) : e->globalPos();
}

// A new pixmap has undefined contents, so it is cleared before anything is drawn on it.
QPixmap Canvas() {
    QPixmap pixmap(kImageSize, kImageSize);
    pixmap.fill(Qt::transparent);
    return pixmap;
}

}  // namespace

// The order of the list matters, because the images are picked by index: 0 is the close cross, 1
// the upright toggle, 2 the lying toggle.
QList<QPixmap> CControlBarEx::BarButtonImages() {
    QList<QPixmap> images;
    {
        QPixmap close = Canvas();
        QPainter p(&close);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(QPen(Qt::black, 1.6));
        p.drawLine(QPointF(3, 3), QPointF(10, 10));
        p.drawLine(QPointF(10, 3), QPointF(3, 10));
        // Painting ends before the pixmap is copied into the list; the painter would otherwise
        // still be active on it at that point.
        p.end();
        images << close;
    }
    // The toggles show the bar's strip: upright for a bar at the left or right, lying for one at
    // the top or bottom.
    for (bool upright : {true, false}) {
        QPixmap toggle = Canvas();
        QPainter p(&toggle);
        p.setPen(QPen(Qt::black, 1));
        p.setBrush(Qt::NoBrush);
        p.drawRect(upright ? QRectF(4.5, 1.5, 4, 10) : QRectF(1.5, 4.5, 10, 4));
        p.fillRect(upright ? QRectF(4.5, 1.5, 4, 2) : QRectF(1.5, 4.5, 2, 4), Qt::black);
        p.end();
        images << toggle;
    }
    return images;
}

CControlBarEx::CControlBarEx() : QDockWidget(nullptr), m_imageList(BarButtonImages()) { InstallGridMessageBoxes(); }

// The inner window is a child and is deleted only by the base class, after this destructor has
// run. Without the filter, its last events no longer reach a bar whose members are gone.
CControlBarEx::~CControlBarEx() {
    if (m_pWnd)
        m_pWnd->removeEventFilter(this);
}

// Only stores the flags. Create reads them when it sizes the strip and decides whether to build
// the buttons, so this has to be called first.
void CControlBarEx::ShowFrameStuff(BOOL gripper, BOOL buttons) {
    m_bShowGripper = gripper;
    m_bShowButtons = buttons;
}

// Returns 0 and changes nothing without a parent or when the bar already exists, otherwise 1. The
// title is read as UTF-8 and may be null. The three remembered sizes start out equal and part ways
// once the user resizes the bar in one of its states.
BOOL CControlBarEx::Create(QMainWindow* parent, UINT id, const char* title, QSize size, DWORD style) {
    if (m_bCreated || !parent)
        return 0;
    // Keeps the CBRS_ALL bits only; WS_VISIBLE is read from the argument further down.
    m_dwStyle = style & CBRS_ALL;
    m_szHorz = m_szVert = m_szFloat = size;
    m_pFrame = parent;
    setParent(parent);
    setWindowTitle(QString::fromUtf8(title ? title : ""));
    // The frame keeps the docking state by the bar's name.
    setObjectName(QStringLiteral("ControlBar%1").arg(id));
    setFeatures(QDockWidget::DockWidgetClosable | QDockWidget::DockWidgetMovable | QDockWidget::DockWidgetFloatable);

    CreateBarWindow();
    CreateStrip();
    if (m_bShowButtons)
        CreateBarButtons();
    // Connected only now, because the slots work on the strip and the inner window. m_bCreated is
    // set after that, so nothing arriving during the build tries to place the buttons.
    connect(this, &QDockWidget::topLevelChanged, this, &CControlBarEx::OnTopLevelChanged);
    // Docking at another side without floating in between leaves the top level state as it is, so
    // the location signal is needed too.
    connect(this, &QDockWidget::dockLocationChanged, this, [this] { OnWindowPosChanged(); });
    m_bCreated = true;
    // Shown by the frame when it docks the bar, unless it is to start hidden.
    if (!(style & WS_VISIBLE))
        hide();
    return 1;
}

// The border and the edge are painted on m_pWnd. m_pClient lies inside it without a layout and is
// placed by LayoutClient, which leaves the edge uncovered for the mouse.
void CControlBarEx::CreateBarWindow() {
    m_pWnd = new QWidget(this);
    // Moves without a pressed button are delivered only with mouse tracking on; the resize cursor
    // over the edge depends on them.
    m_pWnd->setMouseTracking(true);
    m_pWnd->setAutoFillBackground(false);
    m_pWnd->installEventFilter(this);
    m_pClient = new QWidget(m_pWnd);
    setWidget(m_pWnd);
}

// Docked, the strip with the gripper and the buttons stands in for the title.
void CControlBarEx::CreateStrip() {
    m_pTitle = new QWidget(this);
    m_pTitle->installEventFilter(this);
    // The dock widget lays its title out by the title's size hint, which the strip's room gives.
    const int strip = (m_bShowGripper || m_bShowButtons) ? kStuffStrip : 0;
    auto* room = new QHBoxLayout(m_pTitle);
    room->setContentsMargins(0, 0, 0, 0);
    room->addItem(new QSpacerItem(strip, strip, QSizePolicy::Fixed, QSizePolicy::Fixed));
    setTitleBarWidget(m_pTitle);
}

// The buttons are members of the bar, not heap objects, although the strip is their parent. They
// are destroyed before the base class deletes the strip and leave its child list by themselves, so
// they are not deleted twice.
void CControlBarEx::CreateBarButtons() {
    for (CBarButton* b : {&m_btnClose, &m_btnMinimize}) {
        b->setParent(m_pTitle);
        b->m_bFlat = 0;
    }
    m_btnClose.setObjectName(QStringLiteral("BarButton%1").arg(IDC_BAR_CLOSE));
    m_btnMinimize.setObjectName(QStringLiteral("BarButton%1").arg(IDC_BAR_MINIMIZE));
    // Only this image is fixed. The toggle's image depends on the docking side and is set in
    // OnWindowPosChanged.
    m_btnClose.SetImage(m_imageList.value(0), QSize(kImageSize, kImageSize));
    connect(&m_btnClose, &QAbstractButton::clicked, this, &CControlBarEx::OnButtonClose);
    connect(&m_btnMinimize, &QAbstractButton::clicked, this, &CControlBarEx::OnButtonMinimize);
}

// Floating, the bar gets Qt's own title bar back and returns to its remembered floating size;
// docked, it gets the strip again.
void CControlBarEx::OnTopLevelChanged(bool floating) {
    const QSize remembered = m_szFloat;
    // Cleared before anything here changes the size: while it is false, OnBarWindowResize does not
    // take a new size for one chosen by the user.
    m_bFloatShown = false;
    setTitleBarWidget(floating ? nullptr : m_pTitle);
    OnWindowPosChanged();
    if (!floating)
        return;
    m_szFloat = remembered;
    resize(remembered);
    // The dock widget sets its floating geometry after telling; the remembered size wins.
    QTimer::singleShot(0, this, [this, remembered] {
        // The bar may have been docked again before the timer fired; its size then belongs to the
        // docked layout.
        if (!isFloating())
            return;
        resize(remembered);
        m_bFloatShown = true;
    });
}

// Goes by the stored id, not by Qt's isFloating(). OnWindowPosChanged stores 0 for a floating bar
// and for one without a dock area, so a bar not yet docked counts as floating too. The range test
// needs the left and right ids to lie between the top and bottom ones.
BOOL CControlBarEx::IsFloating() const {
    return m_nDockBarID < AFX_IDW_DOCKBAR_TOP || m_nDockBarID > AFX_IDW_DOCKBAR_BOTTOM;
}
BOOL CControlBarEx::IsHorzDocked() const {
    return m_nDockBarID == AFX_IDW_DOCKBAR_TOP || m_nDockBarID == AFX_IDW_DOCKBAR_BOTTOM;
}
BOOL CControlBarEx::IsVertDocked() const {
    return m_nDockBarID == AFX_IDW_DOCKBAR_LEFT || m_nDockBarID == AFX_IDW_DOCKBAR_RIGHT;
}

int CControlBarEx::Thickness() const { return IsHorzDocked() ? m_szHorz.height() : m_szVert.width(); }

// Divides the inner window into the client area and the edge, which lies on the side facing the
// middle of the frame. With m_cxEdge at 6, a window of 400 by 100 docked at the top gets the
// client (2, 2, 398, 92) and the edge (1, 93, 399, 99). A change to these margins also concerns
// ClientToWnd.
void CControlBarEx::OnNcCalcSize() {
    const CRect window(0, 0, m_pWnd ? m_pWnd->width() : 0, m_pWnd ? m_pWnd->height() : 0);
    CRect client = window;
    m_rectEdge = window;
    m_rectEdge.DeflateRect(1, 1);
    const int e = m_cxEdge;
    DWORD borders = CBRS_BORDER_ANY;
    switch (m_nDockBarID) {
    case AFX_IDW_DOCKBAR_TOP:
        client = CRect(window.left + 2, window.top + 2, window.right - 2, window.bottom - e - 2);
        m_rectEdge.top = m_rectEdge.bottom - e;
        borders = CBRS_BORDER_LEFT | CBRS_BORDER_TOP | CBRS_BORDER_RIGHT;
        break;
    case AFX_IDW_DOCKBAR_LEFT:
        // At the left and right the client ends 6 above the window's bottom, where the other sides
        // leave 2 beside the edge.
        client = CRect(window.left + 2, window.top + 2, window.right - e - 2, window.bottom - 6);
        m_rectEdge.left = m_rectEdge.right - e;
        borders = CBRS_BORDER_LEFT | CBRS_BORDER_TOP | CBRS_BORDER_BOTTOM;
        break;
    case AFX_IDW_DOCKBAR_RIGHT:
        client = CRect(window.left + e + 2, window.top + 2, window.right - 2, window.bottom - 6);
        m_rectEdge.right = m_rectEdge.left + e;
        borders = CBRS_BORDER_TOP | CBRS_BORDER_RIGHT | CBRS_BORDER_BOTTOM;
        break;
    case AFX_IDW_DOCKBAR_BOTTOM:
        client = CRect(window.left + 2, window.top + e + 2, window.right - 2, window.bottom - 2);
        m_rectEdge.bottom = m_rectEdge.top + e;
        borders = CBRS_BORDER_LEFT | CBRS_BORDER_RIGHT | CBRS_BORDER_BOTTOM;
        break;
    // Not docked: no edge to drag, the client fills the window, and the style keeps all four
    // borders.
    default: m_rectEdge.SetRectEmpty(); break;
    }
    // The style names the sides that do not carry the edge; a bar at the top, for example, has no
    // bottom border.
    m_dwStyle = (m_dwStyle & ~CBRS_BORDER_ANY) | borders;
    // In a window smaller than the margins the right side would fall left of the left one. With a
    // width of 3 at the top, left is 2 and right 1; right is raised to 2 and the client is empty
    // instead of inverted.
    client.right = std::max(client.right, client.left);
    client.bottom = std::max(client.bottom, client.top);
    m_rcClient = client;
    LayoutClient();
}

void CControlBarEx::LayoutClient() {
    if (m_pClient)
        m_pClient->setGeometry(ToQRect(m_rcClient));
}

void CControlBarEx::LayoutStrip() {
    if (!m_pTitle || IsFloating())
        return;
    const int thickness = (m_bShowGripper || m_bShowButtons) ? kStuffStrip : 0;
    // A fixed width or height sets both the minimum and the maximum, so the limits of the previous
    // side are lifted first. Otherwise a strip 18 wide at the top would stay 18 wide at the left,
    // where it has to run along the whole bar.
    m_pTitle->setMinimumSize(0, 0);
    m_pTitle->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    QDockWidget::DockWidgetFeatures f = features();
    if (IsHorzDocked()) {
        m_pTitle->setFixedWidth(thickness);
        // A vertical title bar stands at the bar's left, so at the top or bottom the strip takes
        // nothing from the bar's height.
        f |= QDockWidget::DockWidgetVerticalTitleBar;
    } else {
        m_pTitle->setFixedHeight(thickness);
        f &= ~QDockWidget::DockWidgetFeatures(QDockWidget::DockWidgetVerticalTitleBar);
    }
    // New features make the dock widget lay itself out again, so an unchanged set is left alone.
    if (f != features())
        setFeatures(f);
}

// Gives the first of the two gripper bars in the strip's coordinates; DrawGripper derives the
// second from it. The 30 keeps clear of the buttons. An upright strip of 18 by 100 with buttons
// gives (4, 33, 7, 96), while the lower button ends at 29.
CRect CControlBarEx::GetGripperRect() const {
    CRect rc(0, 0, m_pTitle ? m_pTitle->width() : 0, m_pTitle ? m_pTitle->height() : 0);
    if (IsHorzDocked()) {
        rc.DeflateRect(3, 3);
        return CRect(rc.left + 1, rc.top + (m_bShowButtons ? 30 : 1), rc.left + 4, rc.bottom - 1);
    }
    if (IsVertDocked()) {
        // A lying strip of 200 by 18 with buttons gives (4, 6, 166, 9); the buttons start at 169.
        rc.DeflateRect(4, 4);
        return CRect(rc.left, rc.top + 2, rc.right - (m_bShowButtons ? 30 : 2), rc.top + 5);
    }
    return CRect();
}

// Place of the first of two buttons, 12 by 12. OnWindowPosChanged moves one of them on by 14,
// which leaves a gap of 2. In a lying strip 200 wide the first covers 169 to 181 and the second
// 183 to 195.
CRect CControlBarEx::GetButtonRect() const {
    if (IsHorzDocked())
        return CRect(2, 3, 14, 15);
    const int right = m_pTitle ? m_pTitle->width() : 0;
    return CRect(right - 31, 3, right - 19, 15);
}

void CControlBarEx::DrawGripper(QPainter& painter) {
    if (IsFloating() || !m_bShowGripper)
        return;
    CRect g = GetGripperRect();
    // Each bar is 3 thick and the second is offset by 4, so one pixel stays free between them.
    Raised(painter, g, palette());
    if (IsHorzDocked())
        g.OffsetRect(4, 0);
    else
        g.OffsetRect(0, 4);
    Raised(painter, g, palette());
}

// Runs from the event filter while the paint event is being delivered to m_pWnd, the time at which
// Qt allows painting on it. The whole area is filled here because the window does not fill its own
// background.
void CControlBarEx::OnPaint() {
    QPainter p(m_pWnd);
    p.fillRect(m_pWnd->rect(), palette().button());
    Raised(p, m_rectEdge, palette());
    // The frame's layout is not asked for again here: with Qt's layouts it would paint anew
    // without end.
}

void CControlBarEx::OnPaintStrip() {
    QPainter p(m_pTitle);
    p.fillRect(m_pTitle->rect(), palette().button());
    DrawGripper(p);
}

// Brings everything that depends on the docking side up to date. It may be called at any time and
// as often as needed; it also runs for each resize of the inner window or the strip.
void CControlBarEx::OnWindowPosChanged() {
    UINT id = 0;
    if (m_pFrame && !isFloating()) {
        switch (m_pFrame->dockWidgetArea(this)) {
        case Qt::TopDockWidgetArea: id = AFX_IDW_DOCKBAR_TOP; break;
        case Qt::LeftDockWidgetArea: id = AFX_IDW_DOCKBAR_LEFT; break;
        case Qt::RightDockWidgetArea: id = AFX_IDW_DOCKBAR_RIGHT; break;
        case Qt::BottomDockWidgetArea: id = AFX_IDW_DOCKBAR_BOTTOM; break;
        default: break;
        }
    }
    m_nDockBarID = id;
    // The layout steps change sizes, and the resize events come back into this method. The flag
    // lets such a nested call refresh the id and the buttons but keeps it from starting the layout
    // again. OnNcCalcSize comes last because it measures the window that the two steps before it
    // may have resized.
    if (!m_bInPosChange) {
        m_bInPosChange = 1;
        LayoutStrip();
        ApplyDockedSize();
        OnNcCalcSize();
        m_bInPosChange = 0;
    }
    // Until Create is through, the buttons may have no parent, and showing a widget without a
    // parent opens it as a window of its own.
    if (m_bShowButtons && m_bCreated) {
        const bool floating = IsFloating();
        m_btnClose.setVisible(!floating);
        m_btnMinimize.setVisible(!floating);
        if (!floating) {
            const CRect r = GetButtonRect();
            CRect close = r;
            CRect toggle = r;
            // The close button keeps the outer end of the strip: above the toggle in an upright
            // strip, to the right of it in a lying one.
            if (IsHorzDocked()) {
                toggle.OffsetRect(0, 14);
                m_btnMinimize.SetImage(m_imageList.value(2), QSize(kImageSize, kImageSize));
            } else {
                close.OffsetRect(14, 0);
                m_btnMinimize.SetImage(m_imageList.value(1), QSize(kImageSize, kImageSize));
            }
            m_btnClose.setGeometry(ToQRect(close));
            m_btnMinimize.setGeometry(ToQRect(toggle));
        }
    }
    if (m_pWnd)
        m_pWnd->update();
    if (m_pTitle)
        m_pTitle->update();
}

// A docked bar spans its side and keeps its stored thickness; the frame's own separators
// cannot change that, only the bar's edge does.
void CControlBarEx::ApplyDockedSize() {
    // Lifts the limits of the previous side first; a height fixed at the top would otherwise stay
    // in force at the left along with the new width.
    setMinimumSize(0, 0);
    setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    if (IsHorzDocked()) {
        // Only the thickness is taken from the result. The length is left to the frame.
        setFixedHeight(CalcFixedLayout(0, 1).height());
    } else if (IsVertDocked()) {
        setFixedWidth(CalcFixedLayout(0, 0).width());
    } else {
        setMinimumSize(m_szMin);
    }
}

// Stretched, the length is simply a very large number; otherwise it is the frame's extent plus 4.
// With a frame 800 wide and a stored height of 100, a horizontal bar gives 804 by 100.
QSize CControlBarEx::CalcFixedLayout(BOOL stretch, BOOL horz) const {
    int length = 32767;
    if (!stretch && m_pFrame)
        length = (horz ? m_pFrame->width() : m_pFrame->height()) + 4;
    return horz ? QSize(length, m_szHorz.height()) : QSize(m_szVert.width(), length);
}

// The modes are tested in a fixed order. A docking mode answers with the docked size, and a length
// of -1 applies it as well. LM_LENGTHY is tested before LM_COMMIT and stores the height, raised to
// the minimum; LM_COMMIT alone stores the width as given. With none of these flags the length is
// taken as a width and nothing is stored.
QSize CControlBarEx::CalcDynamicLayout(int length, DWORD mode) {
    if (mode & (LM_HORZDOCK | LM_VERTDOCK)) {
        if (length == -1)
            ApplyDockedSize();
        return CalcFixedLayout((mode & LM_STRETCH) != 0, (mode & LM_HORZ) != 0);
    }
    if (mode & LM_MRUWIDTH)
        return m_szFloat;
    if (mode & LM_LENGTHY) {
        const int height = std::max(length, m_szMin.height());
        m_szFloat.setHeight(height);
        return QSize(m_szFloat.width(), height);
    }
    if (mode & LM_COMMIT) {
        m_szFloat.setWidth(length);
        return m_szFloat;
    }
    return QSize(std::max(length, m_szMin.width()), m_szFloat.height());
}

// Shifts a point of a docked bar's client area by the client's offset in the window, changing the
// argument itself. Only at the bottom and right does the edge lie before the client: with m_cxEdge
// at 6, (0, 0) becomes (8, 2) at the right.
CPoint& CControlBarEx::ClientToWnd(CPoint& point) const {
    point.x += 2;
    point.y += 2;
    if (m_nDockBarID == AFX_IDW_DOCKBAR_BOTTOM)
        point.y += m_cxEdge;
    else if (m_nDockBarID == AFX_IDW_DOCKBAR_RIGHT)
        point.x += m_cxEdge;
    return point;
}

void CControlBarEx::OnNcLButtonDown(CPoint point) {
    if (IsFloating() || m_bTracking || !m_rectEdge.PtInRect(point))
        return;
    StartTracking();
}

void CControlBarEx::StartTracking() {
    // The grab keeps moves and the release coming to the bar window after the pointer has left it,
    // as it does whenever the bar is dragged larger.
    m_pWnd->grabMouse(IsHorzDocked() ? Qt::SplitVCursor : Qt::SplitHCursor);
    m_pWnd->repaint();
    m_bTracking = 1;
    // The start is the middle of the edge, not the pressed point, because OnMouseMove centres the
    // tracker on the pointer and StopTracking compares centres.
    m_ptStart = Centre(m_rectEdge);
    m_rectTracker = m_rectEdge;
    // At the sides the tracker ends 4 above the edge. That moves its centre only vertically, and
    // StopTracking measures horizontally there.
    if (!IsHorzDocked())
        m_rectTracker.bottom -= 4;
    OnInvertTracker(m_rectTracker);
}

// The tracker follows the pointer only across the edge, never along it. It is not held within
// limits here; StopTracking applies them on release.
void CControlBarEx::OnMouseMove(CPoint point) {
    if (!m_bTracking || IsFloating())
        return;
    const CPoint centre = Centre(m_rectTracker);
    if (IsHorzDocked() && centre.y != point.y)
        m_rectTracker.OffsetRect(0, point.y - centre.y);
    else if (IsVertDocked() && centre.x != point.x)
        m_rectTracker.OffsetRect(point.x - centre.x, 0);
    else
        return;
    OnInvertTracker(m_rectTracker);
}

void CControlBarEx::OnInvertTracker(const CRect& rect) {
    if (!m_pFrame)
        return;
    if (!m_pTracker)
        m_pTracker = new QRubberBand(QRubberBand::Line, m_pFrame);
    // The rubber band is a child of the frame so that it can leave the bar, which means the bar's
    // coordinates have to be mapped to the frame's.
    const QPoint origin = m_pWnd->mapTo(m_pFrame, QPoint(0, 0));
    m_pTracker->setGeometry(ToQRect(rect).translated(origin).adjusted(1, 1, -1, -1));
    m_pTracker->show();
}

void CControlBarEx::OnLButtonUp() {
    if (m_bTracking)
        StopTracking(1);
}

// Hiding the window or losing activation during a drag ends it without storing a thickness.
void CControlBarEx::OnCaptureChanged() {
    if (m_bTracking)
        StopTracking(0);
}

void CControlBarEx::StopTracking(BOOL accept) {
    if (m_pTracker)
        m_pTracker->hide();
    // Cleared before the mouse is released and the bar resized, so events caused by either do not
    // end the drag a second time.
    m_bTracking = 0;
    m_pWnd->releaseMouse();
    if (!accept)
        return;
    const CPoint c = Centre(m_rectTracker);
    int d = 0;
    // Moving towards the middle of the frame counts as growth, so the sign turns at the right and
    // bottom: from y 4 to y -26 at the bottom, d is 30.
    switch (m_nDockBarID) {
    case AFX_IDW_DOCKBAR_TOP: d = c.y - m_ptStart.y; break;
    case AFX_IDW_DOCKBAR_LEFT: d = c.x - m_ptStart.x; break;
    case AFX_IDW_DOCKBAR_RIGHT: d = m_ptStart.x - c.x; break;
    case AFX_IDW_DOCKBAR_BOTTOM: d = m_ptStart.y - c.y; break;
    default: return;
    }
    const int a = Thickness();
    const QWidget* central = m_pFrame ? m_pFrame->centralWidget() : nullptr;
    const int room = central ? (IsHorzDocked() ? central->height() : central->width()) : 0;
    // The bar may grow by no more than the central widget's extent, and the minimum has the last
    // word. With a at 100, room 40 and a minimum of 30, d = 60 gives 140 and d = -90 gives 30.
    // Without a central widget room is 0 and the bar can only shrink.
    const int thickness = std::max(std::min(a + d, a + room), IsHorzDocked() ? m_szMin.height() : m_szMin.width());
    if (IsHorzDocked())
        m_szHorz.setHeight(thickness);
    else
        m_szVert.setWidth(thickness);
    ApplyDockedSize();
}

void CControlBarEx::OnLButtonDblClk() {
    if (!IsFloating())
        OnButtonMinimize();
}

void CControlBarEx::OnButtonClose() { hide(); }

// Switches between docked and floating. The id is read once more after the switch, when the
// frame's dock area is settled.
void CControlBarEx::OnButtonMinimize() {
    setFloating(!isFloating());
    OnWindowPosChanged();
}

// Adds nothing; OnContextMenu shows no menu when it stays empty.
void CControlBarEx::BuildContextMenu(UINT, QMenu&) {}

// Asks the target about each control in the client area, nested ones included, that has a positive
// id. A control the target answers for takes the answered state. One without an answer is disabled
// only if the caller wants that and the target has no handler for it; otherwise it keeps its
// state.
void CControlBarEx::OnUpdateCmdUI(CCmdTarget* target, BOOL disableIfNoHandler) {
    if (!target || !m_pClient)
        return;
    for (QWidget* control : m_pClient->findChildren<QWidget*>()) {
        const int id = ControlId(control);
        if (id <= 0)
            continue;
        CCmdUI ui{UINT(id)};
        if (target->OnUpdateCmdUI(ui))
            control->setEnabled(ui.m_bEnabled);
        else if (disableIfNoHandler && !target->HasHandler(UINT(id)))
            control->setEnabled(false);
    }
    // These two are handled by the bar itself, so the target has no say in their state.
    m_btnClose.setEnabled(true);
    m_btnMinimize.setEnabled(true);
}

void CControlBarEx::OnContextMenu(QPoint globalPos) {
    if (m_nMenuID == 0)
        return;
    if (globalPos == QPoint(-1, -1))
        globalPos = m_pWnd->mapToGlobal(QPoint(m_rcClient.left + 5, m_rcClient.top + 5));
    QMenu menu(this);
    BuildContextMenu(m_nMenuID, menu);
    if (menu.actions().isEmpty())
        return;
    // 0 means that nothing was chosen. An action has to carry its command id in its data, or
    // choosing it does nothing.
    UINT command = 0;
    if (std::optional<int> answer = Modal::Dialog(&menu, int(m_nMenuID)))
        command = UINT(*answer);
    else if (QAction* chosen = menu.exec(globalPos))
        command = chosen->data().toUInt();
    if (!command)
        return;
    if (auto* target = dynamic_cast<CCmdTarget*>(window()))
        target->OnCmdMsg(command);
}

bool CControlBarEx::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_pTitle && m_pTitle)
        return StripEvent(event);
    if (watched == m_pWnd)
        if (const std::optional<bool> filtered = BarWindowEvent(event))
            return *filtered;
    return QDockWidget::eventFilter(watched, event);
}

// The bar window's events; those it returns nothing for go on to the dock widget's filter too.
std::optional<bool> CControlBarEx::BarWindowEvent(QEvent* event) {
    switch (event->type()) {
    case QEvent::Paint: OnPaint(); return true;
    case QEvent::Resize: OnBarWindowResize(); return std::nullopt;
    case QEvent::MouseButtonPress: return OnBarWindowPress(static_cast<QMouseEvent*>(event));
    case QEvent::MouseMove: return OnBarWindowMouseMove(static_cast<QMouseEvent*>(event));
    case QEvent::MouseButtonRelease:
        // A release that ends no drag is left to the window and the dock widget.
        if (!m_bTracking)
            return std::nullopt;
        OnLButtonUp();
        return true;
    case QEvent::MouseButtonDblClick: OnLButtonDblClk(); return true;
    case QEvent::KeyPress:
        if (!m_bTracking || static_cast<QKeyEvent*>(event)->key() != Qt::Key_Escape)
            return std::nullopt;
        StopTracking(0);
        return true;
    case QEvent::WindowDeactivate:
    case QEvent::Hide: OnCaptureChanged(); return std::nullopt;
    case QEvent::ContextMenu: OnContextMenu(MenuPoint(static_cast<QContextMenuEvent*>(event))); return true;
    default: return std::nullopt;
    }
}

// OnNcCalcSize is called directly as well, because OnWindowPosChanged skips it while its own
// layout is causing the resize.
void CControlBarEx::OnBarWindowResize() {
    OnNcCalcSize();
    OnWindowPosChanged();
    // Only the user's resizing of a floating bar counts, not the sizes on the way there.
    if (m_bFloatShown && isFloating()) {
        // Two calls are needed: the first stores the width, the second, by LM_LENGTHY, the height.
        CalcDynamicLayout(width(), LM_COMMIT);
        CalcDynamicLayout(height(), LM_LENGTHY | LM_COMMIT);
    }
}

std::optional<bool> CControlBarEx::OnBarWindowPress(QMouseEvent* e) {
    if (e->button() != Qt::LeftButton)
        return std::nullopt;
    OnNcLButtonDown(ToCPoint(e->position()));
    // A press that starts a drag is consumed. Any other left press goes on to the window itself.
    return bool(m_bTracking);
}

// Over the edge of a docked bar the pointer shows the way it resizes.
std::optional<bool> CControlBarEx::OnBarWindowMouseMove(QMouseEvent* e) {
    const CPoint pt = ToCPoint(e->position());
    if (m_bTracking) {
        OnMouseMove(pt);
        return true;
    }
    if (!IsFloating() && m_rectEdge.PtInRect(pt))
        m_pWnd->setCursor(IsHorzDocked() ? Qt::SplitVCursor : Qt::SplitHCursor);
    else
        m_pWnd->unsetCursor();
    return std::nullopt;
}

// The strip paints itself and offers the context menu; its mouse presses, drags and double
// clicks are left to the dock widget, which docks, floats and moves the bar with them.
bool CControlBarEx::StripEvent(QEvent* event) {
    switch (event->type()) {
    case QEvent::Paint: OnPaintStrip(); return true;
    // The buttons of a lying strip are placed from its right end, so they have to move when its
    // width changes.
    case QEvent::Resize: OnWindowPosChanged(); return false;
    case QEvent::ContextMenu: OnContextMenu(MenuPoint(static_cast<QContextMenuEvent*>(event))); return true;
    default: return false;
    }
}
