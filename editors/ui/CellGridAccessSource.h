#pragma once
// The property grid as assistive technology reads it: its rows and columns with their headers.
#include "velgrid/AccessibleGrid.h"

class CCellGrid;

class CCellGridAccessSource : public GridAccessSource {
public:
    explicit CCellGridAccessSource(CCellGrid* grid) : m_grid(grid) {}

    int RowCount() const override;
    int ColumnCount() const override;
    QString CellText(int row, int column) const override;
    QString ColumnTitle(int column) const override;
    QString RowTitle(int row) const override;
    QRect CellRect(int row, int column) const override;
    bool IsSelected(int row, int column) const override;
    bool Current(int& row, int& column) const override;
    void SetCurrent(int row, int column) override;

    // Makes the accessible interface of every CCellGrid; installed once.
    static void InstallFactory();

private:
    CCellGrid* m_grid;
};
