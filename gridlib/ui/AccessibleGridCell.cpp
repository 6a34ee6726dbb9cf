/*
 * Answers accessibility clients about one cell or header by looking up the grid's accessible
 * interface on each call and reading its Source(). No text, geometry or selection is kept here, so
 * an answer follows what the grid holds at that moment. When grid() finds nothing, the methods
 * that rely on it return null, empty or false.
 */
#include "AccessibleGridCell.h"

#include <QWidget>
#include <QWindow>

#include "velgrid/AccessibleGrid.h"

CAccessibleGridCell::CAccessibleGridCell(QWidget* grid, int row, int column)
    : m_grid(grid), m_row(row), m_column(column) {}

CAccessibleGrid* CAccessibleGridCell::grid() const {
    // The QPointer turns null when the widget is destroyed, and the cast gives null for an
    // interface of another class, so callers need one test for both.
    return m_grid ? dynamic_cast<CAccessibleGrid*>(QAccessible::queryAccessibleInterface(m_grid)) : nullptr;
}

bool CAccessibleGridCell::isValid() const {
    const CAccessibleGrid* g = grid();
    return g && m_row < g->Source().RowCount() && m_column < g->Source().ColumnCount();
}

QWindow* CAccessibleGridCell::window() const { return m_grid ? m_grid->window()->windowHandle() : nullptr; }

QAccessibleInterface* CAccessibleGridCell::parent() const { return grid(); }

QString CAccessibleGridCell::text(QAccessible::Text t) const {
    const CAccessibleGrid* g = grid();
    if (!g || (t != QAccessible::Name && t != QAccessible::Value))
        return QString();
    const GridAccessSource& s = g->Source();
    // The corner has both indexes negative, so it must come before the two header tests, which
    // look at one index each.
    if (m_row < 0 && m_column < 0)
        return s.CornerTitle();
    if (m_row < 0)
        return s.ColumnTitle(m_column);
    if (m_column < 0)
        return s.RowTitle(m_row);
    return s.CellText(m_row, m_column);
}

QRect CAccessibleGridCell::rect() const {
    const CAccessibleGrid* g = grid();
    if (!g || isHeader())
        return QRect();
    const QRect local = g->Source().CellRect(m_row, m_column);
    // The source's rectangle is in widget coordinates, and clients expect screen ones. An empty
    // one stays empty, which state() reports as invisible.
    return local.isEmpty() ? QRect() : QRect(m_grid->mapToGlobal(local.topLeft()), local.size());
}

QAccessible::Role CAccessibleGridCell::role() const {
    if (m_row < 0)
        return QAccessible::ColumnHeader;
    return m_column < 0 ? QAccessible::RowHeader : QAccessible::Cell;
}

QAccessible::State CAccessibleGridCell::state() const {
    QAccessible::State st;
    const CAccessibleGrid* g = grid();
    if (!g || isHeader())
        return st;
    st.selectable = true;
    st.focusable = true;
    st.selected = isSelected();
    int row = -1, column = -1;
    st.focused = g->Source().Current(row, column) && row == m_row && column == m_column && m_grid->hasFocus();
    st.invisible = rect().isEmpty();
    return st;
}

void* CAccessibleGridCell::interface_cast(QAccessible::InterfaceType type) {
    // The cast picks the right base subobject; a plain this passed as void* would point at the
    // other base.
    return type == QAccessible::TableCellInterface ? static_cast<QAccessibleTableCellInterface*>(this) : nullptr;
}

bool CAccessibleGridCell::isSelected() const {
    const CAccessibleGrid* g = grid();
    return g && !isHeader() && g->Source().IsSelected(m_row, m_column);
}

QList<QAccessibleInterface*> CAccessibleGridCell::columnHeaderCells() const {
    const CAccessibleGrid* g = grid();
    if (!g || m_row < 0)
        return {};
    return {g->Cell(-1, m_column)};
}

QList<QAccessibleInterface*> CAccessibleGridCell::rowHeaderCells() const {
    const CAccessibleGrid* g = grid();
    if (!g || m_column < 0)
        return {};
    return {g->Cell(m_row, -1)};
}
