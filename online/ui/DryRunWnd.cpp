/*
 * Shows the outcome of a job, which the window owns, and exports it. The constructor hands the
 * job's data to both plots, then fills the summary and the error list from the same job; nothing
 * here runs it further. Clicks in the list and on the path meet in m_onTable. The picture exports
 * draw both plots through RenderPlots at the size PlotsSize gives, and the exported files are
 * written by Write. A loaded recording is kept in m_recorded, to which both plots hold a pointer
 * through their overlay.
 */
#include "online/ui/DryRunWnd.h"

#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QImage>
#include <QLabel>
#include <QListWidget>
#include <QPainter>
#include <QPushButton>
#include <QSaveFile>
#include <QSplitter>
#include <QSvgGenerator>
#include <QVBoxLayout>

#include "online/MonitorCells.h"
#include "online/TraceCsv.h"
#include "online/ui/DryRunPlot.h"
#include "online/ui/FileChoice.h"
#include "platform/Messages.h"
#include "platform/Modal.h"
#include "platform/Resources.h"
#include "platform/ui/ControlId.h"
#include "resources/ids.h"

namespace {

// Buttons in a dialog are auto-default otherwise, and Enter in the error list would press one of
// them.
QPushButton* MakeButton(UINT textId, int controlId, QWidget* parent) {
    auto* button = new QPushButton(Resources::LoadString(textId), parent);
    button->setAutoDefault(false);
    SetControlId(button, controlId);
    return button;
}

// The monitor's own message, its two %s filled in turn.
QString CannotReadText(const QString& name, int line) {
    QString text = Resources::LoadString(IDS_TRACE_CANNOT_READ);
    const qsizetype first = text.indexOf(QLatin1String("%s"));
    if (first < 0)
        return text;
    text.replace(first, 2, name);
    // The search resumes behind the inserted name, so a file called a%s.csv keeps its own %s and
    // the line number goes into the message's second one.
    const qsizetype second = text.indexOf(QLatin1String("%s"), first + name.size());
    if (second >= 0)
        text.replace(second, 2, QString::number(line));
    return text;
}

// An error item carries its table and the word of its entry, which OnErrorClicked reads back; the
// item for a run without errors sets neither.
constexpr int kTableRole = Qt::UserRole;
constexpr int kEntryRole = Qt::UserRole + 1;

}  // namespace

CDryRunWnd::CDryRunWnd(std::unique_ptr<CDryRunJob> job, QString entryName, QWidget* parent)
    : QDialog(parent),
      m_job(std::move(job)),
      m_plot(new CDryRunPlot(this)),
      m_path(new CDryRunPathPlot(this)),
      m_summary(new QLabel(this)),
      m_errors(new QListWidget(this)) {
    setWindowTitle(Resources::LoadString(IDS_DRY_TITLE).arg(entryName).arg(m_job->Setup().startTable));
    setSizeGripEnabled(true);
    m_plot->SetData(&m_job->Data());
    // The result decides whether the path plot shows; while it is hidden, PlotsSize and
    // RenderPlots leave it out of the exports too.
    const bool path = m_path->SetData(&m_job->Data());
    m_path->setVisible(path);
    // The handler is looked up at the moment of the click, since OnTable() can set it only after
    // construction.
    m_path->OnTable([this](AxisEntry entry, int table) {
        if (m_onTable)
            m_onTable(entry, table);
    });
    m_summary->setTextFormat(Qt::PlainText);
    SetControlId(m_summary, IDC_DRY_SUMMARY);
    m_summary->setText(Summary());
    SetControlId(m_errors, IDC_DRY_ERRORS);
    FillErrors();
    connect(m_errors, &QListWidget::itemClicked, this, &CDryRunWnd::OnErrorClicked);
    connect(m_errors, &QListWidget::itemActivated, this, &CDryRunWnd::OnErrorClicked);

    auto* plots = new QSplitter(Qt::Horizontal, this);
    plots->addWidget(m_plot);
    plots->addWidget(m_path);
    plots->setStretchFactor(0, 3);
    plots->setStretchFactor(1, 2);
    plots->setChildrenCollapsible(false);
    auto* errorsLabel = new QLabel(Resources::LoadString(IDS_DRY_ERRORS), this);
    errorsLabel->setBuddy(m_errors);
    m_errors->setMaximumHeight(fontMetrics().height() * 6);

    auto* row = new QHBoxLayout;
    const struct {
        UINT text;
        int id;
        void (CDryRunWnd::*slot)();
    } buttons[] = {{IDS_DRY_LOAD_TRACE, IDC_DRY_LOAD_TRACE, &CDryRunWnd::OnLoadTrace},
                   {IDS_DRY_EXPORT_PNG, IDC_DRY_EXPORT_PNG, &CDryRunWnd::OnExportPng},
                   {IDS_DRY_EXPORT_SVG, IDC_DRY_EXPORT_SVG, &CDryRunWnd::OnExportSvg},
                   {IDS_DRY_EXPORT_CSV, IDC_DRY_EXPORT_CSV, &CDryRunWnd::OnExportCsv}};
    for (const auto& b : buttons) {
        QPushButton* button = MakeButton(b.text, b.id, this);
        connect(button, &QPushButton::clicked, this, b.slot);
        row->addWidget(button);
        m_buttons.push_back(button);
    }
    row->addStretch();
    QPushButton* close = MakeButton(IDS_DRY_CLOSE, IDCANCEL, this);
    connect(close, &QPushButton::clicked, this, &QDialog::close);
    row->addWidget(close);
    m_buttons.push_back(close);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_summary);
    layout->addWidget(plots, 1);
    layout->addWidget(errorsLabel);
    layout->addWidget(m_errors);
    layout->addLayout(row);
}

