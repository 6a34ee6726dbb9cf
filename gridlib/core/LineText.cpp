/*
 * Turns a tab-separated line into cells and back. Split gives views into the caller's text, so
 * they hold only while that text lives unchanged, while Join copies the parts into a new string
 * and ends it with the CR LF that Split drops.
 */
#include "velgrid/SheetModel.h"

namespace LineText {

void Split(std::string_view line, std::vector<std::string_view>& parts) {
    parts.clear();
    const char* const begin = line.data();
    const char* const end = begin + line.size();
    const char* start = begin;
    // One pass: a TAB ends a cell, a CR or LF ends the line.
    for (const char* p = begin; p != end; ++p) {
        const char c = *p;
        if (c == '\t') {
            parts.emplace_back(start, std::size_t(p - start));
            start = p + 1;
        } else if (c == '\r' || c == '\n') {
            parts.emplace_back(start, std::size_t(p - start));
            return;
        }
    }
    // Reached only when no line end was found; even empty text gives one part, an empty one.
    parts.emplace_back(start, std::size_t(end - start));
}

std::vector<std::string_view> Split(std::string_view line) {
    std::vector<std::string_view> parts;
    Split(line, parts);
    return parts;
}

template <class Parts>
static std::string JoinParts(const Parts& parts) {
    // Two bytes for CR LF and one per part for its tab, so the appends below never reallocate.
    std::size_t size = 2;
    for (const auto& p : parts)
        size += p.size() + 1;
    std::string line;
    line.reserve(size);
    for (std::size_t i = 0; i < parts.size(); ++i) {
        if (i)
            line += '\t';
        line += parts[i];
    }
    line += "\r\n";
    return line;
}

std::string Join(const std::vector<std::string_view>& parts) { return JoinParts(parts); }
std::string Join(const std::vector<std::string>& parts) { return JoinParts(parts); }

}  // namespace LineText
