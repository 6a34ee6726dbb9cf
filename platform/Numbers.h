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

inline bool ParseInt64(const QString& text, std::int64_t& value, bool digitsOnly) {
    return ParseInt64(text.toStdString(), value, digitsOnly);
}
inline bool ParseScaledDecimal(const QString& text, int decimals, std::int64_t& value) {
    return ParseScaledDecimal(text.toStdString(), decimals, value);
}
