/*
 * Reads the files of an export back into copies of the project's parameters and rows, and collects
 * what was refused. The file names come from the export's own rules, applied to the sheets of the
 * current project. The parameter file is read, checked and imported first, because the sheets are
 * then rebuilt in the units it gives. After that the sheet files are read, all their titles are
 * checked, and only then do their lines go in. The project itself is only read, and a run that
 * ends with wrong files may already have changed the copied parameters, so a caller has to ask
 * MayApply before using them.
 */
#include "model/CsvImport.h"

#include <QFile>
#include <QFileInfo>
#include <algorithm>

#include "model/CsvExport.h"
#include "model/CsvParamImport.h"
#include "model/CsvReader.h"
#include "model/CsvSheetImport.h"
#include "model/PosRowText.h"
#include "model/ProjectFile.h"
#include "model/SheetBuilder.h"
#include "platform/Resources.h"
#include "resources/ids.h"
#include "velgrid/SheetModel.h"

namespace {

// Far more than any export writes; a bigger file is not one of ours.
constexpr qint64 kMaxCsvBytes = 64 * 1024 * 1024;

// The list owns its rows through unique_ptr, so each row is cloned and edits to the copy never
// reach the project. A null entry is not allowed.
PosList CopyRows(const PosList& rows) {
    PosList copy;
    copy.reserve(rows.size());
    for (const auto& row : rows)
        copy.push_back(std::make_unique<CPosData>(*row));
    return copy;
}

// Reads one file of the import; false with the message when it cannot be read whole.
bool ReadCsvFile(const QString& path, CsvText& text, QString& message) {
    const QFileInfo info(path);
    QFile file(path);
    // Type and size are checked before the open, so a folder or a FIFO is turned away without
    // being opened, and an oversized file is never loaded into memory.
    if (!info.isFile() || info.size() > kMaxCsvBytes || !file.open(QIODevice::ReadOnly)) {
        message = Resources::LoadString(IDS_CSV_IMPORT_CANNOT_OPEN).arg(path);
        return false;
    }
    const QByteArray bytes = file.readAll();
    // readAll returns whatever it got, even when reading broke off. Without this test a truncated
    // file would be imported as if it were whole.
    if (file.error() != QFileDevice::NoError) {
        message = Resources::LoadString(IDS_CSV_IMPORT_CANNOT_OPEN).arg(path);
        return false;
    }
    text = ReadCsvText(std::string_view(bytes.constData(), std::size_t(bytes.size())));
    return true;
}

// The import over one project: reads every file first, so that a wrong file leaves nothing
// half done, then takes the parameters, then the sheets in the new parameters' units.
class CCsvImport {
public:
    CCsvImport(const ProjectContent& project, std::string_view cornerTitle)
        : m_project(project), m_corner(cornerTitle) {
        m_result.params = project.params;
        m_result.rows = CopyRows(project.rows);
    }

    // Good for one call, since each return moves the result out. The outcome starts as WrongFiles
    // and is changed only after every step has succeeded, so the early returns need not set it.
    CsvImportResult Run(const QString& folder, const QString& name) {
        if (const UINT refusal = CheckCsvOutputName(name)) {
            m_result.message = Resources::LoadString(refusal);
            return std::move(m_result);
        }
        // This first build serves to name the targets. ImportSheets builds the sheets again once
        // the new parameters are in.
        BuildPositionSheets(m_sheets, m_project);
        const std::vector<CsvTarget> targets = CsvTargetsFor(folder, name, m_sheets);
        // The parameter file says whether the files are this configuration's before the sheet
        // files are looked for.
        if (!Read(targets.front()) || !CheckParams(targets.front().path) ||
            !std::all_of(targets.begin() + 1, targets.end(), [this](const CsvTarget& t) { return Read(t); }) ||
            !ImportSheets(targets))
            return std::move(m_result);
        m_result.outcome = m_result.report.IsEmpty() ? CsvImportOutcome::Imported : CsvImportOutcome::CellsRefused;
        return std::move(m_result);
    }

private:
    // An unclosed quote does not stop the run. It is reported with its line, and that alone turns
    // the outcome from Imported into CellsRefused.
    bool Read(const CsvTarget& target) {
        CsvText& text = m_texts.emplace_back();
        if (!ReadCsvFile(target.path, text, m_result.message))
            return false;
        if (text.unterminatedLine > 0)
            m_result.report.Line(FileName(target.path), text.unterminatedLine,
                                 Resources::LoadString(IDS_CSV_REASON_OPEN_QUOTE));
        return true;
    }

    // The parameters go in at once: the sheets' cells are in the units they give.
    bool CheckParams(const QString& path) {
        CCsvParamImport params(m_project.axisConfig, m_result.params, m_result.report, FileName(path));
        if (!params.CheckHeader(m_texts.front(), m_result.message))
            return false;
        params.ImportLines(m_texts.front());
        return true;
    }

