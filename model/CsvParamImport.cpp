/*
 * Checks that a CSV text is the parameter file of the given configuration and types its cells into
 * the parameter set. CheckHeader must succeed before ImportLines, because it stores the captions
 * and the width that later lines are measured against. The lines are then put in parameter order
 * and go in cell by cell; a refused cell is reported and the others still go in. The parameter set
 * and the report belong to the caller, are changed in place and must outlive the object.
 */
#include "model/CsvParamImport.h"

#include <algorithm>

#include "model/CsvImportReport.h"
#include "model/ParamCellInput.h"
#include "model/ParamSet.h"
#include "platform/Resources.h"
#include "resources/ids.h"

namespace {

constexpr std::size_t kTitleRecord = 0;
constexpr std::size_t kCaptionRecord = 1;

QString Text(const std::string& utf8) { return QString::fromStdString(utf8); }

// Cells of the caption line after the empty corner, without the padding a spreadsheet adds.
QStringList CaptionsOf(const CsvRecord& record) {
    QStringList captions;
    for (std::size_t c = 1; c < record.cells.size(); ++c)
        captions << Text(record.cells[c]);
    // Only empty cells at the end count as padding: ",X,Y,," gives X and Y, while a gap in the
    // middle stays and takes part in the comparison.
    while (!captions.isEmpty() && captions.back().isEmpty())
        captions.removeLast();
    return captions;
}

bool IsBlank(const CsvRecord& record) { return OnlyPaddingAfter(record, 0); }

}  // namespace

CCsvParamImport::CCsvParamImport(const AxisConfig& config, CParamSet& params, CCsvImportReport& report,
                                 QString fileName)
    : m_params(params), m_report(report), m_file(std::move(fileName)) {
    FillAxisGroupSet(config, m_axes);
    // The array starts as zeros, but UnitAgreesInGroup takes 0 for a unit already given, so each
    // entry needs the -1.
    m_groupUnit.fill(-1);
}

bool CCsvParamImport::CheckHeader(const CsvText& text, QString& message) {
    const auto& records = text.records;
    if (records.size() <= kCaptionRecord) {
        message = Resources::LoadString(IDS_CSV_IMPORT_NO_HEADER).arg(m_file);
        return false;
    }
    const CsvRecord& title = records[kTitleRecord];
    // The test for an empty record guards the access to its first cell.
    if (title.cells.empty() || Text(title.cells[0]) != Resources::LoadString(IDS_CSV_PARAM_TITLE) ||
        !OnlyPaddingAfter(title, 1)) {
        message = Resources::LoadString(IDS_CSV_IMPORT_NOT_PARAM_FILE).arg(m_file);
        return false;
    }
    QStringList project;
    for (int c = 0; c < m_axes.Count(); ++c)
        project << m_axes.AxisCaption(c);
    m_captions = CaptionsOf(records[kCaptionRecord]);
    m_paddedWidth = records[kCaptionRecord].cells.size();
    // Order counts as well as content. Later steps find the axis by column number alone, so the
    // same axes in another order would send values to the wrong axis.
    if (m_captions != project) {
        const QString none = Resources::LoadString(IDS_DIFF_NO_AXES);
        const auto list = [&](const QStringList& l) { return l.isEmpty() ? none : l.join(QStringLiteral(", ")); };
        message = Resources::LoadString(IDS_CSV_IMPORT_WRONG_CONFIG) + QStringLiteral("\n\n") +
                  Resources::LoadString(IDS_CSV_IMPORT_AXES_DIFFER).arg(m_file, list(m_captions), list(project));
        return false;
    }
    return true;
}

