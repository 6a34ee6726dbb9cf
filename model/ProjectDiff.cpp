/*
 * Compares two copies of a project and writes each difference as a line of text with its stage
 * number. DiffProjects sets up a CProjectDiff for a single run, which goes through the axis
 * configuration, the parameters and then the rows, so the result is already in stage order. Row
 * slots are first compared whole; those that differ go through a table of field names and
 * formatters. Values are formatted with a side's parameter set, because units and decimals belong
 * to its axes.
 */
#include "model/ProjectDiff.h"

#include "model/Compare.h"
#include "model/PosRowText.h"
#include "model/SheetBuilder.h"
#include "platform/Numbers.h"
#include "platform/Resources.h"
#include "resources/ids.h"

namespace {

QString Str(UINT id) { return Resources::LoadString(id); }

enum class Amount { Plain, Position, Speed };

// The leading space is part of the suffix, so callers append it directly and a value without a
// unit name ends without a blank.
QString UnitSuffix(const CParamSet& params, int axis, Amount amount) {
    if (amount == Amount::Plain)
        return QString();
    const QString unit = CParamSet::UnitName(params.GetUnitCode(axis), true);
    if (unit.isEmpty())
        return QString();
    return u' ' + (amount == Amount::Speed ? unit + u' ' + Str(IDS_PER_SECOND) : unit);
}

// A parameter that is not listed here counts as Plain and is shown without a unit.
Amount ParamAmount(int param) {
    switch (param) {
    case ParamSoftLimitUpper:
    case ParamSoftLimitLower: return Amount::Position;
    case ParamHomeTargetSpeed:
    case ParamHomeCreepSpeed:
    case ParamJogTargetSpeed: return Amount::Speed;
    default: return Amount::Plain;
    }
}

QString ParamValueText(const CParamSet& params, int param, int axis) {
    const ParamKind kind = params.GetParamKind(param, axis);
    if (kind == ParamKind::Choice || kind == ParamKind::ChoiceReadOnly)
        return params.GetChoiceText(param, params.GetParamValue(param, axis));
    return params.FormatParamValue(param, axis) + UnitSuffix(params, axis, ParamAmount(param));
}

// A value outside the list is shown as its number: a pattern of 3, with choices for 0 to 2 only,
// reads "3" and still differs visibly from the others.
QString Choice(std::initializer_list<std::pair<std::int64_t, UINT>> choices, std::int64_t value) {
    for (const auto& [v, id] : choices)
        if (v == value)
            return Str(id);
    return QString::number(value);
}

// One field of a slot: its name and its value as text in the side's units.
struct SlotField {
    QString name;
    // A plain function pointer, so the lambdas in SlotFields can capture nothing; the axis reaches
    // them as an argument.
    QString (*text)(const PosSlot& slot, const CParamSet& params, int axis);
};

// The decimals and the suffix both follow the axis's unit code in params, so one stored number can
// read differently with each side's parameters.
QString Decimal(const CParamSet& params, int axis, std::int64_t value, Amount amount) {
    const RowDecimals d = RowDecimalsOf(params.GetUnitCode(axis));
    return QString::fromStdString(FormatScaledDecimal(amount == Amount::Speed ? d.speed : d.position, value)) +
           UnitSuffix(params, axis, amount);
}

// The column strings carry a "%s " placeholder, which is dropped here because the difference line
// gives the axis number itself.
QString AxisFieldName(UINT id) {
    QString name = Str(id);
    name.remove(QStringLiteral("%s "));
    return name;
}

// The list order is the order of the lines for a slot. The movement and auxiliary point string IDs
// must step by two per axis: axis index 2 takes the AXIS1 ID plus 4. A field that counts in
// PosSlot's equality needs an entry here, or slots differing only in it produce no line.
std::vector<SlotField> SlotFields(int axis) {
    using S = const PosSlot&;
    using P = const CParamSet&;
    std::vector<SlotField> fields = {
        {Str(IDS_COL_PATTERN),
         [](S s, P, int) {
             return Choice({{0, IDS_CHOICE_END}, {1, IDS_CHOICE_PASS}, {2, IDS_CHOICE_CONTINUATION}},
                           s.m_controlMethod);
         }},
        {Str(IDS_COL_JUMP_NO), [](S s, P, int) { return QString::number(s.m_jumpTableNo); }},
        {Str(IDS_COL_INTERPOLATION),
         [](S s, P, int) {
             // The two-digit hex code keeps values apart even where they share a letter; code 10
             // is written 0x0a.
             return QStringLiteral("%1 (0x%2)")
                 .arg(QLatin1Char(InterpolationLetter(s.m_interpolation)))
                 .arg(s.m_interpolation, 2, 16, QLatin1Char('0'));
         }},
        {Str(IDS_COL_CONTROL_METHOD),
         [](S s, P, int) {
             return Choice({{0, IDS_CHOICE_INCREMENT}, {1, IDS_CHOICE_ABSOLUTE}}, s.m_absInc);
         }},
        {AxisFieldName(IDS_COL_MOVEMENT_AXIS1 + UINT(2 * axis)),
         [](S s, P p, int a) { return Decimal(p, a, s.m_movement, Amount::Position); }},
        {AxisFieldName(IDS_COL_AUX_POINT_AXIS1 + UINT(2 * axis)),
         [](S s, P p, int a) { return Decimal(p, a, s.m_auxPoint, Amount::Position); }},
        {Str(IDS_COL_ACCEL_PATTERN),
         [](S s, P, int) {
             return Choice({{0, IDS_PATTERN_LINEAR}, {1, IDS_PATTERN_S_SHAPED}}, s.m_accelPattern);
         }},
        {Str(IDS_COL_ACCEL_TIME), [](S s, P, int) { return QString::number(s.m_accelTime); }},
        {Str(IDS_COL_DECEL_TIME), [](S s, P, int) { return QString::number(s.m_decelTime); }},
        {Str(IDS_COL_AXIS_SPEED), [](S s, P p, int a) { return Decimal(p, a, s.m_speed, Amount::Speed); }},
        {Str(IDS_COL_DWELL_TIME), [](S s, P, int) { return QString::number(s.m_dwellTime); }},
        {Str(IDS_COL_AUX_OUT), [](S s, P, int) { return QString::number(s.m_auxCode); }},
    };
    return fields;
}

class CProjectDiff {
public:
    CProjectDiff(const ProjectSide& mine, const ProjectSide& other, const DiffOptions& options)
        : m_mine(mine), m_other(other), m_options(options) {}

