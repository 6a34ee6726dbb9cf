// The view's half of find and replace: it opens the dialog, and searches, replaces and moves
// the cursor when the dialog asks.
#include <QCollator>
#include <QLocale>

#include "platform/ui/WaitCursor.h"
#include "platform/ui/ModalDialog.h"
#include "velgrid/FindReplaceDlg.h"
#include "velgrid/SwitchAppRes.h"
#include "velgrid/SwitchResource.h"
#include "velgrid/TableView.h"
#include "velgrid/ids.h"

namespace {

// Text without non-spacing marks, symbols, punctuation and spaces, which the whole-cell
// comparison passes over as the locale's comparison does when told to ignore them.
QString Significant(const QString& text) {
    // Decomposing first splits an accented letter into its base and a mark, and the loop can then
    // drop the mark: "Café-1" becomes "Cafe1".
    const QString decomposed = text.normalized(QString::NormalizationForm_D);
    QString out;
    out.reserve(decomposed.size());
    for (QChar c : decomposed) {
        if (c.category() == QChar::Mark_NonSpacing || c.isPunct() || c.isSymbol() || c.isSpace())
            continue;
        out += c;
    }
    return out;
}

bool SameCell(const std::string& cell, const std::string& text, bool matchCase) {
    QString a = QString::fromStdString(cell);
    QString b = QString::fromStdString(text);
    if (!matchCase) {
        a = QLocale().toLower(a);
        b = QLocale().toLower(b);
    }
    // Lowering comes before the filter, so that both the filtered texts and the unfiltered
    // fallback follow the case option.
    const QString sa = Significant(a);
    const QString sb = Significant(b);
    // Texts of nothing but symbols compare as they stand.
    if (sa.isEmpty() && sb.isEmpty())
        return a == b;
    QCollator collator{QLocale()};
    collator.setCaseSensitivity(matchCase ? Qt::CaseSensitive : Qt::CaseInsensitive);
    collator.setIgnorePunctuation(true);
    return collator.compare(sa, sb) == 0;
}

void ReplaceAll(std::string& text, const std::string& find, const std::string& with) {
    if (find.empty())
        return;
    // The search goes on behind the inserted text. Replacing "a" by "aa" would otherwise find its
    // own output again and never end.
    for (std::size_t at = text.find(find); at != std::string::npos; at = text.find(find, at + with.size()))
        text.replace(at, find.size(), with);
}

}  // namespace

void CTableView::OnEditFind() {
    if (!EditFunction(EF_FIND) || !CurrentSheet())
        return;
    RunFindDialog(true);
}

void CTableView::OnEditReplace() {
    if (!EditFunction(EF_REPLACE) || !CurrentSheet())
        return;
    RunFindDialog(false);
}

void CTableView::RunFindDialog(bool findMode) {
    const int sheet = GetSelSheet();
    // A sheet without columns has no cell to search, and the dialog no column to offer.
    if (GetColumnCount(sheet) == 0)
        return;
    // Editors are closed before the cell text and the cursor are read for the dialog.
    HideEditors();
    CRect sel;
    CPoint before;
    GetSel(sel, before);
    CStringList findHistory;
    CStringList replaceHistory;
    {
        CSwitchResource resources;
        resources.Switch(GetTAVOExLanguage());
        CFindReplaceDlg dialog(this);
        // OnFindNotify recognises the open dialog by this pointer, so it is set before the dialog
        // runs.
        m_pFindDlg = &dialog;
        dialog.m_bFindMode = findMode ? 1 : 0;
        dialog.m_rcArea = sel.Normalized();
        dialog.m_nCurColumn = before.x;
        dialog.m_nCurLine = before.y;
        dialog.m_nLineCount = GetLineCount(sheet);
        dialog.m_nColumnCount = GetColumnCount(sheet);
        dialog.m_strFind = GetCellText(sheet, before.y, before.x);
        // Only find mode offers the entry for all columns; its index of -1 sets it apart from the
        // real columns, which are numbered from 0 below.
        if (findMode) {
            CColumnProp all;
            QString title;
            GetTAVOExDLLString(IDS_ALL_COLUMNS, title);
            all.m_strTitle = title.toStdString();
            all.m_nIndex = -1;
            dialog.m_entries.push_back(all);
        }
        for (int column = 0; column < GetColumnCount(sheet); ++column) {
            CColumnProp entry = *GetColumnProp(sheet, column);
            entry.m_nIndex = column;
            dialog.m_entries.push_back(entry);
        }
        ReadFindReplaceHistory(dialog.m_findHistory, dialog.m_replaceHistory);
        dialog.OnInitDialog();
        ExecModalDialog(&dialog, int(IDD_FIND_REPLACE));
        // The dialog is a local of this block, so the pointer is cleared and the histories are
        // moved out before it is destroyed.
        m_pFindDlg = nullptr;
        findHistory = std::move(dialog.m_findHistory);
        replaceHistory = std::move(dialog.m_replaceHistory);
    }
    WriteFindReplaceHistory(findHistory, replaceHistory);
    CRect selAfter;
    CPoint after;
    GetSel(selAfter, after);
    // Compares the cursor from before the dialog with the one it left behind; a cursor that ended
    // up where it started is not reported here.
    if (!(after == before)) {
        CSwitchAppRes appResources;
        OnCursorMoved(after.y, after.x);
    }
}