// The result points into the records of text, which must stay alive and unchanged while the lines
// are used. Unknown and repeated names are reported here, before any cell is imported.
std::vector<CCsvParamImport::ParamLine> CCsvParamImport::LinesByParam(const CsvText& text) {
    std::vector<ParamLine> lines;
    for (std::size_t r = kCaptionRecord + 1; r < text.records.size(); ++r) {
        const CsvRecord& record = text.records[r];
        if (IsBlank(record))
            continue;
        const QString name = Text(record.cells[0]);
        int param = 0;
        while (param < m_params.GetParamCount() && m_params.GetParamName(param) != name)
            ++param;
        if (param == m_params.GetParamCount()) {
            m_report.Line(m_file, record.line, Resources::LoadString(IDS_CSV_REASON_UNKNOWN_PARAM).arg(name));
            continue;
        }
        // The first line of a parameter in the file wins, and each later one is reported and
        // dropped.
        const bool twice =
            std::any_of(lines.begin(), lines.end(), [&](const ParamLine& l) { return l.param == param; });
        if (twice) {
            m_report.Line(m_file, record.line, Resources::LoadString(IDS_CSV_REASON_PARAM_TWICE));
            continue;
        }
        lines.push_back({param, &record});
    }
    // Later parameters depend on earlier ones (the unit gives decimals, the limit switch says
    // whether its connection can be set): they go in as the grid's rows are typed, top down.
    std::stable_sort(lines.begin(), lines.end(),
                     [](const ParamLine& a, const ParamLine& b) { return a.param < b.param; });
    return lines;
}

void CCsvParamImport::ImportLines(const CsvText& text) {
    for (const ParamLine& line : LinesByParam(text))
        ImportLine(line.param, *line.record);
}

void CCsvParamImport::ImportLine(int param, const CsvRecord& record) {
    // One cell for the parameter name and one for each caption. With three captions the width is
    // 4; if the caption line was padded to 6 cells, lines of 4 to 6 cells pass as long as the
    // extra ones are empty.
    const std::size_t width = std::size_t(m_captions.size()) + 1;
    if (record.cells.size() < width || record.cells.size() > m_paddedWidth || !OnlyPaddingAfter(record, width)) {
        m_report.Line(m_file, record.line,
                      Resources::LoadString(IDS_CSV_REASON_CELL_COUNT)
                          .arg(QString::number(record.cells.size()), QString::number(width)));
        return;
    }
    for (int column = 0; column < m_captions.size(); ++column) {
        QString arg;
        if (const UINT reason = ImportCell(param, column, record.cells[std::size_t(column) + 1], arg)) {
            QString text = Resources::LoadString(reason);
            // Null means that the reason has no place to fill, whereas an empty but non-null
            // argument is still inserted.
            if (!arg.isNull())
                text = text.arg(arg);
            m_report.Cell(m_file, record.line, m_captions[column], text);
        }
    }
}

// A unit can be compared with its group only after typing has turned the text into a value, so by
// then the parameter set is already changed. The block saved beforehand undoes the whole step. It
// already holds the group's unit, because the first member's cell gave that to every member.
UINT CCsvParamImport::ImportCell(int param, int column, const std::string& text, QString& reasonArg) {
    int group = 0;
    const int axis = m_axes.AxisOfColumn(column, group) - 1;
    const ParamBlock before = *m_params.GetBlock(axis);
    if (const UINT reason = TypeParamCell(m_params, param, axis, Text(text), reasonArg))
        return reason;
    if (param == ParamUnitSetting && !UnitAgreesInGroup(axis, m_params.GetParamValue(param, axis))) {
        m_params.SetBlock(axis, before);
        return IDS_CSV_REASON_GROUP_UNIT;
    }
    return 0;
}

// The grid gives every member of a group the unit chosen for one of them: a file that gives
// the members different units cannot be typed in.
bool CCsvParamImport::UnitAgreesInGroup(int axis, std::int32_t unit) {
    // An axis outside the groups has no one to agree with, so any unit passes.
    const int group = m_axes.GroupOf(axis);
    if (group < 1 || group > kGroupCount)
        return true;
    // The first member whose unit is accepted decides for the group. If it gives 1, all members
    // get 1 at once, a later member with 1 passes and one with 2 is refused. A cell refused
    // earlier never gets here, so the next member decides instead.
    std::int32_t& given = m_groupUnit[std::size_t(group)];
    if (given >= 0)
        return given == unit;
    given = unit;
    for (int n = 0; n < m_axes.CountInGroup(group); ++n)
        m_params.SetParamValue(ParamUnitSetting, m_axes.NthAxisOfGroup(group, n), unit);
    return true;
}
