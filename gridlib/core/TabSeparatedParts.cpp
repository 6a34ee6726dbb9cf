/*
 * Copies a range of cells out of a tab-separated line, or overwrites cells inside one. Both
 * functions work on private copies and write the result last, without knowing the buffer's size,
 * so the caller must provide room for it, its CR LF and the NUL.
 */
#include <cstring>
#include <new>
#include <string>
#include <vector>

#include "velgrid/Utilities.h"

namespace {

// The parts of one line, split by DivideString on a private copy.
std::vector<std::string> splitParts(const char* text) {
    std::string copy(text);
    const int count = DivideString(copy.data());
    std::vector<std::string> parts;
    parts.reserve(count);
    const char* p = copy.c_str();
    for (int i = 0; i < count; ++i) {
        parts.emplace_back(p);
        // DivideString left a NUL after each part, so the next one starts one byte beyond it.
        p += parts.back().size() + 1;
    }
    return parts;
}

std::string joinLine(const std::vector<std::string>& parts, size_t from, size_t to) {
    std::string line;
    for (size_t i = from; i <= to; ++i) {
        if (i > from)
            line += '\t';
        line += parts[i];
    }
    line += "\r\n";
    return line;
}

}  // namespace

int GetPartsOfTabSeparatedString(const char* src, char* dst, int from, int to) {
    if (!src || !dst || from < 0)
        return -1;
    try {
        const std::vector<std::string> parts = splitParts(src);
        const int count = int(parts.size());
        if (from >= count || to >= count)
            return -1;
        // A single cell is copied bare, without CR LF. A negative to means up to the last cell and
        // goes on below: for a, b, c and from 1 it writes b, TAB, c, CR LF and returns 2.
        if (to >= 0 && to <= from) {
            std::memcpy(dst, parts[from].c_str(), parts[from].size() + 1);
            return 1;
        }
        const int last = to < 0 ? count - 1 : to;
        const std::string line = joinLine(parts, size_t(from), size_t(last));
        std::memcpy(dst, line.c_str(), line.size() + 1);
        return last - from + 1;
    } catch (const std::bad_alloc&) {
        return -1;
    }
}

int SetPartsOfTabSeparatedString(char* line, const char* parts, int at) {
    if (!line || !parts || at < 0)
        return -1;
    try {
        std::vector<std::string> cells = splitParts(line);
        const std::vector<std::string> replacements = splitParts(parts);
        int replaced = 0;
        // Cells are overwritten, never added: putting x and y at 2 into a, b, c gives a, b, x and
        // returns 1.
        for (size_t i = size_t(at); i < cells.size() && i - size_t(at) < replacements.size(); ++i) {
            cells[i] = replacements[i - size_t(at)];
            ++replaced;
        }
        // Even an empty line splits into one part, so size() - 1 cannot wrap around.
        const std::string rebuilt = joinLine(cells, 0, cells.size() - 1);
        std::memcpy(line, rebuilt.c_str(), rebuilt.size() + 1);
        return replaced;
    } catch (const std::bad_alloc&) {
        return -1;
    }
}
