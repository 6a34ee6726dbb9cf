/*
 * Checks the helpers that touch the desktop: text written to the clipboard and read back, and the
 * system font with the menu height. The clipboard is shared, so each test sets its own content
 * first.
 */
#include <QGuiApplication>
#include <gtest/gtest.h>

#include <cstring>

#include "velgrid/Utilities.h"

namespace {

TEST(ClipboardText, PlainTextRoundTrips) {
    for (const QString& text : {QStringLiteral("a\tb\r\nc\td\r\n"), QString::fromUtf8("位置\t決め\r\n")}) {
        ASSERT_TRUE(SetClipboardText(nullptr, text));
        QString read;
        EXPECT_TRUE(GetClipboardText(nullptr, read));
        EXPECT_EQ(read, text);
    }
}

TEST(ClipboardText, EmptyClipboardGivesNothing) {
    ASSERT_TRUE(SetClipboardText(nullptr, QString()));
    QString read = QStringLiteral("stale");
    // A failed read also clears the output.
    EXPECT_FALSE(GetClipboardText(nullptr, read));
    EXPECT_TRUE(read.isEmpty());
}

TEST(SystemLogFont, CaptionFontInNormalWeightAndAMenuHeight) {
    LOGFONT lf;
    // A bold weight put in beforehand shows that the call overwrites it.
    lf.lfWeight = 700;
    const int menuHeight = GetSystemLogFont(&lf);
    EXPECT_GT(menuHeight, 0);
    EXPECT_LT(lf.lfHeight, 0);
    EXPECT_EQ(lf.lfWeight, 400);
    EXPECT_GT(std::strlen(lf.lfFaceName), 0u);
    EXPECT_LT(std::strlen(lf.lfFaceName), sizeof lf.lfFaceName);
    // Null asks for the menu height alone.
    EXPECT_EQ(GetSystemLogFont(nullptr), menuHeight);
}

}  // namespace
