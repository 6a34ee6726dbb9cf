#pragma once
// The column header along the top of the grid view: paints the current sheet's column titles
// and turns presses, drags and divider hits into header notifications to the view.
#include <QFont>
#include <QWidget>
#include <vector>

#include "velgrid/ColumnProp.h"
#include "platform/WinTypes.h"
#include "velgrid/Export.h"

class VELGRID_API CColumnHeaderWnd : public QWidget {
    Q_OBJECT
public:
    explicit CColumnHeaderWnd(QWidget* parent = nullptr);

    BOOL Create(QWidget* parent);
    int InsertItem(int index, CColumnProp* column);
    BOOL DeleteItem(int index);
    void DeleteAllItems();
    int GetItemCount() const { return int(m_items.size()); }
    BOOL GetItemRect(int index, CRect* rc);
    void SetItemWidth(int index, int width);
    // Lays out every column from its title: width = title width + row height.
    void LayoutFromTitles();

    bool IsResizeCursor() const { return m_bResizeCursor; }
    void SetArrowCursor();
    bool HasCapture() const { return m_bCapture; }
    void ReleaseCapture() { m_bCapture = false; }
    // Where the pointer was at the last mouse event, in this window's coordinates.
    QPoint LastPointerPos() const { return m_ptLast; }

    std::vector<CColumnProp*> m_items;  // references: the sheet owns the columns
    int m_nOffsetX = 0;
    int m_nPressCount = 0;
    QFont m_font;
    int m_nLineHeight = 18;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void moveEvent(QMoveEvent* event) override;

private:
    void EnsureLaidOut();
    int ColumnUnder(int x) const;   // left < x <= right, x in header coordinates
    int DividerHit(int x) const;    // right - 6 <= x <= right + 6
    void SetResizeCursor();
    void Notify(int code, int item, int button = 0);
    void Renumber();

    bool m_bResizeCursor = false;
    bool m_bCapture = false;
    int m_nDragItem = -1;
    QPoint m_ptLast;
};
