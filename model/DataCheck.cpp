/*
 * Checks a project's parameters and then its positioning rows against fixed limits, and reports
 * the first value that fails. CheckData tests the parameter blocks first and looks at the rows
 * only when those pass. CheckPositioning goes sheet by sheet and row by row, packing the place of
 * the first bad field into one number, which PositioningResult unpacks into a cell position and a
 * message. A sheet's column data must hold field codes for that last step to find the cell.
 */
#include "model/DataCheck.h"

#include <bit>

#include "model/AxisGroupSet.h"
#include "model/PosRowText.h"
#include "model/ProjectFile.h"
#include "model/SheetBuilder.h"
#include "platform/Resources.h"
#include "resources/ids.h"
#include "velgrid/SheetModel.h"

namespace {

constexpr std::int64_t kMovementLimit = 1'073'741'823;
constexpr std::int64_t kAuxPointMin = -2'147'483'648LL;
constexpr std::int64_t kAuxPointMax = 2'147'483'647LL;
constexpr std::uint16_t kMaxJumpTableNo = 600;
constexpr std::int32_t kMaxAccelTime = 10'000;
constexpr std::int64_t kMaxSpeed = 32'767'000;
constexpr std::uint32_t kMaxDwellTime = 32'767;
constexpr std::uint32_t kMaxAuxCode = 65'535;
constexpr std::size_t kMaxCommentBytes = 100;

// Codes 0x00 and 0x01 pass for every member count, while the others depend on it: 0x10 passes with
// two members and fails with three.
bool InterpolationAllowed(std::uint8_t code, int axisCount) {
    if (code == 0x00 || code == 0x01)
        return true;
    if (axisCount == 2)
        return code == 0x10 || code == 0x11 || code == 0x20;
    return (code >= 0x50 && code <= 0x55) || (code >= 0x60 && code <= 0x62);
}

// One sheet's axes in ascending order, so members[0] is the lowest, and its fields as a mask with
// bit n set for field code n.
struct Table {
    AxisIndex members[kMaxGroupAxes] = {};
    int count = 0;
    std::uint64_t fields = 0;
};

// False for a table that the check cannot take (more than three axes).
bool TableOf(AxisEntry entry, Table& table) {
    // The member count is tested before filling, since members has room for kMaxGroupAxes only.
    // The caller must pass a fresh Table, because count is incremented from its current value.
    const std::uint32_t mask = EntryMask(entry);
    if (std::popcount(mask) > kMaxGroupAxes)
        return false;
    for (AxisIndex k = 0; k < kMaxAxes; ++k)
        if (mask & (1u << k))
            table.members[table.count++] = k;
    table.fields = PosFieldMask(entry);
    return true;
}

// The shared fields, read from the first member's slot.
bool SharedFieldAllowed(int code, const PosSlot& s, std::string_view comment, const Table& t, bool lastRow) {
    switch (code) {
    // The last row accepts control method 0 only; earlier rows accept 0 to 2.
    case POS_CONTROL_METHOD: return s.m_controlMethod <= 2 && (!lastRow || s.m_controlMethod == 0);
    case POS_JUMP_TABLE_NO: return s.m_jumpTableNo <= kMaxJumpTableNo;
    case POS_INTERPOLATION: return InterpolationAllowed(s.m_interpolation, t.count);
    case POS_ACCEL_PATTERN: return s.m_accelPattern <= 1;
    // The time is compared as a signed 32-bit number, so a stored 0xFFFFFFFF reads as -1 and is
    // refused.
    case POS_ACCEL_TIME: return std::int32_t(s.m_accelTime) >= 0 && std::int32_t(s.m_accelTime) <= kMaxAccelTime;
    case POS_DECEL_TIME: return std::int32_t(s.m_decelTime) >= 0 && std::int32_t(s.m_decelTime) <= kMaxAccelTime;
    case POS_TARGET_SPEED:
    case POS_INTERPOLATION_SPEED: return s.m_speed >= 1 && s.m_speed <= kMaxSpeed;
    case POS_DWELL_TIME: return s.m_dwellTime <= kMaxDwellTime;
    case POS_AUX_CODE: return s.m_auxCode <= kMaxAuxCode;
    case POS_COMMENT: return comment.size() <= kMaxCommentBytes;
    default: return true;
    }
}

// The fields of member axis k, read from its own slot.
bool MemberFieldAllowed(int code, const PosSlot& s, AxisIndex k) {
    if (code == POS_ABS_INC)
        return s.m_absInc == 0 || s.m_absInc == 1;
    if (code == PosMovementField(k))
        return s.m_movement >= -kMovementLimit && s.m_movement <= kMovementLimit;
    if (code == PosAuxPointField(k))
        return s.m_auxPoint >= kAuxPointMin && s.m_auxPoint <= kAuxPointMax;
    // Another axis's movement or auxiliary point code ends up here and passes; it is tested when
    // the loop in FirstBadField reaches that axis.
    return true;
}

// Relies on the per-axis codes forming one unbroken range from POS_ABS_INC to the last axis's
// auxiliary point.
bool IsMemberField(int code) { return code >= POS_ABS_INC && code <= PosAuxPointField(kMaxAxes - 1); }

// The first code of the row that fails for the table, or 0.
int FirstBadField(const CPosData& row, const Table& t, bool lastRow) {
    // Members form the outer loop, so every field tested for the first member, its comment
    // included, comes before the second member's movement. Shared fields are tested in the first
    // pass only. Codes start at 1, which leaves 0 free to mean that nothing failed.
    for (int n = 0; n < t.count; ++n) {
        const AxisIndex m = t.members[n];
        const bool first = n == 0;
        const PosSlot& own = row.Slots()[std::size_t(m)];
        const PosSlot& shared = row.Slots()[std::size_t(t.members[0])];
        for (int code = 1; code <= POS_COMMENT; ++code) {
            if (!(t.fields & (std::uint64_t(1) << code)))
                continue;
            if (IsMemberField(code)) {
                if (!MemberFieldAllowed(code, own, m))
                    return code;
            } else if (first && !SharedFieldAllowed(code, shared, row.GetComment(t.members[0]), t, lastRow)) {
                return code;
            }
        }
    }
    return 0;
}

int FindColumn(const CSheetModel& sheets, int sheet, int code) {
    for (int c = 0; c < sheets.GetColumnCount(sheet); ++c)
        if (sheets.GetColumnData(sheet, c) == code)
            return c;
    return -1;
}

DataCheckResult Failed(int sheet = -1) {
    DataCheckResult r;
    r.outcome = DataCheckOutcome::Failed;
    r.sheet = sheet;
    r.code = kCheckNotPossible;
    r.message = Resources::LoadString(IDS_CHECK_FAILED);
    return r;
}

DataCheckResult PositioningResult(const CSheetModel& sheets, std::uint32_t code) {
    // Both special values must be handled before the code is split into sheet, row and field, as
    // they name no cell.
    if (code == kCheckNotPossible)
        return Failed();
    if (code == kCheckPassed) {
        DataCheckResult r;
        r.message = Resources::LoadString(IDS_NO_ERROR_FOUND);
        return r;
    }
    const int sheet = CheckCodeSheet(code);
    const int column = FindColumn(sheets, sheet, CheckCodeField(code));
    // Without a column for the field there is no cell to point at, so the result becomes a failure
    // that still carries the sheet and the original code.
    if (column < 0) {
        DataCheckResult r = Failed(sheet);
        r.code = code;
        return r;
    }
    DataCheckResult r;
    r.outcome = DataCheckOutcome::BadCell;
    r.code = code;
    r.sheet = sheet;
    r.line = CheckCodeRow(code);
    r.column = column;
    r.message = Resources::LoadString(IDS_CHECK_ERROR_AT);
    // The row number goes in before the title, so a title that happens to contain "ddd" is not
    // altered. Rows count from 0 inside and from 1 in the message.
    r.message.replace(QLatin1String("ddd"), QString::number(r.line + 1));
    r.message.replace(QLatin1String("sss"), QString::fromStdString(sheets.GetColumnProp(sheet, column)->m_strTitle));
    return r;
}

}  // namespace

