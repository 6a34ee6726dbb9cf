#include "model/SheetBuilder.h"

#include <initializer_list>

#include "model/PosData.h"
#include "model/ProjectFile.h"
#include "platform/Resources.h"
#include "resources/ids.h"

namespace {

constexpr BYTE kAmountDigits = 10;
constexpr BYTE kTimeDigits = 5;
constexpr int kCommentBytes = 100;

std::string Text(UINT id) { return Resources::LoadString(id).toStdString(); }

// A column at the end of the sheet: title, kind, choices and default as the grid takes them.
int AppendColumn(CSheetModel& sheets, int sheet, int code, const std::string& title, bool numeric, int maxLength,
                 BYTE digits, BYTE decimals) {
    const int column = sheets.InsertColumn(sheet, sheets.GetColumnCount(sheet), title.c_str(), BYTE(numeric));
    if (column < 0)
        return column;
    sheets.SetColumnEditMode(sheet, column, BYTE(numeric), maxLength, digits, decimals);
    sheets.SetColumnData(sheet, column, DWORD(code));
    return column;
}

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
    std::string title = Text(id);
    if (const auto at = title.find("%s"); at != std::string::npos)
        title.replace(at, 2, std::string(1, letter));
    return title;
}

RowDecimals DecimalsOf(const CParamSet& params, AxisEntry word) {
    return RowDecimalsOf(params.GetUnitCode(EntryFirstAxis(word)));
}

}  // namespace

PositionTables PositionTablesOf(const AxisConfig& config) {
    PositionTables tables;
    for (int pos = FirstEntryPosition(config.m_nCount); pos != 0;) {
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
    if (EntryAxisCount(word) == 2)
        AppendCombo(sheets, sheet, code, IDS_COL_INTERPOLATION,
                    {IDS_INTERP2_LINEAR_COMPOSITE, IDS_INTERP2_LINEAR_LONG_AXIS, IDS_INTERP2_CIRCULAR_CENTER_CW,
                     IDS_INTERP2_CIRCULAR_CENTER_CCW, IDS_INTERP2_CIRCULAR_PASS},
                    IDS_INTERP2_LINEAR_COMPOSITE);
    else
        AppendCombo(sheets, sheet, code, IDS_COL_INTERPOLATION,
                    {IDS_INTERP3_LINEAR_COMPOSITE, IDS_INTERP3_LINEAR_LONG_AXIS, IDS_INTERP3_SPIRAL_CENTER_CW_X,
                     IDS_INTERP3_SPIRAL_CENTER_CCW_X, IDS_INTERP3_SPIRAL_CENTER_CW_Y,
                     IDS_INTERP3_SPIRAL_CENTER_CCW_Y, IDS_INTERP3_SPIRAL_CENTER_CW_Z,
                     IDS_INTERP3_SPIRAL_CENTER_CCW_Z, IDS_INTERP3_SPIRAL_PASS_X, IDS_INTERP3_SPIRAL_PASS_Y,
                     IDS_INTERP3_SPIRAL_PASS_Z},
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
    case POS_INTERPOLATION:
        addInterpolationColumn(sheets, sheet, code, word);
        break;
    case POS_ABS_INC:
        AppendCombo(sheets, sheet, code, IDS_COL_CONTROL_METHOD, {IDS_CHOICE_INCREMENT, IDS_CHOICE_ABSOLUTE},
                    IDS_CHOICE_INCREMENT);
        break;
    case POS_ACCEL_PATTERN:
        AppendCombo(sheets, sheet, code, IDS_COL_ACCEL_PATTERN, {IDS_PATTERN_LINEAR, IDS_PATTERN_S_SHAPED},
                    IDS_PATTERN_LINEAR);
        break;
    case POS_ACCEL_TIME:
        AppendNumber(sheets, sheet, code, Text(IDS_COL_ACCEL_TIME), kTimeDigits, 0, "100");
        break;
    case POS_DECEL_TIME:
        AppendNumber(sheets, sheet, code, Text(IDS_COL_DECEL_TIME), kTimeDigits, 0, "100");
        break;
    case POS_TARGET_SPEED:
        AppendNumber(sheets, sheet, code, Text(IDS_COL_AXIS_SPEED), kAmountDigits, decimals.speed, "0");
        break;
    case POS_INTERPOLATION_SPEED:
        AppendNumber(sheets, sheet, code, Text(IDS_COL_INTERP_SPEED), kAmountDigits, decimals.speed, "0");
        break;
    case POS_DWELL_TIME:
        AppendNumber(sheets, sheet, code, Text(IDS_COL_DWELL_TIME), kTimeDigits, 0, "0");
        break;
    case POS_AUX_CODE:
        AppendNumber(sheets, sheet, code, Text(IDS_COL_AUX_OUT), kTimeDigits, 0, "0");
        break;
    case POS_COMMENT:
        AppendColumn(sheets, sheet, code, Text(IDS_COL_COMMENT), false, kCommentBytes, 0, 0);
        break;
    default:
        break;
    }
}

}  // namespace

void AddPositionColumns(CSheetModel& sheets, int sheet, AxisEntry word, RowDecimals decimals) {
    const std::uint64_t codes = PosFieldMask(word);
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
    if (!tables.complete)
        return sheets.GetSheetCount();

    const int count = sheets.GetSheetCount();
    for (int sheet = 0; sheet < count; ++sheet) {
        const AxisEntry word = sheets.GetSheetData(sheet);
        AddPositionColumns(sheets, sheet, word, DecimalsOf(params, word));
    }

    const int total = count * kPosRowCount;
    if (progress)
        progress(0, total);
    int done = 0;
    for (int sheet = 0; sheet < count; ++sheet) {
        const AxisEntry word = sheets.GetSheetData(sheet);
        const RowDecimals decimals = DecimalsOf(params, word);
        for (int line = 0; line < kPosRowCount; ++line) {
            const CPosData* row = line < int(rows.size()) ? rows[line].get() : nullptr;
            const std::string text = row ? FormatRow(word, *row, decimals) : std::string();
            // Loaded as a whole line, so that every cell takes its column's form.
            sheets.InsertLine(sheet, line, "");
            sheets.SetLineText(sheet, line, text.c_str());
            if (progress)
                progress(++done, total);
        }
    }
    return count;
}

int BuildPositionSheets(CSheetModel& sheets, const ProjectContent& project) {
    return BuildPositionSheets(sheets, project.axisConfig, project.rows, project.params);
}
