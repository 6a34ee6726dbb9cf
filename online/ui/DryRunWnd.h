#pragma once
// The outcome of a dry run: the plot over time, the path of a group, the errors with their
// tables, and the ways out (the plots as PNG or SVG, the trace as CSV, a recording laid over the
// run). A table number clicked in the list or on the path goes to the handler, which selects
// that line of the positioning view.
#include <QDialog>
#include <memory>
#include <optional>

#include "document/DryRunJob.h"
#include "online/MonitorTrace.h"
#include "online/ui/DryRunPathPlot.h"

class CDryRunPlot;
class QLabel;
class QListWidget;
class QListWidgetItem;
class QPushButton;

class CDryRunWnd : public QDialog {
public:
    CDryRunWnd(std::unique_ptr<CDryRunJob> job, QString entryName, QWidget* parent = nullptr);
    ~CDryRunWnd() override;

    void OnTable(CDryRunPathPlot::TableHandler handler) { m_onTable = std::move(handler); }

    // Through the file chooser and the message boxes of the modal seam.
    void OnLoadTrace();
    void OnExportPng();
    void OnExportSvg();
    void OnExportCsv();
    // The plots as the window shows them, side by side, at scale.
    QImage PlotImage(qreal scale) const;
    QByteArray PlotSvg() const;
    bool LoadTrace(const QString& path);

    const CDryRunJob& Job() const { return *m_job; }
    CDryRunPlot* Plot() const { return m_plot; }
    CDryRunPathPlot* PathPlot() const { return m_path; }
    QListWidget* ErrorList() const { return m_errors; }
    QPushButton* Button(int controlId) const;

private:
    void FillErrors();
    QString Summary() const;
    bool Write(const QString& path, const QByteArray& bytes) const;
    QSize PlotsSize() const;
    void RenderPlots(QPainter& painter, const QSize& size) const;
    void OnErrorClicked(QListWidgetItem* item);

    std::unique_ptr<CDryRunJob> m_job;
    std::optional<CMonitorTrace> m_recorded;
    CDryRunPlot* m_plot;
    CDryRunPathPlot* m_path;
    QLabel* m_summary;
    QListWidget* m_errors;
    std::vector<QPushButton*> m_buttons;
    CDryRunPathPlot::TableHandler m_onTable;
};
