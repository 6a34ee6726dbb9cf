#pragma once
// The dry run while it runs: slices of steps on a zero timer, the bar after each slice, and
// Cancel, which the job honours before its next step. A slice ends once it has taken kSliceMs,
// so that a click waits at most that long.
#include <QDialog>
#include <QElapsedTimer>

class CDryRunJob;
class QProgressBar;
class QPushButton;
class QTimer;

class CDryRunProgressDlg : public QDialog {
public:
    static constexpr int kSliceMs = 20;
    static constexpr int kStepsPerCheck = 64;

    CDryRunProgressDlg(CDryRunJob& job, QWidget* parent = nullptr);

    // One slice; ends the dialog (Accepted) once the run is over.
    void RunSlice();
    QProgressBar* Bar() const { return m_bar; }
    QPushButton* CancelButton() const { return m_cancel; }

protected:
    void showEvent(QShowEvent* event) override;
    void reject() override;

private:
    CDryRunJob& m_job;
    QProgressBar* m_bar;
    QPushButton* m_cancel;
    QTimer* m_timer;
};