CDryRunWnd::~CDryRunWnd() = default;

QPushButton* CDryRunWnd::Button(int controlId) const {
    for (QPushButton* button : m_buttons) {
        if (ControlId(button) == controlId)
            return button;
    }
    return nullptr;
}

// Builds the summary from the tables run, the end time in seconds (1500 ms gives 1.500) and the
// way the run ended, which stays empty for one that finished.
QString CDryRunWnd::Summary() const {
    const SimDryRunResult& result = m_job->Result();
    // A long run names its first tables and how many there were in all.
    constexpr std::size_t kNamed = 24;
    QStringList tables;
    for (std::size_t i = 0; i < std::min(kNamed, result.tables.size()); ++i)
        tables << QString::number(result.tables[i]);
    QString how;
    // Cancelled is asked first: a cancelled run that is also unfinished would otherwise be put
    // down to the time limit.
    if (m_job->IsCancelled())
        how = Resources::LoadString(IDS_DRY_CANCELLED);
    else if (!result.finished)
        how = Resources::LoadString(IDS_DRY_TIME_LIMIT);
    // With 30 tables the text names the first 24 and gives 30 as the total; 24 or fewer are listed
    // in full.
    return Resources::LoadString(IDS_DRY_SUMMARY)
        .arg(tables.isEmpty() ? Resources::LoadString(IDS_DRY_NONE)
             : result.tables.size() > kNamed
                 ? Resources::LoadString(IDS_DRY_TABLES_CUT).arg(tables.join(u' ')).arg(result.tables.size())
                 : tables.join(u' '))
        .arg(QString::number(double(m_job->Data().EndMs()) / 1000.0, 'f', 3))
        .arg(how);
}

void CDryRunWnd::FillErrors() {
    m_errors->clear();
    const std::vector<DryRunViolation>& violations = m_job->Data().Violations();
    if (violations.empty()) {
        auto* item = new QListWidgetItem(Resources::LoadString(IDS_DRY_NO_ERROR), m_errors);
        item->setFlags(Qt::ItemIsEnabled);
        return;
    }
    for (const DryRunViolation& v : violations) {
        // Axes count from 0 in the data and from 1 on screen.
        QString text = Resources::LoadString(IDS_DRY_ERROR_LINE)
                           .arg(QString::number(double(v.timeMs) / 1000.0, 'f', 3))
                           .arg(v.axis + 1)
                           .arg(AlarmCodeText(v.code))
                           .arg(v.table > 0 ? QString::number(v.table) : Resources::LoadString(IDS_DRY_NONE));
        if (v.limit)
            text += QStringLiteral("  (") + Resources::LoadString(IDS_DRY_LIMIT) + u')';
        auto* item = new QListWidgetItem(text, m_errors);
        item->setData(kTableRole, v.table);
        item->setData(kEntryRole, qulonglong(m_job->Data().Entries()[std::size_t(v.entry)].word));
        item->setForeground(m_plot->ErrorColour());
    }
}

void CDryRunWnd::OnErrorClicked(QListWidgetItem* item) {
    // Data that was not set reads as 0, so the no-error item and an error without a table both end
    // here without a call.
    const int table = item ? item->data(kTableRole).toInt() : 0;
    if (table > 0 && m_onTable)
        m_onTable(AxisEntry(item->data(kEntryRole).toULongLong()), table);
}

// QSaveFile writes to a temporary file and replaces the target only in commit(), so a failed or
// short write leaves an existing file as it was.
bool CDryRunWnd::Write(const QString& path, const QByteArray& bytes) const {
    QSaveFile file(path);
    if (file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size() && file.commit())
        return true;
    ShowMessage(Resources::LoadString(IDS_DRY_CANNOT_WRITE).arg(QFileInfo(path).fileName()), MB_ICONEXCLAMATION);
    return false;
}

