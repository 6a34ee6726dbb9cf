// Copy, Cut and Paste of rectangular blocks of cells as TAB-separated text.
#include <QApplication>
#include <algorithm>
#include <string_view>
#include <vector>

#include "platform/ui/WaitCursor.h"
#include "velgrid/TableView.h"
#include "velgrid/ids.h"

namespace {

// Column and value classes of the paste check: a value fits a column when they share a bit.
constexpr int kClassText = 1;
constexpr int kClassNumber = 2;

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// A numeric column takes only numbers and a combo column only text. A text column leaves the
// switch and gets both bits, so every value fits it.
int ColumnClass(const CColumnProp& column) {
    switch (column.GetKind()) {
    case CColumnProp::Kind::Numeric: return kClassNumber;
    case CColumnProp::Kind::Combo: return kClassText;
    case CColumnProp::Kind::Text: break;
    }
    return kClassText | kClassNumber;
}

// Only the first two characters decide. "-5" and ".5" are numbers, "-x" and a lone "." are text,
// and "1:20" is text because of the colon in second place. An empty cell is text too.
int ValueClass(std::string_view cell) {
    if (cell.empty())
        return kClassText;
    const char second = cell.size() > 1 ? cell[1] : '\0';
    if (cell[0] == '-' || cell[0] == '.')
        return IsDigit(second) ? kClassNumber : kClassText;
    if (IsDigit(cell[0]))
        return second == ':' ? kClassText : kClassNumber;
    return kClassText;
}

// The first character of text, folded for case and width.
QString FoldedFirst(std::string_view text) {
    const QString s = QString::fromUtf8(text.data(), qsizetype(text.size()));
    if (s.isEmpty())
        return {};
    // A character outside the basic plane takes two UTF-16 units, and cutting between them would
    // leave half a character to compare.
    const int n = s.at(0).isHighSurrogate() && s.size() > 1 ? 2 : 1;
    // Compatibility normalisation turns a full-width letter into the ordinary one, and case
    // folding then makes "A" and "a" the same key.
    return s.left(n).normalized(QString::NormalizationForm_KC).toCaseFolded();
}

// Only first characters are compared, so "Apple" passes when some choice begins with "a". An empty
// cell has no key and matches nothing.
bool MatchesChoice(const CColumnProp& column, std::string_view cell) {
    const QString key = FoldedFirst(cell);
    if (key.isEmpty())
        return false;
    return std::any_of(column.m_comboStrings.begin(), column.m_comboStrings.end(),
                       [&](const std::string& choice) { return FoldedFirst(choice) == key; });
}

// The block's lines. Lines end with CR LF or, as other spreadsheets write them, with LF alone;
// a last line without an end counts.
std::vector<std::string_view> BlockLines(std::string_view text, std::size_t maxLines) {
    std::vector<std::string_view> lines;
    // The loop stops when the text is used up, so "a\r\nb\r\n" gives two lines and no empty third.
    // The limit keeps a huge clipboard from being split beyond what the caller can use.
    while (!text.empty() && lines.size() < maxLines) {
        const std::size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        lines.push_back(line);
        if (end == std::string_view::npos)
            break;
        text.remove_prefix(end + 1);
    }
    return lines;
}

// An empty line still gives one empty cell, and "a\t" gives two. No row is therefore without
// cells, which the division by the block's width in IsEnableToPaste depends on.
std::vector<std::string_view> BlockCells(std::string_view line) {
    std::vector<std::string_view> cells;
    for (;;) {
        const std::size_t tab = line.find('\t');
        cells.push_back(line.substr(0, tab));
        if (tab == std::string_view::npos)
            return cells;
        line.remove_prefix(tab + 1);
    }
}

}  // namespace

void CTableView::OnEditCopy() {
    // While an in-place editor is open, the grid's selection is not copied.
    if (!EditFunction(EF_COPY) || m_pCellEdit->isVisible() || m_pComboCell->isVisible() || !CurrentSheet())
        return;
    CopySelection();
}

