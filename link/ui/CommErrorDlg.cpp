/*
 * Shows a link error text and returns the user's answer, Continue or End, as IDOK or IDCANCEL. The
 * caller sets m_strMessage before DoModal, which prepares the label, beeps and then runs the modal
 * loop.
 */
#include "link/ui/CommErrorDlg.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "platform/WinTypes.h"
#include "platform/ui/CaptionWidth.h"
#include "platform/ui/ControlId.h"
#include "platform/ui/ModalDialog.h"
#include "platform/Resources.h"
#include "resources/ids.h"

CCommErrorDlg::CCommErrorDlg(QWidget* parent) : QDialog(parent) {
    setWindowTitle(Resources::LoadString(IDS_COMM_ERROR_CAPTION));
    m_message = new QLabel(this);
    // Plain text keeps Qt from reading an error text that contains tags as rich text.
    m_message->setTextFormat(Qt::PlainText);
    m_message->setWordWrap(true);
    SetControlId(m_message, IDC_MESSAGE);
    auto* proceed = new QPushButton(Resources::LoadString(IDS_COMM_ERROR_CONTINUE), this);
    // Enter chooses Continue unless End has the focus.
    proceed->setDefault(true);
    SetControlId(proceed, IDOK);
    auto* end = new QPushButton(Resources::LoadString(IDS_COMM_ERROR_END), this);
    SetControlId(end, IDCANCEL);
    connect(proceed, &QPushButton::clicked, this, [this] { done(IDOK); });
    connect(end, &QPushButton::clicked, this, [this] { done(IDCANCEL); });

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(proceed);
    buttons->addWidget(end);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_message);
    layout->addLayout(buttons);
    KeepCaptionWhole(this);
}

void CCommErrorDlg::OnInitDialog() {
    // Copied here and not in the constructor, because callers assign m_strMessage after
    // construction.
    m_message->setText(m_strMessage);
    QApplication::beep();
}

int CCommErrorDlg::DoModal() {
    OnInitDialog();
    // Escape or the close box count as End.
    return ExecModalDialog(this, IDD) == IDOK ? IDOK : IDCANCEL;
}
