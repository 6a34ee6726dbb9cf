/*
 * Lets the user pick the simulated unit or a TCP one and turns the choice into settings text. The
 * constructor fills the fields from the current text, and UpdateEnabled leaves only the chosen
 * transport's fields open to input. OnOK stores the canonical text and the station before it
 * accepts, so the new values are there once the dialog has been accepted. An address that cannot
 * be parsed keeps the dialog open.
 */
#include "linklib/ui/LinkSettingsDlg.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include "platform/Messages.h"
#include "platform/ui/CaptionWidth.h"
#include "platform/ui/ControlId.h"
#include "resources/ids.h"
#include "platform/Resources.h"
#include "unitsim/SimModels.h"

namespace {

constexpr UINT kStrBadAddress = 25030;

QSpinBox* NumberBox(QWidget* parent, int id, int max, int value) {
    auto* box = new QSpinBox(parent);
    // The range must come before the value: a new spin box ends at 99 and would cut a station of
    // 5000 down to that.
    box->setRange(0, max);
    box->setValue(value);
    SetControlId(box, id);
    return box;
}

}  // namespace

CLinkSettingsDlg::CLinkSettingsDlg(QWidget* parent, const QString& settings, std::uint16_t station)
    : QDialog(parent), m_station(station) {
    setWindowTitle(Resources::LoadString(IDS_LINK_SETTINGS_CAPTION));
    // Text that cannot be parsed opens the dialog with the defaults, the simulated unit.
    const LinkSettings current = LinkSettings::Parse(settings.toStdString()).value_or(LinkSettings{});

    m_transport = new QComboBox(this);
    // The transport is named by its protocol in every language.
    m_transport->addItems({Resources::LoadString(IDS_LINK_SIMULATED_UNIT), QStringLiteral("TCP")});
    // The order of the items matters: UpdateEnabled and OnOK take index 1 as TCP.
    m_transport->setCurrentIndex(current.kind == LinkSettings::Kind::Tcp ? 1 : 0);
    SetControlId(m_transport, IDC_TRANSPORT);

    m_model = new QComboBox(this);
    for (const SimModel& model : SimModels())
        m_model->addItem(QLatin1String(model.name));
    m_model->setCurrentText(current.model);
    SetControlId(m_model, IDC_MODEL);
    m_unitStation = NumberBox(this, IDC_UNIT_STATION, 0xFFFF, current.unitStation);
    m_unitSlot = NumberBox(this, IDC_UNIT_SLOT, 0xFF, current.unitSlot);

    m_address = new QLineEdit(this);
    m_address->setMaxLength(200);
    m_address->setPlaceholderText(QStringLiteral("127.0.0.1:5020"));
    // For a simulated unit the field stays empty and shows the placeholder; the default host and
    // port would read ":0".
    if (current.kind == LinkSettings::Kind::Tcp)
        m_address->setText(QStringLiteral("%1:%2").arg(current.host).arg(current.port));
    SetControlId(m_address, IDC_ADDRESS);
    m_timeout = NumberBox(this, IDC_TIMEOUT, LinkSettings::kMaxTimeoutMs, current.timeoutMs);
    // NumberBox starts its range at 0, so the lower limit is raised here. A parsed time-out is
    // already within it and does not change.
    m_timeout->setMinimum(LinkSettings::kMinTimeoutMs);
    m_timeout->setSuffix(QStringLiteral(" ms"));
    // This station is returned beside the settings text. The unit's own station above is where the
    // simulated unit sits, and it becomes part of the text.
    m_stationBox = NumberBox(this, IDC_STATION, 0xFFFF, station);

    auto* sim = new QGroupBox(Resources::LoadString(IDS_LINK_SIMULATED_UNIT), this);
    auto* simForm = new QFormLayout(sim);
    simForm->addRow(Resources::LoadString(IDS_LINK_MODEL), m_model);
    simForm->addRow(Resources::LoadString(IDS_LINK_UNIT_STATION), m_unitStation);
    simForm->addRow(Resources::LoadString(IDS_LINK_UNIT_SLOT), m_unitSlot);
    auto* tcp = new QGroupBox(QStringLiteral("TCP"), this);
    auto* tcpForm = new QFormLayout(tcp);
    tcpForm->addRow(Resources::LoadString(IDS_LINK_ADDRESS), m_address);
    tcpForm->addRow(Resources::LoadString(IDS_LINK_TIMEOUT), m_timeout);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    SetControlId(buttons->button(QDialogButtonBox::Ok), IDOK);
    SetControlId(buttons->button(QDialogButtonBox::Cancel), IDCANCEL);
    // OK goes through OnOK instead of straight to accept, so that a bad address can hold the
    // dialog open.
    connect(buttons, &QDialogButtonBox::accepted, this, [this] { OnOK(); });
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* top = new QFormLayout;
    top->addRow(Resources::LoadString(IDS_LINK_CONNECTION), m_transport);
    top->addRow(Resources::LoadString(IDS_LINK_STATION_LABEL), m_stationBox);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(sim);
    layout->addWidget(tcp);
    layout->addWidget(buttons);

    connect(m_transport, &QComboBox::currentIndexChanged, this, [this] { UpdateEnabled(); });
    // Sets the first state by hand, because the index was chosen before the signal was connected.
    UpdateEnabled();
    KeepCaptionWhole(this);
}

// Fields of the other transport are disabled but keep their contents, so switching there and back
// loses nothing.
void CLinkSettingsDlg::UpdateEnabled() {
    const bool tcp = m_transport->currentIndex() == 1;
    m_model->setEnabled(!tcp);
    m_unitStation->setEnabled(!tcp);
    m_unitSlot->setEnabled(!tcp);
    m_address->setEnabled(tcp);
    m_timeout->setEnabled(tcp);
}

void CLinkSettingsDlg::OnOK() {
    LinkSettings chosen;
    if (m_transport->currentIndex() == 1) {
        // Built through the parser, so an address can never smuggle in further settings.
        const QString text = QStringLiteral("tcp:%1;timeout=%2").arg(m_address->text().trimmed()).arg(m_timeout->value());
        // Typing "unit:5020;timeout=100" with 2000 in the box gives two options after the address,
        // and ParseTcp accepts at most one, so the text is refused.
        const std::optional<LinkSettings> parsed = LinkSettings::Parse(text.toStdString());
        if (!parsed) {
            ShowMessageId(kStrBadAddress, MB_OK | MB_ICONEXCLAMATION);
            m_address->setFocus();
            return;
        }
        chosen = *parsed;
    } else {
        // No parsing is needed here: the model comes from the list, and the boxes' ranges of
        // 0xFFFF and 0xFF make both casts fit.
        chosen.model = m_model->currentText();
        chosen.unitStation = std::uint16_t(m_unitStation->value());
        chosen.unitSlot = std::uint8_t(m_unitSlot->value());
    }
    // Written from the parsed values, not from what was typed, so a port entered as "05020" is
    // stored as 5020.
    m_settingsText = chosen.ToText();
    m_station = std::uint16_t(m_stationBox->value());
    accept();
}
