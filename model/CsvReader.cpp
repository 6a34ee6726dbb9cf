/*
 * Splits the text into records in one forward pass. Run calls ReadRecord until the text is used
 * up; both share the position and the line counter, so a record's line is noted before its cells
 * are read. An unclosed quote ends the pass: the records before it are kept and the partial one is
 * dropped.
 */
#include "model/CsvReader.h"

#include <algorithm>

namespace {

constexpr std::string_view kBom = "\xEF\xBB\xBF";

// Reads records one character at a time; the state is whether the cell is inside quotes.
class CsvScanner {
public:
    explicit CsvScanner(std::string_view text) : m_text(text) {}

    CsvText Run() {
        CsvText out;
        if (m_text.starts_with(kBom))
            m_at = kBom.size();
        while (m_at < m_text.size()) {
            CsvRecord record;
            record.line = m_line;
            if (!ReadRecord(record.cells)) {
                out.unterminatedLine = record.line;
                break;
            }
            out.records.push_back(std::move(record));
        }
        return out;
    }

private:
    // False when a quoted cell runs to the end of the text.
    bool ReadRecord(std::vector<std::string>& cells) {
        std::string cell;
        bool quoted = false;
        for (; m_at < m_text.size(); ++m_at) {
            const char c = m_text[m_at];
            if (quoted) {
                // Tested before the lone quote: "a""b" gives a"b, and the extra step skips the
                // second quote of the pair.
                if (c == '"' && Next() == '"') {
                    cell += '"';
                    ++m_at;
                } else if (c == '"') {
                    quoted = false;
                } else {
                    if (c == '\n')
                        ++m_line;
                    cell += c;
                }
            } else if (c == '"') {
                quoted = true;
            } else if (c == ',') {
                cells.push_back(std::move(cell));
                // A moved-from string has no specified content, so it is emptied before the next
                // cell is gathered.
                cell.clear();
            } else if (c == '\n' || (c == '\r' && Next() == '\n')) {
                // Returning skips the loop's own increment, so the line end is stepped over here.
                // A CR without LF is cell text.
                m_at += c == '\r' ? 2 : 1;
                ++m_line;
                cells.push_back(std::move(cell));
                return true;
            } else {
                cell += c;
            }
        }
        cells.push_back(std::move(cell));
        return !quoted;
    }

    char Next() const { return m_at + 1 < m_text.size() ? m_text[m_at + 1] : '\0'; }

    std::string_view m_text;
    std::size_t m_at = 0;
    int m_line = 1;
};

}  // namespace

CsvText ReadCsvText(std::string_view text) { return CsvScanner(text).Run(); }

bool OnlyPaddingAfter(const CsvRecord& record, std::size_t count) {
    // The minimum keeps the iterator inside a record shorter than count; the range is then empty
    // and the answer true.
    return std::all_of(record.cells.begin() + std::ptrdiff_t(std::min(count, record.cells.size())), record.cells.end(),
                       [](const std::string& cell) { return cell.empty(); });
}