bool CTableView::OnFindNotify(NMHDR* header) {
    if (header->code == FRN_FIND) {
        auto* nm = reinterpret_cast<NMFINDREPLACE*>(header);
        // The request is carried out at once, and the handlers write the result into the same
        // structure for the dialog to read. An unknown action changes nothing but still counts as
        // handled.
        switch (FindAction(nm->flags)) {
        case FR_ACTION_FIND_NEXT: OnButtonFindNext(nm); break;
        case FR_ACTION_REPLACE: OnButtonFindReplace(nm); break;
        case FR_ACTION_REPLACE_ALL: OnButtonFindReplaceAll(nm); break;
        default: break;
        }
        return true;
    }
    // Only the open dialog narrows the search to a column; other code-1 notices are not ours.
    if (header->code == FRN_COLUMN && m_pFindDlg && static_cast<QObject*>(header->hwndFrom) == m_pFindDlg) {
        const int column = int(header->idFrom);
        // An index outside the sheet's columns leaves the selection alone, though the notice is
        // still taken as handled.
        if (column >= 0 && column < GetColumnCount(GetSelSheet())) {
            CRect sel;
            CPoint cursor;
            GetSel(sel, cursor);
            // The selection keeps its lines and shrinks to the one column.
            sel.left = sel.right = column;
            cursor.x = column;
            SetSel(sel, cursor);
            viewport()->update();
        }
        return true;
    }
    return false;
}

// Searches in reading order from line and column, and returns the hit in those same variables, or
// -1 in both when there is none. Area limits the search and may be null for the whole sheet. Match
// receives the start of the hit in x and its end in y.
void CTableView::Find(int& sheet, int& line, int& column, const char* text, DWORD flags, CRect* area, CPoint* match) {
    if (!text) {
        line = column = -1;
        return;
    }
    // An empty text leaves line and column as they came in, so the start position itself counts as
    // the hit. Replace All steps through cells on the strength of this.
    if (!*text) {
        if (match)
            *match = CPoint(0, 0);
        return;
    }
    const int lineCount = GetLineCount(sheet);
    const int columnCount = GetColumnCount(sheet);
    CRect bounds(0, 0, columnCount - 1, lineCount - 1);
    if (area)
        bounds = CRect(std::max(area->left, 0), std::max(area->top, 0), std::max(area->right, 0), std::max(area->bottom, 0));
    // Never beyond the sheet, whatever the area says.
    bounds.right = std::min(bounds.right, columnCount - 1);
    // On a sheet without lines this becomes -1, and the loop below does not run.
    bounds.bottom = std::min(bounds.bottom, lineCount - 1);
    const int startLine = line;
    const int startColumn = column;
    line = column = -1;
    if (match)
        *match = CPoint(-1, -1);

    const bool matchCase = (flags & FR_MATCH_CASE) != 0;
    const std::string wanted = text;
    // A start line above the area is raised to its top. That line is then not the start line any
    // more, so it is searched from the area's left edge.
    for (int ln = std::max(startLine, bounds.top); ln <= bounds.bottom; ++ln) {
        const std::string lineText = GetTabbedString(sheet, ln);
        const std::vector<std::string_view> cells = LineText::Split(lineText);
        // The start column counts on the start line only, and never left of the area: a hit
        // there would end the search outside it while hits inside remain.
        const int from = ln == startLine ? std::max(startColumn, bounds.left) : bounds.left;
        for (int c = 0; c <= bounds.right && c < int(cells.size()); ++c) {
            if (c < from)
                continue;
            const std::string cell(cells[std::size_t(c)]);
            CPoint found(-1, -1);
            if (flags & FR_WHOLE_CELLS) {
                // A whole-cell hit covers the sought text from 0 to its length, counted in UTF-8
                // bytes.
                if (SameCell(cell, wanted, matchCase))
                    found = CPoint(0, int(wanted.size()));
            } else {
                SearchPartialString(cell.c_str(), text, matchCase ? 0 : kSearchIgnoreCase, &found.x, &found.y);
            }
            if (found.x >= 0) {
                line = ln;
                column = c;
                if (match)
                    *match = found;
                return;
            }
        }
    }
}

namespace {

// The cell after (line, column) in reading order within area.
void Advance(const CRect& area, int& line, int& column) {
    if (column >= area.right) {
        column = area.left;
        ++line;
    } else {
        ++column;
    }
}

// The dialog's area, or the whole sheet when it gave none.
CRect AreaOrSheet(const NMFINDREPLACE* nm, int lineCount, int columnCount) {
    return nm->area ? nm->area->Normalized() : CRect(0, 0, columnCount - 1, lineCount - 1);
}

void StoreHit(NMFINDREPLACE* nm, int line, int column, CPoint match) {
    nm->line = line;
    nm->column = column;
    nm->matchStart = match.x;
    nm->matchEnd = match.y;
}

bool IsSingleCell(const CRect& sel) { return sel.left == sel.right && sel.top == sel.bottom; }

}  // namespace

