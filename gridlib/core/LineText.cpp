#include "velgrid/SheetModel.h"

namespace LineText {

std::vector<std::string_view> Split(std::string_view line) {
    const std::size_t end = line.find_first_of("\r\n");
    if (end != std::string_view::npos)
        line = line.substr(0, end);
    std::vector<std::string_view> parts;
    std::size_t start = 0;
    for (;;) {
        const std::size_t tab = line.find('\t', start);
        if (tab == std::string_view::npos) {
            parts.push_back(line.substr(start));
            return parts;
        }
        parts.push_back(line.substr(start, tab - start));
        start = tab + 1;
    }
}

template <class Parts>
static std::string JoinParts(const Parts& parts) {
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
