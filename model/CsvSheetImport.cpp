/*
 * Writes the cells of a parsed file into one sheet. CheckTitle must have returned true before
 * ImportLines runs, because ImportLines takes the header record without testing that it exists.
 * The header is mapped to sheet columns once; each later record then goes through LineOf to find
 * its sheet line and ImportLine to write its cells. A refused column, line or cell is reported and
 * passed over while the rest goes on, so a file may be imported in part. MapColumns appends to the
 * column lists, so one object serves one file.
 */
#include "model/CsvSheetImport.h"

#include <algorithm>

#include "model/CsvImport.h"
#include "model/CsvImportReport.h"
#include "model/PosData.h"
#include "model/PosRowText.h"
#include "platform/Numbers.h"
#include "platform/Resources.h"
#include "resources/ids.h"
#include "velgrid/SheetModel.h"

namespace {

constexpr std::size_t kTitleRecord = 0;
constexpr std::size_t kHeaderRecord = 1;
constexpr bool kDigitsOnly = true;

QString Text(const std::string& utf8) { return QString::fromStdString(utf8); }

QString SheetTitle(const std::string& sheetName) {
    QString title = Resources::LoadString(IDS_CSV_SHEET_TITLE);
    title.replace(QLatin1String("%s"), Text(sheetName));
    return title;
}

// What follows the sheet title's fixed part, to name the sheet a file was written for.
QString SheetNamedBy(const QString& title) {
    // An empty name leaves the fixed text alone. A title that does not start with it is returned
    // whole, so the message can still show what the file holds.
    const QString fixed = SheetTitle(std::string());
    return title.startsWith(fixed) ? title.mid(fixed.size()) : title;
}

}  // namespace

CCsvSheetImport::CCsvSheetImport(CSheetModel& sheets, int sheet, int tableCount, CCsvImportReport& report,
                                 QString fileName, std::string cornerTitle)
    : m_sheets(sheets),
      m_sheet(sheet),
      m_tables(std::min(tableCount, sheets.GetLineCount(sheet))),
      m_report(report),
      m_file(std::move(fileName)),
      m_corner(std::move(cornerTitle)) {}

bool CCsvSheetImport::CheckTitle(const CsvText& text, QString& message) {
    if (text.records.size() <= kHeaderRecord || text.records[kTitleRecord].cells.empty()) {
        message = Resources::LoadString(IDS_CSV_IMPORT_NO_HEADER).arg(m_file);
        return false;
    }
    const CsvRecord& title = text.records[kTitleRecord];
    const std::string name = m_sheets.GetSheetName(m_sheet);
    // The title must match exactly; the cells after it may exist only as empty padding.
    if (Text(title.cells[0]) != SheetTitle(name) || !OnlyPaddingAfter(title, 1)) {
        message = Resources::LoadString(IDS_CSV_IMPORT_WRONG_CONFIG) + QStringLiteral("\n\n") +
                  Resources::LoadString(IDS_CSV_IMPORT_SHEET_DIFFERS)
                      .arg(m_file, SheetNamedBy(Text(title.cells[0])), Text(name));
        return false;
    }
    return true;
}

void CCsvSheetImport::MapColumns(const CsvRecord& header) {
    m_paddedWidth = header.cells.size();
    std::size_t width = header.cells.size();
    // Stops at 1 so that the corner cell stays even when empty. A header of "No,A,B,," has a
    // padded width of 5 and a width of 3; an empty title between two named ones is not trimmed and
    // is looked up like the others.
    while (width > 1 && header.cells[width - 1].empty())
        --width;
    // A different corner title is only reported: the first cell of each line is still read as the
    // table No.
    if (header.cells.front() != m_corner)
        m_report.Cell(m_file, header.line, Text(header.cells.front()),
                      Resources::LoadString(IDS_CSV_REASON_UNKNOWN_COLUMN));
    for (std::size_t c = 1; c < width; ++c) {
        const std::string& title = header.cells[c];
        int column = 0;
        // The first column with this title wins; running to the column count means there is none.
        while (column < m_sheets.GetColumnCount(m_sheet) &&
               m_sheets.GetColumnProp(m_sheet, column)->m_strTitle != title)
            ++column;
        UINT refusal = 0;
        if (column == m_sheets.GetColumnCount(m_sheet))
            refusal = IDS_CSV_REASON_UNKNOWN_COLUMN;
        else if (std::find(m_columns.begin(), m_columns.end(), column) != m_columns.end())
            refusal = IDS_CSV_REASON_COLUMN_TWICE;
        if (refusal) {
            m_report.Cell(m_file, header.line, Text(title), Resources::LoadString(refusal));
            column = -1;
        }
        // A refused column is stored as well, so that m_columns[c], m_titles[c] and cell c + 1 of
        // a record keep belonging together.
        m_columns.push_back(column);
        m_titles.push_back(title);
    }
}

