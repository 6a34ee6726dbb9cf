/*
 * Runs a job on the GUI thread without blocking it: showing the dialog starts a zero-interval
 * timer, each timeout steps the job for one slice and moves the bar, and clicks and repaints are
 * handled between slices. The job is borrowed and must outlive the dialog. The dialog ends as
 * accepted when the job runs out, as rejected when the job was cancelled.
 */
#include "online/ui/DryRunProgressDlg.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

#include "document/DryRunJob.h"
#include "platform/Resources.h"
#include "platform/ui/ControlId.h"
#include "resources/ids.h"

CDryRunProgressDlg::CDryRunProgressDlg(CDryRunJob& job, QWidget* parent)
    : QDialog(parent),
      m_job(job),
      m_bar(new QProgressBar(this)),
      m_cancel(new QPushButton(Resources::LoadString(IDS_DRY_CANCEL), this)),
      m_timer(new QTimer(this)) {
    setWindowTitle(Resources::LoadString(IDS_DRY_CAPTION));
    SetControlId(m_bar, IDC_DRY_PROGRESS);
    m_bar->setRange(0, 1000);
    m_bar->setValue(0);
    m_bar->setTextVisible(false);
    auto* label = new QLabel(Resources::LoadString(IDS_DRY_RUNNING), this);
    label->setTextFormat(Qt::PlainText);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(label);
    layout->addWidget(m_bar);
    auto* row = new QHBoxLayout;
    row->addStretch();
    row->addWidget(m_cancel);
    layout->addLayout(row);
    m_bar->setMinimumWidth(fontMetrics().height() * 20);
    m_timer->setInterval(0);
    connect(m_timer, &QTimer::timeout, this, &CDryRunProgressDlg::RunSlice);
    connect(m_cancel, &QPushButton::clicked, this, &CDryRunProgressDlg::reject);
}

void CDryRunProgressDlg::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    if (!m_job.IsOver())
        m_timer->start();
}

void CDryRunProgressDlg::RunSlice() {
    QElapsedTimer slice;
    slice.start();
    bool more = !m_job.IsOver();
    // The clock is read once per 64 steps, so a slice overruns its 20 ms by one batch at most.
    while (more && slice.elapsed() < kSliceMs)
        more = m_job.Run(kStepsPerCheck);
    // Progress() scales the bar's maximum of 1000: 0.25 sets 250.
    m_bar->setValue(int(m_job.Progress() * m_bar->maximum()));
    if (!more) {
        m_timer->stop();
        // The base reject() is named because the override would cancel the job again.
        if (m_job.IsCancelled())
            QDialog::reject();
        else
            accept();
    }
}

void CDryRunProgressDlg::reject() {
    // Escape and the window's close button cancel as the button does.
    m_job.Cancel();
    m_timer->stop();
    QDialog::reject();
}
