#pragma once
// The table of a monitor window: a caption column and up to four axis columns that share the rest
// of the width equally. Rows are cells, gaps (half a row), headings across the table, or rows that
// hold the window's own controls (the clear buttons). Cells come from the window as MonitorCell
// and are painted here in their colours; the unit's texts in the system's fixed-pitch font.
#include <QFont>
#include <QWidget>
#include <functional>
#include <vector>

#include "online/MonitorCells.h"

class CMonitorTable : public QWidget {
public:
    static constexpr int kMaxColumns = 4;

    enum class RowKind { Cells, Gap, Heading, Controls };
    struct Row {
        QString caption;
        RowKind kind = RowKind::Cells;
    };
    // The cell of a table row in a visible column (0-based).
    using CellSource = std::function<MonitorCell(int row, int column)>;

    explicit CMonitorTable(QWidget* parent = nullptr);

    // sampleTexts: the widest texts a cell may show; the axis columns are made wide enough.
    void SetRows(std::vector<Row> rows, const QStringList& sampleTexts, int minRowHeight = 0);
    void SetCellSource(CellSource source) { m_source = std::move(source); }
    void SetColumnCount(int columns);
    int ColumnCount() const { return m_columns; }
    // Turns of the mouse wheel over the table: +1 a notch towards the user.
    std::function<void(int notches)> onWheel;

    int CaptionWidth() const { return m_captionWidth; }
    // column -1 is the caption column.
    QRect CellRect(int row, int column) const;
    MonitorCell Cell(int row, int column) const;
    static QColor Background(CellColours colours, const QPalette& palette);
    static QColor Foreground(CellColours colours, const QPalette& palette);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void Measure();
    int RowTop(int row) const;
    int RowHeight(int row) const;

    std::vector<Row> m_rows;
    QStringList m_samples;
    CellSource m_source;
    QFont m_fixedFont;
    int m_columns = 1;
    int m_minRowHeight = 0;
    int m_rowHeight = 20;
    int m_captionWidth = 120;
    int m_columnWidth = 100;
    int m_wheelDelta = 0;
};
