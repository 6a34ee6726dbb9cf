// How a text written into a cell becomes the cell's text, by column kind.
#include <charconv>
#include <cmath>
#include <cstdint>

#include "platform/Utf8Text.h"
#include "velgrid/SheetModel.h"

namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }
// Changes ASCII letters only; bytes of other UTF-8 characters compare as they are.
char Upper(char c) { return (c >= 'a' && c <= 'z') ? char(c - 'a' + 'A') : c; }

// A leading number as the C library's atof reads it, without its locale dependence.
bool LeadingDouble(std::string_view text, double& value) {
    std::size_t i = text.find_first_not_of(" \t");
    if (i == std::string_view::npos)
        return false;
    // std::from_chars does not accept a leading plus sign.
    if (text[i] == '+')
        ++i;
    const char* first = text.data() + i;
    const char* last = text.data() + text.size();
    if (first == last || !(IsDigit(*first) || *first == '-' || *first == '.'))
        return false;
    const auto result = std::from_chars(first, last, value);
    // The first-character test stops "inf" and "nan", but "-inf" gets past it and is refused here.
    // Text after the number is ignored, so "12abc" reads as 12.
    return result.ec == std::errc() && std::isfinite(value);
}

// Overflow is kept apart from NoNumber so that loading can preserve a number too large to hold,
// while text without a number becomes 0.
enum class IntResult { Ok, NoNumber, Overflow };

IntResult LeadingInt64(std::string_view text, std::int64_t& value) {
    std::size_t i = text.find_first_not_of(" \t");
    if (i == std::string_view::npos)
        return IntResult::NoNumber;
    if (text[i] == '+')
        ++i;
    const auto result = std::from_chars(text.data() + i, text.data() + text.size(), value);
    if (result.ec == std::errc::result_out_of_range)
        return IntResult::Overflow;
    return result.ec == std::errc() ? IntResult::Ok : IntResult::NoNumber;
}

std::string Fixed(double value, int decimals) {
    // The largest double has 309 integer digits, so it fits with sign, point and up to 89
    // decimals. A result that does not fit comes back empty.
    char buffer[400];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, decimals);
    if (result.ec != std::errc())
        return std::string();
    return std::string(buffer, result.ptr);
}

// Only the first character decides, without regard to ASCII case: "end" selects "E: End". The
// first match in the list wins, and the pointer refers into the column's own list.
const std::string* ChoiceFor(const CColumnProp& column, std::string_view text) {
    const char key = Upper(text.empty() ? '\0' : text.front());
    for (const std::string& choice : column.m_comboStrings) {
        if (!choice.empty() && Upper(choice.front()) == key)
            return &choice;
    }
    return nullptr;
}

// A numeric cell whose integer part has more digits than the column holds is refused rather
// than stored without its low-order digits.
bool ConvertNumeric(const CColumnProp& column, std::string_view text, std::string& out) {
    // Stricter than loading: "+5", ".5" and " 5" are refused here. On every refusal out stays
    // untouched.
    if (text.empty() || !(IsDigit(text[0]) || (text[0] == '-' && text.size() > 1 && IsDigit(text[1]))))
        return false;
    const int digits = column.m_nDigits;
    const int decimals = column.m_nDecimals;
    std::string s;
    if (decimals > 0) {
        double value = 0;
        if (!LeadingDouble(text, value))
            return false;
        s = Fixed(value, decimals);
        const int neg = (!s.empty() && s[0] == '-') ? 1 : 0;
        const int point = int(s.find('.'));
        // An empty result from Fixed has no point and is refused here. Rounding comes before the
        // digit check, so with 5 digits and 2 decimals 99999.999 becomes 100000.00 and is refused.
        if (point < 0 || point - neg > digits)
            return false;
        // Decimals go first when the integer part is long.
        const int keep = point >= digits - decimals + neg ? digits + neg + 1 : digits + neg;
        // With 5 digits and 2 decimals, "1234.56" has its point at 4, keeps 6 characters and
        // becomes "1234.5", cut rather than rounded. "12345.67" is cut to "12345.", and the loop
        // below removes the bare point.
        if (int(s.size()) > keep)
            s.resize(keep);
        while (!s.empty() && s.back() == '.')
            s.pop_back();
    } else {
        std::int64_t value = 0;
        if (LeadingInt64(text, value) != IntResult::Ok)
            return false;
        s = std::to_string(value);
        const int neg = s[0] == '-' ? 1 : 0;
        // Digits are counted after conversion, without the sign, so "007" counts as one digit.
        if (int(s.size()) - neg > digits)
            return false;
    }
    out = std::move(s);
    return true;
}

