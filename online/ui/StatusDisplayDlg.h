#pragma once
// "Motor / Status monitor": the unit's model, FROM write count and version, and for up to four
// axes at a time the connection, the motor and amplifier texts, the servo, running and
// completion-width states and the external terminal inputs.
#include "online/MonitorCells.h"
#include "online/MonitorPolls.h"
#include "online/ui/MonitorDialog.h"
#include "resources/ids.h"

class QLabel;

class CStatusDisplayDlg : public CMonitorDialog {
public:
    static constexpr int IDD = IDD_STATUS_DISPLAY;

    CStatusDisplayDlg(const CAxisGroupSet& axes, MonitorLink& link, QWidget* parent = nullptr,
                      MonitorHost* host = nullptr);
    ~CStatusDisplayDlg() override;

    CMonitorEngine& Engine() override { return m_monitor.Engine(); }
    const StatusRecord& Record() const { return m_monitor.Shown(); }
    // What a cell of the table shows now; rows are those of StatusRow.
    MonitorCell CellAt(int row, int column) const;
    QString ShownModel() const;
    QString ShownFromCount() const;
    QString ShownVersion() const;

private:
    void Refresh();

    QLabel* m_model;
    QLabel* m_fromCount;
    QLabel* m_version;
    CRecordMonitor<StatusRecord> m_monitor;
};
