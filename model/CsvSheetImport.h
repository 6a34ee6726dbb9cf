#pragma once
// One positioning sheet file of a CSV import: its title names the sheet, its header names the
// columns (in any order), and every cell is written into the sheet as the grid writes a typed
// cell. Columns the file does not name keep what the sheet holds.
#include <QString>
#include <set>
#include <string>
#include <vector>

#include "model/CsvReader.h"

class CCsvImportReport;
class CSheetModel;

class CCsvSheetImport {
public:
    // tableCount: the project's rows; the sheet may show more lines than there are rows.
    CCsvSheetImport(CSheetModel& sheets, int sheet, int tableCount, CCsvImportReport& report, QString fileName,
                    std::string cornerTitle);

    // False, with the message, when the file is missing its header or is another sheet's.
    bool CheckTitle(const CsvText& text, QString& message);
    void ImportLines(const CsvText& text);
    // The lines whose text a cell of the file changed.
    const std::set<int>& ChangedLines() const { return m_changed; }

private:
    void MapColumns(const CsvRecord& header);
    // The line index of the record's table No., or -1 after reporting why there is none.
    int LineOf(const CsvRecord& record, std::set<int>& seen);
    void ImportLine(int line, const CsvRecord& record);

    CSheetModel& m_sheets;
    int m_sheet;
    int m_tables;
    CCsvImportReport& m_report;
    QString m_file;
    std::string m_corner;
    // Sheet column of each file column after the table No.; -1 for a column that was refused.
    std::vector<int> m_columns;
    std::vector<std::string> m_titles;
    // A spreadsheet pads every line to the widest, the header too: a line wider than the header
    // has a cell too many, empty or not.
    std::size_t m_paddedWidth = 0;
    std::set<int> m_changed;
};
