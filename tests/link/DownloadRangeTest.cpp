/*
 * Checks how ParseTableRange reads a typed range: "5" means 1 to 5, "4-80" means 4 to 80, and
 * numbers outside 1 to 600 or in falling order are refused. A space is accepted after the dash but
 * not before it.
 */
#include <gtest/gtest.h>

#include "link/DownloadRange.h"

namespace {

TEST(DownloadRangeTest, RangeTexts) {
    struct Case {
        const char* text;
        bool ok;
        int first, last;
    } const cases[] = {
        {"5", true, 1, 5},        {"4-80", true, 4, 80},   {"4- 80", true, 4, 80},  {"  4-80  ", true, 4, 80},
        {"1-600", true, 1, 600},  {"600", true, 1, 600},   {"7-7", true, 7, 7},     {"4 -80", false, 0, 0},
        {"0-5", false, 0, 0},     {"5-601", false, 0, 0},  {"10-3", false, 0, 0},   {"", false, 0, 0},
        {"-5", false, 0, 0},      {"5-", false, 0, 0},     {"+5", false, 0, 0},     {"4-x", false, 0, 0},
        {"0", false, 0, 0},       {"99999999999", false, 0, 0}, {"1-99999999999", false, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // Values no valid range has, so the checks below show that a refused text leaves both
        // outputs untouched.
        int first = -1, last = -1;
        EXPECT_EQ(ParseTableRange(QString::fromLatin1(c.text), first, last), c.ok);
        if (c.ok) {
            EXPECT_EQ(first, c.first);
            EXPECT_EQ(last, c.last);
        } else {
            EXPECT_EQ(first, -1);
            EXPECT_EQ(last, -1);
        }
    }
}

}  // namespace
