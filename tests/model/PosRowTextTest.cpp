/*
 * Checks the line text of a positioning row in both directions. FormatRow writes the slots of an
 * entry's member axes as TAB-separated cells ending in CR LF, and ParseRow stores such a line back
 * into the same slots. The axis entry decides which slots take part and how many cells there are:
 * 10 for one axis, 14 for two, 16 for three. RowDecimals places the decimal point in the movement,
 * auxiliary point and speed cells. ParseRow stores cell by cell, so a refused line leaves the
 * cells before the bad one in the row.
 */
#include <gtest/gtest.h>

#include <string>

#include "model/PosRowText.h"
#include "model/UnitCode.h"

namespace {

// An entry packs the group number in its top byte (0 for an independent axis), the axis count in
// the byte below and one bit per axis in the lowest byte. In 0x0102000A that is group 1, two axes
// and mask 0x0A, which has bits 1 and 3 set.
constexpr AxisEntry kAxis1 = 0x00010001u;
constexpr AxisEntry kGroup24 = 0x0102000Au;   // group A: axes 2 and 4 (indexes 1, 3)
constexpr AxisEntry kGroup357 = 0x02030054u;  // group B: axes 3, 5, 7 (indexes 2, 4, 6)

RowDecimals decimalsOf(UnitCode unit) { return RowDecimalsOf(std::uint32_t(unit)); }

const RowDecimals kPulse = decimalsOf(UnitCode::Pulse);

}  // namespace

TEST(PosRowFormatTest, NewRowForIndependentAxisInEachUnit) {
    CPosData row;
    // The cells are control method, absolute or incremental, movement, acceleration pattern,
    // acceleration time, deceleration time, speed, dwell time, auxiliary code and comment. An
    // independent axis has no interpolation or auxiliary point cell.
    EXPECT_EQ(FormatRow(kAxis1, row, kPulse), "E\tI\t0\tL\t100\t100\t1000\t0\t0\t\r\n");
    EXPECT_EQ(FormatRow(kAxis1, row, decimalsOf(UnitCode::MicronTenth)), "E\tI\t0.0\tL\t100\t100\t1000\t0\t0\t\r\n");
    row.SetMovement(0, 12345);
    // Movement and speed scale separately: 12345 with four decimals gives 1.2345, while speed 1000
    // with three gives 1.000.
    EXPECT_EQ(FormatRow(kAxis1, row, decimalsOf(UnitCode::Inch10k)), "E\tI\t1.2345\tL\t100\t100\t1.000\t0\t0\t\r\n");
    row.SetMovement(0, -5);
    // The sign is kept and zeros are filled in when the value has fewer digits than the unit has
    // decimals: -5 with five decimals.
    EXPECT_EQ(FormatRow(kAxis1, row, decimalsOf(UnitCode::Inch100k)), "E\tI\t-0.00005\tL\t100\t100\t1.000\t0\t0\t\r\n");
    // Degrees show the movement as a whole number but still give the speed three decimals.
    EXPECT_EQ(FormatRow(kAxis1, row, decimalsOf(UnitCode::Degree)), "E\tI\t-5\tL\t100\t100\t1.000\t0\t0\t\r\n");
    EXPECT_EQ(FormatRow(kAxis1, row, RowDecimalsOf(0x102)), "E\tI\t-5\tL\t100\t100\t1000\t0\t0\t\r\n");
}

TEST(PosRowFormatTest, TwoAxisGroupUsesMembersAndFirstMembersSettings) {
    CPosData row;
    row.SetControlMethod(1, 1);
    row.SetInterpolation(1, 0x11);
    row.SetAbsInc(1, 1);
    row.SetMovement(1, 10);
    row.SetAuxPoint(1, -20);
    row.SetMovement(3, 30);
    row.SetAuxPoint(3, 40);
    row.SetMovement(2, 999);  // not a member
    row.SetAccelPattern(1, 1);
    row.SetAccelTime(1, 250);
    row.SetSpeed(1, 500);
    row.SetSpeed(3, 777);  // only the first member's speed is shown
    row.SetDwellTime(1, 12);
    row.SetAuxCode(1, 3);
    row.SetComment(1, "go");
    // Each member contributes a movement and auxiliary point pair in slot order, so 10 and -20
    // come from slot 1, then 30 and 40 from slot 3. Interpolation code 0x11 shows as T, and the
    // deceleration time is the untouched default of 100.
    EXPECT_EQ(FormatRow(kGroup24, row, kPulse), "P\tT\tA\t10\t-20\t30\t40\tS\t250\t100\t500\t12\t3\tgo\r\n");
}

