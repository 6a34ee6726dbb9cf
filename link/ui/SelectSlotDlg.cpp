/*
 * Offers slots 0 to 28 and accepts one only after the link has opened with it. DoModal fills the
 * list and runs the dialog. OnOK writes the choice into the caller's link and tries Open; on
 * success it closes the link and ends, on failure it restores the old slot and stays open for
 * another try.
 */
#include "link/ui/SelectSlotDlg.h"

#include <QApplication>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "link/UnitLink.h"
#include "platform/ui/CaptionWidth.h"
#include "platform/ui/ControlId.h"
#include "platform/ui/ModalDialog.h"
#include "platform/ui/WaitCursor.h"
#include "platform/Resources.h"
#include "resources/ids.h"

CSelectSlotDlg::CSelectSlotDlg(QWidget* parent, WORD slot, CUnitLink* link)
    : QDialog(parent), m_nSlot(slot), m_pLink(link) {
    setWindowTitle(Resources::LoadString(IDS_SELECT_SLOT_CAPTION));
    m_list = new QComboBox(this);
    SetControlId(m_list, IDC_SLOT_LIST);
    auto* ok = new QPushButton(Resources::LoadString(IDS_OK_MNEMONIC), this);
    ok->setDefault(true);
    SetControlId(ok, IDOK);
    auto* cancel = new QPushButton(Resources::LoadString(IDS_CANCEL_MNEMONIC), this);
    SetControlId(cancel, IDCANCEL);
    connect(ok, &QPushButton::clicked, this, [this] { OnOK(); });
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);

    auto* row = new QHBoxLayout;
    auto* slotLabel = new QLabel(Resources::LoadString(IDS_SELECT_SLOT_LABEL), this);
    slotLabel->setBuddy(m_list);
    row->addWidget(slotLabel);
    row->addWidget(m_list, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(row);
    layout->addWidget(new QLabel(Resources::LoadString(IDS_SELECT_SLOT_PROMPT), this));
    layout->addLayout(buttons);
    KeepCaptionWhole(this);
}

CSelectSlotDlg::~CSelectSlotDlg() {
    // OK opened the link with this dialog as owner; the dialog's own owner takes over again.
    if (m_pLink)
        m_pLink->ReplaceOwner(this, parentWidget());
}

void CSelectSlotDlg::OnInitDialog() {
    m_list->clear();
    for (int slot = 0; slot <= kLastSlot; ++slot)
        m_list->addItem(QString::number(slot));
    // A slot above 28 leaves nothing selected, and OnOK then does nothing until the user picks an
    // entry.
    m_list->setCurrentIndex(m_nSlot <= kLastSlot ? int(m_nSlot) : -1);
}

void CSelectSlotDlg::OnOK() {
    if (!m_pLink || m_list->currentIndex() < 0)
        return;
    CWaitCursor wait;
    // The link outlives this dialog, so a failed attempt must put the old slot back: with slot 3
    // set, a failed try of 5 leaves the link at 3 again.
    const WORD previous = m_pLink->GetSlot();
    m_pLink->SetSlot(WORD(m_list->currentIndex()));
    if (m_pLink->Open(this, 1, 1, 0) != 0) {
        m_pLink->SetSlot(previous);
        return;
    }
    // The connection was only a test; the new slot stays set in the link for the next Open.
    m_pLink->Close();
    done(IDOK);
}

int CSelectSlotDlg::DoModal() {
    OnInitDialog();
    // Any other way of ending the dialog, such as Escape, counts as Cancel.
    return ExecModalDialog(this, IDD) == IDOK ? IDOK : IDCANCEL;
}
