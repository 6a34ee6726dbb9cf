#pragma once
// The positioning grid as assistive technology reads it: the selected sheet's lines and columns.
#include "velgrid/AccessibleGrid.h"

class CTableView;

class CTableViewAccessSource : public GridAccessSource {
public:
    explicit CTableViewAccessSource(CTableView* view) : m_view(view) {}

    int RowCount() const override;
    int ColumnCount() const override;
    QString CellText(int row, int column) const override;
    QString ColumnTitle(int column) const override;
    QString RowTitle(int row) const override { return QString::number(row + 1); }
    QString CornerTitle() const override;
    QRect CellRect(int row, int column) const override;
    bool IsSelected(int row, int column) const override;
    bool Current(int& row, int& column) const override;
    void SetCurrent(int row, int column) override;

    // Makes the grid's accessible interface for every CTableView; installed once.
    static void InstallFactory();

private:
    CTableView* m_view;
};