std::uint32_t CheckPositioning(const ProjectContent& project, const CSheetModel& sheets) {
    const int rows = int(project.rows.size());
    for (int s = 0; s < sheets.GetSheetCount(); ++s) {
        Table table;
        if (!TableOf(sheets.GetSheetData(s), table))
            return kCheckNotPossible;
        if (table.count == 0)
            continue;
        for (int r = 0; r < rows; ++r) {
            const int code = FirstBadField(*project.rows[std::size_t(r)], table, r == rows - 1);
            // Row in bits 16 and up, sheet in bits 8 to 15, field code in the low byte: row 4,
            // sheet 1, code 3 gives 0x00040103.
            if (code != 0)
                return (std::uint32_t(r) << 16) | (std::uint32_t(s) << 8) | std::uint32_t(code);
        }
    }
    return kCheckPassed;
}

DataCheckResult CheckData(const ProjectContent& project, const CSheetModel& sheets) {
    // Only the used axes' blocks matter: a bad value of an unused axis must not hide them.
    unsigned used = 0;
    for (AxisIndex a = 0; a < kMaxAxes; ++a)
        if (IsAxisUsed(project.axisConfig, a))
            used |= 1u << a;
    int axis = -1, param = -1;
    // A false return means a bad value was found, with axis and param then saying where; the rows
    // are not checked in that case.
    if (!project.params.FindFirstInvalid(axis, param, used)) {
        DataCheckResult r;
        r.outcome = DataCheckOutcome::BadParameter;
        r.axis = axis;
        r.param = param;
        return r;
    }
    return PositioningResult(sheets, CheckPositioning(project, sheets));
}

DataCheckResult CheckData(const ProjectContent& project) {
    CSheetModel sheets;
    BuildPositionSheets(sheets, project);
    return CheckData(project, sheets);
}

QString BadParameterText(const ProjectContent& project, int axis, int param) {
    CAxisGroupSet axes;
    FillAxisGroupSet(project.axisConfig, axes);
    // The axis index is first turned into its grid column, because AxisCaption takes columns; the
    // second line then reads like "2 axis [A]: " and the parameter's name.
    return Resources::LoadString(IDS_PARAM_VALUE_UNALLOWED) + QLatin1Char('\n') +
           axes.AxisCaption(axes.ColumnOfAxis(axis)) + QStringLiteral(": ") + project.params.GetParamName(param);
}

QString DataCheckText(const ProjectContent& project, const DataCheckResult& result) {
    // CheckData leaves message empty for a bad parameter, so that text is composed here from the
    // axis and parameter.
    if (result.outcome == DataCheckOutcome::BadParameter)
        return BadParameterText(project, result.axis, result.param);
    return result.message;
}
