/*
 * Shows the servo state of the axes in use and switches a servo on request. DoModal runs
 * Initialise first, which checks the mode, shows the rows and arms the host's timer; a non-zero
 * result means the window is not shown. From then on OnRefresh reads all states into m_nCurrent,
 * one bit per axis, paints them and arms the next round. OnChange decides from that same word, so
 * the display and the buttons agree on the state.
 */
#include "online/ui/ServoOnOffDlg.h"

#include <QGridLayout>
#include <QLabel>
#include <QPushButton>

#include "document/AppHelpers.h"
#include "link/UnitLink.h"
#include "online/MonitorEngine.h"
#include "online/ServoStates.h"
#include "online/ToolOprSession.h"
#include "online/ui/ToolOprTitle.h"
#include "online/ui/WidgetMonitorHost.h"
#include "platform/Messages.h"
#include "platform/Resources.h"
#include "platform/ui/ControlId.h"
#include "platform/ui/ModalDialog.h"
#include "resources/ids.h"

// m_ownHost is filled only when the caller passes no host, and it must be declared before m_host,
// which takes its pointer from it.
CServoOnOffDlg::CServoOnOffDlg(CUnitLink& link, const CAxisGroupSet& axes, QWidget* parent, MonitorHost* host)
    : QDialog(parent),
      m_link(link),
      m_axes(axes),
      m_ownHost(host ? nullptr : std::make_unique<CWidgetMonitorHost>()),
      m_host(host ? host : m_ownHost.get()),
      m_title(new QLabel(this)) {
    setWindowTitle(Resources::LoadString(IDS_SERVO_CAPTION));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    SetControlId(m_title, IDC_SERVO_TITLE);
    m_title->setAlignment(Qt::AlignCenter);
    SetToolOprTitle(m_title, Resources::LoadString(IDS_TOOL_CAPTION));
    BuildRows();
}

// The armed callback holds this, and a host passed in outlives the dialog, so the timer must be
// off before the object goes.
CServoOnOffDlg::~CServoOnOffDlg() { m_host->Disarm(); }

void CServoOnOffDlg::BuildRows() {
    auto* grid = new QGridLayout(this);
    grid->addWidget(m_title, 0, 0, 1, 3);
    for (int i = 0; i < kRows; ++i) {
        Row& row = m_rows[std::size_t(i)];
        row.caption = new QLabel(this);
        row.state = new QLabel(this);
        row.state->setAlignment(Qt::AlignCenter);
        row.state->setMinimumWidth(48);
        row.change = new QPushButton(Resources::LoadString(IDS_SERVO_CHANGE), this);
        // Without auto-default, Enter does not press a Change button and switch a servo by
        // accident; Close keeps Qt's default behaviour.
        row.change->setAutoDefault(false);
        SetControlId(row.caption, IDC_SERVO_CAPTION1 + i);
        SetControlId(row.state, IDC_SERVO_STATE1 + i);
        SetControlId(row.change, IDC_SERVO_CHANGE1 + i);
        connect(row.change, &QPushButton::clicked, this, [this, i] { OnChange(i); });
        grid->addWidget(row.caption, i + 1, 0);
        grid->addWidget(row.state, i + 1, 1);
        grid->addWidget(row.change, i + 1, 2);
    }
    auto* close = new QPushButton(Resources::LoadString(IDS_MON_CLOSE), this);
    auto* help = new QPushButton(Resources::LoadString(IDS_MON_HELP), this);
    SetControlId(close, IDCANCEL);
    SetControlId(help, IDC_SERVO_HELP);
    help->setAutoDefault(false);
    connect(close, &QPushButton::clicked, this, [this] { reject(); });
    connect(help, &QPushButton::clicked, this, [] { ShowHelp(IDH_SERVO_ONOFF, true); });
    grid->addWidget(close, kRows + 1, 1);
    grid->addWidget(help, kRows + 1, 2);
}

