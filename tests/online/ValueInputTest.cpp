// The value input's rules without its window: range, decimals, title and prompt per input type,
// the text of a value, the text limit, and what OK makes of a text.
#include <gtest/gtest.h>

#include "document/VelmoraApp.h"
#include "online/ValueInput.h"
#include "platform/Resources.h"
#include "resources/ProgramResources.h"
#include "resources/ids.h"

namespace {

// The app member is constructed before the constructor's body runs, so the resources are installed
// with the application object in place. The titles and prompts are read from them.
struct ValueInputTest : ::testing::Test {
    CVelmoraApp app;
    ValueInputTest() { InstallProgramResources(); }
};

TEST_F(ValueInputTest, EveryTypeHasItsRangeDecimalsAndTexts) {
    // Limits are whole numbers in the smallest step of the type. Type 6 has one decimal, so 3599
    // stands for 359.9.
    const struct {
        int type;
        std::int64_t minimum, maximum;
        int decimals;
        UINT title;
        UINT prompt;
    } cases[] = {
        {1, -2147483648LL, 2147483647, 0, IDS_INPUT_TITLE_ZERO_OFFSET, IDS_INPUT_PROMPT_ZERO_OFFSET},
        {2, -2147483648LL, 2147483647, 1, IDS_INPUT_TITLE_ZERO_OFFSET, IDS_INPUT_PROMPT_ZERO_OFFSET},
        {3, -2147483648LL, 2147483647, 0, IDS_INPUT_TITLE_ZERO_OFFSET, IDS_INPUT_PROMPT_ZERO_OFFSET},
        {4, -2147483648LL, 2147483647, 5, IDS_INPUT_TITLE_ZERO_OFFSET, IDS_INPUT_PROMPT_ZERO_OFFSET},
        {5, -2147483648LL, 2147483647, 4, IDS_INPUT_TITLE_ZERO_OFFSET, IDS_INPUT_PROMPT_ZERO_OFFSET},
        {6, 0, 3599, 1, IDS_INPUT_TITLE_ZERO_OFFSET, IDS_INPUT_PROMPT_ZERO_OFFSET},
        {7, 0, 359, 0, IDS_INPUT_TITLE_ZERO_OFFSET, IDS_INPUT_PROMPT_ZERO_OFFSET},
        {101, 1, 32767000, 0, IDS_INPUT_TITLE_JOG_SPEED, IDS_INPUT_PROMPT_JOG_SPEED},
        {103, 1, 32767000, 0, IDS_INPUT_TITLE_JOG_SPEED, IDS_INPUT_PROMPT_JOG_SPEED},
        {104, 1, 32767000, 3, IDS_INPUT_TITLE_JOG_SPEED, IDS_INPUT_PROMPT_JOG_SPEED},
        {107, 1, 32767000, 3, IDS_INPUT_TITLE_JOG_SPEED, IDS_INPUT_PROMPT_JOG_SPEED},
        {201, 1, 600, 0, IDS_INPUT_TITLE_START_TABLE, IDS_INPUT_PROMPT_TABLE_NO},
        {202, 1, 600, 0, IDS_INPUT_TITLE_TEACH_TABLE, IDS_INPUT_PROMPT_TABLE_NO},
        {251, 1, 100, 0, IDS_INPUT_TITLE_SPEED_RATE, IDS_INPUT_PROMPT_SPEED_RATE},
    };
    for (const auto& c : cases) {
        // The range 5 to 6 and the 2 decimals are the caller's wishes. None of these types expects
        // that range, so a rule that let it through would fail here.
        const ValueInputRule rule = ValueInputRuleOf(c.type, 5, 6, 2);
        EXPECT_EQ(rule.minimum, c.minimum) << c.type;
        EXPECT_EQ(rule.maximum, c.maximum) << c.type;
        EXPECT_EQ(rule.decimals, c.decimals) << c.type;
        EXPECT_EQ(rule.titleId, c.title) << c.type;
        EXPECT_EQ(rule.promptId, c.prompt) << c.type;
    }
}

TEST_F(ValueInputTest, AGeneralInputTakesTheCallersRangeTheRightWayRound) {
    // The limits are handed over in the wrong order, 10 and -5, and come out sorted.
    const ValueInputRule rule = ValueInputRuleOf(kInputGeneral, 10, -5, 2);
    EXPECT_EQ(rule.minimum, -5);
    EXPECT_EQ(rule.maximum, 10);
    EXPECT_EQ(rule.decimals, 2);
    EXPECT_EQ(rule.promptId, 0u);
    // A negative number of decimals is raised to 0.
    EXPECT_EQ(ValueInputRuleOf(kInputGeneral, 0, 9, -1).decimals, 0);
    EXPECT_EQ(ValueInputPrompt(rule), QString());
}

TEST_F(ValueInputTest, TheUnitCodePicksTheType) {
    // An unlisted code is treated differently by the two functions: 0x302 gives 0 for the zero
    // offset, while 0x777 gives 101, the first JOG speed type.
    EXPECT_EQ(ZeroOffsetInputType(0x000), 1);
    EXPECT_EQ(ZeroOffsetInputType(0x100), 2);
    EXPECT_EQ(ZeroOffsetInputType(0x301), 7);
    EXPECT_EQ(ZeroOffsetInputType(0x302), 0);
    EXPECT_EQ(JogSpeedInputType(0x201), 105);
    EXPECT_EQ(JogSpeedInputType(0x300), 106);
    EXPECT_EQ(JogSpeedInputType(0x777), 101);
}

TEST_F(ValueInputTest, ValueTextsKeepOneDecimalAtLeast) {
    // Trailing zeros go, but one digit stays after the point: 12300 with three decimals is 12.300
    // and becomes 12.3, and 12000 becomes 12.0. Without decimals there is no point at all.
    EXPECT_EQ(ValueInputText(12300, 3), "12.3");
    EXPECT_EQ(ValueInputText(12000, 3), "12.0");
    EXPECT_EQ(ValueInputText(-5, 1), "-0.5");
    EXPECT_EQ(ValueInputText(12345, 3), "12.345");
    EXPECT_EQ(ValueInputText(-2147483648LL, 0), "-2147483648");
    // The limits are written by the same rule as a value, so the lower limit 0 appears as 0.0.
    EXPECT_EQ(ValueInputRangeText(ValueInputRuleOf(6)), "Range:0.0 - 359.9");
    EXPECT_EQ(ValueInputRangeText(ValueInputRuleOf(4)), "Range:-21474.83648 - 21474.83647");
}

TEST_F(ValueInputTest, TitleAndPromptNameTheAxisAndTheUnit) {
    const ValueInputRule rule = ValueInputRuleOf(7);
    // Without an axis name the title stands alone, with no dash left behind.
    EXPECT_EQ(ValueInputTitle(rule, QString()), Resources::LoadString(IDS_INPUT_TITLE_ZERO_OFFSET));
    EXPECT_EQ(ValueInputTitle(rule, "2 axis"), Resources::LoadString(IDS_INPUT_TITLE_ZERO_OFFSET) + " - 2 axis");
    EXPECT_EQ(ValueInputPrompt(rule), "Input the zero offset value (unit:degree  Min. unit 1 degree) to change.");
    // The speed rate's "%)" is text, not a place for a value.
    EXPECT_EQ(ValueInputPrompt(ValueInputRuleOf(251)), "Input the speed rate (unit:%) to change.");
}

// Every value of the range must fit, with all its decimals: "-99.999" between -100 and 100.
TEST_F(ValueInputTest, TheTextLimitAdmitsEveryValueOfTheRange) {
    // The limit is the length of the longest text in the range. For type 4 that is "-21474.83648":
    // sign, five digits, point and five decimals, 12 in all. The range 0 to 5 with three decimals
    // needs 5, as in "5.000".
    EXPECT_EQ(ValueInputTextLimit(ValueInputRuleOf(7)), 3);
    EXPECT_EQ(ValueInputTextLimit(ValueInputRuleOf(251)), 3);
    EXPECT_EQ(ValueInputTextLimit(ValueInputRuleOf(4)), 12);
    EXPECT_EQ(ValueInputTextLimit(ValueInputRuleOf(kInputGeneral, -100000, 100000, 3)), 8);
    EXPECT_EQ(ValueInputTextLimit(ValueInputRuleOf(kInputGeneral, 0, 5, 3)), 5);
    // Digits alone are enough where there are neither decimals nor negative values. Type 6 needs
    // the point and type 1 the minus sign.
    EXPECT_TRUE(ValueInputDigitsOnly(ValueInputRuleOf(7)));
    EXPECT_FALSE(ValueInputDigitsOnly(ValueInputRuleOf(6)));
    EXPECT_FALSE(ValueInputDigitsOnly(ValueInputRuleOf(1)));
}

TEST_F(ValueInputTest, OkAcceptsOnlyReadableValuesInRange) {
    // The value is the text scaled by the type's decimals: for type 2, "12.5" gives 125 and "12"
    // gives 120. Too many decimals are refused and not rounded, so "12.55" is invalid. A minus
    // sign is invalid where the range has no negative values, not out of range. "214748364.8"
    // scales to 2147483648, one above the maximum. The text of twenty nines does not fit 64 bits
    // and counts as unreadable.
    const struct {
        int type;
        const char* text;
        UINT error;
        std::int64_t value;
    } cases[] = {
        {7, "0", 0, 0},
        {7, "359", 0, 359},
        {7, "360", IDS_INPUT_OUT_OF_RANGE, 0},
        {7, "-1", IDS_INPUT_INVALID, 0},
        {7, "12.5", IDS_INPUT_INVALID, 0},
        {2, "12.5", 0, 125},
        {2, "-12.5", 0, -125},
        {2, "12", 0, 120},
        {2, "12.55", IDS_INPUT_INVALID, 0},
        {2, "1.2.3", IDS_INPUT_INVALID, 0},
        {2, "", IDS_INPUT_EMPTY, 0},
        {2, "abc", IDS_INPUT_INVALID, 0},
        {2, "214748364.8", IDS_INPUT_OUT_OF_RANGE, 0},
        {6, "359.9", 0, 3599},
        {6, "360.0", IDS_INPUT_OUT_OF_RANGE, 0},
        {104, "0.001", 0, 1},
        {104, "0", IDS_INPUT_OUT_OF_RANGE, 0},
        {104, "32767.0", 0, 32767000},
        {104, "32767.001", IDS_INPUT_OUT_OF_RANGE, 0},
        {101, "32767001", IDS_INPUT_OUT_OF_RANGE, 0},
        {201, "0", IDS_INPUT_OUT_OF_RANGE, 0},
        {201, "601", IDS_INPUT_OUT_OF_RANGE, 0},
        {201, "600", 0, 600},
        {251, "101", IDS_INPUT_OUT_OF_RANGE, 0},
        {251, "99999999999999999999", IDS_INPUT_INVALID, 0},
        {1, "-2147483648", 0, -2147483648LL},
        {1, "2147483648", IDS_INPUT_OUT_OF_RANGE, 0},
    };
    for (const auto& c : cases) {
        const ValueInputResult result = ParseValueInput(QString::fromLatin1(c.text), ValueInputRuleOf(c.type));
        EXPECT_EQ(result.errorId, c.error) << c.type << " " << c.text;
        // In the refused rows the value 0 is a filler, so it is not compared.
        if (c.error == 0) {
            EXPECT_EQ(result.value, c.value) << c.type << " " << c.text;
        }
    }
}

}  // namespace
