#pragma once
// The dry run over time: position and speed of each traced axis, one colour an axis, the active
// table of each entry as a band along the time axis, the errors as red marks, and a recording
// laid over it in a lighter, dashed line with its own legend entries.
#include <QWidget>

#include "document/DryRunOverlay.h"
#include "online/ui/PlotFrame.h"

class CDryRunData;

class CDryRunPlot : public QWidget {
public:
    explicit CDryRunPlot(QWidget* parent = nullptr);

    // Neither is owned; both must outlive the plot or be replaced first.
    void SetData(const CDryRunData* data);
    void SetOverlay(const DryRunOverlay& overlay);

    QColor AxisColour(int trace) const;
    QColor OverlayColour(int trace) const;
    QColor ErrorColour() const;
    void Render(QPainter& painter, const QRect& rect) const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    struct LegendItem {
        QString text;
        QColor colour;
        bool dashed = false;
    };
    std::vector<LegendItem> Legend() const;
    int PaintLegend(QPainter& painter, const QRect& rect, bool paint) const;
    void PaintBands(QPainter& painter, const QRect& rect, double t0, double t1) const;
    void PaintErrors(QPainter& painter, const QRect& frame, const QRect& data, const plotframe::Range& values,
                     bool speed, double t0, double t1) const;

    const CDryRunData* m_data = nullptr;
    DryRunOverlay m_overlay;
};

// Value of an axis trace's sample in the units shown (decimals applied).
double DryRunValue(const CDryRunData& data, int trace, std::size_t i, bool speed);
