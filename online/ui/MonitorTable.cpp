/*
 * Paints a table from the rows it is given and from a callback asked for the axis cells at each
 * repaint, so it stores no cell contents itself. SetRows and a font change lead to Measure, which
 * derives the row height and the column widths; CellRect turns these into the rectangles that are
 * painted. Wheel turns leave through onWheel as whole notches and move nothing here.
 */
#include "online/ui/MonitorTable.h"

#include <QEvent>
#include <QFontDatabase>
#include <QPainter>
#include <QWheelEvent>
#include <algorithm>

namespace {

constexpr int kTextPadding = 6;  // either side of a text in its cell
// Room for the rounding of text widths, so that the widest text is never cut.
constexpr int kTextSlack = 4;
// Qt gives wheel angles in eighths of a degree, and a common wheel turns 15 degrees a notch: 15 *
// 8 = 120.
constexpr int kWheelNotch = 120;

}  // namespace

CMonitorTable::CMonitorTable(QWidget* parent) : QWidget(parent) {
    // Qt no longer clears the background with this attribute, so paintEvent has to fill the whole
    // widget itself.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFocusPolicy(Qt::NoFocus);
}

void CMonitorTable::SetRows(std::vector<Row> rows, const QStringList& sampleTexts, int minRowHeight) {
    m_rows = std::move(rows);
    m_samples = sampleTexts;
    m_minRowHeight = minRowHeight;
    Measure();
}

void CMonitorTable::SetColumnCount(int columns) {
    m_columns = std::clamp(columns, 1, kMaxColumns);
    update();
}

// The fixed-pitch font follows the table's own font in size; the row height and the column
// widths follow both.
void CMonitorTable::Measure() {
    m_fixedFont = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    // A font set in pixels reports a point size of -1; its size is then copied in pixels.
    if (font().pointSizeF() > 0)
        m_fixedFont.setPointSizeF(font().pointSizeF());
    else
        m_fixedFont.setPixelSize(font().pixelSize());
    const QFontMetrics metrics(font());
    const QFontMetrics fixed(m_fixedFont);
    m_rowHeight = std::max({metrics.height() + 8, fixed.height() + 8, m_minRowHeight});
    int caption = 0;
    for (const Row& row : m_rows)
        if (row.kind != RowKind::Heading)
            caption = std::max(caption, metrics.horizontalAdvance(row.caption));
    m_captionWidth = caption + 2 * kTextPadding + kTextSlack;
    // Status texts are drawn in the fixed-pitch font and the samples are measured in the table's
    // own, so the column takes the wider of the two.
    int column = fixed.horizontalAdvance(QString(kStatusTextChars, u'M'));
    for (const QString& text : m_samples)
        column = std::max(column, metrics.horizontalAdvance(text));
    m_columnWidth = column + 2 * kTextPadding + kTextSlack;
    updateGeometry();
    update();
}

void CMonitorTable::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    if (event->type() == QEvent::FontChange)
        Measure();
}

// Room is kept for kMaxColumns whatever the current column count, so SetColumnCount does not
// change the wanted size. The extra pixel in both directions holds the closing grid line.
QSize CMonitorTable::sizeHint() const {
    return {m_captionWidth + kMaxColumns * m_columnWidth + 1, RowTop(int(m_rows.size())) + 1};
}

int CMonitorTable::RowHeight(int row) const {
    return m_rows[std::size_t(row)].kind == RowKind::Gap ? m_rowHeight / 2 : m_rowHeight;
}

// Adds up the heights above the row, as gaps are lower than other rows. A row equal to the row
// count gives the height of the whole table, which sizeHint relies on.
int CMonitorTable::RowTop(int row) const {
    int top = 0;
    for (int r = 0; r < row && r < int(m_rows.size()); ++r)
        top += RowHeight(r);
    return top;
}

// Gives an empty rectangle for a row or column outside the table, including columns beyond the
// current count.
QRect CMonitorTable::CellRect(int row, int column) const {
    if (row < 0 || row >= int(m_rows.size()) || column < -1 || column >= m_columns)
        return {};
    const int top = RowTop(row);
    const int height = RowHeight(row);
    if (column < 0)
        return {0, top, m_captionWidth, height};
    // The visible columns share the width right of the caption column; the last takes the rest.
    const int area = width() - 1 - m_captionWidth;
    // Multiplying before dividing spreads the odd pixels and leaves no gap between neighbours. An
    // area of 402 with 4 columns has its edges at 0, 100, 201, 301 and 402, so the widths are 100,
    // 101, 100 and 101.
    const int left = m_captionWidth + area * column / m_columns;
    const int right = m_captionWidth + area * (column + 1) / m_columns;
    return {left, top, right - left, height};
}

