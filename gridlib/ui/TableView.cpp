/*
 * Shows one sheet of a multi-sheet text grid inside a scroll area, with a column header, a line
 * header and a sheet tab as children of the viewport. Edits go to m_sheets first or are checked
 * against it, and the headers are then brought into line. OnSheetChanged() loads a sheet's columns
 * and scroll position into the headers, OnSize() clamps that position and refreshes the scroll
 * bars, and painting reads the result. The top line and the horizontal offset are held in the
 * headers, the sheet and the bars, so they are changed through SetTopLine() and SetScrollX() once
 * the sheet is showing.
 */
#include "velgrid/TableView.h"

#include <QApplication>
#include <QClipboard>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QInputMethod>
#include <QPaintEvent>
#include <QPainter>
#include <QScrollBar>

#include "GridMessageBoxes.h"
#include "GridScrollBar.h"
#include "TableViewAccessSource.h"
#include "platform/Modal.h"
#include "velgrid/SwitchAppRes.h"
#include "velgrid/SwitchResource.h"
#include "velgrid/ids.h"
#include "CellTextCache.h"

namespace {

// Vertical scroll positions are offset so that 16-bit thumb positions cover 65536 lines.
constexpr int kScrollBase = 32768;

}  // namespace

CTableView::CTableView(QWidget* parent) : QAbstractScrollArea(parent), m_wndSheetTab(nullptr, 18) {
    InstallGridMessageBoxes();
    setAttribute(Qt::WA_InputMethodEnabled);
    // Not click focus: a press must reach the view while an open editor still has the focus, so
    // that the press can end the editor as Enter would before the view takes the focus.
    setFocusPolicy(Qt::TabFocus);
    setFrameShape(QFrame::NoFrame);
    // Qt deletes the bar being replaced, so the new ones must be in place before
    // ConnectScrollBars() connects to them.
    setVerticalScrollBar(new GridScrollBar(Qt::Vertical));
    setHorizontalScrollBar(new GridScrollBar(Qt::Horizontal));
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // Qt no longer clears the viewport before a paint, so PaintCells() has to fill the whole clip
    // itself.
    viewport()->setAttribute(Qt::WA_OpaquePaintEvent);
    viewport()->setMouseTracking(false);
    CTableViewAccessSource::InstallFactory();

    LOGFONT lf;
    // Point sizes are kept in tenths: 90 is 9 points, and 90 / 5 gives rows of 18 pixels.
    int pointSize = 90;
    if (ReadLogFont(&lf, pointSize)) {
        m_nPointSize = pointSize;
        m_nLineHeight = m_nPointSize / 5;
    } else {
        // No stored font: the system's caption font at 9 points, rows a menu bar tall.
        m_nPointSize = 90;
        m_nLineHeight = std::max(GetSystemLogFont(&lf) + 2, 18);
        lf.lfWeight = 400;
    }
    // This needs m_nPointSize and m_nLineHeight to be set, and it has to run before the editors
    // below copy m_font.
    MakeFonts(lf);
    m_wndSheetTab.SetTabHeight(m_nLineHeight);

    // The children (OnCreate), made with the grid's resources current.
    CSwitchResource resources;
    resources.Switch(GetTAVOExLanguage());
    m_wndColumnHeader.Create(viewport());
    m_wndLineHeader.Create(viewport());
    m_wndSheetTab.Create(viewport());
    for (QWidget* beside : {static_cast<QWidget*>(&m_wndColumnHeader), static_cast<QWidget*>(&m_wndLineHeader),
                            static_cast<QWidget*>(&m_wndSheetTab)})
        beside->installEventFilter(this);
    m_pCellEdit = new CCellEdit(viewport());
    m_pCellEdit->m_font = m_font;
    m_pComboCell = new CCellCombo(viewport());
    m_pComboCell->m_font = m_font;
    connect(m_pCellEdit, &CCellEdit::killFocus, this, &CTableView::OnEditCellKillfocus);
    connect(m_pComboCell, &CCellCombo::killFocus, this, &CTableView::OnComboCellKillfocus);
    connect(m_pComboCell, &QComboBox::activated, this, &CTableView::OnComboCellSelendok);

    ConnectScrollBars();
    RegisterCommands();
}

CTableView::~CTableView() {
    // OnDestroy: the font in use is kept for the next view, then the sheets go.
    LOGFONT lf;
    int size = 0;
    GetLogFont(&lf, size);
    WriteLogFont(&lf, size);
    RemoveUndoBuffer();
    m_wndColumnHeader.DeleteAllItems();
    m_sheets.DeleteAllSheets();
    // The editors are children of the viewport; deleting them here takes them off its child list,
    // so Qt does not delete them a second time.
    delete m_pCellEdit;
    delete m_pComboCell;
}

