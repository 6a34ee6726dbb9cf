#pragma once
// What the two monitor windows share: the axes they watch, their table with its scroll bar (one
// axis a step, by the bar, Page Up / Page Down and the mouse wheel), Help and Close, the engine's
// host, and the way they close: stop the polling, disable the buttons, wait for the worker while
// the window stays alive, end.
#include <QDialog>
#include <memory>

#include "model/AxisGroupSet.h"
#include "online/MonitorEngine.h"

class CMonitorTable;
class QPushButton;
class QScrollBar;

class QVBoxLayout;

class CMonitorDialog : public QDialog {
public:
    static constexpr int kVisibleColumns = 4;

    ~CMonitorDialog() override;

    int DoModal();
    virtual CMonitorEngine& Engine() = 0;
    // Close, Escape and the window's close box: stop, wait for the worker, end.
    void reject() override;

    // The first shown axis: its position in the set's column order.
    int ScrollPosition() const { return m_nFirst; }
    int VisibleColumns() const;
    // The axis index shown in a visible column (0-based), -1 for none.
    int AxisOfVisibleColumn(int column) const;
    CMonitorTable* Table() const { return m_table; }
    QScrollBar* ScrollBar() const { return m_scroll; }

protected:
    CMonitorDialog(int dialogId, const CAxisGroupSet& axes, MonitorLink& link, MonitorHost* host, QWidget* parent);

    // Builds the scroll bar and the two buttons; the window lays them out.
    void CreateCommonControls(int scrollId, int helpId, UINT helpContext);
    // Help and Close at the bottom right, and the window as large as its content.
    void FinishLayout(QVBoxLayout* layout);
    QPushButton* HelpButton() const { return m_help; }
    QPushButton* CloseButton() const { return m_close; }
    MonitorLink& Link() { return m_link; }
    MonitorHost& Host() { return *m_host; }
    const CAxisGroupSet& Axes() const { return m_axes; }

    // The scroll range, the first drawing, the first timer.
    virtual void OnInitDialog();
    virtual void OnScrolled() {}
    // Controls of the window to disable while it closes, besides Help and Close.
    virtual void DisableWhileClosing() {}

    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void OnClose();
    void ScrollTo(int position);
    void Step(int steps);

    int m_nDialogId;
    const CAxisGroupSet m_axes;
    MonitorLink& m_link;
    std::unique_ptr<MonitorHost> m_ownHost;
    MonitorHost* m_host;
    CMonitorTable* m_table;
    QScrollBar* m_scroll = nullptr;
    QPushButton* m_help = nullptr;
    QPushButton* m_close = nullptr;
    int m_nFirst = 0;
    bool m_bInitialised = false;
    bool m_bClosing = false;
};
