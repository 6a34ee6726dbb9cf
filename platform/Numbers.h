#pragma once
// Integers and scaled decimals as text. Every parser fails on 64-bit overflow instead of wrapping.
#include <QString>
#include <cstdint>
#include <string>
#include <string_view>

bool ParseInt64(std::string_view text, std::int64_t& value, bool digitsOnly);
// "12.5" with 3 decimals is 12500; more decimals than allowed fail unless they are zeros.
bool ParseScaledDecimal(std::string_view text, int decimals, std::int64_t& value);
std::string FormatScaledDecimal(int decimals, std::int64_t value);
// The same text appended to out.
void AppendScaledDecimal(std::string& out, int decimals, std::int64_t value);
// The most bytes of that text: a sign, 20 digits, a point and the zeros after it.
constexpr std::size_t ScaledDecimalMaxChars(int decimals) { return 23 + std::size_t(decimals > 0 ? decimals : 0); }
// The same text written at out, which has room for ScaledDecimalMaxChars(decimals); its end.
char* WriteScaledDecimal(char* out, int decimals, std::int64_t value);

inline bool ParseInt64(const QString& text, std::int64_t& value, bool digitsOnly) {
    return ParseInt64(text.toStdString(), value, digitsOnly);
}
inline bool ParseScaledDecimal(const QString& text, int decimals, std::int64_t& value) {
    return ParseScaledDecimal(text.toStdString(), decimals, value);
}
