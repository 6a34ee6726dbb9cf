#pragma once
// The base of the homing, JOG, positioning and teaching panels: a table of typed rows over up to
// four axis columns drawn on the dialog itself, button cells pressed by mouse or Space, the axis
// columns scrolled, the unit polled into the panel's record and the visible columns redrawn after
// every cycle, the speed rate, and the way a panel ends: whatever it set moving stops first, and a
// panel with an axis running stays open. A held button whose press is lost in any way (capture,
// focus, the window deactivated or hidden, a message box) is released at once.
//
// A derived panel's destructor calls Shutdown() first: the monitor's worker calls PollOwn.
#include <QDialog>
#include <QFont>
#include <atomic>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <vector>

#include "model/AxisGroupSet.h"
#include "online/MonitorEngine.h"
#include "online/MonitorRecords.h"
#include "online/PanelAxisGuard.h"
#include "online/PanelCells.h"
#include "online/PanelPress.h"
#include "online/PanelRows.h"
#include "online/ToolOprWatch.h"
#include "online/ToolTimerIntervals.h"

struct ToolOprReportStyle;

class CUnitLink;
class MonitorLink;
class QLabel;
class QPushButton;
class QScrollBar;

struct PanelActionInfo {
    int axis = 0;  // 1..8
    int row = 0;
    int column = 0;
};

// What a panel runs on besides the link.
struct PanelSetup {
    // The timers and event loop; the program's own when null.
    MonitorHost* host = nullptr;
    // The monitor's reads; the link's own silent reads when null.
    MonitorLink* monitorLink = nullptr;
    ToolTimerIntervals intervals;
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

    // What the last cycle read, and whether the panel still watches the unit.
    const PanelMonitorRecord& Record() const { return m_monitor.Shown(); }
    CMonitorEngine& Engine() { return m_monitor.Engine(); }
    bool Stopped() const { return m_bStopped; }
    const ToolTimerIntervals& Intervals() const { return m_intervals; }
    virtual QString CellText(int row, int column) const;
    virtual CellColours CellColour(int row, int column) const;

    QPushButton* SpeedRateButton() const { return m_speedButton; }
    QLabel* SpeedRateBox() const { return m_speedBox; }
    // The rate the unit had before this panel first changed it; written back when it ends.
    std::optional<WORD> SavedSpeedRate() const { return m_savedRate; }
    void OnSpeedRate();

protected:
    COperationPanelDlg(int dialogId, CUnitLink& link, const CAxisGroupSet& axes, QWidget* parent,
                       const PanelSetup& setup = {});

    // The rows, then the table's caption static and scroll bar, the speed rate, Help and Exit,
    // laid out for the panel's font.
    void BuildPanel(std::span<const PanelRowDef> rows, int captionId, int scrollId, int helpId, UINT helpContext);
    const PanelRowDef* RowDef(int row) const;
    // The table's anchor (its rectangle gives the first row's place and every row's height);
    // the caption column as wide as 15 characters of the panel's font unless told.
    void SetTableAnchor(QLabel* caption, QScrollBar* scroll, int captionWidth = 0);
    int DefaultCaptionWidth() const;
    void RegisterControl(QWidget* control);
    void DisableRegistered();
    CPanelRows& MutableRows() { return m_rows; }
    CPanelAxisGuard& Guard() { return m_guard; }
    CUnitLink& Link() { return m_link; }
    const CAxisGroupSet& Axes() const { return m_axes; }
    // The axis of a column connected as the last cycle saw it; else 23102 is shown.
    bool CheckConnected(const PanelActionInfo& info);
    // Shows a message with the press released first.
    int PanelMessage(const QString& text, UINT flags);
    // Runs a request of the unit; a failure ends the press and is shown in the style's way.
    // 0 on success, else the link code or -1 for a refusal.
    int PanelRequest(const ToolOprReportStyle& style, const std::function<int()>& request);
    void ReportFailure(const ToolOprReportStyle& style, const CPanelAxisGuard::Failure& failure);

    // The operations of every panel, on the axis of a column: the zero offset asked for and
    // written, and the error or warning clear request.
    void OnZeroOffsetChange(const PanelActionInfo& info);
    void OnClearAlarm(const PanelActionInfo& info, bool errorSide);

    // An axis operation keeps the mode alive from now on; the watch's end comes back to the
    // user-interface thread and ends the panel (mode released: 5, link failed: 3).
    void StartWatch();
    CToolOprWatch& Watch() { return m_watch; }
    // Stops the monitor, the axes it set moving and the watch, without handling events.
    void Shutdown();

    // Worker thread: the reads the kind of panel adds to every cycle; firstColumn is the first
    // column shown. A link code, 0 on success.
    virtual int PollOwn(MonitorLink& link, int firstColumn, PanelMonitorRecord& record) { return 0; }
    virtual void OnCellPress(BYTE action, const PanelActionInfo& info) {}
    virtual void OnCellRelease(BYTE action, const PanelActionInfo& info) {}
    virtual void OnCellAction(BYTE action, const PanelActionInfo& info) {}
    // True keeps the panel open (23101): by default a connected axis that runs.
    virtual bool AxisRunning() const;
    // Ends the panel: the axes it set moving stop before anything else.
    virtual void EndPanel(int result);

    void showEvent(QShowEvent* event) override;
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
    int Poll(MonitorLink& link, const CAxisGroupSet& axes, PanelMonitorRecord& record);
    void OnCycle();
    void OnWatchEnded();
    // The link failed: one message, then the panel ends with 3.
    void FatalEnd(int code);
    void CloseChildDialogs();
    // pump: wait for the monitor's worker handling events; restore: the link still works.
    void StopEverything(bool pump, bool restore);
    int RestoreSpeedRate();

    int m_nDialogId;
    CUnitLink& m_link;
    const CAxisGroupSet m_axes;
    const ToolTimerIntervals m_intervals;
    CPanelRows m_rows;
    std::vector<PanelRowDef> m_rowDefs;
    CPanelPress m_press{m_rows};
    CPanelAxisGuard m_guard;
    std::unique_ptr<MonitorHost> m_ownHost;
    MonitorHost* m_host;
    std::unique_ptr<MonitorLink> m_ownMonitorLink;
    CToolOprWatch m_watch;
    QFont m_font;
    QScrollBar* m_scroll = nullptr;
    QPushButton* m_speedButton = nullptr;
    QLabel* m_speedBox = nullptr;
    QList<QWidget*> m_registered;
    std::optional<PanelCell> m_focus;
    std::optional<WORD> m_savedRate;
    CPanelAxisGuard::Failure m_lastStopFailure;
    int m_nRestoreError = 0;
    int m_nFirst = 0;
    std::atomic<int> m_firstShown{0};
    bool m_bEnding = false;
    bool m_bStopped = false;
    bool m_bStarted = false;
    // Last: its worker ends before anything it reads goes.
    CRecordMonitor<PanelMonitorRecord> m_monitor;
};
