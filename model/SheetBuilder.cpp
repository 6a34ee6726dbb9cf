/*
 * Turns an axis configuration, its parameters and its rows into a filled grid model with one sheet
 * per independent axis or group. BuildPositionSheets walks the configuration into table words,
 * keeps each word as its sheet's data, then adds the columns and lastly the lines, reading the
 * word back from the sheet in both later passes. That order is needed because a cell's text is
 * formed from its column's kind and decimals. Cells and columns are paired by position alone, so
 * both have to follow the same field order.
 */
#include "model/SheetBuilder.h"

#include <algorithm>
#include <initializer_list>

#include "model/PosData.h"
#include "model/ProjectFile.h"
#include "platform/Resources.h"
#include "resources/ids.h"

namespace {

constexpr BYTE kAmountDigits = 10;
constexpr BYTE kTimeDigits = 5;
constexpr int kCommentBytes = 100;

// toStdString gives UTF-8, so titles, choices and defaults all reach the grid in that encoding.
std::string Text(UINT id) { return Resources::LoadString(id).toStdString(); }

// A column at the end of the sheet: title, kind, choices and default as the grid takes them.
int AppendColumn(CSheetModel& sheets, int sheet, int code, const std::string& title, bool numeric, int maxLength,
                 BYTE digits, BYTE decimals) {
    const int column = sheets.InsertColumn(sheet, sheets.GetColumnCount(sheet), title.c_str(), BYTE(numeric));
    // A negative index means that no column was made; it is handed back so that the callers skip
    // their own setup too.
    if (column < 0)
        return column;
    sheets.SetColumnEditMode(sheet, column, BYTE(numeric), maxLength, digits, decimals);
    sheets.SetColumnData(sheet, column, DWORD(code));
    return column;
}

// The default is passed on as text, not as an index, so it has to be one of the choices; each call
// here names one from its own list.
void AppendCombo(CSheetModel& sheets, int sheet, int code, UINT title, std::initializer_list<UINT> choices,
                 UINT defaultChoice) {
    const int column = AppendColumn(sheets, sheet, code, Text(title), false, -1, 0, 0);
    if (column < 0)
        return;
    for (UINT id : choices)
        sheets.AddColumnString(sheet, column, Text(id).c_str());
    sheets.SetColumnDefaultString(sheet, column, Text(defaultChoice).c_str());
}

void AppendNumber(CSheetModel& sheets, int sheet, int code, const std::string& title, BYTE digits, int decimals,
                  const char* defaultText) {
    const int column = AppendColumn(sheets, sheet, code, title, true, -1, digits, BYTE(decimals));
    if (column >= 0)
        sheets.SetColumnDefaultString(sheet, column, defaultText);
}

// "%s axis(n) ..." with the axis letter of the member within its table.
std::string AxisTitle(UINT id, char letter) {
    // Only the first "%s" is replaced: "%s axis" with 'Y' becomes "Y axis". A title without the
    // placeholder comes back unchanged.
    std::string title = Text(id);
    if (const auto at = title.find("%s"); at != std::string::npos)
        title.replace(at, 2, std::string(1, letter));
    return title;
}

// Below this a scaled amount reads back from its text as the same number, so its text already is
// the numeric column's form.
constexpr std::int64_t kExactAmount = 1'000'000'000'000'000;

// A cell with other decimals than its column needs the column's own formatting. With equal
// decimals a whole amount passes at any size, while a scaled one must lie strictly between the two
// limits, so 10^15 itself is refused.
bool isExactAmount(const RowCell& cell, const CColumnProp& column) {
    if (cell.decimals != column.m_nDecimals)
        return false;
    return cell.decimals == 0 || (cell.number > -kExactAmount && cell.number < kExactAmount);
}

// The cell as its column keeps it, written straight where the line format's text is that form
// already. A text holding a separator ends there, as it would in the line's text.
void appendColumnCell(std::string& line, const CColumnProp& column, const RowCell& cell, std::string& scratch) {
    const CColumnProp::Kind kind = column.GetKind();
    // A Word is written without decimals, so its text fits only a numeric column that has none; an
    // Amount has to pass isExactAmount. Everything else goes through AppendLineCell.
    if (kind == CColumnProp::Kind::Numeric && ((cell.kind == RowCell::Kind::Word && column.m_nDecimals == 0) ||
                                               (cell.kind == RowCell::Kind::Amount && isExactAmount(cell, column)))) {
        AppendRowCell(line, cell);
        return;
    }
    // The view points at the letter inside the cell itself, so scratch is not needed here.
    if (cell.kind == RowCell::Kind::Letter) {
        CSheetModel::AppendLineCell(column, std::string_view(&cell.letter, 1), line);
        return;
    }
    scratch.clear();
    AppendRowCell(scratch, cell);
    // The length 4 is given because the set contains a NUL, which would end a plain C string
    // early. Without a separator find_first_of returns npos, the largest size, and min then keeps
    // the whole text; "ab\tcd" is cut to "ab".
    const std::string_view text(scratch.data(),
                                std::min(scratch.find_first_of(std::string_view("\t\r\n\0", 4)), scratch.size()));
    CSheetModel::AppendLineCell(column, text, line);
}

// The line of a row in its sheet's columns, or of no row: what loading the row's line text
// cell by cell would give.
std::string sheetLine(const CSheetObj& sheet, AxisEntry word, const CPosData* row, RowDecimals decimals,
                      std::string& scratch) {
    const auto& columns = sheet.m_columns;
    const RowCells cells = row ? RowCellsOf(word, *row, decimals) : RowCells();
    std::string line;
    if (cells.count == 0) {
        // An empty text is one empty cell.
        if (!columns.empty())
            CSheetModel::AppendLineCell(*columns.front(), std::string_view(), line);
        line += "\r\n";
        return line;
    }
    // A guess of 8 bytes a cell plus the line end, so 10 cells reserve 82 bytes; a longer line
    // still grows as needed.
    line.reserve(std::size_t(cells.count) * 8 + 2);
    // Stops at the shorter of the two, so neither a surplus cell nor a surplus column is read past
    // its end.
    const std::size_t count = std::min(std::size_t(cells.count), columns.size());
    for (std::size_t i = 0; i < count; ++i) {
        if (i)
            line += '\t';
        appendColumnCell(line, *columns[i], cells.cells[i], scratch);
    }
    line += "\r\n";
    return line;
}

// The first axis decides for the whole table: a group whose axes have different units still uses
// this one unit's decimals.
RowDecimals DecimalsOf(const CParamSet& params, AxisEntry word) {
    return RowDecimalsOf(params.GetUnitCode(EntryFirstAxis(word)));
}

}  // namespace

