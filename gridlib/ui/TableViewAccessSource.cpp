/*
 * Answers an accessibility client's questions about the grid by reading the view afresh on each
 * call. Text, titles and counts come from the selected sheet, while the cursor and the selection
 * come from GetSel. With no sheet selected both counts are 0, and Current relies on that to report
 * no cell.
 */
#include "TableViewAccessSource.h"

#include "velgrid/ColumnProp.h"
#include "velgrid/TableView.h"

void CTableViewAccessSource::InstallFactory() { InstallAccessibleGrid<CTableView, CTableViewAccessSource>(); }

int CTableViewAccessSource::RowCount() const {
    const int sheet = m_view->GetSelSheet();
    return sheet < 0 ? 0 : m_view->GetLineCount(sheet);
}

int CTableViewAccessSource::ColumnCount() const {
    const int sheet = m_view->GetSelSheet();
    return sheet < 0 ? 0 : m_view->GetColumnCount(sheet);
}

QString CTableViewAccessSource::CellText(int row, int column) const {
    return QString::fromStdString(m_view->GetCellText(m_view->GetSelSheet(), row, column));
}

QString CTableViewAccessSource::ColumnTitle(int column) const {
    const CColumnProp* prop = m_view->GetColumnProp(m_view->GetSelSheet(), column);
    return prop ? QString::fromStdString(prop->m_strTitle) : QString();
}

QString CTableViewAccessSource::CornerTitle() const { return m_view->windowTitle(); }

// The cell is clipped to the viewport, then shifted by the viewport's position into the view's own
// coordinates. A cell scrolled out of sight gives a null rectangle.
QRect CTableViewAccessSource::CellRect(int row, int column) const {
    const CRect rc = m_view->GetCellRect(row, column);
    const QRect cell(rc.left, rc.top, rc.Width(), rc.Height());
    const QRect shown = cell.intersected(m_view->viewport()->rect());
    return shown.isEmpty() ? QRect() : shown.translated(m_view->viewport()->pos());
}

bool CTableViewAccessSource::IsSelected(int row, int column) const {
    CRect sel;
    CPoint cursor;
    m_view->GetSel(sel, cursor);
    // The view may hold a selection with swapped edges, so it is normalised first; all four edges
    // belong to it.
    const CRect n = sel.Normalized();
    return column >= n.left && column <= n.right && row >= n.top && row <= n.bottom;
}

bool CTableViewAccessSource::Current(int& row, int& column) const {
    if (RowCount() == 0 || ColumnCount() == 0)
        return false;
    CRect sel;
    CPoint cursor;
    m_view->GetSel(sel, cursor);
    row = cursor.y;
    column = cursor.x;
    return true;
}

void CTableViewAccessSource::SetCurrent(int row, int column) {
    m_view->SetSel(CRect(column, row, column, row), CPoint(column, row));
}
