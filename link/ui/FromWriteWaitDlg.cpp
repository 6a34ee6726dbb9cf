/*
 * Polls the unit's FROM writing through m_watch while a modal dialog blinks its label.
 * OnInitDialog starts the watch and, when the result is 0, the timer; each tick asks again. The
 * first non-zero result from either becomes the dialog's return code through Finish.
 */
#include "link/ui/FromWriteWaitDlg.h"

#include <QLabel>
#include <QTimer>
#include <QTimerEvent>
#include <QVBoxLayout>

#include "platform/ui/CaptionWidth.h"
#include "platform/ui/ControlId.h"
#include "platform/ui/ModalDialog.h"
#include "platform/Resources.h"
#include "resources/ids.h"

CFromWriteWaitDlg::CFromWriteWaitDlg(CUnitLink* link, QWidget* parent) : QDialog(parent), m_watch(link) {
    setWindowTitle(Resources::LoadString(IDS_FROM_WAIT_CAPTION));
    m_label = new QLabel(Resources::LoadString(IDS_FROM_WAIT_WRITING), this);
    m_label->setTextFormat(Qt::PlainText);
    m_label->setAlignment(Qt::AlignCenter);
    // Reserves a width for the label while blinking leaves it empty, since the layout sizes the
    // dialog by its contents.
    m_label->setMinimumWidth(220);
    SetControlId(m_label, IDC_LABEL);
    auto* wait = new QLabel(Resources::LoadString(IDS_FROM_WAIT_PLEASE_WAIT), this);
    wait->setAlignment(Qt::AlignCenter);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_label);
    layout->addWidget(wait);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    KeepCaptionWhole(this);
}

int CFromWriteWaitDlg::DoModal() { return ExecModalDialog(this, IDD); }

void CFromWriteWaitDlg::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // After the modal loop has started, so that ending at once ends it.
    if (!m_bInitialised)
        QTimer::singleShot(0, this, [this] {
            // Checked again because OnInitDialog may already have run between the show event and
            // this queued call.
            if (!m_bInitialised)
                OnInitDialog();
        });
}

void CFromWriteWaitDlg::OnInitDialog() {
    m_bInitialised = true;
    const int result = m_watch.Start();
    if (result != 0) {
        Finish(result);
        return;
    }
    // Saved because blinking empties the label; later ticks restore the text from here.
    m_strLabel = m_label->text();
    m_bRunning = true;
    m_timer.start(CFromWriteWatch::kIntervalMs, this);
}

void CFromWriteWaitDlg::timerEvent(QTimerEvent* event) {
    if (event->timerId() != m_timer.timerId()) {
        QDialog::timerEvent(event);
        return;
    }
    OnTimer();
}

void CFromWriteWaitDlg::OnTimer() {
    // Stopped while the unit is asked and started again afterwards, so a slow Tick cannot be
    // entered a second time by the timer.
    m_timer.stop();
    const int result = m_watch.Tick();
    if (result != 0) {
        Finish(result);
        return;
    }
    m_label->setText(m_watch.IsBlinkOn() ? m_strLabel : QString());
    m_timer.start(CFromWriteWatch::kIntervalMs, this);
}

void CFromWriteWaitDlg::Finish(int result) {
    m_timer.stop();
    m_bRunning = false;
    done(result);
}