PositionTables PositionTablesOf(const AxisConfig& config) {
    PositionTables tables;
    for (int pos = FirstEntryPosition(config.m_nCount); pos != 0;) {
        // NextEntry also moves pos on, and a pos of 0 ends the loop. Its result is negative for an
        // invalid entry, a zero-based axis below kGroupEntryBase, and otherwise kGroupEntryBase
        // plus a zero-based group.
        const int next = NextEntry(config, pos);
        if (next < 0) {
            tables.complete = false;
            break;
        }
        if (next < kGroupEntryBase) {
            tables.words.push_back(MakeIndependentEntry(next));
            continue;
        }
        const int g0 = next - kGroupEntryBase;
        const int count = GetGroupAxisCount(config, g0);
        // One bit per zero-based axis: members 0 and 2 give 1 | 4 = 5. Members are asked for from
        // 1 on, and a negative answer adds no bit.
        std::uint32_t mask = 0;
        for (int n = 1; n <= count; ++n)
            if (const AxisIndex axis = GetGroupAxis(config, g0, n); axis >= 0)
                mask |= 1u << axis;
        tables.words.push_back(MakeGroupEntry(g0 + 1, count, mask));
    }
    return tables;
}

std::string PositionSheetName(AxisEntry word) {
    std::string name;
    // The prefix depends on the number of axes, not on the group, so a one-axis table is named
    // like an independent axis. Mask 5 in group A gives "[A] 1,3" before the suffix.
    if (EntryAxisCount(word) > 1) {
        name = "[";
        name += GroupLetter(EntryGroup(word));
        name += "] ";
    }
    bool first = true;
    for (int k = 0; k < kMaxAxes; ++k) {
        if (!(EntryMask(word) & (1u << k)))
            continue;
        if (!first)
            name += ',';
        name += std::to_string(k + 1);
        first = false;
    }
    return name + Text(IDS_SHEET_AXIS_SUFFIX);
}