// Size of the picture in logical pixels: the widths add up and the taller height counts. Plots of
// 600 x 400 and 300 x 420 give 900 x 420.
QSize CDryRunWnd::PlotsSize() const {
    const QSize plot = m_plot->size().isEmpty() ? m_plot->sizeHint() : m_plot->size();
    if (!m_path->isVisibleTo(this))
        return plot;
    const QSize path = m_path->size().isEmpty() ? m_path->sizeHint() : m_path->size();
    return {plot.width() + path.width(), std::max(plot.height(), path.height())};
}

// size must come from PlotsSize(), as the path takes the width the time plot leaves. For 900 x 420
// and a 600 wide time plot, the path starts at x = 600 and is 300 wide, both at the full height of
// 420.
void CDryRunWnd::RenderPlots(QPainter& painter, const QSize& size) const {
    const QSize plot = m_plot->size().isEmpty() ? m_plot->sizeHint() : m_plot->size();
    m_plot->Render(painter, QRect(QPoint(0, 0), QSize(plot.width(), size.height())));
    if (m_path->isVisibleTo(this))
        m_path->Render(painter, QRect(QPoint(plot.width(), 0), QSize(size.width() - plot.width(), size.height())));
}

// The scale multiplies the pixels, not the layout: 900 x 420 at scale 2 gives 1800 x 840 pixels,
// while the device pixel ratio lets RenderPlots go on in logical coordinates. The ratio must be
// set before the painter opens.
QImage CDryRunWnd::PlotImage(qreal scale) const {
    const QSize size = PlotsSize();
    QImage image((QSizeF(size) * scale).toSize(), QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(scale);
    // A new QImage is uninitialised memory; whatever the plots left unpainted would show as noise.
    image.fill(m_plot->palette().color(QPalette::Base));
    QPainter painter(&image);
    RenderPlots(painter, size);
    return image;
}

QByteArray CDryRunWnd::PlotSvg() const {
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    const QSize size = PlotsSize();
    QSvgGenerator svg;
    svg.setOutputDevice(&buffer);
    svg.setSize(size);
    svg.setViewBox(QRect(QPoint(0, 0), size));
    svg.setTitle(windowTitle());
    {
        // The generator completes the document when painting ends, so the painter must be gone
        // before the buffer is read below.
        QPainter painter(&svg);
        RenderPlots(painter, size);
    }
    return buffer.data();
}

void CDryRunWnd::OnExportPng() {
    QString path;
    if (!AskFileName(IDS_DRY_PNG_FILTER, QStringLiteral("png"), false, path))
        return;
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    PlotImage(std::max<qreal>(1.0, devicePixelRatioF())).save(&buffer, "PNG");
    Write(path, bytes);
}

void CDryRunWnd::OnExportSvg() {
    QString path;
    if (AskFileName(IDS_DRY_SVG_FILTER, QStringLiteral("svg"), false, path))
        Write(path, PlotSvg());
}

void CDryRunWnd::OnExportCsv() {
    QString path;
    if (AskFileName(IDS_DRY_CSV_FILTER, QStringLiteral("csv"), false, path))
        Write(path, m_job->Data().ToCsv());
}

void CDryRunWnd::OnLoadTrace() {
    QString path;
    if (AskFileName(IDS_TRACE_FILTER, QStringLiteral("csv"), true, path))
        LoadTrace(path);
}

// Returns true only when both plots have been given the new recording; a failure is reported and
// leaves an earlier recording in place.
bool CDryRunWnd::LoadTrace(const QString& path) {
    QFile file(path);
    TraceCsvResult read;
    if (QFileInfo(path).isFile() && file.open(QIODevice::ReadOnly))
        read = TraceFromCsv(file.readAll());
    if (!read.trace) {
        ShowMessage(CannotReadText(QFileInfo(path).fileName(), std::max(read.badLine, 1)), MB_ICONEXCLAMATION);
        return false;
    }
    const DryRunOverlay overlay = MatchOverlay(m_job->Data(), *read.trace);
    if (!overlay.Any()) {
        ShowMessage(Resources::LoadString(IDS_DRY_TRACE_NO_AXIS), MB_ICONEXCLAMATION);
        return false;
    }
    // The plots may still point at the previous recording; they let go of it before the assignment
    // below replaces it.
    m_plot->SetOverlay({});
    m_path->SetOverlay({});
    m_recorded = std::move(*read.trace);
    DryRunOverlay kept = overlay;
    // The local result ends with this call, so the overlay must point at the member that stays
    // with the window.
    kept.trace = &*m_recorded;
    m_plot->SetOverlay(kept);
    m_path->SetOverlay(kept);
    return true;
}