// Without a source, or for a row outside the table, the cell is a default one. The column goes to
// the source unchecked.
MonitorCell CMonitorTable::Cell(int row, int column) const {
    return m_source && row >= 0 && row < int(m_rows.size()) ? m_source(row, column) : MonitorCell{};
}

QColor CMonitorTable::Background(CellColours colours, const QPalette& palette) {
    switch (colours) {
    case CellColours::ToolTip: return palette.color(QPalette::ToolTipBase);
    case CellColours::Error: return QColor(255, 0, 0);
    case CellColours::Warning: return QColor(255, 255, 0);
    case CellColours::Active: return QColor(0, 255, 255);
    case CellColours::On: return QColor(0, 255, 0);
    case CellColours::Face: break;
    }
    return palette.color(QPalette::Button);
}

QColor CMonitorTable::Foreground(CellColours colours, const QPalette& palette) {
    switch (colours) {
    case CellColours::ToolTip: return palette.color(QPalette::ToolTipText);
    case CellColours::Error: return QColor(255, 255, 255);
    case CellColours::Warning:
    case CellColours::Active: return QColor(0, 0, 0);
    case CellColours::On:
    case CellColours::Face: break;
    }
    return palette.color(QPalette::WindowText);
}

void CMonitorTable::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const QPalette& pal = palette();
    painter.fillRect(rect(), pal.color(QPalette::Window));
    const QColor grid = pal.color(QPalette::Dark);
    const auto drawCell = [&](const QRect& r, const MonitorCell& cell) {
        painter.fillRect(r, Background(cell.colours, pal));
        painter.setPen(grid);
        // drawRect covers one pixel more to the right and below than the rectangle, so
        // neighbouring cells share their grid line.
        painter.drawRect(r);
        painter.setPen(Foreground(cell.colours, pal));
        painter.setFont(cell.fixedPitch ? m_fixedFont : font());
        const QRect inner = r.adjusted(kTextPadding, 0, -kTextPadding, 0);
        // A number is followed by one space.
        const QString text = cell.rightAligned ? cell.text + u' ' : cell.text;
        // The unit's texts start at the left, as the unit pads them with spaces.
        const Qt::Alignment across = cell.rightAligned ? Qt::AlignRight : cell.fixedPitch ? Qt::AlignLeft : Qt::AlignHCenter;
        const Qt::Alignment align = across | Qt::AlignVCenter;
        painter.drawText(inner, int(align) | Qt::TextSingleLine,
                         painter.fontMetrics().elidedText(text, Qt::ElideRight, inner.width()));
    };
    for (int row = 0; row < int(m_rows.size()); ++row) {
        const Row& info = m_rows[std::size_t(row)];
        switch (info.kind) {
        case RowKind::Gap:
        // A gap stays plain background, and a Controls row is left free for the widgets that the
        // window puts there.
        case RowKind::Controls: continue;
        case RowKind::Heading: {
            QRect r = CellRect(row, -1);
            // A heading starts in the caption column but may run across the axis columns to the
            // right edge.
            r.setRight(width() - 1);
            painter.setPen(pal.color(QPalette::WindowText));
            painter.setFont(font());
            painter.drawText(r.adjusted(kTextPadding, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
                             info.caption);
            continue;
        }
        case RowKind::Cells: break;
        }
        drawCell(CellRect(row, -1), MonitorCell{info.caption});
        for (int column = 0; column < m_columns; ++column)
            drawCell(CellRect(row, column), Cell(row, column));
    }
}

void CMonitorTable::wheelEvent(QWheelEvent* event) {
    // Wheels with fine steps send less than a notch at a time, so the remainder is carried over.
    // Three deltas of 50 give 0, 0 and then 150 / 120 = 1 notch, with 30 left. The remainder keeps
    // its sign when the wheel turns the other way.
    m_wheelDelta += event->angleDelta().y();
    const int notches = m_wheelDelta / kWheelNotch;
    m_wheelDelta %= kWheelNotch;
    // Turning the wheel towards the user (a negative delta) moves towards higher positions.
    if (notches != 0 && onWheel)
        onWheel(-notches);
    event->accept();
}
