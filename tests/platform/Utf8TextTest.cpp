// One cut for every byte limit of the program: the grid's cells, the project file's fields, the
// link's texts.
#include <gtest/gtest.h>

#include <string>

#include "platform/Utf8Text.h"

namespace {

struct CutCase {
    const char* name;
    std::string text;
    std::size_t maxBytes;
    std::string expected;
};

TEST(Utf8Prefix, NeverCutsACharacterAndKeepsStrayBytes) {
    const CutCase cases[] = {
        {"short enough", "abc", 5, "abc"},
        {"exact", "abc", 3, "abc"},
        {"ascii", "abcdef", 4, "abcd"},
        {"before a three-byte character", "a\xE3\x81\x82", 3, "a"},
        {"after a three-byte character", "\xE3\x81\x82\xE3\x81\x84", 5, "\xE3\x81\x82"},
        {"four-byte character", "\xF0\x9F\x98\x80x", 3, ""},
        // Continuation bytes with no lead byte are no character: they are kept up to the limit.
        {"stray continuation bytes", "\x80\x80\x80\x80\x80\x80", 5, "\x80\x80\x80\x80\x80"},
        {"lead byte then stray bytes", "a\xE3\x80\x80\x80\x80", 4, "a\xE3\x80\x80"},
        {"zero limit", "abc", 0, ""},
    };
    for (const CutCase& c : cases)
        EXPECT_EQ(std::string(Utf8Prefix(c.text, c.maxBytes)), c.expected) << c.name;
}

}  // namespace
