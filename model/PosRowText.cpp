#include "model/PosRowText.h"

#include <algorithm>
#include <array>
#include <bit>
#include <charconv>
#include <limits>

#include "model/UnitCode.h"
#include "platform/Numbers.h"

namespace {

constexpr char kTab = '\t';

struct InterpolationLetterCode {
    std::uint8_t code;
    char letter;
};

constexpr InterpolationLetterCode kInterpolation[] = {
    {0x00, '0'}, {0x01, '1'}, {0x10, 'S'}, {0x11, 'T'}, {0x20, 'U'}, {0x50, 'A'}, {0x51, 'B'},
    {0x52, 'C'}, {0x53, 'D'}, {0x54, 'E'}, {0x55, 'F'}, {0x60, 'L'}, {0x61, 'M'}, {0x62, 'N'},
};

char absIncLetter(std::int8_t v) { return v == 1 ? 'A' : 'I'; }
char patternLetter(std::uint8_t v) { return v == 1 ? 'S' : 'L'; }

char* writeInt(char* out, std::int64_t v) { return std::to_chars(out, out + 20, v).ptr; }

// A TAB or a line end in a comment (a project file can hold them) would split the line text:
// every control character shows as its control picture, U+2400 + code (U+2421 for DEL).
bool isControl(char c) {
    const auto u = static_cast<unsigned char>(c);
    return u < 0x20 || u == 0x7F;
}

bool hasControl(std::string_view text) { return std::any_of(text.begin(), text.end(), isControl); }

// Three bytes for each control character at most.
std::size_t visibleCommentMaxChars(std::string_view comment) { return 3 * comment.size(); }

char* writeVisibleComment(char* out, std::string_view comment) {
    // Almost every comment has none: one copy then.
    if (!hasControl(comment))
        return std::copy(comment.begin(), comment.end(), out);
    for (char c : comment) {
        const auto u = static_cast<unsigned char>(c);
        if (u >= 0x20 && u != 0x7F) {
            *out++ = c;
            continue;
        }
        *out++ = '\xE2';
        *out++ = '\x90';
        *out++ = char(u == 0x7F ? 0xA1 : 0x80 + u);
    }
    return out;
}

// Text written by a writer at the end of out, which first gets room for the most it writes.
template <class Write>
void appendWritten(std::string& out, std::size_t room, Write&& write) {
    const std::size_t start = out.size();
    out.resize(start + room);
    out.resize(std::size_t(write(out.data() + start) - out.data()));
}

void appendVisibleComment(std::string& out, std::string_view comment) {
    appendWritten(out, visibleCommentMaxChars(comment), [&](char* p) { return writeVisibleComment(p, comment); });
}

}  // namespace

std::string VisibleComment(std::string_view comment) {
    std::string shown;
    appendVisibleComment(shown, comment);
    return shown;
}

std::string CommentFromVisible(std::string_view shown) {
    std::string comment;
    comment.reserve(shown.size());
    for (std::size_t i = 0; i < shown.size(); ++i) {
        const auto b1 = i + 2 < shown.size() ? static_cast<unsigned char>(shown[i + 1]) : 0;
        const auto b2 = i + 2 < shown.size() ? static_cast<unsigned char>(shown[i + 2]) : 0;
        if (static_cast<unsigned char>(shown[i]) == 0xE2 && b1 == 0x90 && ((b2 >= 0x80 && b2 <= 0x9F) || b2 == 0xA1)) {
            comment.push_back(char(b2 == 0xA1 ? 0x7F : b2 - 0x80));
            i += 2;
            continue;
        }
        comment.push_back(shown[i]);
    }
    return comment;
}

namespace {

// The view's cells, taken one at a time in one pass over the line: a TAB ends a cell, the first
// CR, LF or NUL ends the line (what follows is not part of it).
class CellReader {
public:
    explicit CellReader(std::string_view text) : m_next(text.data()), m_end(text.data() + text.size()) {}