// Builds m_font from the face, slant and weight in lf, but takes the size from m_nPointSize and
// ignores lfHeight. Both headers get the same font and row height, which keeps their rows level
// with the cells.
void CTableView::MakeFonts(const LOGFONT& lf) {
    QFont font(QString::fromUtf8(lf.lfFaceName));
    font.setPointSizeF(m_nPointSize / 10.0);
    font.setItalic(lf.lfItalic != 0);
    // Only two weights survive: 600 and up becomes bold. GetLogFont() writes 700 or 400, so a font
    // read back through here keeps its weight.
    font.setWeight(lf.lfWeight >= 600 ? QFont::Bold : QFont::Normal);
    m_font = font;
    m_wndColumnHeader.m_font = font;
    m_wndColumnHeader.m_nLineHeight = m_nLineHeight;
    m_wndLineHeader.m_font = font;
    m_wndLineHeader.m_nLineHeight = m_nLineHeight;
    QFont tab = font;
    // The tab keeps 9 points whatever size the cells use.
    tab.setPointSize(9);
    m_wndSheetTab.m_font = tab;
}

void CTableView::GetLogFont(LOGFONT* lf, int& pointSize) const {
    if (lf) {
        *lf = LOGFONT();
        const QByteArray face = m_font.family().toUtf8();
        // qstrncpy() cuts a long name to fit and always ends it with a zero byte.
        qstrncpy(lf->lfFaceName, face.constData(), sizeof lf->lfFaceName);
        lf->lfWeight = m_font.bold() ? 700 : 400;
        lf->lfItalic = m_font.italic() ? 1 : 0;
        lf->lfHeight = -QFontMetrics(m_font).height();
    }
    // The size is set even when lf is null, so a caller can ask for the size alone.
    pointSize = m_nPointSize;
}

// Ties the edit commands to their handlers. Each command first asks EditFunction() with its own
// code and does nothing when that returns false; the enabled state in the user interface is worked
// out separately below.
void CTableView::RegisterCommands() {
    OnCommand(ID_EDIT_COPY, [this] {
        if (EditFunction(EF_COPY))
            OnEditCopy();
    });
    OnCommand(ID_EDIT_CUT, [this] {
        if (EditFunction(EF_CUT))
            OnEditCut();
    });
    OnCommand(ID_EDIT_PASTE, [this] {
        if (EditFunction(EF_PASTE))
            OnEditPaste();
    });
    OnCommand(ID_EDIT_UNDO, [this] {
        if (EditFunction(EF_UNDO))
            OnEditUndo();
    });
    OnCommand(ID_EDIT_FIND, [this] {
        if (EditFunction(EF_FIND))
            OnEditFind();
    });
    OnCommand(ID_EDIT_REPLACE, [this] {
        if (EditFunction(EF_REPLACE))
            OnEditReplace();
    });
    OnUpdateCommandUI(ID_EDIT_COPY, [](CCmdUI* ui) { ui->Enable(true); });
    OnUpdateCommandUI(ID_EDIT_CUT, [](CCmdUI* ui) { ui->Enable(true); });
    // The clipboard is read each time the state is asked for, so the command follows what other
    // programs put there.
    OnUpdateCommandUI(ID_EDIT_PASTE, [this](CCmdUI* ui) {
        QString text;
        ui->Enable(GetClipboardText(this, text) != 0);
    });
    OnUpdateCommandUI(ID_EDIT_UNDO, [this](CCmdUI* ui) { ui->Enable(!m_undoList.empty()); });
    const auto hasLines = [this](CCmdUI* ui) { ui->Enable(GetLineCount(GetSelSheet()) > 0); };
    OnUpdateCommandUI(ID_EDIT_FIND, hasLines);
    OnUpdateCommandUI(ID_EDIT_REPLACE, hasLines);
}

// ---- sheets, lines, columns: the model plus the header upkeep --------------------------------

int CTableView::InsertSheet(int sheet, const char* name) {
    const int index = m_sheets.InsertSheet(sheet, name);
    // The tab is added only once the model has accepted the sheet, and at the index the model
    // chose, so tab and sheet indices stay equal.
    if (index >= 0)
        m_wndSheetTab.InsertTab(index, name);
    return index;
}

BOOL CTableView::DeleteSheet(int sheet) {
    if (!m_sheets.GetSheet(sheet))
        return 0;
    // The editors close before the sheet beneath them goes.
    HideEditors();
    m_sheets.DeleteSheet(sheet);
    m_wndSheetTab.DeleteTab(sheet);
    m_wndColumnHeader.DeleteAllItems();
    m_pHeaderSheet = nullptr;
    const int count = GetSheetCount();
    if (count > 0) {
        // The header moves to the sheet that took the deleted one's place, or to the new last one:
        // deleting sheet 2 of 0 to 2 leaves a count of 2 and picks min(2, 1) = 1.
        m_pHeaderSheet = m_sheets.GetSheet(std::min(sheet, count - 1));
        for (const auto& c : m_pHeaderSheet->m_columns)
            m_wndColumnHeader.InsertItem(m_wndColumnHeader.GetItemCount(), c.get());
    }
    return 1;
}

void CTableView::DeleteAllSheets() {
    HideEditors();
    m_sheets.DeleteAllSheets();
    m_wndColumnHeader.DeleteAllItems();
    m_pHeaderSheet = nullptr;
    m_wndLineHeader.m_nTopLine = 0;
    m_wndLineHeader.m_nOldTopLine = 0;
    m_wndLineHeader.m_nLineCount = 0;
    m_wndSheetTab.DeleteAllTabs();
}