    // Moving the member out avoids copying the list and leaves the object spent, so Run is meant
    // to be called once.
    std::vector<ProjectDifference> Run() {
        if (AxisInfoDiffers(m_mine.axisConfig, m_other.axisConfig))
            Add(0, Str(IDS_DIFF_AXES).arg(AxisConfigText(m_mine.axisConfig), AxisConfigText(m_other.axisConfig)));
        Params();
        Rows();
        return std::move(m_out);
    }

private:
    void Add(int stage, QString text) { m_out.push_back({stage, std::move(text)}); }

    // Stored values are compared, not their texts: the same number on both sides gives no line
    // even if the axes' units differ.
    void Params() {
        for (int axis = 0; axis < CParamSet::kAxisCount; ++axis)
            for (int p = 0; p < m_mine.params.GetParamCount(); ++p)
                if (m_mine.params.GetParamValue(p, axis) != m_other.params.GetParamValue(p, axis))
                    Add(1, Str(IDS_DIFF_PARAM)
                               .arg(QString::number(axis + 1), m_mine.params.GetParamName(p),
                                    ParamValueText(m_mine.params, p, axis), ParamValueText(m_other.params, p, axis)));
    }

    void Rows() {
        const std::size_t mine = m_mine.rows.size();
        const std::size_t other = m_other.rows.size();
        // With 12 rows here and 10 in the other copy the line is always added; with 10 here and 12
        // there only if rowCountBothWays is set.
        if (other < mine || (m_options.rowCountBothWays && other != mine))
            Add(2, Str(IDS_DIFF_ROW_COUNT).arg(QString::number(mine), QString::number(other)));
        // Built once per axis ahead of the row loop, so the string resources are not loaded again
        // for each row.
        std::vector<std::vector<SlotField>> fields;
        for (int axis = 0; axis < kPosSlotCount; ++axis)
            fields.push_back(SlotFields(axis));
        // Stops at the shorter list, since Slot indexes both lists with the same row number.
        for (std::size_t i = 0; i < std::min(mine, other); ++i)
            for (int axis = 0; axis < kPosSlotCount; ++axis)
                Slot(int(i), axis, fields[std::size_t(axis)]);
    }