TEST(PosRowFormatTest, ThreeAxisGroupHasSixteenCells) {
    CPosData row;
    row.SetControlMethod(2, 2);
    row.SetInterpolation(2, 0x62);
    row.SetMovement(2, 1);
    row.SetMovement(4, 2);
    row.SetMovement(6, 3);
    row.SetAuxPoint(6, 4);
    EXPECT_EQ(FormatRow(kGroup357, row, decimalsOf(UnitCode::DegreeTenth)),
              "C\tN\tI\t0.1\t0.0\t0.2\t0.0\t0.3\t0.4\tL\t100\t100\t1.000\t0\t0\t\r\n");
}

TEST(PosRowFormatTest, LettersAndUnknownCodes) {
    struct Case {
        std::uint8_t code;
        char letter;
    };
    // Codes without a letter of their own, such as 0x02 and 0x56, fall back to '0', the letter of
    // code 0x00.
    const Case cases[] = {{0x00, '0'}, {0x01, '1'}, {0x10, 'S'}, {0x20, 'U'}, {0x50, 'A'}, {0x55, 'F'},
                          {0x60, 'L'}, {0x61, 'M'}, {0x02, '0'}, {0x56, '0'}, {0xFF, '0'}};
    for (const Case& c : cases) {
        EXPECT_EQ(InterpolationLetter(c.code), c.letter) << int(c.code);
        // Several codes share '0', so the way back from letter to code is checked only where it is
        // unique, plus for code 0 itself.
        if (c.letter != '0' || c.code == 0) {
            EXPECT_EQ(InterpolationCodeOf(c.letter), c.code);
        }
    }
    EXPECT_EQ(ControlMethodLetter(3), 'E');
    CPosData row;
    row.SetAbsInc(0, 2);
    row.SetAccelPattern(0, 7);
    row.SetAccelTime(0, 4294967295u);  // shown as the signed word it is
    EXPECT_EQ(FormatRow(kAxis1, row, kPulse), "E\tI\t0\tL\t-1\t100\t1000\t0\t0\t\r\n");
}

TEST(PosRowFormatTest, NoLineForEntriesWithoutOneToThreeAxes) {
    CPosData row;
    EXPECT_EQ(FormatRow(0x010400F0u, row, kPulse), "");  // four axes
    EXPECT_EQ(FormatRow(0x00000000u, row, kPulse), "");
    EXPECT_EQ(FormatRow(0x01030003u, row, kPulse), "");  // count says 3, mask holds 2
    row.SetComment(0, "x");
    // Slot 4 is the first axis in mask 0xF0. It keeps control method 0 although the line starts
    // with P, so nothing is stored for an entry that has no line form.
    ParseRow(0x010400F0u, row, "P\t0\tA", kPulse);
    EXPECT_EQ(row.GetControlMethod(4), 0);
}

TEST(PosRowFieldMaskTest, ColumnsOfEachEntryKind) {
    // Independent axis 1: 0..2, 4, 5, 21..24, 26..28.
    EXPECT_EQ(PosFieldMask(kAxis1), 0x1DE00037u);
    // Group of axes 2 and 4: 0..4, 7, 8, 11, 12, 21..23, 25..28.
    EXPECT_EQ(PosFieldMask(kGroup24), 0x1EE0199Fu);
}

TEST(PosRowParseTest, IndependentLineStoresEveryField) {
    CPosData row;
    // Choice cells may carry their full description. Amounts are scaled by the unit, so -12.5 with
    // four decimals becomes -125000 and 99.9 with three becomes 99900; the blank before 30 is
    // skipped and the line end is not part of the comment.
    ASSERT_TRUE(ParseRow(kAxis1, row, "C: Continuation\tA: Absolute\t-12.5\tS: S-shaped\t 30\t-2\t99.9\t7\t8\tnote\r\n",
                         decimalsOf(UnitCode::Inch10k)));
    EXPECT_EQ(row.GetControlMethod(0), 2);
    EXPECT_EQ(row.GetAbsInc(0), 1);
    EXPECT_EQ(row.GetMovement(0), -125000);
    EXPECT_EQ(row.GetAccelPattern(0), 1);
    EXPECT_EQ(row.GetAccelTime(0), 30u);
    EXPECT_EQ(row.GetDecelTime(0), std::uint32_t(-2));  // stored as given; the data check refuses it
    EXPECT_EQ(row.GetSpeed(0), 99900);
    EXPECT_EQ(row.GetDwellTime(0), 7u);
    EXPECT_EQ(row.GetAuxCode(0), 8u);
    EXPECT_EQ(row.GetComment(0), "note");
    for (int k = 1; k < kPosSlotCount; ++k)
        EXPECT_EQ(row.Slots()[std::size_t(k)], PosSlot()) << k;
}

