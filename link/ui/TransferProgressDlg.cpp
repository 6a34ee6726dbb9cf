/*
 * Runs one blocking transfer inside a modal window and hands the dialog itself to the transfer as
 * its progress receiver. A paint, or a fallback timer set when the window is shown, leads to
 * Begin, which arms a short timer; its tick calls RunWork, which closes the dialog with the
 * transfer's result. The transfer occupies the GUI thread, so the window reacts to input only
 * while Wait pumps messages. Cancelling goes through a flag on the application object: RunWork
 * sets it to 1, a cancel request sets it to 0.
 */
#include "link/ui/TransferProgressDlg.h"

#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>
#include <QTimerEvent>
#include <QVBoxLayout>

#include "document/VelmoraApp.h"
#include "document/DocTransfer.h"
#include "document/UnitCommands.h"
#include "document/VelmoraDoc.h"
#include "platform/Resources.h"
#include "platform/ui/ControlId.h"
#include "platform/ui/MessagePump.h"
#include "platform/ui/ModalDialog.h"
#include "resources/ids.h"

namespace {

constexpr int kStartDelayMs = 50;
constexpr int kUnpaintedStartMs = 500;
constexpr int kNoDocument = 3;
constexpr int kEnterPressed = 1;

// Without an application object this does nothing, and Wait then returns false.
void SetKeepWaiting(int value) {
    if (CVelmoraApp* app = GetVelmoraApp())
        app->SetKeepWaiting(value);
}

}  // namespace

CTransferProgressDlg::CTransferProgressDlg(CVelmoraDoc* doc, CUnitLink* link, int mode, ConfigDataSet* target,
                                           QWidget* parent)
    : QDialog(parent), m_pDoc(doc), m_pLink(link), m_nMode(mode), m_pTarget(target) {
    const bool download = mode == TRANSFER_MODE_DOWNLOAD;
    setWindowTitle(Resources::LoadString(download ? IDS_PROGRESS_DOWNLOAD_TITLE
                                                  : mode == TRANSFER_MODE_UPLOAD ? IDS_PROGRESS_UPLOAD_TITLE
                                                                                 : IDS_PROGRESS_VERIFY_TITLE));
    // Only the title tells a verification from an upload; the text is the same for both.
    m_text = new QLabel(Resources::LoadString(download ? IDS_PROGRESS_DOWNLOAD_TEXT : IDS_PROGRESS_UPLOAD_TEXT), this);
    m_text->setTextFormat(Qt::PlainText);
    SetControlId(m_text, IDC_TEXT);
    auto* wait = new QLabel(Resources::LoadString(IDS_PROGRESS_PLEASE_WAIT), this);
    m_progress = new QProgressBar(this);
    m_progress->setTextVisible(false);
    m_progress->setRange(0, 100);
    m_progress->setValue(0);
    m_progress->setMinimumWidth(300);
    SetControlId(m_progress, IDC_PROGRESS);
    m_cancel = new QPushButton(Resources::LoadString(IDS_CANCEL), this);
    SetControlId(m_cancel, IDCANCEL);
    connect(m_cancel, &QPushButton::clicked, this, [this] { OnCancel(); });

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_text);
    layout->addWidget(wait);
    layout->addWidget(m_progress);
    layout->addWidget(m_cancel, 0, Qt::AlignHCenter);
    // A download cannot be cancelled: no button, and the window is shorter by its height.
    m_cancel->setVisible(!download);
    // The window follows the layout's size hint, in which a hidden button takes no room.
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

int CTransferProgressDlg::DoModal() { return ExecModalDialog(this, IDD); }

void CTransferProgressDlg::paintEvent(QPaintEvent* event) {
    QDialog::paintEvent(event);
    Begin();
}

// A window that is never painted (covered, minimised) still gets its work done.
void CTransferProgressDlg::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // With this as context, Qt drops the call if the dialog is destroyed before the 500 ms are
    // over.
    QTimer::singleShot(kUnpaintedStartMs, this, [this] { Begin(); });
}

// Repaints and the show fallback all come here; m_bStarted lets only the first one arm the timer.
void CTransferProgressDlg::Begin() {
    if (!m_bStarted) {
        m_bStarted = true;
        m_timer.start(kStartDelayMs, this);
    }
}

void CTransferProgressDlg::timerEvent(QTimerEvent* event) {
    if (event->timerId() != m_timer.timerId()) {
        QDialog::timerEvent(event);
        return;
    }
    // QBasicTimer repeats. Left running, it would fire again while Wait pumps messages and start a
    // second transfer inside the first.
    m_timer.stop();
    RunWork();
}

int CTransferProgressDlg::RunWork() {
    m_bStarted = true;
    m_timer.stop();
    // Must come before Work, or a 0 left by an earlier cancel would still stand.
    SetKeepWaiting(1);
    const int result = Work();
    done(result);
    return result;
}

// Without a document or link the result is 3; a verification without a target transfers nothing
// and gives 0.
int CTransferProgressDlg::Work() {
    if (!m_pDoc || !m_pLink)
        return kNoDocument;
    switch (m_nMode) {
    case TRANSFER_MODE_DOWNLOAD: return DownloadToUnit(*m_pLink, *m_pDoc, *this);
    case TRANSFER_MODE_UPLOAD: return UploadIntoDocument(*m_pLink, *m_pDoc, *this);
    default: return m_pTarget ? UploadFromUnit(*m_pLink, *m_pTarget, *this) : 0;
    }
}

void CTransferProgressDlg::SetRange(int total) {
    m_progress->setRange(0, total);
    m_progress->setValue(0);
}

// Surplus steps leave the bar full: with a total of 3, a fourth step gives min(4, 3) = 3.
void CTransferProgressDlg::Step() { m_progress->setValue(std::min(m_progress->value() + 1, m_progress->maximum())); }

bool CTransferProgressDlg::Wait() {
    if (PumpWaitingMessages(this) == kEnterPressed)
        SetKeepWaiting(0);
    const CVelmoraApp* app = GetVelmoraApp();
    return app && app->IsWaitingOver();
}

// Cancel only asks; the running work notices and ends the dialog.
void CTransferProgressDlg::OnCancel() { SetKeepWaiting(0); }

// Escape and the window's close button arrive here. The base class is not called, so the dialog
// stays open until RunWork calls done.
void CTransferProgressDlg::reject() {
    if (m_nMode != TRANSFER_MODE_DOWNLOAD)
        OnCancel();
}