void CTableView::SetSelSheet(int sheet) {
    if (sheet >= 0 && sheet < GetSheetCount())
        m_wndSheetTab.SelectTab(sheet);
}

int CTableView::InsertLine(int sheet, int line, const char* text) {
    const int index = m_sheets.InsertLine(sheet, line, text);
    // Only the selected sheet's count is shown; another sheet's is picked up by OnSheetChanged().
    // This method does not itself repaint the cells or reset the scroll range. After a batch of
    // inserts, RedrawWindow() does both.
    if (index >= 0 && sheet == GetSelSheet()) {
        m_wndLineHeader.m_nLineCount = GetLineCount(sheet);
        m_wndLineHeader.update();
    }
    return index;
}

BOOL CTableView::DeleteLine(int sheet, int line) {
    const BOOL ok = m_sheets.DeleteLine(sheet, line);
    if (ok && sheet == GetSelSheet()) {
        m_wndLineHeader.m_nLineCount = GetLineCount(sheet);
        m_wndLineHeader.update();
    }
    return ok;
}

BOOL CTableView::DeleteAllLines(int sheet) {
    const BOOL ok = m_sheets.DeleteAllLines(sheet);
    if (ok && sheet == GetSelSheet()) {
        m_wndLineHeader.m_nLineCount = 0;
        m_wndLineHeader.update();
    }
    return ok;
}

// Tells whether the column header holds this sheet's columns. It compares with m_pHeaderSheet and
// not with the selected tab, because the header is filled in OnSheetChanged() and DeleteSheet(),
// and columns may be added to a sheet before either has run.
bool CTableView::HeaderShows(int sheet) const {
    const CSheetObj* s = m_sheets.GetSheet(sheet);
    return s && s == m_pHeaderSheet;
}

int CTableView::InsertColumn(int sheet, int column, const char* title, BYTE numeric) {
    CColumnProp prop;
    prop.m_strTitle = title ? title : "";
    prop.m_bNumeric = numeric;
    return InsertColumn(sheet, column, &prop);
}

int CTableView::InsertColumn(int sheet, int column, CColumnProp* prop) {
    const int index = m_sheets.InsertColumn(sheet, column, prop);
    // The header gets the pointer that GetColumnProp() returns and not prop, which in the overload
    // above is a local that dies on return.
    if (index >= 0 && HeaderShows(sheet))
        m_wndColumnHeader.InsertItem(index, m_sheets.GetColumnProp(sheet, index));
    return index;
}

BOOL CTableView::DeleteColumn(int sheet, int column) {
    if (!m_sheets.GetColumnProp(sheet, column))
        return 0;
    // The header was handed a raw pointer to the column, so its item is removed while the column
    // still exists.
    if (HeaderShows(sheet))
        m_wndColumnHeader.DeleteItem(column);
    return m_sheets.DeleteColumn(sheet, column);
}

BOOL CTableView::DeleteAllColumns(int sheet) {
    if (!m_sheets.GetSheet(sheet))
        return 0;
    if (HeaderShows(sheet))
        m_wndColumnHeader.DeleteAllItems();
    return m_sheets.DeleteAllColumns(sheet);
}

BOOL CTableView::SetCellText(int sheet, int line, int column, const char* text) {
    bool changed = false;
    const BOOL ok = m_sheets.SetCellText(sheet, line, column, text, &changed);
    // The hook and the repaint run only when the text really changed. The return value is the
    // model's own answer and does not tell whether there was a change.
    if (changed) {
        {
            // The inner block ends the resource switch before the repaint is asked for.
            CSwitchResource resources;
            resources.Switch(GetTAVOExLanguage());
            OnCellChanged(line, column);
        }
        if (sheet == GetSelSheet())
            viewport()->update(CellArea());
    }
    return ok;
}

void CTableView::OnCellChanged(int, int) {}
void CTableView::OnCursorMoved(int, int) {}

// ---- lifecycle ---------------------------------------------------------------------------

void CTableView::OnInitialUpdate() {
    CView::OnInitialUpdate();
    ReadWidthOfColumns();
    if (GetSheetCount() > 0) {
        CSwitchResource resources;
        resources.Switch(GetTAVOExLanguage());
        OnSheetChanged(0);
    }
}

// Makes the given sheet the one on show. The editors close first, while the old sheet is still
// current; then the headers take over the new sheet's columns, line count and saved scroll
// position. RedrawWindow() runs OnSize(), which clamps that position to the present window size.
// An index without a sheet resets the scroll position to 0 and leaves the column items as they
// are.
void CTableView::OnSheetChanged(int sheet) {
    HideEditors();
    m_nCurSheet = sheet;
    AnnounceGridReset(this);
    CSheetObj* s = m_sheets.GetSheet(sheet);
    if (s) {
        m_wndColumnHeader.DeleteAllItems();
        m_pHeaderSheet = s;
        m_wndLineHeader.m_nOldTopLine = m_wndLineHeader.m_nTopLine;
        m_wndLineHeader.m_nTopLine = s->m_nTopLine;
        m_wndLineHeader.m_nLineCount = s->m_nLineCount;
        m_wndColumnHeader.m_nOffsetX = s->m_nScrollX;
        for (const auto& c : s->m_columns) {
            const int index = m_wndColumnHeader.InsertItem(m_wndColumnHeader.GetItemCount(), c.get());
            // The output is null and the result is dropped, so the call is made only for its
            // effect on a column whose header rect is still empty.
            if (c->m_rcHeader.IsRectEmpty())
                m_wndColumnHeader.GetItemRect(index, nullptr);
        }
    } else {
        m_wndLineHeader.m_nTopLine = 0;
        m_wndColumnHeader.m_nOffsetX = 0;
    }
    RedrawWindow();
    viewport()->update();
    m_wndColumnHeader.update();
    m_wndLineHeader.update();
    m_wndSheetTab.update();
    UpdateInputMethod();
    if (s) {
        CSwitchAppRes appResources;
        // CPoint holds the column in x and the line in y, so the two are swapped for the hook.
        OnCursorMoved(s->m_ptCursor.y, s->m_ptCursor.x);
    }
}

