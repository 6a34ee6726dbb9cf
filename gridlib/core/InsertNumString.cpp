#include <algorithm>
#include <cstring>
#include <string>

#include "velgrid/Utilities.h"

namespace {

bool isDigit(char c) { return c >= '0' && c <= '9'; }

struct Kept {
    int digits = 0;
    bool dot = false;
};

// What stays of text around the replaced range: its digit count and whether it holds a '.'.
Kept keptOf(const char* text, size_t begin, size_t end, size_t len) {
    Kept kept;
    for (size_t i = 0; i < len; ++i) {
        if (i >= begin && i < end)
            continue;
        kept.digits += isDigit(text[i]) ? 1 : 0;
        kept.dot = kept.dot || text[i] == '.';
    }
    return kept;
}

std::string numericPrefix(const char* insert, size_t insertLen, Kept kept, int limit, size_t room) {
    std::string out;
    for (size_t i = 0; i < insertLen && kept.digits < limit && out.size() < room; ++i) {
        const char c = insert[i];
        if (isDigit(c)) {
            out += c;
            ++kept.digits;
        } else if (c == '.') {
            // One decimal point at most, and never a dangling one at the end.
            if (!kept.dot && i + 1 < insertLen) {
                out += c;
                kept.dot = true;
            }
        } else {
            break;
        }
    }
    return out;
}

}  // namespace

// A leading '-' always stays: a range starting at 0 replaces what follows the sign, so the sign
// is never doubled. The '.' test looks at what stays of text, as the digit count does.
char* InsertNumString(char* text, const char* insert, int maxDigits, int, int selStart, int selEnd) {
    if (!text)
        return nullptr;
    const size_t len = strnlen(text, kNumTextMax + 1);
    const size_t s = std::min<size_t>(std::max(selStart, 0), len);
    if (len > size_t(kNumTextMax))
        return text + s;
    const size_t e = std::clamp<size_t>(selEnd < 0 ? kNumTextMax : std::max<size_t>(selEnd, s), s, len);
    const bool sign = s == 0 && len > 0 && text[0] == '-';
    const size_t restFrom = sign ? std::max<size_t>(e, 1) : e;
    const int limit = maxDigits > 0 ? maxDigits : kNumTextMax;

    const size_t keptLen = s + (sign ? 1 : 0) + (len - restFrom);
    const size_t insertLen = insert ? strnlen(insert, kNumTextMax) : 0;
    const std::string inserted =
        numericPrefix(insert, insertLen, keptOf(text, s, restFrom, len), limit, kNumTextMax - keptLen);

    std::string result(text, s);
    if (sign)
        result += '-';
    result += inserted;
    result.append(text + restFrom, len - restFrom);
    std::memcpy(text, result.c_str(), result.size() + 1);
    return text + s + (sign ? 1 : 0) + inserted.size();
}
