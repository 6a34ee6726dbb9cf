/*
 * Runs the tool operation console, from which the servo dialog and the four panels are opened. The
 * window first appears with its buttons off; a short timer then starts the session, and
 * BecomeReady enables the buttons once that succeeds. Sub-dialogs are modal, live on the stack and
 * share the console's link and timer host, so one runs at a time. Their result goes through
 * AfterSubDialog, which closes the console when the mode has been released.
 */
#include "online/ui/ToolOprConsoleDlg.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "online/ToolTimerIntervals.h"
#include "online/ui/HomingPanelDlg.h"
#include "online/ui/JogPanelDlg.h"
#include "online/ui/PositioningPanelDlg.h"
#include "online/ui/ServoOnOffDlg.h"
#include "online/ui/TeachingPanelDlg.h"
#include "online/ui/ToolOprTitle.h"
#include "online/ui/WidgetMonitorHost.h"
#include "platform/Resources.h"
#include "platform/ui/CaptionWidth.h"
#include "platform/ui/ControlId.h"
#include "platform/ui/ModalDialog.h"
#include "resources/ids.h"

namespace {

constexpr int kStartDelayMs = 1;

}  // namespace

CToolOprConsoleDlg::CToolOprConsoleDlg(CUnitLink& link, const CAxisGroupSet& axes, WORD timeoutSeconds,
                                       QWidget* parent, MonitorHost* host)
    : QDialog(parent),
      m_link(link),
      m_axes(axes),
      m_nTimeout(timeoutSeconds),
      m_session(link),
      m_ownHost(host ? nullptr : std::make_unique<CWidgetMonitorHost>()),
      m_host(host ? host : m_ownHost.get()),
      m_title(new QLabel(this)) {
    setWindowTitle(Resources::LoadString(IDS_TOOL_CAPTION));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    // The layout must exist before the first AddButton, which appends to it; the order of the
    // calls is the order on screen.
    auto* layout = new QVBoxLayout(this);
    SetControlId(m_title, IDC_TOOL_TITLE);
    m_title->setAlignment(Qt::AlignCenter);
    layout->addWidget(m_title);
    connect(AddButton(IDS_TOOL_SERVO_BUTTON, IDC_TOOL_SERVO), &QPushButton::clicked, this, [this] { OpenServo(); });
    connect(AddButton(IDS_TOOL_HOMING_BUTTON, IDC_TOOL_HOMING), &QPushButton::clicked, this,
            [this] { OpenPanel<CHomingPanelDlg>(); });
    connect(AddButton(IDS_TOOL_POSITIONING_BUTTON, IDC_TOOL_POSITIONING), &QPushButton::clicked, this,
            [this] { OpenPanel<CPositioningPanelDlg>(); });
    connect(AddButton(IDS_TOOL_JOG_BUTTON, IDC_TOOL_JOG), &QPushButton::clicked, this,
            [this] { OpenPanel<CJogPanelDlg>(); });
    connect(AddButton(IDS_TOOL_TEACHING_BUTTON, IDC_TOOL_TEACHING), &QPushButton::clicked, this,
            [this] { OpenTeaching(); });
    connect(AddButton(IDS_TOOL_EXIT_BUTTON, IDCANCEL), &QPushButton::clicked, this, [this] { reject(); });
    // The title is empty and every button off until the mode is held.
    m_strCaption = Resources::LoadString(IDS_TOOL_CAPTION);
    SetToolOprTitle(m_title, QString());
}

CToolOprConsoleDlg::~CToolOprConsoleDlg() = default;

QPushButton* CToolOprConsoleDlg::AddButton(UINT textId, int controlId) {
    auto* button = new QPushButton(Resources::LoadString(textId), this);
    button->setAutoDefault(false);
    button->setEnabled(false);
    SetControlId(button, controlId);
    layout()->addWidget(button);
    m_buttons.append(button);
    return button;
}

int CToolOprConsoleDlg::DoModal() { return ExecModalDialog(this, IDD); }

void CToolOprConsoleDlg::showEvent(QShowEvent* event) {
    KeepCaptionWhole(this);
    QDialog::showEvent(event);
    // A dialog can get several show events, but the session may be started only once.
    if (m_bStartArmed)
        return;
    m_bStartArmed = true;
    m_host->Arm(kStartDelayMs, [this] { OnStartTimer(); });
}

// Runs from the event loop, so the window is up while Start does its work. The host is disarmed
// first, which stops the timer from firing again and leaves the host free for the sub-dialogs.
void CToolOprConsoleDlg::OnStartTimer() {
    m_host->Disarm();
    if (const int result = m_session.Start(m_nTimeout)) {
        done(result);
        return;
    }
    BecomeReady();
}

void CToolOprConsoleDlg::BecomeReady() {
    m_bReady = true;
    SetToolOprTitle(m_title, m_strCaption);
    for (QPushButton* button : m_buttons)
        button->setEnabled(ControlId(button) != IDC_TOOL_TEACHING || m_pDoc);
    m_buttons.front()->setFocus();
}

// Exit, Escape and the window's close button end here. Until the session is ready they do nothing,
// and afterwards the user may still decline. A failed start or a released mode calls done directly
// and so skips the question.
void CToolOprConsoleDlg::reject() {
    if (!m_bReady || !m_session.ConfirmEnd())
        return;
    done(kToolOprEnded);
}

void CToolOprConsoleDlg::OpenServo() {
    CServoOnOffDlg dialog(m_link, m_axes, this, m_host);
    AfterSubDialog(dialog.DoModal());
}

template <class Panel>
void CToolOprConsoleDlg::OpenPanel() {
    // The intervals are read at each opening, so a changed timer file takes effect with the next
    // panel.
    const PanelSetup setup{m_host, nullptr, ReadToolTimerIntervals(ToolTimerFilePath(), m_nTimeout)};
    Panel panel(m_link, m_axes, this, setup);
    AfterSubDialog(panel.DoModal());
}

// Separate from OpenPanel because this panel's constructor also takes the document.
void CToolOprConsoleDlg::OpenTeaching() {
    const PanelSetup setup{m_host, nullptr, ReadToolTimerIntervals(ToolTimerFilePath(), m_nTimeout)};
    CTeachingPanelDlg panel(m_link, m_axes, *m_pDoc, this, setup);
    AfterSubDialog(panel.DoModal());
}

void CToolOprConsoleDlg::AfterSubDialog(int result) {
    // Other results, a communication failure included, lead back to the console.
    if (result == kToolOprReleased)
        done(kToolOprReleased);
}
