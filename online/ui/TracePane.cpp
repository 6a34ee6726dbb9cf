/*
 * Records monitor cycles into a trace, shows them in a plot and moves them to and from CSV files.
 * The pane is either recording or at rest: m_recording decides whether OnCycle keeps a record, and
 * UpdateButtons derives the buttons from it and from whether the trace is empty. The plot holds a
 * pointer to m_trace, so a new or loaded trace is assigned into that same member and the plot then
 * needs only an update.
 */
#include "online/ui/TracePane.h"

#include <QFile>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QPushButton>
#include <QSaveFile>
#include <QVBoxLayout>

#include "online/TraceCsv.h"
#include "online/ui/FileChoice.h"
#include "online/ui/TracePlot.h"
#include "platform/Messages.h"
#include "platform/Modal.h"
#include "platform/Resources.h"
#include "platform/ui/ControlId.h"
#include "resources/ids.h"

namespace {

// The table's text with each %s replaced in turn.
QString Filled(UINT id, const QStringList& values) {
    QString text = Resources::LoadString(id);
    qsizetype from = 0;
    for (const QString& value : values) {
        const qsizetype at = text.indexOf(QLatin1String("%s"), from);
        if (at < 0)
            break;
        text.replace(at, 2, value);
        // The search goes on behind the inserted value, so a file name such as "a%s.csv" is not
        // itself filled with the next value.
        from = at + value.size();
    }
    return text;
}

QPushButton* MakeButton(UINT textId, int controlId, QWidget* parent) {
    auto* button = new QPushButton(Resources::LoadString(textId), parent);
    // Without this, Enter in a surrounding dialog could press one of these buttons.
    button->setAutoDefault(false);
    SetControlId(button, controlId);
    return button;
}

}  // namespace

CTracePane::CTracePane(const CAxisGroupSet& axes, QWidget* parent)
    : QWidget(parent),
      m_axes(axes),
      m_trace(CMonitorTrace::ForAxes(axes)),
      m_plot(new CTracePlot(this)),
      m_record(MakeButton(IDS_TRACE_RECORD, IDC_TRACE_RECORD, this)),
      m_stop(MakeButton(IDS_TRACE_STOP, IDC_TRACE_STOP, this)),
      m_save(MakeButton(IDS_TRACE_SAVE, IDC_TRACE_SAVE, this)),
      m_load(MakeButton(IDS_TRACE_LOAD, IDC_TRACE_LOAD, this)) {
    m_plot->SetTrace(&m_trace);
    connect(m_record, &QPushButton::clicked, this, [this] { OnRecord(); });
    connect(m_stop, &QPushButton::clicked, this, [this] { OnStop(); });
    connect(m_save, &QPushButton::clicked, this, [this] { OnSave(); });
    connect(m_load, &QPushButton::clicked, this, [this] { OnLoad(); });
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* buttons = new QHBoxLayout;
    for (QPushButton* button : {m_record, m_stop, m_save, m_load})
        buttons->addWidget(button);
    buttons->addStretch();
    layout->addLayout(buttons);
    layout->addWidget(m_plot, 1);
    UpdateButtons();
}

void CTracePane::OnCycle(std::int64_t nowMs, const DataMonitorRecord& record) {
    if (!m_recording)
        return;
    // -1 marks that no cycle has been kept yet. A first cycle at 5000 ms is stored as 0, the next
    // at 5200 ms as 200.
    if (m_startMs < 0)
        m_startMs = nowMs;
    m_trace.Add(nowMs - m_startMs, record, m_axes);
    m_plot->update();
}

void CTracePane::OnRecord() {
    m_trace = CMonitorTrace::ForAxes(m_axes);
    m_startMs = -1;
    m_recording = true;
    m_plot->update();
    UpdateButtons();
}

void CTracePane::OnStop() {
    m_recording = false;
    UpdateButtons();
}

bool CTracePane::AskPath(bool open, QString& path) const {
    return AskFileName(IDS_TRACE_FILTER, QStringLiteral("csv"), open, path);
}

void CTracePane::OnSave() {
    QString path;
    if (!AskPath(false, path))
        return;
    QSaveFile file(path);
    // QSaveFile puts the data under the chosen name only in commit, so a failed write leaves an
    // existing file as it was.
    if (!file.open(QIODevice::WriteOnly) || file.write(TraceToCsv(m_trace)) < 0 || !file.commit())
        ShowMessage(Filled(IDS_TRACE_CANNOT_WRITE, {QFileInfo(path).fileName()}), MB_ICONEXCLAMATION);
}

void CTracePane::OnLoad() {
    QString path;
    if (!AskPath(true, path))
        return;
    QFile file(path);
    TraceCsvResult read;
    if (file.open(QIODevice::ReadOnly))
        read = TraceFromCsv(file.readAll());
    // A file that could not be opened leaves the result without a trace and ends here too. The
    // current trace stays, and the reported line is at least 1.
    if (!read.trace) {
        ShowMessage(Filled(IDS_TRACE_CANNOT_READ, {QFileInfo(path).fileName(), QString::number(std::max(read.badLine, 1))}),
                    MB_ICONEXCLAMATION);
        return;
    }
    // OnLoad can be called without the button, so a running recording is ended first; otherwise
    // later cycles would be appended to the loaded trace.
    m_recording = false;
    m_trace = std::move(*read.trace);
    m_plot->update();
    UpdateButtons();
}

QPushButton* CTracePane::Button(int controlId) const {
    for (QPushButton* button : {m_record, m_stop, m_save, m_load}) {
        if (ControlId(button) == controlId)
            return button;
    }
    return nullptr;
}

void CTracePane::DisableAll() {
    // UpdateButtons is not called here, since with recording off it would enable Record and Load
    // again.
    m_recording = false;
    for (QPushButton* button : {m_record, m_stop, m_save, m_load})
        button->setEnabled(false);
}

void CTracePane::UpdateButtons() {
    m_record->setEnabled(!m_recording);
    m_stop->setEnabled(m_recording);
    m_save->setEnabled(!m_recording && !m_trace.IsEmpty());
    m_load->setEnabled(!m_recording);
}
