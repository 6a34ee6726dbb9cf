/*
 * Keeps a list of sheets, each with its own columns and lines, addressed by zero-based indexes.
 * Lookups go through GetSheet, Line and GetColumnProp, which give null for an index out of range,
 * and the callers turn that null into a failure value or do nothing. A line is stored as one
 * tab-separated string, so reading or writing a cell splits it through LineText, and a write joins
 * it again.
 */
#include "velgrid/SheetModel.h"

#include <cstring>
#include <new>

namespace {

std::string Text(const char* text) { return text ? std::string(text) : std::string(); }

// m_nIndex repeats a column's place in the vector, so every insertion or deletion of a single
// column must be followed by this call.
void Renumber(std::vector<std::unique_ptr<CColumnProp>>& columns) {
    for (std::size_t i = 0; i < columns.size(); ++i)
        columns[i]->m_nIndex = int(i);
}

}  // namespace

CSheetObj* CSheetModel::GetSheet(int sheet) const {
    if (sheet < 0 || sheet >= GetSheetCount())
        return nullptr;
    return m_sheets[std::size_t(sheet)].get();
}

int CSheetModel::InsertSheet(int sheet, const char* name) {
    // An empty model takes any index that is not negative: inserting at 5 with no sheets puts the
    // sheet at 0 and returns 0. Once there are sheets, an index above the count is refused.
    if (sheet < 0 || (!m_sheets.empty() && sheet > GetSheetCount()))
        return -1;
    if (sheet > GetSheetCount())
        sheet = GetSheetCount();
    try {
        // Sheets are held by pointer, so a CSheetObj* stays valid while other sheets are inserted
        // or deleted around it.
        m_sheets.insert(m_sheets.begin() + sheet, std::make_unique<CSheetObj>(Text(name)));
    } catch (const std::bad_alloc&) {
        return -1;
    }
    return sheet;
}

BOOL CSheetModel::DeleteSheet(int sheet) {
    if (!GetSheet(sheet))
        return 0;
    m_sheets.erase(m_sheets.begin() + sheet);
    return 1;
}

void CSheetModel::DeleteAllSheets() { m_sheets.clear(); }

std::string CSheetModel::GetSheetName(int sheet) const {
    const CSheetObj* s = GetSheet(sheet);
    return s ? s->m_strName : std::string();
}

BOOL CSheetModel::SetSheetName(int sheet, const char* name) {
    CSheetObj* s = GetSheet(sheet);
    if (!s)
        return 0;
    s->m_strName = Text(name);
    return 1;
}

BOOL CSheetModel::SetSheetData(int sheet, DWORD data) {
    CSheetObj* s = GetSheet(sheet);
    if (!s)
        return 0;
    s->m_dwData = data;
    return 1;
}

// The failure value is also a value that can be stored, so a caller that needs to tell them apart
// has to check the sheet first.
DWORD CSheetModel::GetSheetData(int sheet) const {
    const CSheetObj* s = GetSheet(sheet);
    return s ? s->m_dwData : DWORD(-1);
}

// The pointer leads into the line container itself, unlike those to sheets and columns. Inserting
// or deleting lines may invalidate it, so it has to be fetched again afterwards.
CLineProp* CSheetModel::Line(int sheet, int line) const {
    CSheetObj* s = GetSheet(sheet);
    if (!s || line < 0 || line >= int(s->m_lines.size()))
        return nullptr;
    return &s->m_lines[std::size_t(line)];
}

int CSheetModel::InsertLine(int sheet, int line, const char* text) {
    CSheetObj* s = GetSheet(sheet);
    // An index equal to the line count is allowed and appends.
    if (!s || line < 0 || line > int(s->m_lines.size()))
        return -1;
    try {
        s->m_lines.insert(s->m_lines.begin() + line, CLineProp(Text(text)));
    } catch (const std::bad_alloc&) {
        return -1;
    }
    // A copy of the container's size, which has to be refreshed after every change to the number
    // of lines.
    s->m_nLineCount = int(s->m_lines.size());
    return line;
}

BOOL CSheetModel::DeleteLine(int sheet, int line) {
    if (!Line(sheet, line))
        return 0;
    CSheetObj* s = GetSheet(sheet);
    s->m_lines.erase(s->m_lines.begin() + line);
    s->m_nLineCount = int(s->m_lines.size());
    return 1;
}

BOOL CSheetModel::DeleteAllLines(int sheet) {
    CSheetObj* s = GetSheet(sheet);
    if (!s)
        return 0;
    s->m_lines.clear();
    s->m_nLineCount = 0;
    return 1;
}

int CSheetModel::GetLineCount(int sheet) const {
    const CSheetObj* s = GetSheet(sheet);
    return s ? int(s->m_lines.size()) : 0;
}

std::string CSheetModel::GetTabbedString(int sheet, int line) const {
    const CLineProp* l = Line(sheet, line);
    return l ? l->m_strText : std::string();
}

