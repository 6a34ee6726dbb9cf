/*
 * Answers questions about a grid's cells, headers and cursor by forwarding them to the CCellGrid
 * it points to. Nothing is cached, so the replies follow the grid's present state.
 */
#include "editors/ui/CellGridAccessSource.h"

#include "editors/ui/CellGrid.h"

void CCellGridAccessSource::InstallFactory() { InstallAccessibleGrid<CCellGrid, CCellGridAccessSource>(); }

int CCellGridAccessSource::RowCount() const { return m_grid->RowCount(); }
int CCellGridAccessSource::ColumnCount() const { return m_grid->ColumnCount(); }

QString CCellGridAccessSource::CellText(int row, int column) const {
    QString text;
    m_grid->GetGridCellText(row, column, text);
    return text;
}

QString CCellGridAccessSource::ColumnTitle(int column) const {
    QString text;
    m_grid->GetColumnHeaderText(column, text);
    return text;
}

QString CCellGridAccessSource::RowTitle(int row) const {
    QString text;
    m_grid->GetRowHeaderText(row, text);
    return text;
}

// CCellGrid::CellRect takes the column first, the reverse of this interface. The intersection cuts
// off what lies outside the widget.
QRect CCellGridAccessSource::CellRect(int row, int column) const {
    return m_grid->CellRect(column, row).intersected(m_grid->rect());
}

bool CCellGridAccessSource::IsSelected(int row, int column) const {
    return row == m_grid->CurrentRow() && column == m_grid->CurrentColumn();
}

bool CCellGridAccessSource::Current(int& row, int& column) const {
    row = m_grid->CurrentRow();
    column = m_grid->CurrentColumn();
    return m_grid->RowCount() > 0 && m_grid->ColumnCount() > 0;
}

// MoveCursor takes steps, not a target: going from row 2 to row 5 passes 3 as dy.
void CCellGridAccessSource::SetCurrent(int row, int column) {
    m_grid->MoveCursor(column - m_grid->CurrentColumn(), row - m_grid->CurrentRow(), true);
}