namespace {

// The interpolation choices of a two- or three-axis group.
void addInterpolationColumn(CSheetModel& sheets, int sheet, int code, AxisEntry word) {
    // Any axis count other than 2 gets the three-axis choices.
    if (EntryAxisCount(word) == 2)
        AppendCombo(sheets, sheet, code, IDS_COL_INTERPOLATION,
                    {IDS_INTERP2_LINEAR_COMPOSITE, IDS_INTERP2_LINEAR_LONG_AXIS, IDS_INTERP2_CIRCULAR_CENTER_CW,
                     IDS_INTERP2_CIRCULAR_CENTER_CCW, IDS_INTERP2_CIRCULAR_PASS},
                    IDS_INTERP2_LINEAR_COMPOSITE);
    else
        AppendCombo(sheets, sheet, code, IDS_COL_INTERPOLATION,
                    {IDS_INTERP3_LINEAR_COMPOSITE, IDS_INTERP3_LINEAR_LONG_AXIS, IDS_INTERP3_SPIRAL_CENTER_CW_X,
                     IDS_INTERP3_SPIRAL_CENTER_CCW_X, IDS_INTERP3_SPIRAL_CENTER_CW_Y, IDS_INTERP3_SPIRAL_CENTER_CCW_Y,
                     IDS_INTERP3_SPIRAL_CENTER_CW_Z, IDS_INTERP3_SPIRAL_CENTER_CCW_Z, IDS_INTERP3_SPIRAL_PASS_X,
                     IDS_INTERP3_SPIRAL_PASS_Y, IDS_INTERP3_SPIRAL_PASS_Z},
                    IDS_INTERP3_LINEAR_COMPOSITE);
}

// A column of a field that is not an axis's amount.
void addFieldColumn(CSheetModel& sheets, int sheet, int code, AxisEntry word, RowDecimals decimals) {
    switch (code) {
    case POS_CONTROL_METHOD:
        AppendCombo(sheets, sheet, code, IDS_COL_PATTERN, {IDS_CHOICE_CONTINUATION, IDS_CHOICE_END, IDS_CHOICE_PASS},
                    IDS_CHOICE_END);
        break;
    case POS_JUMP_TABLE_NO:
        // Kept in the rows as a file or an upload gave it, never shown.
        break;
    case POS_INTERPOLATION: addInterpolationColumn(sheets, sheet, code, word); break;
    case POS_ABS_INC:
        AppendCombo(sheets, sheet, code, IDS_COL_CONTROL_METHOD, {IDS_CHOICE_INCREMENT, IDS_CHOICE_ABSOLUTE},
                    IDS_CHOICE_INCREMENT);
        break;
    case POS_ACCEL_PATTERN:
        AppendCombo(sheets, sheet, code, IDS_COL_ACCEL_PATTERN, {IDS_PATTERN_LINEAR, IDS_PATTERN_S_SHAPED},
                    IDS_PATTERN_LINEAR);
        break;
    case POS_ACCEL_TIME: AppendNumber(sheets, sheet, code, Text(IDS_COL_ACCEL_TIME), kTimeDigits, 0, "100"); break;
    case POS_DECEL_TIME: AppendNumber(sheets, sheet, code, Text(IDS_COL_DECEL_TIME), kTimeDigits, 0, "100"); break;
    // Speeds take the unit's speed decimals, which can differ from the position decimals used for
    // the amount columns.
    case POS_TARGET_SPEED:
        AppendNumber(sheets, sheet, code, Text(IDS_COL_AXIS_SPEED), kAmountDigits, decimals.speed, "0");
        break;
    case POS_INTERPOLATION_SPEED:
        AppendNumber(sheets, sheet, code, Text(IDS_COL_INTERP_SPEED), kAmountDigits, decimals.speed, "0");
        break;
    case POS_DWELL_TIME: AppendNumber(sheets, sheet, code, Text(IDS_COL_DWELL_TIME), kTimeDigits, 0, "0"); break;
    case POS_AUX_CODE: AppendNumber(sheets, sheet, code, Text(IDS_COL_AUX_OUT), kTimeDigits, 0, "0"); break;
    // The one column here with a length limit; the others pass -1.
    case POS_COMMENT: AppendColumn(sheets, sheet, code, Text(IDS_COL_COMMENT), false, kCommentBytes, 0, 0); break;
    // A code without a case adds no column. If a row still had a cell for it, the cell and column
    // counts would differ and BuildPositionSheets would fill the sheet through text.
    default: break;
    }
}

}  // namespace