// A loaded number in the column's decimals; what is out of range is kept as it stands rather
// than turned into "inf" or wrapped into another number.
void AppendNumericLineCell(const CColumnProp& column, std::string_view text, std::string& out) {
    if (column.m_nDecimals > 0) {
        double value = 0;
        if (!LeadingDouble(text, value)) {
            // LeadingDouble fails alike for no number and for one out of range, so the text is
            // parsed again to tell them apart: "1e999" is kept, "abc" becomes zero.
            std::size_t i = text.find_first_not_of(" \t+");
            if (i != std::string_view::npos && (IsDigit(text[i]) || text[i] == '-' || text[i] == '.') &&
                std::from_chars(text.data() + i, text.data() + text.size(), value).ec ==
                    std::errc::result_out_of_range) {
                out += text;
                return;
            }
            // Needed because "-inf" fails as not finite but has already been stored in value.
            value = 0;
        }
        out += Fixed(value, column.m_nDecimals);
        return;
    }
    std::int64_t value = 0;
    switch (LeadingInt64(text, value)) {
    case IntResult::Ok: {
        // The longest 64-bit value takes 20 characters, so the conversion cannot run out of room.
        char buffer[24];
        out.append(buffer, std::to_chars(buffer, buffer + sizeof buffer, value).ptr);
        return;
    }
    case IntResult::Overflow: out += text; return;
    case IntResult::NoNumber: out += '0'; return;
    }
}

}  // namespace

// Returns false when a combo or numeric column refuses the text, leaving out unchanged; a text
// column accepts anything, shortened if need be.
bool CSheetModel::ConvertCellText(const CColumnProp& column, std::string_view text, std::string& out) {
    switch (column.GetKind()) {
    case CColumnProp::Kind::Combo:
        if (const std::string* choice = ChoiceFor(column, text)) {
            out = *choice;
            return true;
        }
        return false;
    case CColumnProp::Kind::Numeric: return ConvertNumeric(column, text, out);
    case CColumnProp::Kind::Text: break;
    }
    // A TAB, CR or LF would split the line into other cells or lines; the cell ends there.
    std::string_view cell = text.substr(0, std::min(text.find_first_of("\t\r\n"), text.size()));
    // The limit counts bytes, not characters; zero or a negative value means no limit.
    if (column.m_nMaxLength > 0)
        cell = Utf8Prefix(cell, std::size_t(column.m_nMaxLength));
    out.assign(cell);
    return true;
}

std::string CSheetModel::ConvertLineCell(const CColumnProp& column, std::string_view text) {
    std::string out;
    AppendLineCell(column, text, out);
    return out;
}

// Unlike ConvertCellText this cannot refuse: an unmatched combo text gives the column's default.
// Text is appended without a length limit or a search for separators, so the caller must pass a
// single cell.
void CSheetModel::AppendLineCell(const CColumnProp& column, std::string_view text, std::string& out) {
    switch (column.GetKind()) {
    case CColumnProp::Kind::Combo:
        if (const std::string* choice = ChoiceFor(column, text))
            out += *choice;
        else
            out += column.m_strDefault;
        return;
    case CColumnProp::Kind::Numeric: AppendNumericLineCell(column, text, out); return;
    case CColumnProp::Kind::Text: break;
    }
    out += text;
}
