/*
 * Checks the text helpers that work on plain char buffers: splitting and rebuilding tab-separated
 * lines, inserting digits into a number text, and searching by byte offset. Several of them write
 * into the caller's buffer, so the tests copy each case into a buffer of its own and look at both
 * the return value and the bytes left behind. Most cases sit in tables, where each row is one rule
 * or edge case.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "velgrid/Utilities.h"

namespace {

// The NUL-separated parts DivideString leaves in a buffer.
std::vector<std::string> partsOf(const char* buffer, int count) {
    std::vector<std::string> parts;
    for (int i = 0; i < count; ++i) {
        parts.emplace_back(buffer);
        // Steps over the part and its NUL: after "A" at offset 0 the next part starts at offset 2.
        buffer += parts.back().size() + 1;
    }
    return parts;
}

struct DivideCase {
    std::string line;
    std::vector<std::string> parts;
};

TEST(DivideString, SplitsAtTabsAndStopsAtTheLineEnd) {
    // The count is one more than the tabs before the line end, so an empty line still has one
    // empty part. Just a null pointer gives 0.
    const std::vector<DivideCase> cases = {
        {"A\tB\tC\tD\r\n", {"A", "B", "C", "D"}},
        {"A\tB\tC\r\n", {"A", "B", "C"}},
        {"A\t", {"A", ""}},
        {"", {""}},
        {"\t\t", {"", "", ""}},
        {"A\nB\tC", {"A"}},                   // a second line never becomes parts of the first
        {"A\tB\r\nC\tD\tE\r\n", {"A", "B"}},
        {"\xE6\x97\xA5\xE6\x9C\xAC\t\xC3\xA9", {"\xE6\x97\xA5\xE6\x9C\xAC", "\xC3\xA9"}},
    };
    for (const DivideCase& c : cases) {
        // DivideString writes its NULs into the text, so it gets a copy.
        std::string buffer = c.line;
        const int count = DivideString(buffer.data());
        EXPECT_EQ(count, int(c.parts.size())) << c.line;
        EXPECT_EQ(partsOf(buffer.c_str(), count), c.parts) << c.line;
    }
    EXPECT_EQ(DivideString(nullptr), 0);
}

// Parts count from 0 and a negative to means through the last part. The result is the number of
// parts copied, or -1 when the range does not exist.
struct GetCase {
    int from;
    int to;
    int result;
    std::string copied;
};

TEST(GetPartsOfTabSeparatedString, CopiesOnePartOrARangeWithLineEnd) {
    const char* line = "a\tbb\tccc\td\r\n";
    // A single part picked by number comes without a line end, while a range gets one even when it
    // stops before the end of the line. With to = -1 the last part alone counts as a range: {3,
    // -1} gives "d" with its line end, but {1, 1} gives a bare "bb".
    const std::vector<GetCase> cases = {
        {1, 1, 1, "bb"},
        {2, 0, 1, "ccc"},  // to below from: the one part
        {1, -1, 3, "bb\tccc\td\r\n"},
        {0, 3, 4, "a\tbb\tccc\td\r\n"},
        {1, 2, 2, "bb\tccc\r\n"},
        {3, -1, 1, "d\r\n"},
        {4, -1, -1, "untouched"},
        {0, 4, -1, "untouched"},
        {-1, 1, -1, "untouched"},
    };
    for (const GetCase& c : cases) {
        char dst[64];
        std::strcpy(dst, "untouched");
        EXPECT_EQ(GetPartsOfTabSeparatedString(line, dst, c.from, c.to), c.result) << c.from << "," << c.to;
        EXPECT_EQ(std::string(dst), c.copied) << c.from << "," << c.to;
    }
    char dst[8];
    EXPECT_EQ(GetPartsOfTabSeparatedString(nullptr, dst, 0, 0), -1);
    EXPECT_EQ(GetPartsOfTabSeparatedString(line, nullptr, 0, 0), -1);
}

TEST(GetPartsOfTabSeparatedString, HandlesLinesLongerThanAnyFixedBuffer) {
    const std::string cell(5000, 'x');
    const std::string line = cell + "\t" + cell + "\t" + cell;
    // Room for the whole line plus an added line end and the NUL.
    std::vector<char> dst(line.size() + 3);
    ASSERT_EQ(GetPartsOfTabSeparatedString(line.c_str(), dst.data(), 1, -1), 2);
    EXPECT_EQ(std::string(dst.data()), cell + "\t" + cell + "\r\n");
}

// The result is the number of parts replaced, which can be lower than the number offered.
struct SetCase {
    std::string line;
    std::string parts;
    int at;
    int result;
    std::string rebuilt;
};

TEST(SetPartsOfTabSeparatedString, ReplacesPartsWithoutChangingTheirCount) {
    // In the second row X replaces "c" and Y has no place left, so the result is 1. An empty parts
    // text is still one part, an empty one, and clears "b".
    const std::vector<SetCase> cases = {
        {"a\tb\tc\r\n", "X\tY", 1, 2, "a\tX\tY\r\n"},
        {"a\tb\tc\r\n", "X\tY", 2, 1, "a\tb\tX\r\n"},  // Y falls beyond the line
        {"a\tb\tc", "X\r\n", 0, 1, "X\tb\tc\r\n"},       // a line end is added
        {"a\tb\tc\r\n", "X", 3, 0, "a\tb\tc\r\n"},
        {"a\tb\tc\r\n", "", 1, 1, "a\t\tc\r\n"},
        {"a\tb\r\nq\tr\r\n", "X", 0, 1, "X\tb\r\n"},    // text after the line end is not kept
    };
    for (const SetCase& c : cases) {
        // Larger than the text, because the line is rebuilt in place and can grow.
        char line[64];
        std::strcpy(line, c.line.c_str());
        EXPECT_EQ(SetPartsOfTabSeparatedString(line, c.parts.c_str(), c.at), c.result) << c.line << " at " << c.at;
        EXPECT_EQ(std::string(line), c.rebuilt) << c.line << " at " << c.at;
    }
    char line[16] = "a\tb";
    EXPECT_EQ(SetPartsOfTabSeparatedString(line, "X", -1), -1);
    EXPECT_EQ(SetPartsOfTabSeparatedString(line, nullptr, 0), -1);
    EXPECT_EQ(SetPartsOfTabSeparatedString(nullptr, "X", 0), -1);
    // None of the refused calls may have changed the line.
    EXPECT_STREQ(line, "a\tb");
}

// The selection is given in byte offsets with the end excluded: 2 to 4 in "1299" covers "99". A
// maxDigits of 0 sets no limit.
struct InsertCase {
    const char* name;
    std::string text;
    std::string insert;
    int maxDigits;
    int selStart;
    int selEnd;
    std::string result;
    int cursor;  // offset of the returned pointer
};

TEST(InsertNumString, InsertsDigitsUpToTheLimit) {
    // A limit of 3 lets "12" take one digit of "345". A start past the text moves to its end, and
    // an end below the start makes the range empty. A point is dropped if one remains outside the
    // replaced range: "2.7" after "1.5" gives "1.527". A leading minus stays in front, so "5" at
    // offset 0 of "-12" gives "-512" with the cursor at 2.
    const std::vector<InsertCase> cases = {
        {"one more digit fits", "12", "345", 3, 2, 2, "123", 3},
        {"replaces the range", "1299", "3", 0, 2, 4, "123", 3},
        {"negative end means to the end", "1299", "34", 0, 1, -1, "134", 3},
        {"end below start", "12", "3", 0, 1, 0, "132", 2},
        {"start beyond the text", "12", "3", 0, 50, 60, "123", 3},
        {"other character ends it", "", "12a34", 0, 0, 0, "12", 2},
        {"one point at most", "", "1.2.3", 0, 0, 0, "1.23", 4},
        {"no point when the text keeps one", "1.5", "2.7", 0, 3, 3, "1.527", 5},
        {"point of the replaced range may come back", "1.5", "2.7", 0, 0, 3, "2.7", 3},
        {"point kept at start too", "1.5", "2.7", 0, 0, 0, "271.5", 2},
        {"dangling point left out", "1", "2.", 0, 1, 1, "12", 2},
        {"points do not count as digits", "", "1.23", 3, 0, 0, "1.23", 4},
        {"sign stays when replacing all", "-12", "5", 0, 0, 3, "-5", 2},
        {"sign is not doubled at 0", "-12", "5", 0, 0, 0, "-512", 2},
        {"no room: unchanged", "999", "1", 3, 0, 0, "999", 0},
    };
    for (const InsertCase& c : cases) {
        char text[kNumTextMax + 1] = {};
        std::strcpy(text, c.text.c_str());
        const char* end = InsertNumString(text, c.insert.c_str(), c.maxDigits, 0, c.selStart, c.selEnd);
        EXPECT_EQ(std::string(text), c.result) << c.name;
        EXPECT_EQ(end - text, c.cursor) << c.name;
    }
}

TEST(InsertNumString, NeverGrowsBeyondTheTextLimit) {
    // Digits are not the only thing in a text; letters that stay still take room.
    char text[kNumTextMax + 1] = {};
    std::memset(text, 'a', 90);
    const std::string insert(kNumTextMax, '7');
    const char* end = InsertNumString(text, insert.c_str(), 0, 0, 45, 45);
    EXPECT_EQ(std::strlen(text), size_t(kNumTextMax));
    // 90 letters leave room for 10 digits under a limit of 100, so the cursor ends at 45 + 10 =
    // 55.
    EXPECT_EQ(end - text, 55);
    EXPECT_EQ(std::string(text + 45, 10), std::string(10, '7'));
    EXPECT_EQ(std::string(text + 55), std::string(45, 'a'));

    // A text already beyond the limit is left alone.
    std::string tooLong(kNumTextMax + 5, '1');
    EXPECT_EQ(InsertNumString(tooLong.data(), "2", 0, 0, 3, 3), tooLong.data() + 3);
    EXPECT_EQ(tooLong, std::string(kNumTextMax + 5, '1'));
}

// Both offsets count bytes and last is the final byte of the match, so "ab" in "aab" gives 1 and
// 2.
struct SearchCase {
    const char* text;
    const char* pattern;
    int flags;
    int first;
    int last;
};

TEST(SearchPartialString, FindsTheFirstOccurrenceByByteOffset) {
    // The Kelvin sign takes bytes 1 to 3 and z is byte 4, hence 1 and 4 although the pattern has
    // two bytes. In the last row the literal is split because the hex escape would otherwise take
    // in the letters A and b.
    const std::vector<SearchCase> cases = {
        {"aab", "ab", 0, 1, 2},
        {"xab", "AB", 0, -1, -1},
        {"xab", "AB", kSearchIgnoreCase, 1, 2},
        {"abc", "abcd", 0, -1, -1},
        {"abc", "", 0, -1, -1},
        {"abc", "abc", 0, 0, 2},
        {"\xC3\xA9t\xC3\xA9", "t\xC3\xA9", 0, 2, 4},
        {"\xC3\x89T\xC3\x89", "t\xC3\xA9", kSearchIgnoreCase, 2, 4},
        // The Kelvin sign is three bytes and lowers to a one-byte 'k': offsets stay in the original.
        {"a\xE2\x84\xAAz", "kz", kSearchIgnoreCase, 1, 4},
        {"\xFF" "Ab", "ab", kSearchIgnoreCase, 1, 2},  // a malformed byte is passed over
    };
    for (const SearchCase& c : cases) {
        int first = 99;
        int last = 99;
        // The return value is 0 with or without a match; just the offsets, -1 and -1, tell that
        // nothing was found.
        EXPECT_EQ(SearchPartialString(c.text, c.pattern, c.flags, &first, &last), 0);
        EXPECT_EQ(first, c.first) << c.text << " / " << c.pattern;
        EXPECT_EQ(last, c.last) << c.text << " / " << c.pattern;
    }
    int first = 99;
    int last = 99;
    SearchPartialString(nullptr, "a", 0, &first, &last);
    EXPECT_EQ(first, -1);
    EXPECT_EQ(last, -1);
}

TEST(LibraryLanguage, SetLanguageReturnsWhatItSet) {
    // The language is shared by the process, so it is put back for later tests.
    const int before = GetTAVOExLanguage();
    EXPECT_EQ(TAVOExSetLanguage(0), 0);
    EXPECT_EQ(GetTAVOExLanguage(), 0);
    TAVOExSetLanguage(before);
}

}  // namespace
