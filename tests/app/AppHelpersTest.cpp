/*
 * Pins down the edge cases of number parsing and formatting, message flags, help display and the
 * application object's flags. Tests with many inputs run a table of cases through one loop. The
 * parsing tests preload the result with a marker so that an unwanted write shows up, and the
 * formatter is also fed back into the parser. Messages are read back from the responder's list,
 * while the help test swaps the viewer loader and has to put it back, because that loader outlives
 * the test.
 */
#include <gtest/gtest.h>

#include <limits>

#include "ScriptedResponder.h"
#include "document/AppHelpers.h"
#include "platform/Numbers.h"
#include "platform/Messages.h"
#include "document/VelmoraApp.h"

namespace {

// With digitsOnly set, a minus sign is refused, so "-123" passes or fails by that flag alone. A
// lone "-" parses as 0, whereas empty text fails. Both ends of the 64-bit range are accepted, and
// one step beyond either is a failure rather than a wrapped value.
TEST(ParseInt64, AcceptsDigitsAndOptionalLeadingMinus) {
    struct Case { const char* text; bool digitsOnly; bool ok; std::int64_t value; };
    const Case cases[] = {
        {"0", true, true, 0},
        {"123", true, true, 123},
        {"-123", false, true, -123},
        {"-123", true, false, 0},
        {"-", false, true, 0},
        {"", false, false, 0},
        {"1-2", false, false, 0},
        {"+5", false, false, 0},
        {" 5", false, false, 0},
        {"12a", false, false, 0},
        {"9223372036854775807", true, true, std::numeric_limits<std::int64_t>::max()},
        {"-9223372036854775808", false, true, std::numeric_limits<std::int64_t>::min()},
        {"9223372036854775808", true, false, 0},
        {"-9223372036854775809", false, false, 0},
        {"99999999999999999999999", true, false, 0},
    };
    for (const Case& c : cases) {
        // 42 is the expected value of no row, so it exposes both a write on failure and a missing
        // write on success.
        std::int64_t v = 42;
        EXPECT_EQ(ParseInt64(std::string_view(c.text), v, c.digitsOnly), c.ok) << c.text;
        const std::int64_t expected = c.ok ? c.value : 42;  // a failure leaves the value alone
        EXPECT_EQ(v, expected) << c.text;
    }
}

// The result is the number times ten to the power of decimals: "1.5" with 2 places is 15 with one
// place missing, hence 150. Surplus places are allowed only if they are zeros, so "1.230" gives
// 123 but "1.234" fails instead of being rounded. A point alone fails, yet "-" and "-." give 0.
// Scaling can overflow too: 922337203685477581 fits by itself but not times 100.
TEST(ParseScaledDecimal, ScalesByMissingPlacesAndDropsTrailingZeros) {
    struct Case { const char* text; int decimals; bool ok; std::int64_t value; };
    const Case cases[] = {
        {"1.5", 2, true, 150},   {"-0.25", 2, true, -25}, {"3", 2, true, 300},
        {"1.230", 2, true, 123}, {"1.234", 2, false, 0},  {"12.", 0, true, 12},
        {"12.0", 0, true, 12},   {"12.5", 0, false, 0},   {"0.00000", 3, true, 0},
        {".5", 1, true, 5},      {".", 1, false, 0},      {"1.2.3", 3, false, 0},
        {"abc", 1, false, 0},    {"", 2, false, 0},       {"-", 1, true, 0},
        {"-.5", 1, true, -5},    {"-.", 1, true, 0},      {"5-", 1, false, 0},
        {"1.5-", 2, false, 0},   {"-1.50", 1, true, -15}, {"-1.500", 1, true, -15},
        {".-5", 2, false, 0},    {"1.-5", 2, false, 0},   {"--1", 1, false, 0},
        {"92233720368547758.07", 2, true, std::numeric_limits<std::int64_t>::max()},
        {"92233720368547758.08", 2, false, 0},
        {"922337203685477581", 2, false, 0},
        {"-92233720368547758.08", 2, true, std::numeric_limits<std::int64_t>::min()},
    };
    for (const Case& c : cases) {
        std::int64_t v = 42;
        EXPECT_EQ(ParseScaledDecimal(std::string_view(c.text), c.decimals, v), c.ok) << c.text;
        EXPECT_EQ(v, c.ok ? c.value : 42) << c.text;
    }
}

// Short values are padded with zeros up to the point, so 5 with 2 places is "0.05", and a negative
// number of places gives empty text. The minimum value has no positive counterpart in 64 bits, so
// its digits must be produced without a plain negation. With 19 places all of its 19 digits fall
// behind the point.
TEST(FormatScaledDecimal, PadsInsertsPointAndSigns) {
    struct Case { int decimals; std::int64_t value; const char* text; };
    const Case cases[] = {
        {2, 5, "0.05"}, {2, -1234, "-12.34"}, {2, 0, "0.00"}, {0, 1234, "1234"},
        {3, -5, "-0.005"}, {1, 10, "1.0"}, {-1, 7, ""},
        {0, std::numeric_limits<std::int64_t>::min(), "-9223372036854775808"},
        {4, std::numeric_limits<std::int64_t>::min(), "-922337203685477.5808"},
        {25, -7, "-0.0000000000000000000000007"},
        {19, std::numeric_limits<std::int64_t>::min(), "-0.9223372036854775808"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FormatScaledDecimal(c.decimals, c.value), c.text);
}

TEST(FormatScaledDecimal, RoundTripsThroughParse) {
    for (int decimals = 0; decimals <= 5; ++decimals)
        for (std::int64_t v : {std::int64_t(0), std::int64_t(-1), std::int64_t(987654321), std::int64_t(-100000)}) {
            // With 5 places, -100000 is written "-1.00000"; even if the parser drops those zeros
            // it has to scale back to -100000.
            std::int64_t back = 0;
            ASSERT_TRUE(ParseScaledDecimal(FormatScaledDecimal(decimals, v), decimals, back));
            EXPECT_EQ(back, v);
        }
}

// The exclamation icon is added only when the flags carry no icon and the buttons are OK,
// OK/Cancel, Yes/No or Yes/No/Cancel. An icon chosen by the caller stays, and the
// Abort/Retry/Ignore and Retry/Cancel sets pass unchanged.
TEST(ShowMessage, AddsExclamationOnlyToIconlessWarnableButtonSets) {
    ScriptedResponder r;
    r.acceptAllMessages();
    struct Case { UINT flags; UINT shown; };
    const Case cases[] = {
        {MB_OK, MB_OK | MB_ICONEXCLAMATION},
        {MB_OKCANCEL, MB_OKCANCEL | MB_ICONEXCLAMATION},
        {MB_YESNOCANCEL, MB_YESNOCANCEL | MB_ICONEXCLAMATION},
        {MB_YESNO, MB_YESNO | MB_ICONEXCLAMATION},
        {MB_YESNO | MB_ICONQUESTION, MB_YESNO | MB_ICONQUESTION},
        {MB_ABORTRETRYIGNORE, MB_ABORTRETRYIGNORE},
        {MB_RETRYCANCEL, MB_RETRYCANCEL},
        {MB_OK | MB_ICONHAND, MB_OK | MB_ICONHAND},
    };
    for (const Case& c : cases)
        ShowMessage("text", c.flags);
    // The count is asserted because the loop below indexes the recorded messages by case number.
    ASSERT_EQ(r.messages.size(), std::size(cases));
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        EXPECT_EQ(r.messages[i].flags, cases[i].shown) << i;
        EXPECT_EQ(r.messages[i].caption, "Velmora");
    }
}

// The help file sits beside the program: the last path component is replaced by a name chosen by
// language, 0 or 1. A bare program name gives a bare file name, and an overlong path gives an
// empty string.
TEST(ShowHelp, PathRuleAndMissingViewer) {
    EXPECT_EQ(HelpPathFor("/opt/velmora/velmora", 0), "/opt/velmora/VelmoraEnu.chm");
    EXPECT_EQ(HelpPathFor("/opt/velmora/velmora", 1), "/opt/velmora/VelmoraJpn.chm");
    EXPECT_EQ(HelpPathFor("velmora", 0), "VelmoraEnu.chm");
    EXPECT_EQ(HelpPathFor("/" + QString(300, 'a') + "/velmora", 0), "");

    int loads = 0;
    SetHelpViewerLoader([&] { ++loads; return HelpViewer(); });
    ShowHelp(4000, true);
    ShowHelp(0, false);
    EXPECT_EQ(loads, 1) << "a viewer that cannot be loaded is not tried again";

    std::vector<std::pair<UINT, UINT>> calls;
    // Setting a loader also clears the remembered failure, otherwise the calls below would never
    // reach this viewer.
    SetHelpViewerLoader([&] { return HelpViewer([&](const QString&, UINT cmd, UINT id) { calls.push_back({cmd, id}); }); });
    ShowHelp(4000, true);
    ShowHelp(77, false);
    // With true the number is passed on as a context id. With false the contents page is opened
    // and the number is dropped, so 77 arrives as 0.
    EXPECT_EQ(calls, (std::vector<std::pair<UINT, UINT>>{{HH_HELP_CONTEXT, 4000}, {HH_DISPLAY_TOC, 0}}));
    // The loader's lambda refers to the local list of calls, so it must be gone before the test
    // returns.
    SetHelpViewerLoader(nullptr);
}

TEST(VelmoraApp, AccessorsReadTheFlags) {
    CVelmoraApp app;
    EXPECT_EQ(GetVelmoraApp(), &app);
    EXPECT_FALSE(app.IsStartupComplete());
    // The flags are assigned, not combined, so each state is tested alone: creating the initial
    // document does not count as completed start-up.
    app.m_nStartupFlags = CVelmoraApp::kCreatingInitialDocument;
    EXPECT_TRUE(app.IsCreatingInitialDocument());
    EXPECT_FALSE(app.IsStartupComplete());
    app.m_nStartupFlags = CVelmoraApp::kStartupComplete;
    EXPECT_TRUE(app.IsStartupComplete());
    EXPECT_FALSE(app.IsWaitingOver());
    app.SetKeepWaiting(0);
    EXPECT_TRUE(app.IsWaitingOver());
    EXPECT_EQ(app.GetToolOprTimes(), 1);
}

}  // namespace
