// CSV files come from spreadsheets and from people: reading them must stay inside the text, and
// the records read must come back the same when written with every cell quoted.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "model/CsvReader.h"

namespace {

std::string QuotedAll(const CsvText& text) {
    std::string out;
    for (const CsvRecord& record : text.records) {
        for (std::size_t c = 0; c < record.cells.size(); ++c) {
            out += c ? ",\"" : "\"";
            for (const char ch : record.cells[c])
                out += ch == '"' ? std::string("\"\"") : std::string(1, ch);
            out += '"';
        }
        out += "\r\n";
    }
    return out;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size) {
    const std::string input(reinterpret_cast<const char*>(data), size);
    const CsvText text = ReadCsvText(input);
    int previous = 0;
    for (const CsvRecord& record : text.records) {
        if (record.cells.empty() || record.line <= previous)
            std::abort();
        previous = record.line;
    }
    const CsvText again = ReadCsvText(QuotedAll(text));
    if (again.unterminatedLine != 0 || again.records.size() != text.records.size())
        std::abort();
    for (std::size_t r = 0; r < text.records.size(); ++r)
        if (again.records[r].cells != text.records[r].cells)
            std::abort();
    return 0;
}