BOOL CSheetModel::SetTabbedString(int sheet, int line, const char* text) {
    CLineProp* l = Line(sheet, line);
    if (!l)
        return 0;
    l->m_strText = Text(text);
    return 1;
}

// Rebuilds a line cell by cell, each formatted by AppendLineCell for its column; cells beyond the
// last column are dropped and missing ones are not added. sameColumns[0] names a source column
// whose finished text is repeated in the columns listed after it, in place of their own text.
// Those must ascend and follow the source, because next moves on only at a match: with 1, 4, 3 the
// loop has passed column 3 before its turn comes, so it keeps its own text.
void CSheetModel::SetLineText(int sheet, int line, const char* text, const int* sameColumns, int count) {
    CLineProp* l = Line(sheet, line);
    if (!l || !text)
        return;
    const CSheetObj* s = GetSheet(sheet);
    // Kept between calls: a sheet is loaded line by line.
    thread_local std::vector<std::string_view> parts;
    // The views point into text and mean nothing after this call; the next Split clears them
    // before filling the vector again.
    LineText::Split(text, parts);
    const std::size_t cells = std::min(parts.size(), s->m_columns.size());
    const bool same = sameColumns && count > 0;
    std::string out;
    // An estimate that leaves two spare bytes per cell and room for the line end; a longer result
    // merely reallocates.
    out.reserve(std::strlen(text) + 2 * cells + 2);
    std::string remembered;
    int next = 1;
    for (std::size_t i = 0; i < cells; ++i) {
        if (i)
            out += '\t';
        if (same && next < count && int(i) == sameColumns[next]) {
            out += remembered;
            ++next;
            continue;
        }
        // Marks where this cell starts, so that only its formatted text is remembered, without the
        // tab before it.
        const std::size_t at = out.size();
        AppendLineCell(*s->m_columns[i], parts[i], out);
        if (same && int(i) == sameColumns[0])
            remembered.assign(out, at, out.size() - at);
    }
    out += "\r\n";
    // The old text is replaced only after the last read of text, which may therefore point into
    // this same line.
    l->m_strText = std::move(out);
}

CLineProp* CSheetModel::GetLineProp(int sheet, int line) const { return Line(sheet, line); }

BOOL CSheetModel::SetLineData(int sheet, int line, DWORD data) {
    CLineProp* l = Line(sheet, line);
    if (!l)
        return 0;
    l->m_dwData = data;
    return 1;
}

DWORD CSheetModel::GetLineData(int sheet, int line) const {
    const CLineProp* l = Line(sheet, line);
    return l ? l->m_dwData : DWORD(-1);
}

int CSheetModel::InsertColumn(int sheet, int column, const char* title, BYTE numeric) {
    CColumnProp prop;
    prop.m_strTitle = Text(title);
    prop.m_bNumeric = numeric;
    return InsertColumn(sheet, column, &prop);
}

// The model stores its own copy of prop, and Renumber overwrites whatever index that copy brought
// along.
int CSheetModel::InsertColumn(int sheet, int column, const CColumnProp* prop) {
    CSheetObj* s = GetSheet(sheet);
    if (!s || !prop || column < 0 || column > int(s->m_columns.size()))
        return -1;
    try {
        s->m_columns.insert(s->m_columns.begin() + column, std::make_unique<CColumnProp>(*prop));
    } catch (const std::bad_alloc&) {
        return -1;
    }
    Renumber(s->m_columns);
    return column;
}

BOOL CSheetModel::DeleteColumn(int sheet, int column) {
    CSheetObj* s = GetSheet(sheet);
    if (!s || column < 0 || column >= int(s->m_columns.size()))
        return 0;
    s->m_columns.erase(s->m_columns.begin() + column);
    Renumber(s->m_columns);
    return 1;
}

BOOL CSheetModel::DeleteAllColumns(int sheet) {
    CSheetObj* s = GetSheet(sheet);
    if (!s)
        return 0;
    s->m_columns.clear();
    return 1;
}

int CSheetModel::GetColumnCount(int sheet) const {
    const CSheetObj* s = GetSheet(sheet);
    return s ? int(s->m_columns.size()) : 0;
}

CColumnProp* CSheetModel::GetColumnProp(int sheet, int column) const {
    const CSheetObj* s = GetSheet(sheet);
    if (!s || column < 0 || column >= int(s->m_columns.size()))
        return nullptr;
    return s->m_columns[std::size_t(column)].get();
}

BOOL CSheetModel::SetColumnData(int sheet, int column, DWORD data) {
    CColumnProp* c = GetColumnProp(sheet, column);
    if (!c)
        return 0;
    c->m_dwData = data;
    return 1;
}

// Comes back signed, so stored data of 0xFFFFFFFF reads as -1, just like a missing column.
int CSheetModel::GetColumnData(int sheet, int column) const {
    const CColumnProp* c = GetColumnProp(sheet, column);
    return c ? int(c->m_dwData) : -1;
}