void CTableView::OnTabSheetSelchange() {
    // The view has already switched when the notification goes out, so a receiver sees the new
    // sheet.
    OnSheetChanged(m_wndSheetTab.GetSelTab());
    NMHDR nm{this, 0, TCN_SELCHANGE};
    SendNotify(this, &nm);
}

// Routes notifications from the child controls. Returning true means handled, and *result is
// written only then, so result must not be null. The tab's selection change is tested first,
// OnFindNotify() then sees whatever is left, and the headers come last.
bool CTableView::OnNotify(UINT id, NMHDR* header, LRESULT* result) {
    if (!header)
        return false;
    if (id == UINT(IDC_SHEET_TAB) && header->code == TCN_SELCHANGE) {
        OnTabSheetSelchange();
        *result = 0;
        return true;
    }
    if (OnFindNotify(header)) {
        *result = 0;
        return true;
    }
    if (id == UINT(IDC_COLUMN_HEADER) || id == UINT(IDC_LINE_HEADER)) {
        // The cast relies on both headers sending an NMHEADER, whose first member is the NMHDR.
        OnHeaderNotify(id, reinterpret_cast<NMHEADER*>(header));
        *result = 0;
        return true;
    }
    return false;
}

void CTableView::SetWindowText(const char* text) {
    const QString title = QString::fromUtf8(text ? text : "");
    setWindowTitle(title);
    m_wndLineHeader.m_strCorner = title;
    m_wndLineHeader.update();
    // The corner text helps to set the line header's width, so a new title can move the column
    // header as well.
    LayoutChildren();
}

// The width is the corner text plus two row heights plus 1, but at least 60: a 10-pixel text with
// 18-pixel rows gives 47 and so 60. Geometry, hit testing and painting all ask for it, so it is
// cached and measured again only when the font, the text or the row height changes.
int CTableView::GetLineHeaderWidth() const {
    LineHeaderWidth& cached = m_lineHeaderWidth;
    if (cached.lineHeight != m_nLineHeight || cached.corner != m_wndLineHeader.m_strCorner ||
        cached.font != m_wndLineHeader.m_font) {
        cached = {m_wndLineHeader.m_font, m_wndLineHeader.m_strCorner, m_nLineHeight, 0};
        const int width = QFontMetrics(cached.font).horizontalAdvance(cached.corner) + 2 * m_nLineHeight + 1;
        cached.width = std::max(width, 60);
    }
    return cached.width;
}

// ---- geometry ----------------------------------------------------------------------------

QRect CTableView::CellArea() const {
    const QSize client = viewport()->size();
    const int w = GetLineHeaderWidth();
    const int h = m_nLineHeight;
    return QRect(QPoint(w, h), QPoint(client.width() - 1, client.height() - h - 10 - 1));
}

// Counts whole rows only: 354 pixels at 18 each give 19, and the partly visible row is left out.
int CTableView::VisibleRows() const { return std::max(CellArea().height(), 0) / std::max(m_nLineHeight, 1); }

int CTableView::TotalWidth() const {
    const CSheetObj* s = CurrentSheet();
    if (!s || s->m_columns.empty())
        return 0;
    // Column rects run from left to right without scrolling, so the last right edge is the full
    // width.
    return s->m_columns.back()->m_rcHeader.right;
}

int CTableView::LastColumnIndex() const { return GetColumnCount(GetSelSheet()) - 1; }

// Gives a cell's rect in viewport coordinates, scrolling included, or an empty rect when the line
// or the column does not exist. A cell scrolled out of view still gets a rect, which
// EnsureVisible() depends on.
CRect CTableView::GetCellRect(int line, int column) const {
    const CSheetObj* s = CurrentSheet();
    const CColumnProp* c = GetColumnProp(GetSelSheet(), column);
    if (!s || !c || line < 0 || line >= s->m_nLineCount)
        return CRect();
    CRect rc(c->m_rcHeader.left, 0, c->m_rcHeader.right, m_nLineHeight);
    rc.OffsetRect(GetLineHeaderWidth() - ScrollX(), (line - TopLine() + 1) * m_nLineHeight);
    return rc;
}

