#pragma once
// The multi-sheet grid view. An application view derives from it, fills its sheets through the
// operations below and hears of changes through the three virtual notifications. The sheets
// themselves are a CSheetModel, which the headless parts of an application use directly.
#include <QAbstractScrollArea>
#include <QFont>
#include <QRegion>
#include <string>

#include "platform/CmdTarget.h"
#include "platform/View.h"
#include "platform/WinTypes.h"
#include "velgrid/CellCombo.h"
#include "velgrid/CellEdit.h"
#include "velgrid/ColumnHeaderWnd.h"
#include "velgrid/Export.h"
#include "velgrid/FindNotify.h"
#include "velgrid/LineHeaderWnd.h"
#include "velgrid/Notify.h"
#include "velgrid/SheetModel.h"
#include "velgrid/SheetTabWnd.h"
#include "velgrid/UndoList.h"
#include "velgrid/Utilities.h"

class QMenu;

// Scroll requests, as the scroll bars and the keyboard send them.
inline constexpr UINT SB_LINEUP = 0;
inline constexpr UINT SB_LINELEFT = 0;
inline constexpr UINT SB_LINEDOWN = 1;
inline constexpr UINT SB_LINERIGHT = 1;
inline constexpr UINT SB_PAGEUP = 2;
inline constexpr UINT SB_PAGELEFT = 2;
inline constexpr UINT SB_PAGEDOWN = 3;
inline constexpr UINT SB_PAGERIGHT = 3;
inline constexpr UINT SB_THUMBPOSITION = 4;
inline constexpr UINT SB_THUMBTRACK = 5;
inline constexpr UINT SB_TOP = 6;
inline constexpr UINT SB_LEFT = 6;
inline constexpr UINT SB_BOTTOM = 7;
inline constexpr UINT SB_RIGHT = 7;
inline constexpr UINT SB_ENDSCROLL = 8;

// Redraw flags.
inline constexpr UINT RDW_INVALIDATE = 0x0001;
inline constexpr UINT RDW_ERASE = 0x0004;
inline constexpr UINT RDW_UPDATENOW = 0x0100;

// Edit-functions mask bits.
inline constexpr DWORD EF_COPY = 0x01;
inline constexpr DWORD EF_CUT = 0x02;
inline constexpr DWORD EF_PASTE = 0x04;
inline constexpr DWORD EF_CLEAR = 0x08;
inline constexpr DWORD EF_FIND = 0x10;
inline constexpr DWORD EF_REPLACE = 0x20;
inline constexpr DWORD EF_UNDO = 0x40;

class VELGRID_API CTableView : public QAbstractScrollArea, public CView, public CCmdTarget, public CNotifyReceiver {
    Q_OBJECT
public:
    explicit CTableView(QWidget* parent = nullptr);
    ~CTableView() override;

    CSheetModel& Model() { return m_sheets; }
    const CSheetModel& Model() const { return m_sheets; }

    // Sheets
    int InsertSheet(int sheet, const char* name);
    BOOL DeleteSheet(int sheet);
    void DeleteAllSheets();
    int GetSheetCount() const { return m_sheets.GetSheetCount(); }
    int GetSelSheet() const { return GetSheetCount() > 0 ? m_nCurSheet : -1; }
    void SetSelSheet(int sheet);
    std::string GetSheetName(int sheet) const { return m_sheets.GetSheetName(sheet); }
    BOOL SetSheetName(int sheet, const char* name) { return m_sheets.SetSheetName(sheet, name); }
    BOOL SetSheetData(int sheet, DWORD data) { return m_sheets.SetSheetData(sheet, data); }
    DWORD GetSheetData(int sheet) const { return m_sheets.GetSheetData(sheet); }

