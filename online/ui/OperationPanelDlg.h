#pragma once
// The base of the homing, JOG, positioning and teaching panels: a table of typed rows over up to
// four axis columns drawn on the dialog itself, button cells pressed by mouse or Space, the axis
// columns scrolled, and the way a panel ends: whatever it set moving stops first, and a panel
// with an axis running stays open. A held button whose press is lost in any way (capture, focus,
// the window deactivated or hidden, a message box) is released at once.
#include <QDialog>
#include <QFont>
#include <memory>
#include <optional>

#include "model/AxisGroupSet.h"
#include "online/PanelAxisGuard.h"
#include "online/PanelPress.h"
#include "online/PanelRows.h"
#include "online/ToolOprWatch.h"

class CUnitLink;
class MonitorHost;
class QLabel;
class QScrollBar;

struct PanelActionInfo {
    int axis = 0;  // 1..8
    int row = 0;
    int column = 0;
};

class COperationPanelDlg : public QDialog {
public:
    static constexpr int kMaxRegistered = 10;

    ~COperationPanelDlg() override;

    int DoModal();
    // Exit, Escape, the close box: ignored while a button is held; refused while an axis runs.
    void reject() override;

    int ScrollPosition() const { return m_nFirst; }
    int VisibleColumns() const;
    // The 1-based axis number shown in a visible column, 0 for none.
    int AxisOfColumn(int column) const;
    const CPanelRows& Rows() const { return m_rows; }
    std::optional<PanelCell> FocusCell() const { return m_focus; }
    bool ButtonHeld() const { return m_press.Held(); }
    QScrollBar* ScrollBar() const { return m_scroll; }
    // A press that cannot go on: released as a lost press (a message box is about to open).
    void LosePress();

protected:
    COperationPanelDlg(int dialogId, CUnitLink& link, const CAxisGroupSet& axes, QWidget* parent,
                       MonitorHost* host = nullptr, int watchPauseMs = CToolOprWatch::kDefaultPauseMs);

    // An axis operation keeps the mode alive from now on; the watch's end comes back to the
    // user-interface thread and ends the panel (mode released: 5, link failed: 3).
    void StartWatch();
    CToolOprWatch& Watch() { return m_watch; }

    // The table's anchor (its rectangle gives the first row's place and every row's height).
    void SetTableAnchor(QLabel* caption, QScrollBar* scroll);
    void RegisterControl(QWidget* control);
    void DisableRegistered();
    CPanelRows& MutableRows() { return m_rows; }
    CPanelAxisGuard& Guard() { return m_guard; }
    CUnitLink& Link() { return m_link; }
    const CAxisGroupSet& Axes() const { return m_axes; }
    // Shows a message with the press released first.
    int PanelMessage(const QString& text, UINT flags);

    virtual QString CellText(int row, int column) const = 0;
    virtual void OnCellPress(BYTE action, const PanelActionInfo& info) {}
    virtual void OnCellRelease(BYTE action, const PanelActionInfo& info) {}
    virtual void OnCellAction(BYTE action, const PanelActionInfo& info) {}
    // True keeps the panel open (23101).
    virtual bool AxisRunning() const { return false; }
    // Ends the panel: the axes it set moving stop before anything else.
    virtual void EndPanel(int result);

    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    bool event(QEvent* event) override;
    bool focusNextPrevChild(bool next) override;

private:
    void ScrollTo(int position);
    void Pressed(const PanelCell& cell);
    void Ended(const std::optional<PanelPressEnd>& end);
    PanelActionInfo Info(const PanelCell& cell) const;
    void PaintCell(QPainter& painter, int row, int column);
    void OnWatchEnded();
    void StopEverything();

    int m_nDialogId;
    CUnitLink& m_link;
    const CAxisGroupSet m_axes;
    CPanelRows m_rows;
    CPanelPress m_press{m_rows};
    CPanelAxisGuard m_guard;
    std::unique_ptr<MonitorHost> m_ownHost;
    MonitorHost* m_host;
    CToolOprWatch m_watch;
    QFont m_font;
    QScrollBar* m_scroll = nullptr;
    QList<QWidget*> m_registered;
    std::optional<PanelCell> m_focus;
    CPanelAxisGuard::Failure m_lastStopFailure;
    int m_nFirst = 0;
    bool m_bEnding = false;
};