    bool next(std::string_view& cell) {
        if (m_done)
            return false;
        const char* p = m_next;
        while (p != m_end && !kEndsCell[static_cast<unsigned char>(*p)])
            ++p;
        cell = std::string_view(m_next, std::size_t(p - m_next));
        if (p == m_end || *p != '\t')
            m_done = true;
        else
            m_next = p + 1;
        return true;
    }

private:
    // One look-up a byte instead of four comparisons.
    static constexpr std::array<bool, 256> kEndsCell = [] {
        std::array<bool, 256> ends{};
        for (const char c : {'\t', '\r', '\n', '\0'})
            ends[static_cast<unsigned char>(c)] = true;
        return ends;
    }();
    const char* m_next;
    const char* m_end;
    bool m_done = false;
};

char firstChar(std::string_view cell) { return cell.empty() ? '\0' : cell.front(); }

bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r'; }

// Leading blanks, an optional sign, then digits up to the first other character; no digits
// reads as 0. A number outside the 32-bit range is refused rather than wrapped.
bool readWord(std::string_view cell, std::uint32_t& value) {
    std::size_t i = 0;
    while (i < cell.size() && isBlank(cell[i]))
        ++i;
    bool negative = false;
    if (i < cell.size() && (cell[i] == '+' || cell[i] == '-'))
        negative = cell[i++] == '-';
    std::int64_t v = 0;
    for (; i < cell.size() && cell[i] >= '0' && cell[i] <= '9'; ++i) {
        v = v * 10 + (cell[i] - '0');
        if (v > std::int64_t(std::numeric_limits<std::int32_t>::max()) + 1)
            return false;
    }
    if (negative)
        v = -v;
    if (v > std::numeric_limits<std::int32_t>::max())
        return false;
    value = std::uint32_t(std::int32_t(v));
    return true;
}

}  // namespace

RowDecimals RowDecimalsOf(std::uint32_t unitCode) {
    return {UnitPositionDecimals(unitCode), UnitSpeedDecimals(unitCode)};
}

char ControlMethodLetter(std::uint8_t value) { return value == 1 ? 'P' : value == 2 ? 'C' : 'E'; }

char InterpolationLetter(std::uint8_t code) {
    for (const auto& e : kInterpolation)
        if (e.code == code)
            return e.letter;
    return '0';
}

std::uint8_t InterpolationCodeOf(char letter) {
    // '0' and every unknown letter mean linear with composite speed.
    for (const auto& e : kInterpolation)
        if (e.letter == letter)
            return e.code;
    return 0x00;
}

// The axes are counted as they are taken: every line asks, and a population count is a library
// call where the processor's instruction is not assumed.
int RowMembers(AxisEntry entry, AxisIndex (&members)[kMaxGroupAxes]) {
    const int n = EntryAxisCount(entry);
    const std::uint32_t mask = EntryMask(entry) & 0xFFu;
    if (n < 1 || n > kMaxGroupAxes)
        return 0;
    AxisIndex taken[kMaxAxes];
    int i = 0;
    for (int k = 0; k < kMaxAxes; ++k)
        if (mask & (1u << k))
            taken[i++] = k;
    if (i != n)
        return 0;
    std::copy(taken, taken + n, members);
    return n;
}

std::uint64_t PosFieldMask(AxisEntry entry) {
    const auto bit = [](int code) { return std::uint64_t(1) << code; };
    const bool group = EntryAxisCount(entry) >= 2;
    std::uint64_t mask = bit(POS_TABLE_NO) | bit(POS_CONTROL_METHOD) | bit(POS_JUMP_TABLE_NO) | bit(POS_ABS_INC) |
                         bit(POS_ACCEL_PATTERN) | bit(POS_ACCEL_TIME) | bit(POS_DECEL_TIME) | bit(POS_DWELL_TIME) |
                         bit(POS_AUX_CODE) | bit(POS_COMMENT);
    // A group moves at its interpolation speed, a single axis at its own target speed.
    mask |= group ? bit(POS_INTERPOLATION) | bit(POS_INTERPOLATION_SPEED) : bit(POS_TARGET_SPEED);
    const std::uint32_t axes = EntryMask(entry) & 0xFFu;
    for (int k = 0; k < kMaxAxes; ++k) {
        if (!(axes & (1u << k)))
            continue;
        mask |= bit(PosMovementField(k));
        if (group)
            mask |= bit(PosAuxPointField(k));
    }
    return mask;
}