    // Lines
    int InsertLine(int sheet, int line, const char* text);
    BOOL DeleteLine(int sheet, int line);
    BOOL DeleteAllLines(int sheet);
    int GetLineCount(int sheet) const { return m_sheets.GetLineCount(sheet); }
    std::string GetTabbedString(int sheet, int line) const { return m_sheets.GetTabbedString(sheet, line); }
    BOOL SetTabbedString(int sheet, int line, const char* text) { return m_sheets.SetTabbedString(sheet, line, text); }
    void SetLineText(int sheet, int line, const char* text, const int* sameColumns = nullptr, int count = 0) {
        m_sheets.SetLineText(sheet, line, text, sameColumns, count);
    }
    CLineProp* GetLineProp(int sheet, int line) const { return m_sheets.GetLineProp(sheet, line); }
    BOOL SetLineData(int sheet, int line, DWORD data) { return m_sheets.SetLineData(sheet, line, data); }
    DWORD GetLineData(int sheet, int line) const { return m_sheets.GetLineData(sheet, line); }

    // Columns
    int InsertColumn(int sheet, int column, const char* title, BYTE numeric);
    int InsertColumn(int sheet, int column, CColumnProp* prop);
    BOOL DeleteColumn(int sheet, int column);
    BOOL DeleteAllColumns(int sheet);
    int GetColumnCount(int sheet) const { return m_sheets.GetColumnCount(sheet); }
    CColumnProp* GetColumnProp(int sheet, int column) const { return m_sheets.GetColumnProp(sheet, column); }
    BOOL SetColumnData(int sheet, int column, DWORD data) { return m_sheets.SetColumnData(sheet, column, data); }
    int GetColumnData(int sheet, int column) const { return m_sheets.GetColumnData(sheet, column); }
    void SetColumnEditMode(int sheet, int column, BYTE numeric, int maxLength, BYTE digits, BYTE decimals) {
        m_sheets.SetColumnEditMode(sheet, column, numeric, maxLength, digits, decimals);
    }
    void SetColumnDefaultString(int sheet, int column, const char* text) {
        m_sheets.SetColumnDefaultString(sheet, column, text);
    }
    int AddColumnString(int sheet, int column, const char* text) {
        return m_sheets.AddColumnString(sheet, column, text);
    }
    BOOL InsertColumnString(int sheet, int column, int position, const char* text) {
        return m_sheets.InsertColumnString(sheet, column, position, text);
    }
    int DeleteColumnString(int sheet, int column, UINT position) {
        return m_sheets.DeleteColumnString(sheet, column, position);
    }
    void ResetColumnContent(int sheet, int column) { m_sheets.ResetColumnContent(sheet, column); }
    int FindColumnString(int sheet, int column, int start, const char* text) const {
        return m_sheets.FindColumnString(sheet, column, start, text);
    }

    // Cells and selection
    std::string GetCellText(int sheet, int line, int column) const { return m_sheets.GetCellText(sheet, line, column); }
    BOOL SetCellText(int sheet, int line, int column, const char* text);
    void GetSel(CRect& sel, CPoint& cursor) const;
    void SetSel(CRect sel, CPoint cursor);
    BOOL PointToCellPos(CPoint pt, int& line, int& column) const;
    CRect GetCellRect(int line, int column) const;
    void EnsureVisible(int line, int column);

