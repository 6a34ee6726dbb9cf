#include "platform/Numbers.h"

#include <algorithm>
#include <charconv>
#include <limits>

namespace {

bool isDigit(char c) { return c >= '0' && c <= '9'; }

}  // namespace

bool ParseInt64(std::string_view text, std::int64_t& value, bool digitsOnly) {
    if (text.empty())
        return false;
    bool negative = false;
    std::size_t i = 0;
    if (!digitsOnly && text[0] == '-') {
        negative = true;
        i = 1;
    }
    // Accumulate as a negative number so that the most negative value fits.
    std::int64_t acc = 0;
    constexpr std::int64_t kMin = std::numeric_limits<std::int64_t>::min();
    for (; i < text.size(); ++i) {
        if (!isDigit(text[i]))
            return false;
        const int digit = text[i] - '0';
        if (acc < (kMin + digit) / 10)
            return false;
        acc = acc * 10 - digit;
    }
    if (!negative) {
        if (acc == kMin)
            return false;
        acc = -acc;
    }
    value = acc;
    return true;
}

bool ParseScaledDecimal(std::string_view text, int decimals, std::int64_t& value) {
    if (decimals < 0)
        return false;
    std::string work(text);
    int missing = decimals;
    const std::size_t dot = work.find('.');
    if (dot != std::string::npos) {
        std::size_t end = work.size();
        int after = int(end - dot - 1);
        if (after > decimals) {
            while (end > dot + 1 && work[end - 1] == '0')
                --end;
            work.resize(end);
            after = int(end - dot - 1);
            if (after > decimals)
                return false;
        }
        work.erase(dot, 1);
        missing = decimals - after;
    }
    std::int64_t v = 0;
    if (!ParseInt64(work, v, false))
        return false;
    for (int i = 0; i < missing; ++i) {
        if (v > std::numeric_limits<std::int64_t>::max() / 10 || v < std::numeric_limits<std::int64_t>::min() / 10)
            return false;
        v *= 10;
    }
    value = v;
    return true;
}

char* WriteScaledDecimal(char* out, int decimals, std::int64_t value) {
    if (decimals < 0)
        return out;
    const std::uint64_t magnitude = value < 0 ? std::uint64_t(0) - std::uint64_t(value) : std::uint64_t(value);
    char buffer[24];
    const char* const begin = buffer;
    const char* const end = std::to_chars(buffer, buffer + sizeof buffer, magnitude).ptr;
    const std::size_t digits = std::size_t(end - begin);
    if (value < 0)
        *out++ = '-';
    const std::size_t places = std::size_t(decimals);
    if (places == 0)
        return std::copy(begin, end, out);
    // At least one digit before the point, zeros after it up to the digits.
    if (digits <= places) {
        *out++ = '0';
        *out++ = '.';
        out = std::fill_n(out, places - digits, '0');
        return std::copy(begin, end, out);
    }
    out = std::copy(begin, end - places, out);
    *out++ = '.';
    return std::copy(end - places, end, out);
}

void AppendScaledDecimal(std::string& out, int decimals, std::int64_t value) {
    const std::size_t start = out.size();
    out.resize(start + ScaledDecimalMaxChars(decimals));
    out.resize(std::size_t(WriteScaledDecimal(out.data() + start, decimals, value) - out.data()));
}

std::string FormatScaledDecimal(int decimals, std::int64_t value) {
    std::string out;
    AppendScaledDecimal(out, decimals, value);
    return out;
}
