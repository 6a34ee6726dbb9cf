#pragma once
// A small spreadsheet-like control: a header row, a header column, a body of cells with one
// current cell, draggable column widths, two attached scroll bars and in-place editors. It holds
// no cell data; a subclass answers the content operations.
//
// The corner cell decides the geometry: its width is the header column's, its height the header
// row's, and its height less one pixel the height of every row.
#include <QPointer>
#include <QWidget>
#include <cstdint>
#include <vector>

class QScrollBar;

class CCellGrid : public QWidget {
    Q_OBJECT
    // Reads the texts the subclass gives, for assistive technology.
    friend class CCellGridAccessSource;

public:
    // Editor types, as GetEditType answers them.
    enum EditType : int {
        EditList = 0,
        EditSigned = 1,
        EditSignedDecimal = 2,
        EditDigits = 3,
        EditUnsignedDecimal = 4,
        EditHex = 5,
        EditText = 6,
        EditNone = 7,
    };
    // Cell format flags.
    static constexpr unsigned kAlignCenter = 0x01, kAlignLeft = 0x02, kAlignRight = 0x04;
    static constexpr unsigned kAlignTop = 0x10, kAlignBottom = 0x20, kAlignVCenter = 0x40;
    static constexpr unsigned kReadOnlyLook = 0x100, kWarningLook = 0x200;
    // EndEdit modes: where the cursor goes after a commit by Enter.
    enum EndMode : int { StayPut = 0, MoveDown = 1, MoveRight = 2 };
    static constexpr int kKeyEnter = Qt::Key_Return;
    static constexpr int kKeyEscape = Qt::Key_Escape;
    static constexpr int kMinColumnWidth = 40;

    explicit CCellGrid(QWidget* parent = nullptr);
    ~CCellGrid() override;

    // Set-up.
    void SetCornerSize(QSize size);
    // The owner is told of every cursor move, and once now.
    void SetOwner(QObject* owner);
    void AttachVScroll(QScrollBar* bar);
    void AttachHScroll(QScrollBar* bar);
    // The grid area in the parent's coordinates (the sunken edge lies just outside it).
    void SetGridRect(int left, int top, int right, int bottom);
    void SetDefaultColumnWidth(int width);
    int DefaultColumnWidth() const { return m_nDefaultWidth; }
    void SetColumns(int count, const std::vector<std::uint16_t>* widths);
    void SetColumnWidth(int column, int width);
    void SetRowCount(int count);
    void SetTopRow(int row);
    void SetLeftColumn(int column);
    // Which parts of a scroll bar to bring up to date.
    enum ScrollParts { kScrollRange = 1, kScrollPage = 2, kScrollPosition = 4, kScrollAll = 7 };
    void UpdateVScroll(int flags);
    void UpdateHScroll(int flags);

    // State.
    int GetColumnWidth(int column) const;
    int RowCount() const { return m_nRowCount; }
    int ColumnCount() const { return m_nColumnCount; }
    int TopRow() const { return m_nTopRow; }
    int LeftColumn() const { return m_nLeftColumn; }
    int CurrentRow() const { return m_nCurRow; }
    int CurrentColumn() const { return m_nCurColumn; }
    int RowHeight() const { return m_corner.height() - 1; }
    int RowsPerPage(bool countPartial) const;
    int ColumnsPerPage(bool countPartial) const;
    bool IsEditing() const { return m_bEditing; }
    int GetCurrentEditType() const;
    QWidget* Editor() const { return m_editor; }
    // Rectangles in the grid's own coordinates.
    QRect OuterRect() const;
    QRect BodyRect() const { return m_body; }
    QRect CornerRect() const;
    // The cell's inner rectangle; empty when the cell is not visible.
    QRect CellRect(int column, int row) const;
    // Where a column's right border lies in the header row; -1 when not visible.
    int ColumnBorderX(int column) const;

    // Operations for the subclass and the owner.
    bool MoveCursor(int dx, int dy, bool scrollIntoView);
    bool StartEdit(QChar character, bool byKey);
    // 1 with no editor, 0 closed, negative when the subclass keeps the editor open.
    virtual int EndEdit(int key, bool abandon, int mode);
    // Commits the open editor without moving; false when the value was refused.
    bool CommitEdit() { return EndEdit(kKeyEnter, false, StayPut) >= 0; }

signals:
    void currentCellChanged(int column, int row);
    void beeped();

protected:
    virtual void GetRowHeaderText(int row, QString& text) const;
    virtual void GetColumnHeaderText(int column, QString& text) const;
    virtual unsigned GetGridCellText(int row, int column, QString& text) const;
    virtual int GetEditType(int column, int row) const;
    virtual bool PrepareEditor(QWidget* editor, int column, int row);

    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Layout();
    void Beep();
    void Notify();
    bool ScrollRows(int delta);
    bool ScrollColumns(int delta);
    bool ScrollRowsTo(int row) { return ScrollRows(row - m_nTopRow); }
    bool ScrollColumnsTo(int column) { return ScrollColumns(column - m_nLeftColumn); }
    bool EnsureVisible(int column, int row);
    int LastFullyVisibleColumn() const;
    int ColumnLeftX(int column) const;
    int BorderColumnAt(QPoint pos) const;
    bool CellAt(QPoint pos, int& column, int& row) const;
    bool HandleEditorKey(QKeyEvent* event);
    void PlaceEditor(QWidget* editor, int type, const QRect& cell);
    QRect FullCellRect(int column, int row) const;
    void TrackResize(int x);
    void SyncVBar();
    void SyncHBar();

    void PaintRowHeaders(QPainter& p);
    void PaintColumnHeaders(QPainter& p);
    void PaintBody(QPainter& p);
    void PaintCells(QPainter& p);
    void PaintCursor(QPainter& p);
    void PaintButtonFace(QPainter& p, const QRect& r, const QString& text, int alignment);

    QPointer<QObject> m_owner;
    QPointer<QScrollBar> m_vbar;
    QPointer<QScrollBar> m_hbar;
    QSize m_corner{120, 20};
    QRect m_body;
    int m_nTopRow = 0;
    int m_nLeftColumn = 0;
    int m_nRowCount = 0;
    int m_nColumnCount = 0;
    int m_nDefaultWidth = 60;
    std::vector<std::uint16_t> m_widths;
    int m_nCurRow = 0;
    int m_nCurColumn = 0;
    int m_nResizeColumn = -1;
    int m_nResizeStartX = 0;
    int m_nResizeStartWidth = 0;
    QWidget* m_editor = nullptr;
    int m_nEditorType = EditNone;
    bool m_bEditing = false;
    bool m_bSyncingBars = false;
};