BOOL CTableView::PointToCellPos(CPoint pt, int& line, int& column) const {
    // Both outputs stay -1 unless a cell is hit, so they are never half set.
    line = column = -1;
    const CSheetObj* s = CurrentSheet();
    if (!s || m_nLineHeight <= 0)
        return 0;
    const int l = pt.y / m_nLineHeight + TopLine() - 1;
    if (pt.y < 0 || l < 0 || l >= s->m_nLineCount)
        return 0;
    const int x = pt.x + ScrollX() - GetLineHeaderWidth();
    for (const auto& c : s->m_columns) {
        // The right edge is exclusive, so a point on the border of two columns belongs to the
        // right-hand one.
        if (c->m_rcHeader.left <= x && x < c->m_rcHeader.right) {
            line = l;
            column = c->m_nIndex;
            return 1;
        }
    }
    return 0;
}

// ---- layout and scroll bars ----------------------------------------------------------------

BOOL CTableView::RedrawWindow(const CRect* rect, const QRegion* region, UINT flags) {
    QRegion dirty = region ? *region : QRegion(viewport()->rect());
    if (rect)
        dirty = QRegion(rect->left, rect->top, rect->Width(), rect->Height());
    if (flags & RDW_INVALIDATE) {
        if (flags & RDW_UPDATENOW)
            viewport()->repaint(dirty);
        else
            viewport()->update(dirty);
    }
    // The layout is redone whatever the flags say. This is how the scroll bars learn of new lines
    // and columns, and it also closes an open editor.
    OnSize(viewport()->width(), viewport()->height());
    return 1;
}

void CTableView::resizeEvent(QResizeEvent* event) {
    QAbstractScrollArea::resizeEvent(event);
    OnSize(viewport()->width(), viewport()->height());
}

void CTableView::HideEditors() {
    m_bImeForward = false;
    // Focus is read before hiding, because a hidden widget loses it; the view then takes it back
    // so that keys keep reaching the grid.
    const bool hadFocus = m_pCellEdit->hasFocus() || m_pComboCell->hasFocus();
    if (m_pCellEdit->isVisible())
        m_pCellEdit->HideEditor();
    if (m_pComboCell->isVisible())
        m_pComboCell->HideEditor();
    if (hadFocus)
        setFocus(Qt::OtherFocusReason);
}

// Brings the scroll position, the bars and the children into line with the viewport's size and the
// sheet's contents. Besides resizing, RedrawWindow() calls it after the contents change, so it
// must cope with being run again at an unchanged size.
void CTableView::OnSize(int width, int height) {
    if (width <= 0 || height <= 0)
        return;
    HideEditors();
    if (CSheetObj* s = CurrentSheet()) {
        const int n = s->m_nLineCount;
        const int r = VisibleRows();
        int top = TopLine();
        // Pulls the last line down to the bottom row when the window grew or lines went: 100
        // lines, 20 rows and top 90 give 80.
        if (n > 0 && n < r + top)
            top = n - r;
        if (n * m_nLineHeight < CellArea().height())
            top = 0;
        top = std::max(top, 0);
        m_wndLineHeader.m_nTopLine = top;
        s->m_nTopLine = top;
        const int total = TotalWidth();
        const int area = CellArea().width();
        int sx = ScrollX();
        if (total < area)
            sx = 0;
        if (total > area && total < sx + area)
            sx = total - area;
        m_wndColumnHeader.m_nOffsetX = sx;
        s->m_nScrollX = sx;
    }
    UpdateVScrollInfo();
    UpdateHScrollInfo();
    viewport()->update(CellArea());
    m_wndColumnHeader.update();
    LayoutChildren();
}

void CTableView::LayoutChildren() {
    const QSize client = viewport()->size();
    const int w = GetLineHeaderWidth();
    const int h = m_nLineHeight;
    // The column header and the tab reach 100 pixels past the viewport, which clips them. The line
    // header starts at y 0 and so covers the corner as well.
    m_wndColumnHeader.setGeometry(w, 0, client.width() + 100, h);
    m_wndLineHeader.setGeometry(0, 0, w, std::max(client.height() - h - 10, 0));
    m_wndSheetTab.setGeometry(0, client.height() - h - 10, client.width() + 100, h + 10);
}

void CTableView::UpdateVScrollInfo() {
    QScrollBar* bar = verticalScrollBar();
    const int n = GetLineCount(GetSelSheet());
    const int page = std::max(VisibleRows(), 1);
    const int min = -kScrollBase;
    const int max = (n - 1) - kScrollBase;
    // While this flag is set, the handlers from ConnectScrollBars() return at once, so setting the
    // bar does not count as a scroll by the user.
    m_bInScrollUpdate = true;
    // Qt's maximum is the largest position, the window system's the range end.
    bar->setRange(min, std::max(min, max - page + 1));
    bar->setPageStep(page);
    bar->setSingleStep(1);
    bar->setValue(TopLine() - kScrollBase);
    bar->setEnabled(bar->maximum() > bar->minimum());
    m_bInScrollUpdate = false;
}

void CTableView::UpdateHScrollInfo() {
    QScrollBar* bar = horizontalScrollBar();
    const int total = TotalWidth();
    const int page = std::max(CellArea().width(), 1);
    m_bInScrollUpdate = true;
    bar->setRange(0, std::max(0, total - page + 1));
    bar->setPageStep(page);
    bar->setSingleStep(1);
    bar->setValue(ScrollX());
    bar->setEnabled(total > page);
    m_bInScrollUpdate = false;
}

