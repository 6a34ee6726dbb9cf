#pragma once
// Where an interpolation group travelled in a dry run: the XY path of a two-axis group, and XY,
// XZ and YZ of a three-axis group, with each table's number at the point where it ended and the
// errors as red crosses. A click on a number asks for that table.
#include <QWidget>
#include <functional>

#include "document/DryRunOverlay.h"
#include "model/AxisConfig.h"

class CDryRunData;

class CDryRunPathPlot : public QWidget {
public:
    using TableHandler = std::function<void(AxisEntry entry, int table)>;

    explicit CDryRunPathPlot(QWidget* parent = nullptr);

    // The first entry of two or three axes is drawn; false when there is none.
    bool SetData(const CDryRunData* data);
    void SetOverlay(const DryRunOverlay& overlay);
    void OnTable(TableHandler handler) { m_onTable = std::move(handler); }

    void Render(QPainter& painter, const QRect& rect) const;
    // The table whose number is drawn at point (as last painted), or 0.
    int TableAt(const QPoint& point) const;
    // Where the number of a table was drawn (as last painted); empty when it was not.
    QRect LabelRect(int table) const;
    int PanelCount() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    struct Label {
        QRect rect;
        int table = 0;
    };
    void PaintPath(QPainter& painter, const QRect& rect, int first, int second) const;

    const CDryRunData* m_data = nullptr;
    int m_entry = -1;
    DryRunOverlay m_overlay;
    TableHandler m_onTable;
    mutable std::vector<Label> m_labels;
};
