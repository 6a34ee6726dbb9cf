/*
 * Collects the settings of a dry run: the constructor fills the controls from the list of entries,
 * and Setup() turns their current state into a DryRunSetup. The combo box lists the entries in the
 * order of m_entries, so its index is also the index into that vector.
 */
#include "online/ui/DryRunSetupDlg.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include "model/PosData.h"
#include "model/SheetBuilder.h"
#include "platform/Resources.h"
#include "platform/ui/ControlId.h"
#include "resources/ids.h"

namespace {

// The range goes in before the value: a new spin box stops at 99 and would clamp a larger start
// value.
QSpinBox* MakeSpin(int controlId, int min, int max, int value, QWidget* parent) {
    auto* spin = new QSpinBox(parent);
    spin->setRange(min, max);
    spin->setValue(value);
    SetControlId(spin, controlId);
    return spin;
}

QLabel* MakeLabel(UINT textId, QWidget* buddy, QWidget* parent) {
    auto* label = new QLabel(Resources::LoadString(textId), parent);
    label->setBuddy(buddy);
    return label;
}

}  // namespace

CDryRunSetupDlg::CDryRunSetupDlg(std::vector<AxisEntry> entries, QWidget* parent)
    : QDialog(parent),
      m_entries(std::move(entries)),
      m_start(MakeSpin(IDC_DRY_START, 1, kPosRowCount, 1, this)),
      m_entry(new QComboBox(this)),
      m_step(MakeSpin(IDC_DRY_STEP, 1, 1000, DryRunSetup{}.stepMs, this)) {
    setWindowTitle(Resources::LoadString(IDS_DRY_CAPTION));
    SetControlId(m_entry, IDC_DRY_ENTRY);
    // The argument has been moved from by now, so the loop must read the member.
    for (AxisEntry word : m_entries)
        m_entry->addItem(QString::fromStdString(PositionSheetName(word)));
    // With a single entry this choice would only repeat it.
    if (m_entries.size() > 1)
        m_entry->addItem(Resources::LoadString(IDS_DRY_ALL_ENTRIES));
    auto* form = new QFormLayout;
    form->addRow(MakeLabel(IDS_DRY_ENTRY, m_entry, this), m_entry);
    form->addRow(MakeLabel(IDS_DRY_START, m_start, this), m_start);
    form->addRow(MakeLabel(IDS_DRY_STEP, m_step, this), m_step);
    auto* buttons = new QDialogButtonBox(this);
    QPushButton* ok = buttons->addButton(Resources::LoadString(IDS_DRY_OK), QDialogButtonBox::AcceptRole);
    buttons->addButton(Resources::LoadString(IDS_DRY_CANCEL), QDialogButtonBox::RejectRole);
    ok->setDefault(true);
    ok->setEnabled(!m_entries.empty());
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(buttons);
}

DryRunSetup CDryRunSetupDlg::Setup() const {
    DryRunSetup setup;
    const int chosen = m_entry->currentIndex();
    // The item for all entries sits one past the vector: with three entries it is index 3, which
    // takes the else branch and copies all three. An empty box gives -1 and ends there too, with
    // an empty list.
    if (chosen >= 0 && std::size_t(chosen) < m_entries.size())
        setup.entries = {m_entries[std::size_t(chosen)]};
    else
        setup.entries = m_entries;
    setup.startTable = m_start->value();
    setup.stepMs = m_step->value();
    return setup;
}