// Turns Qt's slider actions into the SB_ codes that OnVScroll() and OnHScroll() take. One table
// serves both bars, since SB_LINEUP and SB_LINELEFT, and the other pairs like them, share their
// values.
void CTableView::ConnectScrollBars() {
    const auto code = [](int action) -> int {
        switch (action) {
        case QAbstractSlider::SliderSingleStepSub: return SB_LINEUP;
        case QAbstractSlider::SliderSingleStepAdd: return SB_LINEDOWN;
        case QAbstractSlider::SliderPageStepSub: return SB_PAGEUP;
        case QAbstractSlider::SliderPageStepAdd: return SB_PAGEDOWN;
        case QAbstractSlider::SliderToMinimum: return SB_TOP;
        case QAbstractSlider::SliderToMaximum: return SB_BOTTOM;
        case QAbstractSlider::SliderMove: return SB_THUMBTRACK;
        default: return -1;
        }
    };
    connect(verticalScrollBar(), &QAbstractSlider::actionTriggered, this, [this, code](int action) {
        if (m_bInScrollUpdate)
            return;
        const int c = code(action);
        if (c >= 0)
            OnVScroll(UINT(c), verticalScrollBar()->sliderPosition());
        // Qt emits actionTriggered after moving the slider position but before it adopts that
        // position as the value. Writing the real top line back here makes the bar settle on where
        // the view went, not on where Qt would have gone.
        verticalScrollBar()->setSliderPosition(TopLine() - kScrollBase);
    });
    connect(horizontalScrollBar(), &QAbstractSlider::actionTriggered, this, [this, code](int action) {
        if (m_bInScrollUpdate)
            return;
        const int c = code(action);
        if (c >= 0)
            OnHScroll(UINT(c), horizontalScrollBar()->sliderPosition());
        horizontalScrollBar()->setSliderPosition(ScrollX());
    });
}

// Left empty because OnVScroll() and OnHScroll() move the pixels themselves; the base class would
// repaint the whole viewport at every change of value.
void CTableView::scrollContentsBy(int, int) {}

// Stores the top line in the header, the sheet and the bar without painting; the caller has to
// move or repaint the rows.
void CTableView::SetTopLine(int top) {
    CSheetObj* s = CurrentSheet();
    m_wndLineHeader.m_nTopLine = top;
    if (s)
        s->m_nTopLine = top;
    m_bInScrollUpdate = true;
    verticalScrollBar()->setValue(top - kScrollBase);
    m_bInScrollUpdate = false;
}

void CTableView::SetScrollX(int sx) {
    CSheetObj* s = CurrentSheet();
    m_wndColumnHeader.m_nOffsetX = sx;
    if (s)
        s->m_nScrollX = sx;
    m_bInScrollUpdate = true;
    horizontalScrollBar()->setValue(sx);
    m_bInScrollUpdate = false;
}

// Scrolls by lines, pages or to a position. For the two thumb codes pos is a bar value, offset by
// kScrollBase, and the other codes ignore it. The wheel and EnsureVisible() come through here too,
// so clamping and painting happen in one place.
void CTableView::OnVScroll(UINT code, int pos) {
    CSheetObj* s = CurrentSheet();
    if (!s || code > SB_BOTTOM)
        return;
    HideEditors();
    const int p = VisibleRows();
    const int last = s->m_nLineCount - 1;
    // Set to 1 when a cut-off row shows below the whole ones, as with 354 pixels at 18 each.
    const int partial = CellArea().height() % std::max(m_nLineHeight, 1) ? 1 : 0;
    const int top = TopLine();
    m_wndLineHeader.m_nOldTopLine = top;
    int next = top;
    switch (code) {
    case SB_LINEUP: next = top > 0 ? top - 1 : 0; break;
    case SB_LINEDOWN: next = p + top < last + partial ? top + 1 : top; break;
    case SB_PAGEUP: next = (top == p || top - p < 0) ? 0 : top - p; break;
    case SB_PAGEDOWN: next = top + 2 * p < last + partial ? top + p : last + partial - p; break;
    case SB_TOP: next = 0; break;
    case SB_BOTTOM: next = last + partial - p; break;
    case SB_THUMBPOSITION:
    case SB_THUMBTRACK:
        next = pos + kScrollBase;
        if (last < p + next - 1)
            next = last + partial - p + 1;
        break;
    }
    next = std::max(next, 0);
    SetTopLine(next);
    if (next != top) {
        // Rows still in view move as pixels; only the rows scrolled in are painted.
        const int dy = (top - next) * m_nLineHeight;
        if (std::abs(next - top) < p) {
            // Going from top 10 to 13 with 18-pixel rows moves the cells up by 54 pixels. Given a
            // rect, Qt leaves child widgets where they are, so the headers do not move along.
            viewport()->scroll(0, dy, CellArea());
            const int h = m_nLineHeight;
            // The first row of the line header is the corner, which must stay in place.
            m_wndLineHeader.scroll(0, dy, QRect(0, h, m_wndLineHeader.width(), m_wndLineHeader.height() - h));
        } else {
            viewport()->update(CellArea());
            m_wndLineHeader.update();
        }
    }
}