// Columns are appended in ascending field code, one for each bit set in the field mask that has a
// column. The 64-bit 1 in the test keeps the shift valid for codes of 32 and above.
void AddPositionColumns(CSheetModel& sheets, int sheet, AxisEntry word, RowDecimals decimals) {
    const std::uint64_t codes = PosFieldMask(word);
    // Letters follow the place within the table, not the axis number: a group of the second and
    // fourth axes is still titled X and Y.
    char letter = 'X';
    for (int code = POS_CONTROL_METHOD; code <= POS_COMMENT; ++code) {
        if (!(codes & (std::uint64_t(1) << code)))
            continue;
        if (!IsAxisAmountField(code)) {
            addFieldColumn(sheets, sheet, code, word, decimals);
            continue;
        }
        const bool movement = IsMovementField(code);
        const UINT first = movement ? IDS_COL_MOVEMENT_AXIS1 : IDS_COL_AUX_POINT_AXIS1;
        // Title ids of one sort lie two apart per axis, so an axis index of 3 reads first + 6.
        // Renumbering these resource ids would give columns the wrong titles.
        const UINT title = first + 2 * AmountFieldAxis(code);
        AppendNumber(sheets, sheet, code, AxisTitle(title, letter), kAmountDigits, decimals.position, "0");
        // The auxiliary point is a group member's last amount column; the next member is the next letter.
        if (!movement)
            ++letter;
    }
}

int BuildPositionSheets(CSheetModel& sheets, const AxisConfig& config, const PosList& rows, const CParamSet& params,
                        const SheetProgress& progress) {
    sheets.DeleteAllSheets();
    const PositionTables tables = PositionTablesOf(config);
    for (AxisEntry word : tables.words) {
        const int sheet = sheets.InsertSheet(sheets.GetSheetCount(), PositionSheetName(word).c_str());
        sheets.SetSheetData(sheet, word);
    }
    // progress is not called on this path, and the count returned can be above 0, so it does not
    // tell a caller that the walk broke off.
    if (!tables.complete)
        return sheets.GetSheetCount();

    const int count = sheets.GetSheetCount();
    for (int sheet = 0; sheet < count; ++sheet) {
        const AxisEntry word = sheets.GetSheetData(sheet);
        AddPositionColumns(sheets, sheet, word, DecimalsOf(params, word));
    }

    // Lines are counted over all sheets: two sheets of 600 lines give 1200.
    const int total = count * kPosRowCount;
    if (progress)
        progress(0, total);
    int done = 0;
    std::string scratch;
    for (int sheet = 0; sheet < count; ++sheet) {
        const AxisEntry word = sheets.GetSheetData(sheet);
        const RowDecimals decimals = DecimalsOf(params, word);
        CSheetObj& obj = *sheets.GetSheet(sheet);
        obj.m_lines.reserve(kPosRowCount);
        // Cells that do not pair with the columns one to one take the long way, as text.
        const bool direct = RowCellsOf(word, CPosData(), decimals).count == int(obj.m_columns.size());
        for (int line = 0; line < kPosRowCount; ++line) {
            // Each sheet shows the same rows through its own columns. A null row, or an index past
            // the end of rows, gives an empty line, so every sheet still gets kPosRowCount lines.
            const CPosData* row = line < int(rows.size()) ? rows[line].get() : nullptr;
            // A missing row can go straight in even when the counts differ, because sheetLine then
            // needs only the first column.
            if (direct || !row) {
                sheets.InsertLine(sheet, line, sheetLine(obj, word, row, decimals, scratch).c_str());
            } else {
                // The line has to exist before SetLineText can fill it from the row's text.
                sheets.InsertLine(sheet, line, "");
                sheets.SetLineText(sheet, line, FormatRow(word, *row, decimals).c_str());
            }
            if (progress)
                progress(++done, total);
        }
    }
    return count;
}

int BuildPositionSheets(CSheetModel& sheets, const ProjectContent& project) {
    return BuildPositionSheets(sheets, project.axisConfig, project.rows, project.params);
}
