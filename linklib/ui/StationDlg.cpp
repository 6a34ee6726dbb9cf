/*
 * Builds a small form around one spin box and leaves OK and Cancel to the dialog's own accept and
 * reject. The caller seeds it with a station, runs it, and reads Station() afterwards.
 */
#include "linklib/ui/StationDlg.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include "platform/WinTypes.h"
#include "platform/ui/CaptionWidth.h"
#include "platform/ui/ControlId.h"
#include "resources/ids.h"
#include "platform/Resources.h"

CStationDlg::CStationDlg(QWidget* parent, std::uint16_t station) : QDialog(parent) {
    setWindowTitle(Resources::LoadString(IDS_STATION_CAPTION));
    m_station = new QSpinBox(this);
    // The range must come before the value, because a spin box clamps to its current range, 0..99
    // by default: a station of 300 set first would become 99. It also keeps the cast in Station()
    // lossless.
    m_station->setRange(0, 0xFFFF);
    m_station->setValue(station);
    SetControlId(m_station, IDC_STATION);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    SetControlId(buttons->button(QDialogButtonBox::Ok), IDOK);
    SetControlId(buttons->button(QDialogButtonBox::Cancel), IDCANCEL);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* form = new QFormLayout;
    form->addRow(Resources::LoadString(IDS_LINK_STATION_LABEL), m_station);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(buttons);
    KeepCaptionWhole(this);
}

std::uint16_t CStationDlg::Station() const { return std::uint16_t(m_station->value()); }