// The horizontal counterpart of OnVScroll(), working in pixels with no offset. One line step is
// one pixel.
void CTableView::OnHScroll(UINT code, int pos) {
    if (!CurrentSheet())
        return;
    HideEditors();
    const int s = ScrollX();
    const int page = std::max(CellArea().width(), 1);
    const int max = TotalWidth();
    int next = s;
    switch (code) {
    case SB_LINELEFT: next = s > 0 ? s - 1 : 0; break;
    case SB_LINERIGHT: next = s + 1; break;
    case SB_PAGELEFT: next = std::max(s - page, 0); break;
    case SB_PAGERIGHT: next = s + page; break;
    case SB_LEFT: next = 0; break;
    case SB_RIGHT: next = max - page; break;
    case SB_THUMBPOSITION:
    case SB_THUMBTRACK: next = std::max(pos, 0); break;
    default: return;
    }
    // The upper limit matches the bar's range from UpdateHScrollInfo(). The outer max comes last,
    // so a sheet narrower than the window ends at 0.
    next = std::max(std::min(next, max - page + 1), 0);
    if (next != s) {
        SetScrollX(next);
        if (std::abs(next - s) < page) {
            viewport()->scroll(s - next, 0, CellArea());
            m_wndColumnHeader.scroll(s - next, 0);
        } else {
            viewport()->update(CellArea());
            m_wndColumnHeader.update();
        }
    }
}

// Moves three lines per call whatever the size of delta; only its sign counts, and a negative one
// goes down.
void CTableView::OnMouseWheel(int delta) {
    CSheetObj* s = CurrentSheet();
    if (!s)
        return;
    const int position = TopLine() - kScrollBase;
    const int maximum = s->m_nLineCount - 1 - kScrollBase;
    const int minimum = -kScrollBase;
    const int page = VisibleRows();
    int next;
    if (delta < 0)
        next = maximum < position + page + 2 ? maximum - page + 1 : position + 3;
    else
        next = std::max(position - 3, minimum);
    if (next != position)
        OnVScroll(SB_THUMBPOSITION, next);
}

void CTableView::EnsureVisible(int line, int column) {
    const CSheetObj* s = CurrentSheet();
    if (!s || line < 0 || column < 0 || line >= s->m_nLineCount || column >= int(s->m_columns.size()))
        return;
    const int top = TopLine();
    const int page = VisibleRows();
    if (line <= top)
        OnVScroll(SB_THUMBPOSITION, line - kScrollBase);
    else if (line > top + page - 1)
        OnVScroll(SB_THUMBPOSITION, line - page + 1 - kScrollBase);
    // Taken after the vertical scroll; only the left and right edges matter from here on.
    const CRect cell = GetCellRect(line, column);
    const QRect area = CellArea();
    const int areaRight = area.x() + area.width();
    if (cell.left < area.x())
        OnHScroll(SB_THUMBPOSITION, ScrollX() - (area.x() - cell.left));
    else if (cell.right > areaRight)
        OnHScroll(SB_THUMBPOSITION, ScrollX() + (cell.right - areaRight));
}

// ---- painting ------------------------------------------------------------------------------

void CTableView::CalcInvertRgn(QRegion& region, const CRect& sel, CPoint cursor) const {
    const CRect n = sel.Normalized();
    const CRect a = GetCellRect(n.top, n.left);
    const CRect b = GetCellRect(n.bottom, n.right);
    CRect u(std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right), std::max(a.bottom, b.bottom));
    // A corner that names no existing cell has an empty rect. The other corner then stands for the
    // whole selection, and with neither there is nothing to invert.
    if (a.IsRectEmpty() && b.IsRectEmpty()) {
        region = QRegion();
        return;
    }
    if (a.IsRectEmpty())
        u = b;
    else if (b.IsRectEmpty())
        u = a;
    u.InflateRect(2, 2);
    CRect c = GetCellRect(cursor.y, cursor.x);
    c.DeflateRect(1, 1);
    region = QRegion(u.left, u.top, u.Width(), u.Height());
    if (!c.IsRectEmpty())
        region = region.xored(QRegion(c.left, c.top, c.Width(), c.Height()));
}

// Draws nothing itself but asks for a repaint of the pixels that change. The xor of the old and
// the new region leaves out what is inverted in both, so growing a large selection repaints only
// its edge. Without oldSel the whole new region is repainted.
void CTableView::DrawCursor(const CRect& sel, CPoint cursor, const CRect* oldSel, const CPoint* oldCursor) {
    if (oldSel && *oldSel == sel)
        return;
    QRegion now;
    CalcInvertRgn(now, sel, cursor);
    if (oldSel) {
        QRegion before;
        CalcInvertRgn(before, *oldSel, oldCursor ? *oldCursor : cursor);
        now = now.xored(before);
    }
    viewport()->update(now.intersected(CellArea()));
}

// Paint events of the viewport arrive here; the cells are drawn at once and the event is marked as
// handled.
bool CTableView::viewportEvent(QEvent* event) {
    if (event->type() == QEvent::Paint) {
        paintEvent(static_cast<QPaintEvent*>(event));
        return true;
    }
    return QAbstractScrollArea::viewportEvent(event);
}