// With whole cells the replacement becomes the cell's text. Otherwise the cell is read, edited by
// ReplaceAll in one go and stored again, so the callers can move on to the next cell afterwards.
// An empty cell takes the replacement as it is.
void CTableView::ReplaceHit(const NMFINDREPLACE* nm, int line, int column) {
    const int sheet = GetSelSheet();
    const std::string with = nm->replaceText ? nm->replaceText : "";
    std::string text = with;
    if (!(nm->flags & FR_WHOLE_CELLS)) {
        text = GetCellText(sheet, line, column);
        if (text.empty())
            text = with;
        else
            ReplaceAll(text, nm->findText ? nm->findText : "", with);
    }
    SetCellText(sheet, line, column, text.c_str());
}

void CTableView::OnButtonFindNext(NMFINDREPLACE* nm) {
    int sheet = GetSelSheet();
    const int lineCount = GetLineCount(sheet);
    const int columnCount = GetColumnCount(sheet);
    const CRect area = AreaOrSheet(nm, lineCount, columnCount);
    int line = nm->line;
    int column = nm->column;
    // The dialog's position is the last hit, so the search has to begin one cell further or it
    // would find that hit again. If the position is the -1 of a failed search, the line stays -1
    // and Find starts over at the area's top.
    Advance(area, line, column);
    CRect searchArea = area;
    CPoint match;
    Find(sheet, line, column, nm->findText, nm->flags, &searchArea, &match);
    StoreHit(nm, line, column, match);
    // A miss has been stored as -1 for the dialog; selection and cursor stay as they are.
    if (line < 0)
        return;
    CRect sel;
    CPoint cursor;
    GetSel(sel, cursor);
    const bool wholeSheet = area.left <= 0 && area.top <= 0 && area.right >= columnCount - 1 && area.bottom >= lineCount - 1;
    // A search through a part of the sheet keeps that part selected and only moves the cursor in
    // it. A search of the whole sheet, or one begun from a single cell, selects just the hit.
    SetSel(wholeSheet || IsSingleCell(sel) ? CRect(column, line, column, line) : area, CPoint(column, line));
}

void CTableView::OnButtonFindReplace(NMFINDREPLACE* nm) {
    int sheet = GetSelSheet();
    const CRect area = AreaOrSheet(nm, GetLineCount(sheet), GetColumnCount(sheet));
    // Unlike find next, this starts on the current position without advancing, so that the hit the
    // user is looking at is the one replaced.
    int line = nm->line;
    int column = nm->column;
    CRect searchArea = area;
    CPoint match;
    Find(sheet, line, column, nm->findText, nm->flags, &searchArea, &match);
    if (line >= 0) {
        ReplaceHit(nm, line, column);
        viewport()->update();
        // The search for the following hit starts behind the replaced cell, so a replacement that
        // contains the sought text is not found again. The dialog gets this next hit, or -1 after
        // the last one.
        Advance(area, line, column);
        Find(sheet, line, column, nm->findText, nm->flags, &searchArea, &match);
    }
    StoreHit(nm, line, column, match);
    if (line < 0)
        return;
    CRect sel;
    CPoint cursor;
    GetSel(sel, cursor);
    SetSel(IsSingleCell(sel) ? CRect(column, line, column, line) : sel, CPoint(column, line));
}

void CTableView::OnButtonFindReplaceAll(NMFINDREPLACE* nm) {
    CWaitCursor wait;
    int sheet = GetSelSheet();
    CRect area = AreaOrSheet(nm, GetLineCount(sheet), GetColumnCount(sheet));
    CRect sel;
    CPoint cursor;
    GetSel(sel, cursor);
    const CRect normal = sel.Normalized();
    int line = normal.top;
    // A single selected cell is no range to work on, so every line is searched from the top; the
    // columns remain those of the area. With a larger selection the search starts at its first
    // line.
    if (IsSingleCell(normal)) {
        area.top = 0;
        area.bottom = GetLineCount(sheet) - 1;
        line = 0;
    }
    int column = area.left;
    CRect searchArea = area;
    CPoint match;
    Find(sheet, line, column, nm->findText, nm->flags, &searchArea, &match);
    // The second condition ends the loop for an empty search text: Find then returns the advanced
    // position unchanged, which passes the bottom line instead of becoming -1. Each cell is
    // visited at most once.
    while (line >= 0 && line <= area.bottom) {
        ReplaceHit(nm, line, column);
        Advance(area, line, column);
        Find(sheet, line, column, nm->findText, nm->flags, &searchArea, &match);
    }
    nm->line = line;
    nm->column = column;
    viewport()->update();
}
