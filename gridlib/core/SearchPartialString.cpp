#include <QLocale>
#include <cctype>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "velgrid/Utilities.h"

namespace {

// The byte length of the well-formed UTF-8 sequence at p, or 0 when it is not one.
size_t sequenceLength(const unsigned char* p, size_t left) {
    const unsigned char c = p[0];
    const size_t n = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : (c >> 3) == 0x1E ? 4 : 0;
    if (n == 0 || n > left)
        return 0;
    for (size_t i = 1; i < n; ++i)
        if ((p[i] & 0xC0) != 0x80)
            return 0;
    return n;
}

// A lower-case copy of text, and for every byte of it the source range of the character it came
// from: lowering may change a character's byte length, and offsets must point into the original.
struct Lowered {
    std::string bytes;
    std::vector<size_t> begin;
    std::vector<size_t> end;
};

Lowered lowered(std::string_view text) {
    const QLocale locale;
    Lowered out;
    const auto* p = reinterpret_cast<const unsigned char*>(text.data());
    for (size_t i = 0; i < text.size();) {
        const size_t n = sequenceLength(p + i, text.size() - i);
        // Malformed bytes stay as they are, one at a time.
        const std::string piece = n == 0 ? std::string(1, text[i])
                                 : n == 1 ? std::string(1, char(std::tolower(p[i])))
                                          : locale.toLower(QString::fromUtf8(text.data() + i, qsizetype(n)))
                                                .toStdString();
        const size_t step = n == 0 ? 1 : n;
        out.bytes += piece;
        out.begin.insert(out.begin.end(), piece.size(), i);
        out.end.insert(out.end.end(), piece.size(), i + step);
        i += step;
    }
    return out;
}

}  // namespace

int SearchPartialString(const char* text, const char* pattern, int flags, int* first, int* last) {
    int found = -1;
    int foundLast = -1;
    if (text && pattern && *pattern && std::strlen(pattern) <= std::strlen(text)) {
        if (flags & kSearchIgnoreCase) {
            const Lowered t = lowered(text);
            const std::string p = lowered(pattern).bytes;
            const size_t at = p.empty() ? std::string::npos : t.bytes.find(p);
            if (at != std::string::npos) {
                found = int(t.begin[at]);
                foundLast = int(t.end[at + p.size() - 1]) - 1;
            }
        } else if (const char* hit = std::strstr(text, pattern)) {
            found = int(hit - text);
            foundLast = found + int(std::strlen(pattern)) - 1;
        }
    }
    if (first)
        *first = found;
    if (last)
        *last = foundLast;
    return 0;
}