namespace {

// Inlined into FormatRow, the pass that formats every line of a table.
[[gnu::always_inline]] inline RowCells rowCells(AxisEntry entry, const CPosData& row, RowDecimals decimals) {
    RowCells out;
    AxisIndex members[kMaxGroupAxes];
    const int n = RowMembers(entry, members);
    if (n == 0)
        return out;
    const int a = members[0];
    const auto add = [&out](RowCell cell) { out.cells[std::size_t(out.count++)] = cell; };
    const auto letter = [&add](char c) { add({RowCell::Kind::Letter, c, 0, 0, {}}); };
    const auto amount = [&add](std::int64_t v, int d) { add({RowCell::Kind::Amount, 0, v, d, {}}); };
    const auto word = [&add](std::uint32_t v) { add({RowCell::Kind::Word, 0, std::int32_t(v), 0, {}}); };
    letter(ControlMethodLetter(row.GetControlMethod(a)));
    if (n > 1)
        letter(InterpolationLetter(row.GetInterpolation(a)));
    letter(absIncLetter(row.GetAbsInc(a)));
    for (int i = 0; i < n; ++i) {
        amount(row.GetMovement(members[i]), decimals.position);
        if (n > 1)
            amount(row.GetAuxPoint(members[i]), decimals.position);
    }
    letter(patternLetter(row.GetAccelPattern(a)));
    word(row.GetAccelTime(a));
    word(row.GetDecelTime(a));
    amount(row.GetSpeed(a), decimals.speed);
    word(row.GetDwellTime(a));
    word(row.GetAuxCode(a));
    add({RowCell::Kind::Text, 0, 0, 0, row.GetComment(a)});
    return out;
}

std::size_t cellMaxChars(const RowCell& cell) {
    switch (cell.kind) {
    case RowCell::Kind::Letter: return 1;
    case RowCell::Kind::Amount: return ScaledDecimalMaxChars(cell.decimals);
    case RowCell::Kind::Word: return 20;
    case RowCell::Kind::Text: return visibleCommentMaxChars(cell.text);
    }
    return 0;
}

[[gnu::always_inline]] inline char* writeCell(char* out, const RowCell& cell) {
    switch (cell.kind) {
    case RowCell::Kind::Letter: *out++ = cell.letter; return out;
    case RowCell::Kind::Amount: return WriteScaledDecimal(out, cell.decimals, cell.number);
    case RowCell::Kind::Word: return writeInt(out, cell.number);
    case RowCell::Kind::Text: return writeVisibleComment(out, cell.text);
    }
    return out;
}

}  // namespace

RowCells RowCellsOf(AxisEntry entry, const CPosData& row, RowDecimals decimals) {
    return rowCells(entry, row, decimals);
}

void AppendRowCell(std::string& out, const RowCell& cell) {
    appendWritten(out, cellMaxChars(cell), [&](char* p) { return writeCell(p, cell); });
}

// The whole line written in one piece: room for the most each cell can take, then each cell
// written where it goes, with no check of the room per byte.
std::string FormatRow(AxisEntry entry, const CPosData& row, RowDecimals decimals) {
    const RowCells cells = rowCells(entry, row, decimals);
    if (cells.count == 0)
        return std::string();
    std::size_t room = 2;
    for (int i = 0; i < cells.count; ++i)
        room += cellMaxChars(cells.cells[std::size_t(i)]) + 1;
    std::string out;
    appendWritten(out, room, [&](char* p) {
        for (int i = 0; i < cells.count; ++i) {
            if (i)
                *p++ = kTab;
            p = writeCell(p, cells.cells[std::size_t(i)]);
        }
        *p++ = '\r';
        *p++ = '\n';
        return p;
    });
    return out;
}