TEST(PosRowParseTest, GroupSharedSettingsGoToAllMembersTheRestToTheFirst) {
    CPosData row;
    // Slot 3, the second member, gets its own speed and comment first, so the checks below can
    // show that the line's speed and comment go to slot 1 alone.
    row.SetSpeed(3, 4444);
    row.SetComment(3, "keep");
    ASSERT_TRUE(ParseRow(kGroup24, row, "P\tU\tA\t1\t2\t3\t4\tS\t11\t22\t500\t6\t7\tgo\r\n", kPulse));
    for (int k : {1, 3}) {
        EXPECT_EQ(row.GetControlMethod(k), 1) << k;
        EXPECT_EQ(row.GetInterpolation(k), 0x20) << k;
        EXPECT_EQ(row.GetAbsInc(k), 1) << k;
        EXPECT_EQ(row.GetAccelPattern(k), 1) << k;
        EXPECT_EQ(row.GetAccelTime(k), 11u) << k;
        EXPECT_EQ(row.GetDecelTime(k), 22u) << k;
    }
    EXPECT_EQ(row.GetMovement(1), 1);
    EXPECT_EQ(row.GetAuxPoint(1), 2);
    EXPECT_EQ(row.GetMovement(3), 3);
    EXPECT_EQ(row.GetAuxPoint(3), 4);
    EXPECT_EQ(row.GetSpeed(1), 500);
    EXPECT_EQ(row.GetSpeed(3), 4444);
    EXPECT_EQ(row.GetComment(3), "keep");
    EXPECT_EQ(row.GetDwellTime(3), 0u);
    EXPECT_EQ(row.Slots()[0], PosSlot());  // not a member
}

TEST(PosRowParseTest, ChoiceCellsReadOnlyTheirFirstCharacter) {
    CPosData row;
    // Letters are case-sensitive: the lower-case s is not the S of pattern 1 and reads as 0.
    // Unknown letters read as 0 too, and empty time cells are accepted, unlike an empty movement
    // cell.
    ASSERT_TRUE(ParseRow(kGroup24, row, "x\t3\ti\t0\t0\t0\t0\ts\t\t\t1\t\t\t\r\n", kPulse));
    EXPECT_EQ(row.GetControlMethod(1), 0);
    EXPECT_EQ(row.GetInterpolation(1), 0x00);  // "3" is linear, composite speed
    EXPECT_EQ(row.GetAbsInc(1), 0);
    EXPECT_EQ(row.GetAccelPattern(1), 0);
    EXPECT_EQ(row.GetAccelTime(1), 0u);  // no digits reads as 0
    ASSERT_TRUE(ParseRow(kGroup357, row, "E\tM\tI\t0\t0\t0\t0\t0\t0\tL\t1\t1\t1\t1\t1\t\r\n", kPulse));
    EXPECT_EQ(row.GetInterpolation(6), 0x61);
}