void CTableView::paintEvent(QPaintEvent* event) {
    const QRect area = CellArea();
    m_rcClip = event->rect().intersected(area);
    if (m_rcClip.isEmpty())
        return;
    QPainter p(viewport());
    p.setClipRect(m_rcClip);
    // The cells must come first, because the selection and the tracking line below work by
    // flipping pixels already there.
    PaintCells(p, m_rcClip);
    if (const CSheetObj* s = CurrentSheet()) {
        QRegion region;
        CalcInvertRgn(region, s->m_rcSel, s->m_ptCursor);
        region &= m_rcClip;
        if (!region.isEmpty()) {
            // This mode inverts the destination and ignores the brush colour.
            p.setCompositionMode(QPainter::RasterOp_NotDestination);
            for (const QRect& r : region)
                p.fillRect(r, Qt::black);
        }
    }
    // A negative m_nTrackX means no tracking line. White xored through a dither pattern flips only
    // some pixels, so the line shows on light and dark cells alike.
    if (m_nTrackX >= 0) {
        p.setCompositionMode(QPainter::RasterOp_SourceXorDestination);
        p.fillRect(QRect(m_nTrackX, area.y(), 2, area.height()), QBrush(Qt::white, Qt::Dense4Pattern));
    }
}

// Draws the background, the grid lines and the text, limited to the rows and columns that touch
// clip. The grid lines of the rows go on below the last line, while text stops at the end of the
// sheet.
void CTableView::PaintCells(QPainter& p, const QRect& clip) {
    const QRect area = CellArea();
    const QPalette& pal = palette();
    const int h = std::max(m_nLineHeight, 1);
    const int w = area.x();
    const int sx = ScrollX();
    p.fillRect(clip, pal.base());

    // Grid lines: the bottom edge of every row and the right edge of every laid-out column.
    p.setPen(pal.color(QPalette::Mid).lighter(130));
    // Rows count from the top of the cell area: with 18-pixel rows starting at y 18, a clip from
    // 60 to 100 covers rows 2 to 4.
    const int firstRow = std::max((clip.top() - area.top()) / h, 0);
    const int lastRow = (clip.bottom() - area.top()) / h;
    for (int r = firstRow; r <= lastRow; ++r) {
        const int y = area.top() + (r + 1) * h - 1;
        p.drawLine(clip.left(), y, clip.right(), y);
    }
    const CSheetObj* s = CurrentSheet();
    if (!s)
        return;
    for (const auto& c : s->m_columns) {
        if (c->m_rcHeader.IsRectEmpty())
            continue;
        const int x = w + c->m_rcHeader.right - sx - 1;
        if (x >= clip.left() && x <= clip.right())
            p.drawLine(x, clip.top(), x, clip.bottom());
    }

    p.setFont(m_font);
    p.setPen(pal.color(QPalette::Text));
    const QFontMetrics fm(m_font);
    // Only the UI thread paints; every view shares the widths of one font.
    static CellTextCache texts;
    texts.UseFont(m_font);
    // Kept between calls so that the vector's storage is reused for each line.
    thread_local std::vector<std::string_view> parts;
    const int top = TopLine();
    for (int r = firstRow; r <= lastRow; ++r) {
        const int line = top + r;
        if (line >= s->m_nLineCount)
            break;
        const int y = area.top() + r * h;
        LineText::Split(s->m_lines[std::size_t(line)].m_strText, parts);
        // A line may have fewer parts than there are columns; its remaining cells stay blank.
        for (std::size_t i = 0; i < s->m_columns.size() && i < parts.size(); ++i) {
            const CColumnProp& c = *s->m_columns[i];
            if (c.m_rcHeader.IsRectEmpty() || parts[i].empty())
                continue;
            // Leaves 6 pixels free on each side, so a column 100 wide has 88 for text, and 1 pixel
            // above and below.
            const QRect inner(w + c.m_rcHeader.left - sx + 6, y + 1, c.m_rcHeader.Width() - 12, h - 2);
            if (inner.right() < clip.left() || inner.left() > clip.right() || inner.width() <= 0)
                continue;
            const QString text = QString::fromUtf8(parts[i].data(), qsizetype(parts[i].size()));
            const Qt::Alignment align = Qt::AlignVCenter | (c.IsNumeric() ? Qt::AlignRight : Qt::AlignLeft);
            const QStaticText& laidOut = texts.Text(text);
            const QSizeF size = laidOut.size();
            // Text too wide for its cell is shortened for the present width and drawn directly;
            // only text that fits uses the cached layout.
            if (size.width() > inner.width()) {
                p.drawText(inner, Qt::TextSingleLine | align, fm.elidedText(text, Qt::ElideRight, inner.width()));
                continue;
            }
            // Where drawText would put it: centred vertically, at the left or the right edge.
            const qreal x = c.IsNumeric() ? inner.x() + inner.width() - size.width() : inner.x();
            p.drawStaticText(QPointF(x, inner.y() + (inner.height() - size.height()) / 2), laidOut);
        }
    }
}
