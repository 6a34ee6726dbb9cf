#pragma once
// The sheets of a grid without any window: the CLI, the data check and the CSV export fill and
// read sheets through this exactly as the grid view does (the view holds one and adds the
// redraws, the header upkeep and the notifications). Indexes are 0-based; every operation checks
// them and returns its failure value (-1, 0, null or an empty text); nothing throws.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/WinTypes.h"
#include "velgrid/ColumnProp.h"
#include "velgrid/Export.h"
#include "velgrid/LineProp.h"
#include "velgrid/SheetObj.h"

class VELGRID_API CSheetModel {
public:
    CSheetModel() = default;
    CSheetModel(const CSheetModel&) = delete;
    CSheetModel& operator=(const CSheetModel&) = delete;

    // Sheets
    int InsertSheet(int sheet, const char* name);
    BOOL DeleteSheet(int sheet);
    void DeleteAllSheets();
    int GetSheetCount() const { return int(m_sheets.size()); }
    CSheetObj* GetSheet(int sheet) const;
    std::string GetSheetName(int sheet) const;
    BOOL SetSheetName(int sheet, const char* name);
    BOOL SetSheetData(int sheet, DWORD data);
    DWORD GetSheetData(int sheet) const;

    // Lines
    int InsertLine(int sheet, int line, const char* text);
    BOOL DeleteLine(int sheet, int line);
    BOOL DeleteAllLines(int sheet);
    int GetLineCount(int sheet) const;
    std::string GetTabbedString(int sheet, int line) const;
    BOOL SetTabbedString(int sheet, int line, const char* text);
    void SetLineText(int sheet, int line, const char* text, const int* sameColumns = nullptr, int count = 0);
    CLineProp* GetLineProp(int sheet, int line) const;
    BOOL SetLineData(int sheet, int line, DWORD data);
    DWORD GetLineData(int sheet, int line) const;

    // Columns
    int InsertColumn(int sheet, int column, const char* title, BYTE numeric);
    int InsertColumn(int sheet, int column, const CColumnProp* prop);
    BOOL DeleteColumn(int sheet, int column);
    BOOL DeleteAllColumns(int sheet);
    int GetColumnCount(int sheet) const;
    CColumnProp* GetColumnProp(int sheet, int column) const;
    BOOL SetColumnData(int sheet, int column, DWORD data);
    int GetColumnData(int sheet, int column) const;
    void SetColumnEditMode(int sheet, int column, BYTE numeric, int maxLength, BYTE digits, BYTE decimals);
    void SetColumnDefaultString(int sheet, int column, const char* text);
    int AddColumnString(int sheet, int column, const char* text);
    BOOL InsertColumnString(int sheet, int column, int position, const char* text);
    int DeleteColumnString(int sheet, int column, UINT position);
    void ResetColumnContent(int sheet, int column);
    int FindColumnString(int sheet, int column, int start, const char* text) const;

    // Cells. SetCellText sets *changed when the stored line text differs from the one before,
    // which is when the view notifies OnCellChanged.
    std::string GetCellText(int sheet, int line, int column) const;
    BOOL SetCellText(int sheet, int line, int column, const char* text, bool* changed = nullptr);

    // The conversions of a written cell, by column kind. ConvertCellText fails (returns false)
    // for a text the column refuses; ConvertLineCell never fails (a load keeps what it can).
    static bool ConvertCellText(const CColumnProp& column, std::string_view text, std::string& out);
    static std::string ConvertLineCell(const CColumnProp& column, std::string_view text);
    // The same, appended to out.
    static void AppendLineCell(const CColumnProp& column, std::string_view text, std::string& out);

private:
    CLineProp* Line(int sheet, int line) const;

    std::vector<std::unique_ptr<CSheetObj>> m_sheets;
};

// Line texts: cells joined by TAB, ended by CR LF. A line ends at its first CR or LF.
namespace LineText {
VELGRID_API std::vector<std::string_view> Split(std::string_view line);
// The same into parts, whose storage is reused from one line to the next.
VELGRID_API void Split(std::string_view line, std::vector<std::string_view>& parts);
VELGRID_API std::string Join(const std::vector<std::string_view>& parts);
VELGRID_API std::string Join(const std::vector<std::string>& parts);
}  // namespace LineText