void CCsvSheetImport::ImportLines(const CsvText& text) {
    MapColumns(text.records[kHeaderRecord]);
    std::set<int> seen;
    for (std::size_t r = kHeaderRecord + 1; r < text.records.size(); ++r) {
        const CsvRecord& record = text.records[r];
        // Blank lines are dropped first, or they would be reported for their cell count or their
        // missing table No.
        if (OnlyPaddingAfter(record, 0))
            continue;
        // With 3 named columns in a header padded to 5, a line of 3 to 5 cells passes if the
        // fourth and fifth are empty; 2 or 6 cells are refused.
        const std::size_t width = m_columns.size() + 1;
        if (record.cells.size() < width || record.cells.size() > m_paddedWidth || !OnlyPaddingAfter(record, width)) {
            m_report.Line(m_file, record.line,
                          Resources::LoadString(IDS_CSV_REASON_CELL_COUNT)
                              .arg(QString::number(record.cells.size()), QString::number(width)));
            continue;
        }
        if (const int line = LineOf(record, seen); line >= 0)
            ImportLine(line, record);
    }
}

int CCsvSheetImport::LineOf(const CsvRecord& record, std::set<int>& seen) {
    std::int64_t tableNo = 0;
    UINT refusal = 0;
    // The range is tested before the number is narrowed to int, and only a number in range enters
    // seen. It counts as seen even if its cells are refused later, so a second line for the same
    // table never overwrites the first.
    if (!ParseInt64(record.cells.front(), tableNo, kDigitsOnly) || tableNo < 1 || tableNo > m_tables)
        refusal = IDS_CSV_REASON_NO_SUCH_TABLE;
    else if (!seen.insert(int(tableNo)).second)
        refusal = IDS_CSV_REASON_TABLE_TWICE;
    if (refusal) {
        m_report.Cell(m_file, record.line, Text(m_corner), Resources::LoadString(refusal));
        return -1;
    }
    return int(tableNo) - 1;
}

void CCsvSheetImport::ImportLine(int line, const CsvRecord& record) {
    for (std::size_t c = 0; c < m_columns.size(); ++c) {
        const int column = m_columns[c];
        if (column < 0)
            continue;
        // The file holds a comment's control characters as the project does; the sheet shows them
        // as pictures.
        const bool comment = m_sheets.GetColumnData(m_sheet, column) == POS_COMMENT;
        const std::string cell = comment ? VisibleComment(record.cells[c + 1]) : record.cells[c + 1];
        // A cell as the sheet shows it changes nothing, even one the column would now refuse.
        if (cell == m_sheets.GetCellText(m_sheet, line, column))
            continue;
        bool changed = false;
        // Accepted text can still leave the cell as it was, so the line is marked by the changed
        // flag and not by the success of the call.
        if (!m_sheets.SetCellText(m_sheet, line, column, cell.c_str(), &changed)) {
            m_report.Cell(m_file, record.line, Text(m_titles[c]),
                          GridRefusalReason(m_sheets.GetColumnProp(m_sheet, column)->IsCombo(), cell));
            continue;
        }
        if (changed)
            m_changed.insert(line);
    }
}