    // Appearance and persistence
    void SetWindowText(const char* text);
    int GetLineHeaderWidth() const;
    QFont* GetFont() { return &m_font; }
    void GetLogFont(LOGFONT* lf, int& pointSize) const;
    // The font chooser (8 to 14 points); a confirmed font is stored and used at once.
    void ChangeDrawingElements();
    // Redraws (the whole view without a rectangle or region; at once with RDW_UPDATENOW), then
    // lays the child windows and scroll bars out for the current size.
    BOOL RedrawWindow(const CRect* rect = nullptr, const QRegion* region = nullptr,
                      UINT flags = RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
    // Hooks for the stored widths and font; without a stored state the titles and the system
    // font are used.
    virtual int ReadWidthOfColumns();
    virtual BOOL WriteWidthOfColumns();
    virtual BOOL ReadLogFont(LOGFONT* lf, int& pointSize);
    virtual BOOL WriteLogFont(const LOGFONT* lf, int pointSize);
    BOOL ReadFindReplaceHistory(CStringList& find, CStringList& replace);
    // Consumes both lists.
    BOOL WriteFindReplaceHistory(CStringList& find, CStringList& replace);
    // Removes the per-user key at path (under the user root) with everything in it: 0 on
    // success, -1 when there is no such key, 1 when it could not be removed.
    static long DeleteRegKey(const QString& path);
    BOOL RemoveUndoBuffer();
    DWORD GetEditFunctions() const { return m_dwEditFunctions; }
    void SetEditFunctions(DWORD mask) { m_dwEditFunctions = mask; }

    // The three notifications.
    virtual void OnSheetChanged(int sheet);
    virtual void OnCellChanged(int line, int column);
    virtual void OnCursorMoved(int line, int column);

    void OnInitialUpdate() override;

    // Scrolling, keys and in-place editing, as the window's handlers run them.
    void OnVScroll(UINT code, int pos);
    void OnHScroll(UINT code, int pos);
    void OnMouseWheel(int delta);
    void OnKeyUpArrow(int shift);
    void OnKeyDownArrow(int shift);
    void OnKeyLeftArrow(int shift);
    void OnKeyRightArrow(int shift);
    void OnKeyHome(int shift);
    void OnKeyEnd(int shift);
    void OnKeyPageUp(int shift);
    void OnKeyPageDown(int shift);
    void OnKeyReturn(int shift);
    void ShowCellEditCtrl(int line, int column, int arrowKeys);
    void DrawCursor(const CRect& sel, CPoint cursor, const CRect* oldSel, const CPoint* oldCursor);
    void CalcInvertRgn(QRegion& region, const CRect& sel, CPoint cursor) const;
    // The cell area in view client coordinates.
    QRect CellArea() const;
    int VisibleRows() const;
    int TopLine() const { return m_wndLineHeader.m_nTopLine; }
    int ScrollX() const { return m_wndColumnHeader.m_nOffsetX; }

    // The grid's context menu at a global position (menu 104 without the items the mask removes).
    void ShowContextMenu(const QPoint& globalPos);

    // Edit commands.
    virtual void OnEditCopy();
    virtual void OnEditCut();
    virtual void OnEditPaste();
    virtual void OnEditUndo();
    virtual void OnEditFind();
    virtual void OnEditReplace();

    // The paste check: 1 fits, 0 no usable selection, -1 the selection is no multiple of the
    // block, -2 a cell does not suit its column, -3 a cell matches no choice of its combo column.
    int IsEnableToPaste(const char* text, int& lines, int& cells, int& repeatY, int& repeatX);
    // One copy of the block with its top-left cell at (at.left, at.top); 0 when stopped.
    int PasteString(const std::string& text, CRect at);

    // The search step: the first hit from (line, column) within area; line and column are -1
    // without one, match holds the offsets of the match in the cell.
    void Find(int& sheet, int& line, int& column, const char* text, DWORD flags, CRect* area, CPoint* match);
    void OnButtonFindNext(NMFINDREPLACE* nm);
    void OnButtonFindReplace(NMFINDREPLACE* nm);
    void OnButtonFindReplaceAll(NMFINDREPLACE* nm);

    bool OnNotify(UINT id, NMHDR* header, LRESULT* result) override;
    // The candidate window of an input method opens on the cursor cell.
    QVariant inputMethodQuery(Qt::InputMethodQuery query) const override;

    CCellEdit* m_pCellEdit = nullptr;
    CCellCombo* m_pComboCell = nullptr;
    QObject* m_pFindDlg = nullptr;
    DWORD m_dwEditFunctions = 0x77;
    CColumnHeaderWnd m_wndColumnHeader;
    CLineHeaderWnd m_wndLineHeader;
    CSheetTabWnd m_wndSheetTab;
    CSheetModel m_sheets;
    int m_nCurSheet = 0;
    int m_nTrackColumn = -1;
    int m_nTrackX = -1;
    QRect m_rcClip;
    CUndoList m_undoList;
    QFont m_font;
    int m_nLineHeight = 18;
    int m_nPointSize = 90;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void inputMethodEvent(QInputMethodEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;
    bool event(QEvent* event) override;
    bool viewportEvent(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The line header's width as last measured, and what it was measured from: every scroll and
    // paint asks for it, and measuring the title shapes it.
    struct LineHeaderWidth {
        QFont font;
        QString corner;
        int lineHeight = -1;
        int width = 0;
    };
    mutable LineHeaderWidth m_lineHeaderWidth;

    CSheetObj* CurrentSheet() const { return m_sheets.GetSheet(GetSelSheet()); }
    void OnSize(int width, int height);
    void HideEditors();
    void LayoutChildren();
    void UpdateVScrollInfo();
    void UpdateHScrollInfo();
    void SetTopLine(int top);
    void SetScrollX(int sx);
    int TotalWidth() const;
    int LastColumnIndex() const;
    void CellMove(CPoint cursor);
    void EdgeMove(CRect sel, CPoint edge);
    void MoveTo(CRect sel, CPoint cursor, CPoint visible, bool notify);
    bool PrintableOpensEditor(QKeyEvent* event) const;
    // The key families of keyPressEvent; each is true when it took the key.
    bool OnEnterTabKey(int key, int shift);
    bool OnSheetKey(int key);
    bool OnMovementKey(int key, int shift);
    bool OnEditingKey(QKeyEvent* event);
    // The in-place combo or edit that is shown, or null.
    QWidget* VisibleEditor() const;
    bool TextCellAtCursor() const;
    void UpdateInputMethod();
    void OnEditCellKillfocus();
    void MoveAfterEditing(int key, bool shift);
    void OnComboCellKillfocus();
    void OnComboCellSelendok();
    void StoreIntoSelection(const QString& text, int column);
    // A press on a header or a sheet tab stores what an open editor holds, without moving.
    void StoreOpenEditor();
    void OnTabSheetSelchange();
    void OnHeaderNotify(UINT id, NMHEADER* nm);
    // One handler per header notification; item is the notice's column or line.
    void OnHeaderColumnBeginTrack(int item);
    void OnHeaderColumnTrack(int item);
    void OnHeaderColumnEndTrack();
    void OnHeaderColumnDividerDblClick(int item);
    void OnHeaderColumnItemClick(int item, int button);
    void OnHeaderColumnBeginDrag(int item);
    void OnHeaderColumnEndDrag(int item);
    void OnHeaderLineBeginDrag(int item);
    void OnHeaderLineTrack(int item);
    void OnHeaderLineEndDrag(int item);
    void OnHeaderLineItemClick(int item, int button);
    // Where the pointer was at the column header's last mouse event, in viewport coordinates.
    int ColumnHeaderPointerX() const;
    void EraseTrackBar();
    void DrawTrackBar(int x);
    void PaintCells(QPainter& p, const QRect& clip);
    void MakeFonts(const LOGFONT& lf);
    void RegisterCommands();
    void ReplaceHit(const NMFINDREPLACE* nm, int line, int column);
    bool OnFindNotify(NMHDR* header);
    void RunFindDialog(bool findMode);
    void CopySelection();
    void ConnectScrollBars();
    bool EditFunction(DWORD bit) const { return (m_dwEditFunctions & bit) != 0; }

    // The column header holds references to the columns of this sheet: the current one, or after
    // a deletion the one that took its place, until a sheet is made current.
    bool HeaderShows(int sheet) const;
    const CSheetObj* m_pHeaderSheet = nullptr;
    bool m_bCapture = false;
    bool m_bCtrl = false;
    // A composition begun on the grid goes on in the editor while the grid keeps the focus, as
    // moving the focus would end it; the editor takes the focus when it is committed.
    bool m_bImeForward = false;
    bool m_bEditorTakesFocus = true;
    void ForwardToEditor(QEvent* event);
    int m_nWheelDelta = 0;
    bool m_bInScrollUpdate = false;
    int m_nComboColumn = -1;
};
