/*
 * Declares the accessible object for a single grid position, which acts both as a general
 * accessible interface and as a table cell. It is a leaf that spans one row and one column, and
 * whatever depends on the grid's contents is answered through the grid widget.
 */
#pragma once
// One cell of an accessible grid, or one of its headers (row or column -1).
#include <QAccessibleInterface>
#include <QPointer>

class CAccessibleGrid;
class QWidget;

class CAccessibleGridCell : public QAccessibleInterface, public QAccessibleTableCellInterface {
public:
    CAccessibleGridCell(QWidget* grid, int row, int column);

    bool isValid() const override;
    // No QObject stands behind a cell; clients reach the grid through parent() or table() instead.
    QObject* object() const override { return nullptr; }
    QWindow* window() const override;
    QAccessibleInterface* parent() const override;
    QAccessibleInterface* child(int) const override { return nullptr; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QString text(QAccessible::Text t) const override;
    void setText(QAccessible::Text, const QString&) override {}
    QRect rect() const override;
    QAccessible::Role role() const override;
    QAccessible::State state() const override;
    void* interface_cast(QAccessible::InterfaceType type) override;

    bool isSelected() const override;
    QList<QAccessibleInterface*> columnHeaderCells() const override;
    QList<QAccessibleInterface*> rowHeaderCells() const override;
    int columnIndex() const override { return m_column; }
    int rowIndex() const override { return m_row; }
    int columnExtent() const override { return 1; }
    int rowExtent() const override { return 1; }
    QAccessibleInterface* table() const override { return parent(); }

private:
    CAccessibleGrid* grid() const;
    bool isHeader() const { return m_row < 0 || m_column < 0; }

    // Not owned, and cleared by Qt when the widget is destroyed, so a cell object that outlives
    // its grid can still be asked.
    QPointer<QWidget> m_grid;
    int m_row;
    int m_column;
};
