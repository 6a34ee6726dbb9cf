/*
 * Presents a grid widget to accessibility clients as a table, asking its source for sizes, titles,
 * rectangles and selection at each call. Cell interfaces are made on first request and kept in
 * m_cells by position until Reset drops them. The two free functions at the end tell clients of a
 * newly focused cell or of a reset table.
 */
#include "velgrid/AccessibleGrid.h"

#include <QWidget>
#include <memory>

#include "AccessibleGridCell.h"

namespace {

// Rows and columns count from -1, the headers: the corner, then the column headers, then each row
// with its header first.
quint64 cellKey(int row, int column) { return (quint64(quint32(row + 1)) << 32) | quint32(column + 1); }

}  // namespace

CAccessibleGrid::CAccessibleGrid(QWidget* widget, GridAccessSource* source, QAccessible::Role role)
    : QAccessibleWidget(widget, role), m_source(source) {}

// The table owns its source. The cells are registered with Qt, so they have to be taken out there
// or they would outlive the table.
CAccessibleGrid::~CAccessibleGrid() {
    Reset();
    delete m_source;
}

void* CAccessibleGrid::interface_cast(QAccessible::InterfaceType type) {
    // The cast to the table base comes before the conversion to void*, because the caller turns
    // the result back into exactly that type.
    if (type == QAccessible::TableInterface)
        return static_cast<QAccessibleTableInterface*>(this);
    return QAccessibleWidget::interface_cast(type);
}

int CAccessibleGrid::rowCount() const { return m_source->RowCount(); }
int CAccessibleGrid::columnCount() const { return m_source->ColumnCount(); }

// The extra row and column are the headers: 3 rows and 2 columns give 4 * 3 = 12 children.
int CAccessibleGrid::childCount() const { return (rowCount() + 1) * (columnCount() + 1); }

QAccessibleInterface* CAccessibleGrid::child(int index) const {
    const int width = columnCount() + 1;
    if (index < 0 || index >= childCount())
        return nullptr;
    // Children run row by row. With 2 columns the width is 3, so index 0 is the corner (-1, -1)
    // and index 4 is cell (0, 0).
    return Cell(index / width - 1, index % width - 1);
}

// The inverse of child: with 2 columns, cell (0, 0) gives 1 * 3 + 0 + 1 = 4. A null child, another
// kind of interface or a cell of another table gives -1.
int CAccessibleGrid::indexOfChild(const QAccessibleInterface* child) const {
    const auto* cell = child ? dynamic_cast<const CAccessibleGridCell*>(child) : nullptr;
    if (!cell || cell->parent() != this)
        return -1;
    return (cell->rowIndex() + 1) * (columnCount() + 1) + cell->columnIndex() + 1;
}

QAccessibleInterface* CAccessibleGrid::Cell(int row, int column) const {
    if (row < -1 || column < -1 || row >= rowCount() || column >= columnCount())
        return nullptr;
    const quint64 key = cellKey(row, column);
    if (const auto found = m_cells.constFind(key); found != m_cells.constEnd())
        return QAccessible::accessibleInterface(*found);
    auto* cell = new CAccessibleGridCell(widget(), row, column);
    // Registering hands the cell to Qt, so only its id is kept here and Reset deletes it through
    // that id.
    m_cells.insert(key, QAccessible::registerAccessibleInterface(cell));
    return cell;
}

// Cell pointers handed out earlier are invalid after this.
void CAccessibleGrid::Reset() {
    for (const QAccessible::Id id : std::as_const(m_cells))
        QAccessible::deleteAccessibleInterface(id);
    m_cells.clear();
}

// The table interface counts data cells only, so header positions, which Cell would accept, give
// null.
QAccessibleInterface* CAccessibleGrid::cellAt(int row, int column) const {
    return row >= 0 && column >= 0 ? Cell(row, column) : nullptr;
}

QAccessibleInterface* CAccessibleGrid::childAt(int x, int y) const {
    const QPoint local = widget()->mapFromGlobal(QPoint(x, y));
    for (int r = 0; r < rowCount(); ++r) {
        if (m_source->CellRect(r, 0).isEmpty() && m_source->CellRect(r, columnCount() - 1).isEmpty())
            continue;
        for (int c = 0; c < columnCount(); ++c)
            if (m_source->CellRect(r, c).contains(local))
                return Cell(r, c);
    }
    // Headers are not tested, so a point on one ends here too.
    return nullptr;
}

QAccessibleInterface* CAccessibleGrid::focusChild() const {
    int row = -1, column = -1;
    return m_source->Current(row, column) ? cellAt(row, column) : nullptr;
}

QList<QAccessibleInterface*> CAccessibleGrid::selectedCells() const {
    QList<QAccessibleInterface*> cells;
    for (int r = 0; r < rowCount(); ++r)
        for (int c = 0; c < columnCount(); ++c)
            if (m_source->IsSelected(r, c))
                cells.append(Cell(r, c));
    return cells;
}

// Counting builds the whole list, which also creates an interface for each selected cell that has
// none yet.
int CAccessibleGrid::selectedCellCount() const { return int(selectedCells().size()); }

QString CAccessibleGrid::columnDescription(int column) const { return m_source->ColumnTitle(column); }
QString CAccessibleGrid::rowDescription(int row) const { return m_source->RowTitle(row); }

bool CAccessibleGrid::isColumnSelected(int column) const {
    for (int r = 0; r < rowCount(); ++r)
        if (!m_source->IsSelected(r, column))
            return false;
    // Without rows the loop finds nothing unselected; this keeps a column of an empty grid from
    // counting as selected.
    return rowCount() > 0;
}

bool CAccessibleGrid::isRowSelected(int row) const {
    for (int c = 0; c < columnCount(); ++c)
        if (!m_source->IsSelected(row, c))
            return false;
    return columnCount() > 0;
}

QList<int> CAccessibleGrid::selectedColumns() const {
    QList<int> columns;
    for (int c = 0; c < columnCount(); ++c)
        if (isColumnSelected(c))
            columns.append(c);
    return columns;
}

QList<int> CAccessibleGrid::selectedRows() const {
    QList<int> rows;
    for (int r = 0; r < rowCount(); ++r)
        if (isRowSelected(r))
            rows.append(r);
    return rows;
}

// The cache is keyed by position, so the whole of it goes whatever the change was.
void CAccessibleGrid::modelChange(QAccessibleTableModelChangeEvent*) { Reset(); }

void AnnounceGridFocus(QWidget* grid, int row, int column) {
    // Without a reader no one listens, and the cell need not be made.
    if (!QAccessible::isActive())
        return;
    auto* table = dynamic_cast<CAccessibleGrid*>(QAccessible::queryAccessibleInterface(grid));
    QAccessibleInterface* cell = table ? table->cellAt(row, column) : nullptr;
    if (!cell)
        return;
    // The event names the table and points to the cell by its child index, which is why
    // indexOfChild must agree with child.
    QAccessibleEvent focus(table, QAccessible::Focus);
    focus.setChild(table->indexOfChild(cell));
    QAccessible::updateAccessibility(&focus);
}

void AnnounceGridReset(QWidget* grid) {
    if (auto* table = dynamic_cast<CAccessibleGrid*>(QAccessible::queryAccessibleInterface(grid))) {
        QAccessibleTableModelChangeEvent reset(grid, QAccessibleTableModelChangeEvent::ModelReset);
        QAccessible::updateAccessibility(&reset);
        // Called directly as well, so the cells go even when the event does not lead to
        // modelChange; on an empty cache it changes nothing.
        table->Reset();
    }
}