// Needs a current sheet; both callers check for one. Columns 1 to 3 of a line holding only "a" and
// "b" give "b" followed by two tabs.
void CTableView::CopySelection() {
    const int sheet = GetSelSheet();
    const CRect sel = CurrentSheet()->m_rcSel.Normalized();
    std::string block;
    for (int line = sel.top; line <= sel.bottom; ++line) {
        const std::string text = GetTabbedString(sheet, line);
        const std::vector<std::string_view> cells = LineText::Split(text);
        // A line shorter than the selection still gives its line, so that the block keeps its
        // shape; its missing cells are empty.
        for (int column = sel.left; column <= sel.right; ++column) {
            if (column > sel.left)
                block += '\t';
            if (column >= 0 && column < int(cells.size()))
                block += cells[std::size_t(column)];
        }
        block += "\r\n";
    }
    SetClipboardText(this, QString::fromStdString(block));
}

void CTableView::OnEditCut() {
    CSheetObj* s = CurrentSheet();
    if (!EditFunction(EF_CUT) || !s)
        return;
    CWaitCursor wait;
    // Copying has to come before the loop below, which empties the same cells.
    if (EditFunction(EF_COPY))
        CopySelection();
    const int sheet = GetSelSheet();
    const CRect sel = s->m_rcSel.Normalized();
    for (int line = std::max(sel.top, 0); line <= sel.bottom && line < GetLineCount(sheet); ++line) {
        const std::string text = GetTabbedString(sheet, line);
        std::vector<std::string> cells;
        for (std::string_view cell : LineText::Split(text))
            cells.emplace_back(cell);
        // Only cells the line already has are emptied, so a short line does not grow.
        for (int column = std::max(sel.left, 0); column <= sel.right && column < int(cells.size()); ++column)
            cells[std::size_t(column)].clear();
        SetTabbedString(sheet, line, LineText::Join(cells).c_str());
    }
    viewport()->update();
}

// Returns 1 when the block can go in, 0 when there is nothing to paste or no valid place for it,
// -1 when the selection is no whole multiple of the block, -2 when a cell does not fit its column,
// and -3 when a text matches no choice of a combo column. The out values give the block's size and
// how often it is laid down each way.
int CTableView::IsEnableToPaste(const char* text, int& lines, int& cells, int& repeatY, int& repeatX) {
    lines = cells = 0;
    repeatY = repeatX = 1;
    const CSheetObj* s = CurrentSheet();
    if (!s || !text)
        return 0;
    const int sheet = GetSelSheet();
    const int columnCount = GetColumnCount(sheet);
    const int lineCount = GetLineCount(sheet);
    const CRect sel = s->m_rcSel.Normalized();
    if (sel.left < 0 || sel.left >= columnCount || sel.top < 0 || sel.bottom >= lineCount)
        return 0;

    const std::vector<std::string_view> block = BlockLines(text, std::size_t(lineCount));
    std::vector<std::vector<std::string_view>> rows;
    for (std::string_view line : block) {
        rows.push_back(BlockCells(line));
        // The widest row sets the block's width; shorter rows are allowed.
        cells = std::max(cells, int(rows.back().size()));
    }
    lines = int(rows.size());
    if (lines == 0)
        return 0;
    const int height = sel.bottom - sel.top + 1;
    const int width = sel.right - sel.left + 1;
    // A selection four lines high takes a two-line block twice. One smaller than the block would
    // divide to 0 and is raised to a single copy.
    repeatY = std::max(1, height / lines);
    repeatX = std::max(1, width / cells);

    for (int j = 0; j < repeatY; ++j) {
        for (int k = 0; k < repeatX; ++k) {
            for (const auto& row : rows) {
                for (int i = 0; i < int(row.size()); ++i) {
                    // Each copy to the right meets other columns and so needs its own check: with
                    // the selection at column 2 and a block three wide, the second copy starts at
                    // column 5.
                    const int column = sel.left + k * cells + i;
                    if (column >= columnCount)
                        return -2;
                    const CColumnProp& prop = *GetColumnProp(sheet, column);
                    const int value = ValueClass(row[std::size_t(i)]);
                    if (value == kClassText && prop.IsCombo() && !MatchesChoice(prop, row[std::size_t(i)]))
                        return -3;
                    if ((value & ColumnClass(prop)) == 0)
                        return -2;
                }
            }
        }
    }
    // Five selected lines and a two-line block leave a remainder and give -1. A selection one cell
    // high or wide is exempt in that direction, as it only marks where the block starts.
    if ((height > 1 && height % lines != 0) || (width > 1 && width % cells != 0))
        return -1;
    return 1;
}

