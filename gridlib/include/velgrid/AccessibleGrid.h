#pragma once
// A grid of cells as assistive technology reads it: rows, columns, the cells' texts, the column
// and row headers, the current cell and the selection. A grid widget describes itself through a
// GridAccessSource; the table interface and its cells are the same for every grid of the
// program (the positioning view, the property grid, the online tables).
#include <QAccessibleWidget>
#include <QHash>
#include <QRect>
#include <QString>

#include "velgrid/Export.h"

class VELGRID_API GridAccessSource {
public:
    virtual ~GridAccessSource() = default;
    virtual int RowCount() const = 0;
    virtual int ColumnCount() const = 0;
    virtual QString CellText(int row, int column) const = 0;
    virtual QString ColumnTitle(int column) const = 0;
    virtual QString RowTitle(int row) const = 0;
    // The title over the row headers.
    virtual QString CornerTitle() const { return QString(); }
    // In the widget's coordinates; empty when the cell is scrolled out of view.
    virtual QRect CellRect(int row, int column) const = 0;
    virtual bool IsSelected(int row, int column) const = 0;
    // The cell with the cursor; false when there is none.
    virtual bool Current(int& row, int& column) const = 0;
    // Moves the cursor (and the selection) to one cell.
    virtual void SetCurrent(int row, int column) = 0;
};

// The table: the widget's interface, owning its source.
class VELGRID_API CAccessibleGrid : public QAccessibleWidget, public QAccessibleTableInterface {
public:
    CAccessibleGrid(QWidget* widget, GridAccessSource* source, QAccessible::Role role = QAccessible::Table);
    ~CAccessibleGrid() override;

    void* interface_cast(QAccessible::InterfaceType type) override;
    int childCount() const override;
    QAccessibleInterface* child(int index) const override;
    int indexOfChild(const QAccessibleInterface* child) const override;
    QAccessibleInterface* childAt(int x, int y) const override;
    QAccessibleInterface* focusChild() const override;

    QAccessibleInterface* caption() const override { return nullptr; }
    QAccessibleInterface* summary() const override { return nullptr; }
    QAccessibleInterface* cellAt(int row, int column) const override;
    int selectedCellCount() const override;
    QList<QAccessibleInterface*> selectedCells() const override;
    QString columnDescription(int column) const override;
    QString rowDescription(int row) const override;
    int selectedColumnCount() const override { return int(selectedColumns().size()); }
    int selectedRowCount() const override { return int(selectedRows().size()); }
    int columnCount() const override;
    int rowCount() const override;
    QList<int> selectedColumns() const override;
    QList<int> selectedRows() const override;
    bool isColumnSelected(int column) const override;
    bool isRowSelected(int row) const override;
    bool selectRow(int) override { return false; }
    bool selectColumn(int) override { return false; }
    bool unselectRow(int) override { return false; }
    bool unselectColumn(int) override { return false; }
    void modelChange(QAccessibleTableModelChangeEvent* event) override;

    const GridAccessSource& Source() const { return *m_source; }
    GridAccessSource& Source() { return *m_source; }
    // A header (row or column -1) or a cell; made when first asked for and kept until the grid changes.
    QAccessibleInterface* Cell(int row, int column) const;
    // The cells made so far are dropped: the grid shows other rows or columns now.
    void Reset();

private:
    GridAccessSource* m_source;
    mutable QHash<quint64, QAccessible::Id> m_cells;
};

// Tells assistive technology of a grid's change: the cursor moved to a cell, or everything changed.
VELGRID_API void AnnounceGridFocus(QWidget* grid, int row, int column);
VELGRID_API void AnnounceGridReset(QWidget* grid);

// The accessible table of every widget of class Widget, described by a Source made on it.
template <class Widget, class Source>
QAccessibleInterface* AccessibleGridFactory(const QString& classname, QObject* object) {
    auto* widget = qobject_cast<Widget*>(object);
    if (!widget || classname != QLatin1String(Widget::staticMetaObject.className()))
        return nullptr;
    return new CAccessibleGrid(widget, new Source(widget));
}

// Installs that factory once.
template <class Widget, class Source>
void InstallAccessibleGrid() {
    static const bool installed = (QAccessible::installFactory(&AccessibleGridFactory<Widget, Source>), true);
    (void)installed;
}