int CServoOnOffDlg::Initialise() {
    BOOL mode = 0;
    m_host->SetWaitCursor(true);
    const int rc = m_link.IsToolOperationMode(&mode);
    m_host->SetWaitCursor(false);
    if (rc != 0) {
        m_link.ReportError(rc, ERR_NOTIFY);
        return kToolOprCommFailed;
    }
    if (!mode) {
        ShowMessageId(IDS_TOOL_MODE_RELEASED, MB_OK);
        return kToolOprReleased;
    }
    const int count = m_axes.Count();
    // Each axis needs one of the kRows rows in m_rows; a count outside 1 to 8 ends the dialog
    // unseen.
    if (count < 1 || count > kRows)
        return kToolOprEnded;
    ShowRows(count);
    m_host->Arm(kRefreshMs, [this] { OnRefresh(); });
    return 0;
}

void CServoOnOffDlg::ShowRows(int count) {
    for (int i = 0; i < kRows; ++i) {
        const Row& row = m_rows[std::size_t(i)];
        const bool used = i < count;
        for (QWidget* w : {static_cast<QWidget*>(row.caption), static_cast<QWidget*>(row.state),
                           static_cast<QWidget*>(row.change)}) {
            w->setVisible(used);
            w->setEnabled(used);
        }
        if (used)
            row.caption->setText(m_axes.AxisCaption(i));
    }
    // The rows left out take no room: the window ends below the last row in use.
    layout()->activate();
    adjustSize();
}

int CServoOnOffDlg::DoModal() {
    if (const int result = Initialise())
        return result;
    return ExecModalDialog(this, IDD);
}

// Close, Escape and the window's close button all arrive here through reject(). The flag is set as
// well as the timer disarmed, so a refresh that still comes in returns before it touches the link.
void CServoOnOffDlg::done(int result) {
    m_bEnded = true;
    m_host->Disarm();
    QDialog::done(result);
}

void CServoOnOffDlg::OnRefresh() {
    // The timer stays off during the read and the error message, whose event loop could otherwise
    // let a second refresh in. It is armed again at the end, so the 500 ms count from the end of
    // one round to the start of the next.
    m_host->Disarm();
    if (m_bEnded)
        return;
    m_nPrevious = m_nCurrent;
    WORD states = 0;
    if (const int rc = ReadServoStates(m_link, m_axes, states)) {
        ShowMessage(m_link.FormatError(rc), MB_OK);
        done(kToolOprEnded);
        return;
    }
    m_nCurrent = states;
    ShowStates();
    m_host->Arm(kRefreshMs, [this] { OnRefresh(); });
}

void CServoOnOffDlg::ShowStates() {
    for (int i = 0; i < m_axes.Count() && i < kRows; ++i) {
        int group = 0;
        const int axis = m_axes.AxisOfColumn(i, group) - 1;
        // Bit 0 is axis 1: states of 5 (binary 101) show axes 1 and 3 as on. A column without an
        // axis gives -1, which must be caught before the shift.
        const bool on = axis >= 0 && (m_nCurrent & (1u << axis));
        QLabel* state = m_rows[std::size_t(i)].state;
        state->setText(Resources::LoadString(on ? IDS_SERVO_ON : IDS_SERVO_OFF));
        // Starting from the dialog's palette drops the green again when a servo goes off. The
        // label paints its Window colour only with auto-fill on.
        QPalette palette = this->palette();
        if (on)
            palette.setColor(QPalette::Window, Qt::green);
        state->setPalette(palette);
        state->setAutoFillBackground(on);
    }
}

void CServoOnOffDlg::OnChange(int row) {
    int group = 0;
    const int axis = m_axes.AxisOfColumn(row, group);
    if (axis < 1 || axis > kRows)
        return;
    // The state handed over is the one last shown, not a fresh read, so the button acts on what
    // the user sees.
    ToggleServo(m_link, axis - 1, (m_nCurrent & (1u << (axis - 1))) != 0);
}