void CSheetModel::SetColumnEditMode(int sheet, int column, BYTE numeric, int maxLength, BYTE digits, BYTE decimals) {
    CColumnProp* c = GetColumnProp(sheet, column);
    if (!c)
        return;
    // A column that already has combo strings becomes a text column here, whatever the caller
    // asked for. Only the limits of the resulting mode are written; those of the other mode keep
    // their earlier values.
    c->m_bNumeric = (c->m_comboStrings.empty() && numeric) ? 1 : 0;
    if (c->m_bNumeric) {
        c->m_nDigits = digits;
        c->m_nDecimals = decimals;
    } else {
        c->m_nMaxLength = maxLength;
    }
}

void CSheetModel::SetColumnDefaultString(int sheet, int column, const char* text) {
    if (CColumnProp* c = GetColumnProp(sheet, column))
        c->m_strDefault = Text(text);
}

int CSheetModel::AddColumnString(int sheet, int column, const char* text) {
    CColumnProp* c = GetColumnProp(sheet, column);
    if (!c)
        return -1;
    try {
        c->m_comboStrings.push_back(Text(text));
    } catch (const std::bad_alloc&) {
        return -1;
    }
    return int(c->m_comboStrings.size()) - 1;
}

BOOL CSheetModel::InsertColumnString(int sheet, int column, int position, const char* text) {
    CColumnProp* c = GetColumnProp(sheet, column);
    if (!c || position < 0)
        return 0;
    try {
        // A position at or past the end appends the string yet returns 0; 1 is kept for an
        // insertion before an existing string. So 0 alone does not tell that nothing was stored.
        if (position >= int(c->m_comboStrings.size())) {
            c->m_comboStrings.push_back(Text(text));
            return 0;
        }
        c->m_comboStrings.insert(c->m_comboStrings.begin() + position, Text(text));
    } catch (const std::bad_alloc&) {
        return 0;
    }
    return 1;
}

// Returns how many strings are left, also when position is out of range and nothing was erased.
int CSheetModel::DeleteColumnString(int sheet, int column, UINT position) {
    CColumnProp* c = GetColumnProp(sheet, column);
    if (!c)
        return -1;
    if (position < c->m_comboStrings.size())
        c->m_comboStrings.erase(c->m_comboStrings.begin() + position);
    return int(c->m_comboStrings.size());
}

void CSheetModel::ResetColumnContent(int sheet, int column) {
    if (CColumnProp* c = GetColumnProp(sheet, column))
        c->m_comboStrings.clear();
}

// The result counts from start, not from the top of the list: with A, B, C and start 1, finding C
// gives 1. A negative start counts as 0, and the comparison is exact, including case.
int CSheetModel::FindColumnString(int sheet, int column, int start, const char* text) const {
    const CColumnProp* c = GetColumnProp(sheet, column);
    if (!c || !text)
        return -1;
    const int from = std::max(start, 0);
    const int count = int(c->m_comboStrings.size());
    for (int i = from; i < count; ++i) {
        if (c->m_comboStrings[std::size_t(i)] == text)
            return i - from;
    }
    return -1;
}

std::string CSheetModel::GetCellText(int sheet, int line, int column) const {
    const CLineProp* l = Line(sheet, line);
    if (!l || column < 0)
        return std::string();
    // The parts are views into the stored line, so the wanted cell is copied before it is
    // returned.
    const std::vector<std::string_view> parts = LineText::Split(l->m_strText);
    return std::size_t(column) < parts.size() ? std::string(parts[std::size_t(column)]) : std::string();
}

// A result of 1 does not say that the line was altered; changed does, as it is set only when the
// rebuilt string differs from the stored one. A line whose stored text is empty is refused, as is
// text that ConvertCellText rejects.
BOOL CSheetModel::SetCellText(int sheet, int line, int column, const char* text, bool* changed) {
    if (changed)
        *changed = false;
    CLineProp* l = Line(sheet, line);
    if (!text || !l || l->m_strText.empty() || column < 0)
        return 0;
    const CColumnProp* c = GetColumnProp(sheet, column);
    std::string cell;
    if (c && !ConvertCellText(*c, text, cell))
        return 0;
    std::vector<std::string_view> parts = LineText::Split(l->m_strText);
    // A short line gets empty cells up to an existing column, so the write is not lost.
    if (c && std::size_t(column) >= parts.size())
        parts.resize(std::size_t(column) + 1);
    // With the cells a and b and column 3, parts now holds a, b and two empty cells, and the last
    // of them takes the new text.
    if (std::size_t(column) < parts.size())
        parts[std::size_t(column)] = cell;
    // The parts view both the stored line and the local cell, so neither may change until Join has
    // copied them.
    std::string updated = LineText::Join(parts);
    // Join always ends with CR LF, so a line that was stored without it counts as changed even
    // when the cell's text is the same.
    if (updated != l->m_strText) {
        l->m_strText = std::move(updated);
        if (changed)
            *changed = true;
    }
    return 1;
}
