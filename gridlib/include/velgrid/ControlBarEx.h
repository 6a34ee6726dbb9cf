#pragma once
// The grid library's resizable docking bar on Qt's dock widgets: docked at any side of a main
// window or floating, resized by dragging its inner edge, with a gripper and two small buttons
// (hide, and dock/float). A derived bar puts its controls into ClientWidget().
#include <QDockWidget>
#include <QList>
#include <QPixmap>
#include <QSize>
#include <optional>

#include "platform/WinTypes.h"
#include "velgrid/BarButton.h"
#include "velgrid/Export.h"
#include "velgrid/GridTypes.h"

class CCmdTarget;
class QMainWindow;
class QMenu;
class QMouseEvent;
class QRubberBand;

// Control ids of the dock bars a bar can sit in.
inline constexpr UINT AFX_IDW_DOCKBAR_TOP = 59419;
inline constexpr UINT AFX_IDW_DOCKBAR_LEFT = 59420;
inline constexpr UINT AFX_IDW_DOCKBAR_RIGHT = 59421;
inline constexpr UINT AFX_IDW_DOCKBAR_BOTTOM = 59422;

// Bar styles.
inline constexpr DWORD CBRS_BORDER_LEFT = 0x0100;
inline constexpr DWORD CBRS_BORDER_TOP = 0x0200;
inline constexpr DWORD CBRS_BORDER_RIGHT = 0x0400;
inline constexpr DWORD CBRS_BORDER_BOTTOM = 0x0800;
inline constexpr DWORD CBRS_BORDER_ANY = 0x0F00;
inline constexpr DWORD CBRS_ALL = 0x0040FFFF;
inline constexpr DWORD WS_CHILD = 0x40000000;
inline constexpr DWORD WS_VISIBLE = 0x10000000;

// Layout requests.
inline constexpr DWORD LM_STRETCH = 0x01;
inline constexpr DWORD LM_HORZ = 0x02;
inline constexpr DWORD LM_MRUWIDTH = 0x04;
inline constexpr DWORD LM_HORZDOCK = 0x08;
inline constexpr DWORD LM_VERTDOCK = 0x10;
inline constexpr DWORD LM_LENGTHY = 0x20;
inline constexpr DWORD LM_COMMIT = 0x40;

class VELGRID_API CControlBarEx : public QDockWidget {
    Q_OBJECT
public:
    CControlBarEx();
    ~CControlBarEx() override;

    // Takes effect for the buttons only before Create.
    void ShowFrameStuff(BOOL gripper, BOOL buttons);
    // Makes the bar a dock widget of parent (not yet docked; the frame docks it).
    virtual BOOL Create(QMainWindow* parent, UINT id, const char* title, QSize size, DWORD style);

    virtual BOOL IsFloating() const;
    BOOL IsHorzDocked() const;
    BOOL IsVertDocked() const;
    UINT GetMenuID() const { return m_nMenuID; }
    void SetMenuID(UINT id) { m_nMenuID = id; }

    // In the coordinates of the strip that holds them (StuffStrip()).
    CRect GetGripperRect() const;
    CRect GetButtonRect() const;
    void DrawGripper(QPainter& painter);
    void OnInvertTracker(const CRect& rect);
    void StartTracking();
    void StopTracking(BOOL accept);
    CPoint& ClientToWnd(CPoint& point) const;

    // Sets the state of the bar's controls that carry command IDs from target's command-UI
    // handlers; without a handler a control is disabled when disableIfNoHandler is set. The
    // bar's own two buttons stay enabled.
    void OnUpdateCmdUI(CCmdTarget* target, BOOL disableIfNoHandler);

    QSize CalcFixedLayout(BOOL stretch, BOOL horz) const;
    QSize CalcDynamicLayout(int length, DWORD mode);

    // Handlers, as the bar window's events run them.
    void OnNcCalcSize();
    void OnWindowPosChanged();
    void OnNcLButtonDown(CPoint point);
    void OnMouseMove(CPoint point);
    void OnLButtonUp();
    void OnLButtonDblClk();
    void OnCaptureChanged();
    void OnContextMenu(QPoint globalPos);
    void OnButtonClose();
    void OnButtonMinimize();

    // The window that holds the edge, the gripper and the buttons, and the area in it where a
    // derived bar's controls go.
    QWidget* BarWindow() const { return m_pWnd; }
    QWidget* ClientWidget() const { return m_pClient; }
    // The gripper's and buttons' strip; dragging it moves the bar as the frame docks it.
    QWidget* StuffStrip() const { return m_pTitle; }
    // The client rectangle in window coordinates.
    CRect ClientRect() const { return m_rcClient; }
    QMainWindow* DockingFrame() const { return m_pFrame; }

    // The three images of bitmap 103: close, toggle docked left or right, toggle docked top or bottom.
    static QList<QPixmap> BarButtonImages();

    BOOL m_bTracking = 0;
    BOOL m_bInPosChange = 0;
    BOOL m_bShowGripper = 1;
    BOOL m_bShowButtons = 1;
    int m_cxEdge = 5;
    UINT m_nMenuID = 0;
    UINT m_nDockBarID = 0;
    QSize m_szMin{32, 32};
    QSize m_szHorz{200, 200};
    QSize m_szVert{200, 200};
    QSize m_szFloat{200, 200};
    CRect m_rectEdge;
    CRect m_rectTracker;
    CPoint m_ptStart;
    CBarButton m_btnClose;
    CBarButton m_btnMinimize;
    QList<QPixmap> m_imageList;
    DWORD m_dwStyle = 0;

protected:
    // Fills the context menu m_nMenuID; a bar without menu entries shows none. Chosen commands go
    // to the frame.
    virtual void BuildContextMenu(UINT menuId, QMenu& menu);
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void CreateBarWindow();
    void CreateStrip();
    void CreateBarButtons();
    void OnTopLevelChanged(bool floating);
    std::optional<bool> BarWindowEvent(QEvent* event);
    void OnBarWindowResize();
    std::optional<bool> OnBarWindowPress(QMouseEvent* event);
    std::optional<bool> OnBarWindowMouseMove(QMouseEvent* event);
    void OnPaint();
    void ApplyDockedSize();
    void LayoutClient();
    void LayoutStrip();
    void OnPaintStrip();
    bool StripEvent(QEvent* event);
    int Thickness() const;

    QMainWindow* m_pFrame = nullptr;
    QWidget* m_pWnd = nullptr;
    QWidget* m_pClient = nullptr;
    QWidget* m_pTitle = nullptr;
    QRubberBand* m_pTracker = nullptr;
    CRect m_rcClient;
    bool m_bCreated = false;
    bool m_bFloatShown = false;
};
