/*
 * Runs a modal window whose table shows a few axis columns at a time while an engine polls. The
 * first showing sets the scroll range and starts the engine. The scroll bar holds the position:
 * the wheel and the Page keys change only the bar, and its signal moves the first column and
 * repaints. A derived window has to call CreateCommonControls before it closes, since OnClose uses
 * both buttons without a null check.
 */
#include "online/ui/MonitorDialog.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPushButton>
#include <QScrollBar>
#include <QVBoxLayout>
#include <algorithm>

#include "document/AppHelpers.h"
#include "online/MonitorPolls.h"
#include "online/ui/MonitorTable.h"
#include "online/ui/WidgetMonitorHost.h"
#include "platform/Resources.h"
#include "platform/ui/ControlId.h"
#include "platform/ui/ModalDialog.h"
#include "resources/ids.h"

// Without a host from the caller the dialog owns one. m_host reads m_ownHost, so m_ownHost has to
// stay declared before it in the class.
CMonitorDialog::CMonitorDialog(int dialogId, const CAxisGroupSet& axes, MonitorLink& link, MonitorHost* host,
                               QWidget* parent)
    : QDialog(parent),
      m_nDialogId(dialogId),
      m_axes(axes),
      m_link(link),
      m_ownHost(host ? nullptr : std::make_unique<CWidgetMonitorHost>()),
      m_host(host ? host : m_ownHost.get()),
      m_table(new CMonitorTable(this)) {
    // A window of fixed size: a title and a close button, nothing to maximise.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    m_table->SetColumnCount(VisibleColumns());
    m_table->onWheel = [this](int notches) { Step(notches); };
}

CMonitorDialog::~CMonitorDialog() = default;

int CMonitorDialog::DoModal() { return ExecModalDialog(this, m_nDialogId); }

// An empty axis set still gives one column, so the table never divides its width by zero; 6 axes
// give 4.
int CMonitorDialog::VisibleColumns() const { return std::clamp(m_axes.Count(), 1, kVisibleColumns); }

int CMonitorDialog::AxisOfVisibleColumn(int column) const {
    return column >= 0 && column < kVisibleColumns ? AxisIndexOfColumn(m_axes, m_nFirst + column) : -1;
}

void CMonitorDialog::CreateCommonControls(int scrollId, int helpId, UINT helpContext) {
    m_scroll = new QScrollBar(Qt::Horizontal, this);
    SetControlId(m_scroll, scrollId);
    m_scroll->setRange(0, 0);
    m_scroll->setEnabled(false);
    connect(m_scroll, &QScrollBar::valueChanged, this, [this](int value) { ScrollTo(value); });
    m_help = new QPushButton(Resources::LoadString(IDS_MON_HELP), this);
    m_help->setAutoDefault(false);
    SetControlId(m_help, helpId);
    connect(m_help, &QPushButton::clicked, this, [helpContext] { ShowHelp(helpContext, true); });
    m_close = new QPushButton(Resources::LoadString(IDS_MON_CLOSE), this);
    m_close->setDefault(true);
    SetControlId(m_close, IDCANCEL);
    connect(m_close, &QPushButton::clicked, this, [this] { OnClose(); });
}

// A dialog can be shown more than once, so the flag keeps the engine from being started again.
// Starting here rather than in the constructor also lets the virtual calls reach the derived
// window.
void CMonitorDialog::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    if (!m_bInitialised) {
        m_bInitialised = true;
        OnInitDialog();
    }
}

void CMonitorDialog::OnInitDialog() {
    const int axes = m_axes.Count();
    if (axes > kVisibleColumns) {
        // With 6 axes and 4 columns the range is 0 to 2; position 2 shows the columns 2 to 5.
        m_scroll->setRange(0, axes - kVisibleColumns);
        m_scroll->setPageStep(kVisibleColumns);
        m_scroll->setSingleStep(1);
        m_scroll->setEnabled(true);
    }
    m_table->update();
    Engine().Start();
}

void CMonitorDialog::ScrollTo(int position) {
    if (position == m_nFirst)
        return;
    m_nFirst = position;
    m_table->update();
    OnScrolled();
}

void CMonitorDialog::Step(int steps) {
    if (!m_scroll || !m_scroll->isEnabled())
        return;
    // The bar clamps the position.
    m_scroll->setValue(m_scroll->value() + steps);
}

void CMonitorDialog::keyPressEvent(QKeyEvent* event) {
    switch (event->key()) {
    case Qt::Key_PageDown: Step(1); return;
    case Qt::Key_PageUp: Step(-1); return;
    default: QDialog::keyPressEvent(event);
    }
}

void CMonitorDialog::reject() { OnClose(); }

void CMonitorDialog::OnClose() {
    if (m_bClosing)
        return;
    // Set before Stop, because the window stays alive during that wait and a second Close or
    // Escape must return at once.
    m_bClosing = true;
    DisableWhileClosing();
    m_help->setEnabled(false);
    m_close->setEnabled(false);
    Engine().Stop();
    done(IDCANCEL);
}

void CMonitorDialog::FinishLayout(QVBoxLayout* layout) {
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(HelpButton());
    buttons->addWidget(CloseButton());
    layout->addLayout(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);
}
