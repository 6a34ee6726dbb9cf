#pragma once
// The recording under the data monitor's table: Record and Stop, the plot of what was recorded,
// and the recording saved as or loaded from a CSV file to look at again offline.
#include <QWidget>
#include <cstdint>

#include "model/AxisGroupSet.h"
#include "online/MonitorTrace.h"

class CTracePlot;
class QPushButton;

class CTracePane : public QWidget {
public:
    explicit CTracePane(const CAxisGroupSet& axes, QWidget* parent = nullptr);

    // Each cycle the monitor took; kept while recording. Times count from the first one kept.
    void OnCycle(std::int64_t nowMs, const DataMonitorRecord& record);

    // A new recording, replacing what was shown.
    void OnRecord();
    void OnStop();
    // Through the file chooser and the message boxes of the modal seam.
    void OnSave();
    void OnLoad();

    bool IsRecording() const { return m_recording; }
    const CMonitorTrace& Trace() const { return m_trace; }
    CTracePlot* Plot() const { return m_plot; }
    QPushButton* Button(int controlId) const;
    // Stops recording and disables the buttons while the window closes.
    void DisableAll();

private:
    void UpdateButtons();
    bool AskPath(bool open, QString& path) const;

    const CAxisGroupSet m_axes;
    CMonitorTrace m_trace;
    bool m_recording = false;
    std::int64_t m_startMs = -1;
    CTracePlot* m_plot;
    QPushButton* m_record;
    QPushButton* m_stop;
    QPushButton* m_save;
    QPushButton* m_load;
};