// Writes one copy of the block with its top left cell at at.left and at.top; the other two edges
// are not read. What runs past the last line or column is dropped.
int CTableView::PasteString(const std::string& text, CRect at) {
    const int sheet = GetSelSheet();
    const int lineCount = GetLineCount(sheet);
    const int columnCount = GetColumnCount(sheet);
    int line = at.top;
    for (std::string_view row : BlockLines(text, std::size_t(lineCount))) {
        if (line >= lineCount)
            break;
        int column = at.left;
        for (std::string_view cell : BlockCells(row)) {
            if (column >= columnCount)
                break;
            const CColumnProp& prop = *GetColumnProp(sheet, column);
            // A decimal point in a numeric column without decimals ends the paste with 0. The
            // cells before it are already written and stay so.
            if (prop.IsNumeric() && prop.m_nDecimals == 0 && cell.find('.') != std::string_view::npos) {
                QApplication::beep();
                return 0;
            }
            SetCellText(sheet, line, column, std::string(cell).c_str());
            ++column;
        }
        ++line;
    }
    return 1;
}

void CTableView::OnEditPaste() {
    CSheetObj* s = CurrentSheet();
    if (!EditFunction(EF_PASTE) || !s)
        return;
    CWaitCursor wait;
    QString clip;
    if (!GetClipboardText(this, clip))
        return;
    const std::string text = clip.toStdString();
    int lines = 0, cells = 0, repeatY = 1, repeatX = 1;
    // Results 0 and -2 end the paste, while -1 and -3 leave the decision to the user.
    switch (IsEnableToPaste(text.c_str(), lines, cells, repeatY, repeatX)) {
    case 0:
        TAVOExMessageBox(IDS_PASTE_REFUSED, MB_OK | MB_ICONHAND, nullptr);
        return;
    case -1:
        if (TAVOExMessageBox(IDS_PASTE_SHAPE_DIFFERS, MB_YESNO, nullptr) != IDYES)
            return;
        break;
    case -2:
        TAVOExMessageBox(IDS_PASTE_FORMAT_DIFFERS, MB_OK | MB_ICONHAND, nullptr);
        return;
    case -3:
        if (TAVOExMessageBox(IDS_PASTE_INVALID_CHARS, MB_YESNO, nullptr) != IDYES)
            return;
        break;
    default:
        break;
    }

    const CRect sel = s->m_rcSel.Normalized();
    bool stopped = false;
    // The first copy that PasteString breaks off stops the remaining ones as well.
    for (int j = 0; j < repeatY && !stopped; ++j)
        for (int k = 0; k < repeatX && !stopped; ++k)
            stopped = !PasteString(text, CRect(sel.left + k * cells, sel.top + j * lines, 0, 0));

    // The covered area, kept inside the sheet when the block ran past its last line.
    const int sheet = GetSelSheet();
    const CRect covered(sel.left, sel.top, std::min(sel.left + repeatX * cells - 1, GetColumnCount(sheet) - 1),
                        std::min(sel.top + repeatY * lines - 1, GetLineCount(sheet) - 1));
    const CRect oldSel = s->m_rcSel;
    s->m_rcSel = covered;
    // The cursor stays where it was; only the selection changes, so the same point serves as old
    // and new cursor.
    DrawCursor(covered, s->m_ptCursor, &oldSel, &s->m_ptCursor);
    viewport()->update();
}

void CTableView::OnEditUndo() {}

BOOL CTableView::RemoveUndoBuffer() {
    while (!m_undoList.empty())
        m_undoList.pop_back();
    return 1;
}
