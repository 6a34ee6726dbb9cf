#pragma once
// "Data monitor": the live values of up to four axes at a time, five times a second, with an
// Error Clear and a Warning Clear button under the codes of each shown axis, and under the table
// the recording of every axis's cycles with its plot.
#include <array>

#include "online/MonitorCells.h"
#include "online/MonitorPolls.h"
#include "online/ui/MonitorDialog.h"
#include "online/ui/TracePane.h"
#include "resources/ids.h"

class CDataMonitorDlg : public CMonitorDialog {
public:
    static constexpr int IDD = IDD_DATA_MONITOR;

    // The table's rows, top to bottom.
    enum Row {
        kRowAxis,
        kRowActiveTable,
        kRowAuxiliaryCode,
        kRowGap1,
        kRowAmpCurrentValue,
        kRowCurrentValue,
        kRowTorque,
        kRowActualSpeed,
        kRowGap2,
        kRowState,
        kRowErrorCode,
        kRowErrorClear,
        kRowWarningCode,
        kRowWarningClear,
        kRowCount
    };

    // host: the engine's timer and event loop; the program's own when null.
    CDataMonitorDlg(const CAxisGroupSet& axes, MonitorLink& link, QWidget* parent = nullptr, MonitorHost* host = nullptr);
    ~CDataMonitorDlg() override;

    CMonitorEngine& Engine() override { return m_monitor.Engine(); }
    const DataMonitorRecord& Record() const { return m_monitor.Shown(); }
    // What a cell of the table shows now (column 0-based among the visible ones).
    MonitorCell CellAt(int row, int column) const;
    // The clear button of a visible column (0-based).
    QPushButton* ClearButton(int column, bool error) const;
    CTracePane* TracePane() const { return m_tracePane; }

    // The clear buttons: the error (true) or warning of the axis in visible column 1 to 4.
    void OnClear(int column, bool error);

protected:
    void DisableWhileClosing() override;

private:
    void PlaceClearButtons();
    void OnRepaint();

    std::array<QPushButton*, kVisibleColumns> m_errorClear{};
    std::array<QPushButton*, kVisibleColumns> m_warningClear{};
    CTracePane* m_tracePane = nullptr;
    CRecordMonitor<DataMonitorRecord> m_monitor;
};