namespace {

// One line being read into a row: the entry's members and the cells still to come.
struct RowParse {
    CPosData& row;
    CellReader cells;
    AxisIndex members[kMaxGroupAxes];
    int n = 0;

    template <class Store>
    void forAll(Store&& store) {
        for (int i = 0; i < n; ++i)
            store(members[i]);
    }
    bool next(std::string_view& c) { return cells.next(c); }
};

// Control method, interpolation (groups only) and A/I: letters shared by every member.
bool parseLetters(RowParse& p) {
    std::string_view c;
    if (!p.next(c))
        return false;
    const char method = firstChar(c);
    p.forAll([&](int k) { p.row.SetControlMethod(k, method == 'P' ? 1 : method == 'C' ? 2 : 0); });
    if (p.n > 1) {
        if (!p.next(c))
            return false;
        const std::uint8_t code = InterpolationCodeOf(firstChar(c));
        p.forAll([&](int k) { p.row.SetInterpolation(k, code); });
    }
    if (!p.next(c))
        return false;
    const bool absolute = firstChar(c) == 'A';
    p.forAll([&](int k) { p.row.SetAbsInc(k, absolute ? 1 : 0); });
    return true;
}

// Each member's movement amount and, in a group, its auxiliary point.
bool parseAmounts(RowParse& p, int decimals) {
    std::string_view c;
    for (int i = 0; i < p.n; ++i) {
        std::int64_t v = 0;
        if (!p.next(c) || !ParseScaledDecimal(c, decimals, v))
            return false;
        p.row.SetMovement(p.members[i], v);
        if (p.n > 1) {
            if (!p.next(c) || !ParseScaledDecimal(c, decimals, v))
                return false;
            p.row.SetAuxPoint(p.members[i], v);
        }
    }
    return true;
}

// Pattern, acceleration and deceleration time, shared by every member.
bool parseAcceleration(RowParse& p) {
    std::string_view c;
    if (!p.next(c))
        return false;
    const bool sShaped = firstChar(c) == 'S';
    p.forAll([&](int k) { p.row.SetAccelPattern(k, sShaped ? 1 : 0); });
    std::uint32_t word = 0;
    if (!p.next(c) || !readWord(c, word))
        return false;
    p.forAll([&](int k) { p.row.SetAccelTime(k, word); });
    if (!p.next(c) || !readWord(c, word))
        return false;
    p.forAll([&](int k) { p.row.SetDecelTime(k, word); });
    return true;
}

// Speed, dwell, code and comment belong to the first member only.
bool parseFirstMemberCells(RowParse& p, int speedDecimals) {
    const AxisIndex a = p.members[0];
    std::string_view c;
    std::int64_t speed = 0;
    if (!p.next(c) || !ParseScaledDecimal(c, speedDecimals, speed))
        return false;
    p.row.SetSpeed(a, speed);
    std::uint32_t word = 0;
    if (!p.next(c) || !readWord(c, word))
        return false;
    p.row.SetDwellTime(a, word);
    if (!p.next(c) || !readWord(c, word))
        return false;
    p.row.SetAuxCode(a, word);
    if (!p.next(c))
        return false;
    // The comment as shown is the comment kept, control characters and all.
    const std::string_view kept = p.row.GetComment(a);
    if (!hasControl(kept)) {
        if (c != kept)
            p.row.SetComment(a, c);
        return true;
    }
    std::string shown;
    appendVisibleComment(shown, kept);
    if (c != shown)
        p.row.SetComment(a, c);
    return true;
}

}  // namespace

bool ParseRow(AxisEntry entry, CPosData& row, std::string_view text, RowDecimals decimals) {
    RowParse p{row, CellReader(text), {}, 0};
    p.n = RowMembers(entry, p.members);
    if (p.n == 0)
        return false;
    return parseLetters(p) && parseAmounts(p, decimals.position) && parseAcceleration(p) &&
           parseFirstMemberCells(p, decimals.speed);
}
