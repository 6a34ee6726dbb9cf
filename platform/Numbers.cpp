#include "platform/Numbers.h"

#include <algorithm>
#include <charconv>
#include <limits>

namespace {

bool isDigit(char c) { return c >= '0' && c <= '9'; }

}  // namespace

namespace {

// The digits of head and tail read as one number, as if they were one text: a sign is allowed
// only at the very start of head (of tail when head is empty).
[[gnu::always_inline]] inline bool parseJoined(std::string_view head, std::string_view tail, std::int64_t& value,
                                            bool digitsOnly) {
    if (head.empty() && tail.empty())
        return false;
    // The sign stands before the point only: ".-5" is no number.
    const bool negative = !digitsOnly && !head.empty() && head.front() == '-';
    if (negative)
        head.remove_prefix(1);
    // Accumulate as a negative number so that the most negative value fits; the first 18 digits
    // always fit.
    std::int64_t acc = 0;
    constexpr std::int64_t kMin = std::numeric_limits<std::int64_t>::min();
    constexpr int kAlwaysFit = std::numeric_limits<std::int64_t>::digits10;
    int digits = 0;
    const auto take = [&](std::string_view part) {
        for (const char c : part) {
            if (!isDigit(c))
                return false;
            const int digit = c - '0';
            if (++digits > kAlwaysFit && acc < (kMin + digit) / 10)
                return false;
            acc = acc * 10 - digit;
        }
        return true;
    };
    if (!take(head) || !take(tail))
        return false;
    if (!negative) {
        if (acc == kMin)
            return false;
        acc = -acc;
    }
    value = acc;
    return true;
}

}  // namespace

bool ParseInt64(std::string_view text, std::int64_t& value, bool digitsOnly) {
    return parseJoined(text, std::string_view(), value, digitsOnly);
}

// The text is read where it lies: the digits before the point and those after it (less trailing
// zeros beyond the decimals) are one number, scaled up by the decimals not written.
bool ParseScaledDecimal(std::string_view text, int decimals, std::int64_t& value) {
    if (decimals < 0)
        return false;
    std::string_view whole = text;
    std::string_view fraction;
    int missing = decimals;
    const auto dot = std::find(text.begin(), text.end(), '.');
    if (dot != text.end()) {
        whole = std::string_view(text.begin(), dot);
        fraction = std::string_view(dot + 1, text.end());
        if (int(fraction.size()) > decimals) {
            while (!fraction.empty() && fraction.back() == '0')
                fraction.remove_suffix(1);
            if (int(fraction.size()) > decimals)
                return false;
        }
        missing = decimals - int(fraction.size());
    }
    std::int64_t v = 0;
    if (!parseJoined(whole, fraction, v, false))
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
