/*
 * Keeps a mask with one bit per axis and shows it as eight check boxes, for choosing either the
 * used axes or those to initialise. The setters change the mask and redraw the boxes from it. The
 * user's ticks live only in the boxes until OK gathers them into the mask, so calling a setter in
 * between drops them. A caller sets the mode and axes first, runs the dialog, and reads the mask
 * after IDOK.
 */
#include "editors/ui/UsedAxisDlg.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "platform/Messages.h"
#include "editors/ui/AxisLabel.h"
#include "editors/ui/AxisResourceIds.h"
#include "platform/Resources.h"
#include "platform/ui/CaptionWidth.h"
#include "platform/ui/ControlId.h"
#include "resources/ids.h"

CUsedAxisDlg::CUsedAxisDlg(QWidget* parent) : QDialog(parent) {
    auto* box = new QGroupBox(Resources::LoadString(IDS_USED_AXIS_BOX), this);
    auto* grid = new QGridLayout(box);
    for (int k = 0; k < 8; ++k) {
        m_boxes[k] = new QCheckBox(AxisLabelText(k), box);
        SetControlId(m_boxes[k], IDC_USED_AXIS_FIRST + k);
        grid->addWidget(m_boxes[k], k / 4, k % 4);
    }
    m_prompt = new QLabel(this);
    m_prompt->setTextFormat(Qt::PlainText);
    SetControlId(m_prompt, IDC_USED_AXIS_PROMPT);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    SetControlId(buttons->button(QDialogButtonBox::Ok), IDOK);
    SetControlId(buttons->button(QDialogButtonBox::Cancel), IDCANCEL);
    connect(buttons, &QDialogButtonBox::accepted, this, &CUsedAxisDlg::OnOK);
    // Cancelling leaves the mask as it was, since ticks reach it only through OnOK.
    connect(buttons, &QDialogButtonBox::rejected, this, [this] { done(IDCANCEL); });

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(box);
    layout->addWidget(m_prompt);
    layout->addWidget(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    // Must come last: it writes to the prompt and to every box.
    LoadBoxes();
}

void CUsedAxisDlg::SetMode(int mode) {
    if (mode != kChooseUsed && mode != kChooseToInitialize)
        return;
    m_nMode = mode;
    LoadBoxes();
}

void CUsedAxisDlg::SetAxis(int axisIndex, bool on) {
    if (axisIndex < 0 || axisIndex > 7)
        return;
    const std::uint16_t bit = std::uint16_t(1u << axisIndex);
    // With mask 0x05, switching axis 2 off clears bit 0x04 and leaves 0x01.
    m_wAxisMask = on ? std::uint16_t(m_wAxisMask | bit) : std::uint16_t(m_wAxisMask & ~bit);
    LoadBoxes();
}

bool CUsedAxisDlg::IsAxisTicked(int axisIndex) const {
    return axisIndex >= 0 && axisIndex < 8 && (m_wAxisMask & (1u << axisIndex)) != 0;
}

void CUsedAxisDlg::showEvent(QShowEvent* event) {
    // Each showing starts from the mask, so ticks left by a cancelled run disappear.
    LoadBoxes();
    KeepCaptionWhole(this);
    QDialog::showEvent(event);
}

void CUsedAxisDlg::LoadBoxes() {
    const bool initialize = m_nMode == kChooseToInitialize;
    setWindowTitle(initialize ? Resources::LoadString(IDS_INIT_AXIS_CAPTION) : Resources::LoadString(IDS_USED_AXIS_CAPTION));
    m_prompt->setText(initialize ? Resources::LoadString(IDS_INIT_AXIS_PROMPT) : Resources::LoadString(IDS_USED_AXIS_PROMPT));
    for (int k = 0; k < 8; ++k) {
        const bool inMask = IsAxisTicked(k);
        m_boxes[k]->setChecked(inMask);
        // Initialising offers only the axes the caller shows; choosing used axes offers all.
        m_boxes[k]->setEnabled(!initialize || inMask);
    }
}

void CUsedAxisDlg::OnOK() {
    std::uint16_t mask = 0;
    for (int k = 0; k < 8; ++k)
        if (m_boxes[k]->isEnabled() && m_boxes[k]->isChecked())
            mask |= std::uint16_t(1u << k);
    // With nothing chosen the dialog stays open and the old mask is kept.
    if (mask == 0) {
        ShowMessageId(m_nMode == kChooseUsed ? IDS_CHOOSE_USED_AXIS : IDS_CHOOSE_INIT_AXIS, MB_OK | MB_ICONEXCLAMATION);
        return;
    }
    // In initialise mode this narrows the offer too: 0x07 with axis 1 unticked becomes 0x05, and
    // axis 1 is disabled at the next showing.
    m_wAxisMask = mask;
    done(IDOK);
}
