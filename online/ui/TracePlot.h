#pragma once
// The picture of a recording: current value and actual speed of each axis over time, one colour an
// axis with the captions as legend. Drawn with QPainter: a trace of thirty minutes is thinned to
// the lowest and highest value of each pixel column, so a repaint costs the width, not the length.
#include <QImage>
#include <QWidget>

#include "online/ui/PlotFrame.h"

class CMonitorTrace;

class CTracePlot : public QWidget {
public:
    explicit CTracePlot(QWidget* parent = nullptr);

    // Not owned; null shows the empty plot. Call update() after adding samples.
    void SetTrace(const CMonitorTrace* trace);
    const CMonitorTrace* Trace() const { return m_trace; }

    // The colour of an axis's line on the current palette.
    QColor AxisColour(int column) const;
    // Paints the whole plot into rect (also for images and vector files).
    void Render(QPainter& painter, const QRect& rect) const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    // Everything but the lines: it changes only when a tick moves by a pixel, a range grows or
    // the window changes, so it is painted once into an image and then copied.
    struct Frame {
        QSize size;
        qreal ratio = 0;
        qint64 palette = 0;
        QString font;
        QStringList texts;
        plotframe::Panel panels[2];
        bool operator==(const Frame&) const = default;
    };
    int LegendItemWidth(const QFontMetrics& fm, int axis) const;
    int LegendLines(const QFontMetrics& fm, int width) const;
    void PaintLegend(QPainter& painter, const QRect& rect) const;
    void PaintFrame(QPainter& painter, const QRect& rect, const Frame& frame) const;
    void PaintLines(QPainter& painter, const plotframe::ColumnSpans& spans, const plotframe::Panel* panels,
                    const plotframe::Range* values, bool any) const;

    const CMonitorTrace* m_trace = nullptr;
    mutable Frame m_frameKey;
    mutable QImage m_frame;
    mutable QImage m_scratch;
};