    // The rebuilt sheets must match the targets in number and order, since sheet s takes the text
    // and the path at s + 1. The first loop checks all titles before the second imports a line, so
    // a wrong last file is found while the rows are still untouched.
    bool ImportSheets(const std::vector<CsvTarget>& targets) {
        BuildPositionSheets(m_sheets, m_project.axisConfig, m_project.rows, m_result.params);
        std::vector<CCsvSheetImport> sheets;
        for (int s = 0; s < m_sheets.GetSheetCount(); ++s) {
            const CsvText& text = m_texts[std::size_t(s) + 1];
            sheets.emplace_back(m_sheets, s, int(m_result.rows.size()), m_result.report,
                                FileName(targets[std::size_t(s) + 1].path), m_corner);
            if (!sheets.back().CheckTitle(text, m_result.message))
                return false;
        }
        for (int s = 0; s < m_sheets.GetSheetCount(); ++s) {
            sheets[std::size_t(s)].ImportLines(m_texts[std::size_t(s) + 1]);
            StoreLines(s, sheets[std::size_t(s)].ChangedLines(), FileName(targets[std::size_t(s) + 1].path));
        }
        return true;
    }

    // The document's line parser, as the view hands it a line after an edit.
    void StoreLines(int sheet, const std::set<int>& lines, const QString& file) {
        const AxisEntry entry = m_sheets.GetSheetData(sheet);
        // The decimals follow the imported unit of the sheet's first axis, the same parameters the
        // sheet was rebuilt with.
        const RowDecimals decimals = RowDecimalsOf(m_result.params.GetUnitCode(EntryFirstAxis(entry)));
        for (const int line : lines) {
            if (std::size_t(line) >= m_result.rows.size())
                continue;
            // Parsing works on a copy, so a line that fails leaves the stored row as it was. The
            // copy starts from the row as earlier sheets left it, because line n of every sheet
            // belongs to the same row n.
            CPosData row(*m_result.rows[std::size_t(line)]);
            if (ParseRow(entry, row, m_sheets.GetTabbedString(sheet, line), decimals)) {
                // A new comment keeps the control characters the file gave it.
                const AxisIndex first = EntryFirstAxis(entry);
                // Only a comment that differs from the stored one is converted; an unchanged one
                // is not run through the conversion.
                if (row.GetComment(first) != m_result.rows[std::size_t(line)]->GetComment(first))
                    row.SetComment(first, CommentFromVisible(row.GetComment(first)));
                *m_result.rows[std::size_t(line)] = row;
            } else
                m_result.report.Line(file, line + 1, Resources::LoadString(IDS_CSV_REASON_NOT_STORED));
        }
    }

    static QString FileName(const QString& path) { return QFileInfo(path).fileName(); }

    // Held by reference, so the project must outlive this object.
    const ProjectContent& m_project;
    std::string m_corner;
    CSheetModel m_sheets;
    // In the order of the targets: entry 0 is the parameter file, entry s + 1 belongs to sheet s.
    std::vector<CsvText> m_texts;
    CsvImportResult m_result;
};

}  // namespace

// The argument partial matters only for refused cells, where it selects the heading above the
// list. Wrong files fall through to the message stored during the run.
QString CsvImportResult::Summary(bool partial) const {
    switch (outcome) {
    case CsvImportOutcome::Imported: return Resources::LoadString(IDS_CSV_IMPORT_DONE);
    case CsvImportOutcome::CellsRefused:
        return Resources::LoadString(partial ? IDS_CSV_IMPORT_PARTIAL : IDS_CSV_IMPORT_REFUSED) +
               QStringLiteral("\n\n") + report.Lines().join(QLatin1Char('\n'));
    case CsvImportOutcome::WrongFiles: break;
    }
    return message;
}

CsvImportResult ImportCsvFiles(const ProjectContent& project, const QString& folder, const QString& name,
                               std::string_view cornerTitle) {
    return CCsvImport(project, cornerTitle).Run(folder, name);
}

// Judges a text that was already refused; it does not test whether the text is valid. For a choice
// column the reason quotes just the first character. Otherwise the start of the text decides:
// "12.5" and "-3" count as numbers, so their fault must be the digits, while "-", ".5" and an
// empty text are reported as no number.
QString GridRefusalReason(bool combo, std::string_view text) {
    if (combo) {
        const QString first = text.empty() ? QString() : QString::fromStdString(std::string(text)).left(1);
        return Resources::LoadString(IDS_CSV_REASON_NO_CHOICE).arg(first);
    }
    const bool number = !text.empty() && ((text[0] >= '0' && text[0] <= '9') ||
                                          (text[0] == '-' && text.size() > 1 && text[1] >= '0' && text[1] <= '9'));
    return Resources::LoadString(number ? IDS_CSV_REASON_TOO_MANY_DIGITS : IDS_CSV_REASON_NOT_NUMBER);
}