// A cell that is not a number, or a line that ends before its last cell, ends the parse: what
// came before stays stored, nothing after is.
TEST(PosRowParseTest, BadNumbersAndMissingCellsEndTheParse) {
    struct Case {
        const char* what;
        const char* line;
        RowDecimals decimals;
        std::uint32_t accelTime;  // stored only when the movement cells parsed
        std::int64_t speed;       // stored only when the cells up to it parsed
    };
    const RowDecimals inch = decimalsOf(UnitCode::Inch10k);
    // The rows move the bad cell steadily to the right, so the expected time and speed change from
    // the defaults 100 and 1000 to the line's values once their cells are passed.
    // 9223372036854775808 is one more than an int64 can hold, and 922337203685477.5808 reaches the
    // same number only when scaled by 10000. In pulses a speed of 1.5 is refused because that unit
    // has no decimals.
    const Case cases[] = {
        {"letters", "P\tA\t12x\tS\t5\t5\t5\t5\t5\tc", kPulse, 100, 1000},
        {"empty amount", "P\tA\t\tS\t5\t5\t5\t5\t5\tc", kPulse, 100, 1000},
        {"too many decimals", "P\tA\t1.23456\tS\t5\t5\t5\t5\t5\tc", inch, 100, 1000},
        {"64-bit overflow", "P\tA\t9223372036854775808\tS\t5\t5\t5\t5\t5\tc", kPulse, 100, 1000},
        {"overflow by scaling", "P\tA\t922337203685477.5808\tS\t5\t5\t5\t5\t5\tc", inch, 100, 1000},
        {"time beyond 32 bits", "P\tA\t1\tS\t99999999999\t5\t5\t5\t5\tc", kPulse, 100, 1000},
        {"bad speed", "P\tA\t1\tS\t5\t5\t1.5\t5\t5\tc", kPulse, 5, 1000},
        {"line cut short", "P\tA\t1\tS\t5\t5", kPulse, 5, 1000},
        {"no code cell", "P\tA\t1\tS\t5\t5\t6\t7", kPulse, 5, 6},
        // Nine cells: the comment cell itself is missing, not merely empty.
        {"no comment cell", "P\tA\t1\tS\t5\t5\t6\t7\t8", kPulse, 5, 6},
        {"no comment cell, line end", "P\tA\t1\tS\t5\t5\t6\t7\t8\r\n", kPulse, 5, 6},
    };
    for (const Case& c : cases) {
        CPosData row;
        EXPECT_FALSE(ParseRow(kAxis1, row, c.line, c.decimals)) << c.what;
        // Every line starts with P and A, which store 1 in fields whose default is 0, so this
        // shows that the parse began before it failed.
        EXPECT_EQ(row.GetControlMethod(0), 1) << c.what;  // before the bad cell
        EXPECT_EQ(row.GetAbsInc(0), 1) << c.what;
        EXPECT_EQ(row.GetAccelTime(0), c.accelTime) << c.what;
        EXPECT_EQ(row.GetSpeed(0), c.speed) << c.what;
        EXPECT_EQ(row.GetComment(0), "") << c.what;
    }
}

// The same for a group line, whose shared cells reach every member.
TEST(PosRowParseTest, AGroupLineWithoutItsCommentCellIsRefused) {
    CPosData row;
    row.SetComment(1, "before");
    // Thirteen cells where a two-axis group needs fourteen. The preset comment distinguishes a
    // comment left alone from one overwritten with empty text.
    EXPECT_FALSE(ParseRow(kGroup24, row, "P\tU\tA\t1\t2\t3\t4\tS\t11\t22\t500\t6\t7", kPulse));
    EXPECT_EQ(row.GetAuxCode(1), 7u);
    EXPECT_EQ(row.GetComment(1), "before");
    EXPECT_EQ(row.GetComment(3), "");
}

TEST(PosRowParseTest, NumberForms) {
    CPosData row;
    const RowDecimals inch = decimalsOf(UnitCode::Inch10k);
    // Time cells are read loosely: +7z gives 7 and an empty dwell time gives 0, whereas a movement
    // of 12x is refused. The final TAB opens an empty comment cell, which is enough for the line
    // to count as complete even without a line end.
    ASSERT_TRUE(ParseRow(kAxis1, row, "E\tI\t1.23450\tL\t-2147483648\t+7z\t0.5\t\t65535\t", inch));
    EXPECT_EQ(row.GetMovement(0), 12345);  // trailing zeros beyond the decimals are fine
    EXPECT_EQ(row.GetAccelTime(0), 0x80000000u);
    EXPECT_EQ(row.GetDecelTime(0), 7u);
    EXPECT_EQ(row.GetSpeed(0), 500);
    EXPECT_EQ(row.GetDwellTime(0), 0u);
    EXPECT_EQ(row.GetAuxCode(0), 65535u);
    // Times are read as signed 32-bit numbers, so 2147483648 is refused although the field is
    // unsigned; values from there up are reached only through their negative form, as with
    // 0x80000000 above. The movement, the lowest int64, was stored before the failure.
    EXPECT_FALSE(ParseRow(kAxis1, row, "E\tI\t-9223372036854775808\tL\t2147483648\t0\t1\t0\t0\t", kPulse));
    EXPECT_EQ(row.GetMovement(0), INT64_MIN);
}