    void Slot(int row, int axis, const std::vector<SlotField>& fields) {
        const CPosData& mine = *m_mine.rows[std::size_t(row)];
        const CPosData& other = *m_other.rows[std::size_t(row)];
        const PosSlot& a = mine.Slots()[std::size_t(axis)];
        const PosSlot& b = other.Slots()[std::size_t(axis)];
        // Equal slots skip the formatting of every field, which keeps matching rows cheap.
        if (a != b)
            Fields(row, axis, fields, a, b);
        // Comments are held by the row, not the slot, so they are checked even when the slots are
        // equal.
        if (m_options.compareComments && mine.GetComment(axis) != other.GetComment(axis))
            Add(2, Str(IDS_DIFF_ROW_FIELD)
                       .arg(QString::number(row + 1), QString::number(axis + 1), Str(IDS_COL_COMMENT),
                            Quoted(mine.GetComment(axis)), Quoted(other.GetComment(axis))));
    }

    // The quotes make an empty comment or a trailing space visible in the line.
    static QString Quoted(std::string_view comment) {
        return u'"' + QString::fromUtf8(comment.data(), qsizetype(comment.size())) + u'"';
    }

    // If an axis has one decimal here and two in the other copy, stored 1000 and 10000 compare as
    // 100 and 1000 and are reported, although each reads 100 in its own unit.
    void Fields(int row, int axis, const std::vector<SlotField>& fields, const PosSlot& a, const PosSlot& b) {
        for (const SlotField& field : fields) {
            // Both values in one unit tell whether they differ; each is shown in its own.
            if (field.text(a, m_mine.params, axis) != field.text(b, m_mine.params, axis))
                Add(2, Str(IDS_DIFF_ROW_FIELD)
                           .arg(QString::number(row + 1), QString::number(axis + 1), field.name,
                                field.text(a, m_mine.params, axis), field.text(b, m_other.params, axis)));
        }
    }

    // Both sides are held by reference and must outlive the run; the options are copied.
    const ProjectSide& m_mine;
    const ProjectSide& m_other;
    DiffOptions m_options;
    std::vector<ProjectDifference> m_out;
};

}  // namespace

std::vector<ProjectDifference> DiffProjects(const ProjectSide& mine, const ProjectSide& other,
                                            const DiffOptions& options) {
    return CProjectDiff(mine, other, options).Run();
}

QStringList DifferenceTexts(const std::vector<ProjectDifference>& differences) {
    QStringList texts;
    for (const ProjectDifference& d : differences)
        texts << d.text;
    return texts;
}

QString AxisConfigText(const AxisConfig& config) {
    QStringList names;
    for (const AxisEntry word : PositionTablesOf(config).words)
        names << QString::fromStdString(PositionSheetName(word));
    // A configuration that yields no tables gets a text of its own, so the difference line never
    // has a blank in its place.
    return names.isEmpty() ? Str(IDS_DIFF_NO_AXES) : names.join(QStringLiteral(", "));
}
