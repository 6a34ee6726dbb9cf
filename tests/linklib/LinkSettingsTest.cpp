/*
 * Checks the text and byte formats of the link library: settings strings, copying into fixed
 * buffers, and frame headers. Settings are parsed and written back in one canonical form, which
 * must parse to itself again. The header tests start from a valid encoded frame and damage chosen
 * bytes, so each refusal has a known cause.
 */
#include <gtest/gtest.h>

#include "linklib/LinkFrame.h"
#include "linklib/LinkLibrary.h"
#include "linklib/LinkSettings.h"

namespace {

struct ParseCase {
    const char* text;
    const char* canonical;  // null: refused
};

// GoogleTest finds this function by its name and uses it to show the input text of a failing case.
void PrintTo(const ParseCase& c, std::ostream* os) { *os << '"' << c.text << '"'; }

class LinkSettingsParseTest : public ::testing::TestWithParam<ParseCase> {};

TEST_P(LinkSettingsParseTest, ParsesStrictly) {
    const std::optional<LinkSettings> settings = LinkSettings::Parse(GetParam().text);
    if (!GetParam().canonical) {
        // The streamed part is evaluated only if the check fails, which is when settings holds a
        // value to print.
        EXPECT_FALSE(settings) << settings->ToText().toStdString();
        return;
    }
    ASSERT_TRUE(settings);
    EXPECT_EQ(settings->ToText().toStdString(), GetParam().canonical);
    EXPECT_EQ(LinkSettings::Parse(settings->ToText().toStdString())->ToText(), settings->ToText());
}

// The accepted cases show defaults being filled in and the model put in capitals. The refused ones
// cover values just out of range, such as slot 256 and port 65536, repeated or foreign keys, signs
// before numbers and an unknown scheme.
INSTANTIATE_TEST_SUITE_P(
    Texts, LinkSettingsParseTest,
    ::testing::Values(ParseCase{"", "sim:model=ORB-N8;station=0;slot=0"},
                      ParseCase{"sim", "sim:model=ORB-N8;station=0;slot=0"},
                      ParseCase{"sim:model=lyr-n2;slot=3", "sim:model=LYR-N2;station=0;slot=3"},
                      ParseCase{"sim:station=65535", "sim:model=ORB-N8;station=65535;slot=0"},
                      ParseCase{"tcp:127.0.0.1:5020", "tcp:127.0.0.1:5020"},
                      ParseCase{"tcp:unit-3.local:1;timeout=50", "tcp:unit-3.local:1;timeout=50"},
                      ParseCase{"sim:model=ORB-N9", nullptr}, ParseCase{"sim:slot=256", nullptr},
                      ParseCase{"sim:slot=1;slot=2", nullptr}, ParseCase{"sim:colour=red", nullptr},
                      ParseCase{"sim:station=-1", nullptr}, ParseCase{"sim:station=+1", nullptr},
                      ParseCase{"tcp:127.0.0.1", nullptr}, ParseCase{"tcp:127.0.0.1:0", nullptr},
                      ParseCase{"tcp:127.0.0.1:65536", nullptr}, ParseCase{"tcp::5020", nullptr},
                      ParseCase{"tcp:127.0.0.1:5020;timeout=10", nullptr},
                      ParseCase{"tcp:127.0.0.1:5020;timeout=500;timeout=600", nullptr},
                      ParseCase{"tcp:127.0.0.1:5020;model=ORB-N8", nullptr},
                      ParseCase{"tcp:host name:5020", nullptr}, ParseCase{"tcp:a/b:5020", nullptr},
                      ParseCase{"serial:COM1", nullptr}));

TEST(CopyText, NeverCutsACharacterInTwo) {
    char buffer[6];
    linklib::CopyText("abcd\xc3\xa9", buffer, sizeof(buffer));  // 6 bytes do not fit with the zero
    EXPECT_STREQ(buffer, "abcd");
    // Three letters and a three-byte character need 7 bytes with the zero, so the whole character
    // is dropped.
    linklib::CopyText("abc\xe2\x82\xac", buffer, sizeof(buffer));
    EXPECT_STREQ(buffer, "abc");
    // 2 + 3 bytes and the zero fill the 6 bytes exactly.
    linklib::CopyText("ab\xe2\x82\xac", buffer, sizeof(buffer));
    EXPECT_STREQ(buffer, "ab\xe2\x82\xac");
}

TEST(LinkFrame, HeaderChecksMagicVersionAndLength) {
    const std::string good = linkframe::Encode(linkframe::kRead, 7, std::string(12, '\0'));
    linkframe::Header header;
    ASSERT_TRUE(linkframe::DecodeHeader(reinterpret_cast<const unsigned char*>(good.data()), header));
    EXPECT_EQ(header.kind, linkframe::kRead);
    EXPECT_EQ(header.sequence, 7u);
    EXPECT_EQ(header.length, 12u);
    for (int at : {0, 1, 2}) {
        // A fresh copy each time, so only one byte is wrong per check.
        std::string bad = good;
        bad[std::size_t(at)] ^= 0x20;
        EXPECT_FALSE(linkframe::DecodeHeader(reinterpret_cast<const unsigned char*>(bad.data()), header)) << at;
    }
    std::string big = linkframe::Encode(linkframe::kWrite, 1, {});
    // Raises the length field far above what a header may announce, although the frame carries no
    // data.
    big[8] = char(0xFF);
    big[9] = char(0xFF);
    EXPECT_FALSE(linkframe::DecodeHeader(reinterpret_cast<const unsigned char*>(big.data()), header));
}

}  // namespace