TEST(PosRowParseTest, CommentIsStoredAsGiven) {
    CPosData row;
    const std::string longComment(150, 'c');
    ASSERT_TRUE(ParseRow(kAxis1, row, "E\tI\t0\tL\t0\t0\t1\t0\t0\t" + longComment + "\r\n", kPulse));
    EXPECT_EQ(row.GetComment(0), longComment);  // too long: the data check reports it

    const std::string invalid = "ab\xFF\xC3(\xE6\x97";  // not UTF-8; kept byte for byte
    ASSERT_TRUE(ParseRow(kAxis1, row, "E\tI\t0\tL\t0\t0\t1\t0\t0\t" + invalid + "\r\n", kPulse));
    EXPECT_EQ(row.GetComment(0), invalid);
    EXPECT_EQ(FormatRow(kAxis1, row, kPulse), "E\tI\t0\tL\t0\t0\t1\t0\t0\t" + invalid + "\r\n");

    // Only the first line counts.
    ASSERT_TRUE(ParseRow(kAxis1, row, "E\tI\t0\tL\t0\t0\t1\t0\t0\tfirst\r\nsecond\tline", kPulse));
    EXPECT_EQ(row.GetComment(0), "first");
}

// A TAB or a line end would split the line text: the line shows them as control pictures and
// an edit of another cell of the row keeps the comment as it was.
TEST(PosRowParseTest, ControlCharactersOfACommentShowAsSymbolsAndAreKept) {
    CPosData row;
    const std::string comment = "a\tb\nc\rd\x7F";
    row.SetComment(0, comment);
    // The literal is split because b, c and d are hex digits: written in one piece, \x89b would be
    // read as a single escape.
    const std::string shown =
        "a\xE2\x90\x89"
        "b\xE2\x90\x8A"
        "c\xE2\x90\x8D"
        "d\xE2\x90\xA1";
    EXPECT_EQ(FormatRow(kAxis1, row, kPulse), "E\tI\t0\tL\t100\t100\t1000\t0\t0\t" + shown + "\r\n");
    // The comment cell still matches what the row's stored comment shows, so ParseRow keeps the
    // stored text. Taking the symbols literally would lose the TAB and line ends as soon as the
    // dwell time was edited.
    ASSERT_TRUE(ParseRow(kAxis1, row, "E\tI\t0\tL\t100\t100\t1000\t5\t0\t" + shown + "\r\n", kPulse));
    EXPECT_EQ(row.GetDwellTime(0), 5u);
    EXPECT_EQ(row.GetComment(0), comment);
    // An edited comment is stored as typed.
    ASSERT_TRUE(ParseRow(kAxis1, row, "E\tI\t0\tL\t100\t100\t1000\t5\t0\tnew\r\n", kPulse));
    EXPECT_EQ(row.GetComment(0), "new");
}

TEST(PosRowParseTest, FormatThenParseGivesTheRowBack) {
    struct Case {
        AxisEntry entry;
        RowDecimals decimals;
    };
    const Case cases[] = {
        {kAxis1, kPulse},
        {0x00010080u, decimalsOf(UnitCode::Inch100k)},
        {kGroup24, decimalsOf(UnitCode::MicronTenth)},
        {kGroup357, decimalsOf(UnitCode::Degree)},
    };
    for (const Case& c : cases) {
        CPosData row;
        AxisIndex members[kMaxGroupAxes];
        const int n = RowMembers(c.entry, members);
        for (int i = 0; i < n; ++i) {
            // Only values that the line can carry may differ from the defaults here, since the
            // parse starts from a new row and the whole rows are compared.
            const int k = members[i];
            row.SetControlMethod(k, 1);
            if (n > 1)
                row.SetInterpolation(k, n == 3 ? 0x53 : 0x10);  // an independent axis shows none
            row.SetAbsInc(k, 1);
            // Values near the 32-bit limits check that the decimal point loses no digits: slot 1
            // in tenths of a micron is shown as -107374182.2.
            row.SetMovement(k, -1073741823 + k);
            row.SetAuxPoint(k, n > 1 ? 2147483647 - k : 0);
            row.SetAccelPattern(k, 1);
            row.SetAccelTime(k, 10000);
            row.SetDecelTime(k, 1);
            // Speed, dwell time, auxiliary code and comment are shown for the first member only,
            // so the other members must keep 1000, 0, 0 and empty text for the rows to match.
            row.SetSpeed(k, i == 0 ? 32767000 : 1000);
            row.SetDwellTime(k, i == 0 ? 32767 : 0);
            row.SetAuxCode(k, i == 0 ? 65535 : 0);
            row.SetComment(k, i == 0 ? "\xE5\x8E\x9F\xE7\x82\xB9 Home" : "");
        }
        CPosData back;
        ASSERT_TRUE(ParseRow(c.entry, back, FormatRow(c.entry, row, c.decimals), c.decimals)) << std::hex << c.entry;
        EXPECT_EQ(back, row) << std::hex << c.entry;
    }
}
