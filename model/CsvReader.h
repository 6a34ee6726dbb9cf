#pragma once
// Comma-separated text as spreadsheets write it: RFC 4180 quoting, records ended by CR LF or LF,
// UTF-8 with or without a byte order mark.
#include <string>
#include <string_view>
#include <vector>

// One record and the line of the text it starts on (1-based); a quoted cell may span lines.
struct CsvRecord {
    int line = 0;
    std::vector<std::string> cells;
};

struct CsvText {
    std::vector<CsvRecord> records;
    // 0 when the text is whole; else the line where a quoted cell opens and never closes.
    int unterminatedLine = 0;
};

// A leading BOM is skipped; a last record without a line end counts; an empty line is a record
// of one empty cell.
CsvText ReadCsvText(std::string_view text);

// Cells past the first count that are all empty: the padding a spreadsheet adds to make every
// line as wide as the widest.
bool OnlyPaddingAfter(const CsvRecord& record, std::size_t count);
