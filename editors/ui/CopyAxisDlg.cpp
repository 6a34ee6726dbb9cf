/*
 * Offers the same list of axes twice and records one entry of each as source and destination.
 * MakeList packs group and axis into the item data, OnOK stores the two packed numbers, and the
 * getters unpack the axis. Both lists are filled once, at construction.
 */
#include "editors/ui/CopyAxisDlg.h"

#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>

#include "platform/WinTypes.h"
#include "platform/ui/ControlId.h"
#include "platform/Resources.h"
#include "resources/ids.h"

CCopyAxisDlg::CCopyAxisDlg(const CAxisGroupSet& axes, QWidget* parent) : QDialog(parent), m_axes(axes) {
    setWindowTitle(Resources::LoadString(IDS_COPY_AXIS_CAPTION));
    m_source = MakeList(kSourceListId);
    m_destination = MakeList(kDestinationListId);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, Qt::Vertical, this);
    SetControlId(buttons->button(QDialogButtonBox::Ok), IDOK);
    SetControlId(buttons->button(QDialogButtonBox::Cancel), IDCANCEL);
    connect(buttons, &QDialogButtonBox::accepted, this, &CCopyAxisDlg::OnOK);
    connect(buttons, &QDialogButtonBox::rejected, this, [this] { done(IDCANCEL); });

    auto* layout = new QGridLayout(this);
    auto* sourceLabel = new QLabel(Resources::LoadString(IDS_COPY_AXIS_SOURCE), this);
    sourceLabel->setBuddy(m_source);
    auto* destinationLabel = new QLabel(Resources::LoadString(IDS_COPY_AXIS_DESTINATION), this);
    destinationLabel->setBuddy(m_destination);
    layout->addWidget(sourceLabel, 0, 0);
    layout->addWidget(destinationLabel, 0, 1);
    layout->addWidget(m_source, 1, 0);
    layout->addWidget(m_destination, 1, 1);
    layout->addWidget(buttons, 1, 2, Qt::AlignTop);
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

QListWidget* CCopyAxisDlg::MakeList(int id) {
    auto* list = new QListWidget(this);
    SetControlId(list, id);
    list->setSelectionMode(QAbstractItemView::SingleSelection);
    for (int column = 0; column < m_axes.Count(); ++column) {
        int group = 0;
        // AxisOfColumn counts axes from 1 and sets the group. For group 1 and axis number 3 the
        // data is 1 * 65536 + 2 = 65538, and the getters' & 0xFFFF gives back 2.
        const int axis = m_axes.AxisOfColumn(column, group) - 1;
        auto* item = new QListWidgetItem(m_axes.AxisCaption(column), list);
        item->setData(Qt::UserRole, group * 65536 + axis);
    }
    // Preselecting the first entry lets OK work without a click in either list.
    if (list->count() > 0)
        list->setCurrentRow(0);
    list->setFixedSize(130, 150);
    return list;
}

void CCopyAxisDlg::OnOK() {
    const QListWidgetItem* source = m_source->currentItem();
    const QListWidgetItem* destination = m_destination->currentItem();
    // An item can be current without being selected, so both are checked. Without a full pair OK
    // does nothing and the dialog stays open.
    if (!source || !destination || !source->isSelected() || !destination->isSelected())
        return;
    m_nSource = source->data(Qt::UserRole).toInt();
    m_nDestination = destination->data(Qt::UserRole).toInt();
    done(IDOK);
}
