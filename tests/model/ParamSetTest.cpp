/*
 * Checks the parameters of the eight axes, kept as one raw block per axis and read through a
 * parameter number. The unit parameter decides how other values of its axis are shown and limited,
 * so many tests set the unit first. Choices are set and read as list indexes, while the block may
 * hold another code for them. Setters refuse only what a field cannot hold; a number that fits but
 * is out of range is stored and found later by FindFirstInvalid(). Names, choices and guidance
 * come from the string table, which some tests cover with their own texts.
 */
#include <gtest/gtest.h>

#include <climits>
#include <memory>
#include <set>
#include <vector>

#include "model/ParamSet.h"
#include "model/UnitCode.h"
#include "platform/Resources.h"
#include "resources/ProgramResources.h"

namespace {

// Choice indexes of parameter 0.
constexpr int kPulse = 0, kUm01 = 1, kUm1 = 2, kInch5 = 3, kInch4 = 4, kDeg01 = 5, kDeg1 = 6;

class ParamSetTest : public ::testing::Test {
protected:
    void SetUp() override { InstallProgramResources(); }
    // The current handle is shared by the whole program. It must leave the test's module before
    // the fixture destroys that module, or the next test would look up texts through a dead
    // pointer.
    void TearDown() override { Resources::SetCurrentHandle(ProgramResourceHandle()); }

    // Puts a module with the given texts in front of the program's string table.
    void OverrideStrings(QHash<UINT, QString> strings) {
        m_override = std::make_unique<ResourceModule>(QStringLiteral("test"), std::move(strings));
        Resources::SetCurrentHandle(m_override.get());
    }

    // Gives a fresh set in which only the unit of one axis differs. The numbers are not converted:
    // a soft limit keeps its raw default of 1073741823 whatever the unit.
    static CParamSet WithUnit(int axis, int unitChoice) {
        CParamSet set;
        set.SetParamValue(ParamUnitSetting, axis, unitChoice);
        return set;
    }

    // Owns the module the current handle points to, so it has to live until TearDown() has
    // switched the handle back.
    std::unique_ptr<ResourceModule> m_override;
};

// Where each parameter sits in the block: a value written through the set must land in exactly
// these bytes and read back unchanged.
struct LayoutCase {
    int param;
    // The value as callers pass it, which for a choice is the index in its list and not the stored
    // code.
    std::int32_t value;
    std::size_t offset;
    // The expected content from offset on, low byte first. For bit fields it is the whole byte,
    // with the bits of the other parameters at 0.
    std::vector<std::uint8_t> bytes;
};

// Several choices are stored in another form than their index. Unit choice 4 becomes the code
// 0x201, parameter 11 stores 2 for index 1, and parameters 14 and 16 store the bits 11 for index
// 2, as 0x03 and 0x0C in the same byte 56. Parameters 3 to 5 are single bits of byte 40, and 6 to
// 8 of byte 22.
const std::vector<LayoutCase>& LayoutCases() {
    static const std::vector<LayoutCase> cases = {
        {0, kInch4, 0, {0x01, 0x02}},
        {1, 0x12345678, 4, {0x78, 0x56, 0x34, 0x12}},
        {2, 0x0A0B0C0D, 8, {0x0D, 0x0C, 0x0B, 0x0A}},
        {3, 1, 40, {0x02}},
        {4, 1, 40, {0x01}},
        {5, 1, 40, {0x04}},
        {6, 1, 22, {0x01}},
        {7, 1, 22, {0x02}},
        {8, 1, 22, {0x04}},
        {9, -2, 24, {0xFE, 0xFF, 0xFF, 0xFF}},
        {10, 0x01020304, 28, {0x04, 0x03, 0x02, 0x01}},
        {11, 1, 36, {0x02}},
        {12, 200, 37, {0xC8}},
        {13, 0x1234, 54, {0x34, 0x12}},
        {14, 2, 56, {0x03}},
        {15, 0x0102, 58, {0x02, 0x01}},
        {16, 2, 56, {0x0C}},
        {17, 0x0304, 60, {0x04, 0x03}},
        {18, 1, 64, {0x01, 0x00}},
        {19, 1, 66, {0x01, 0x00}},
        {20, 0x0506, 68, {0x06, 0x05}},
        {21, 0x0708, 70, {0x08, 0x07}},
        {22, 0x11223344, 72, {0x44, 0x33, 0x22, 0x11}},
        {23, 0x55667788, 76, {0x88, 0x77, 0x66, 0x55}},
        {24, 1, 82, {0x02}},
        {25, 0x090A, 84, {0x0A, 0x09}},
        {26, 0x0B0C, 86, {0x0C, 0x0B}},
        {27, 0x01ABCDEF, 88, {0xEF, 0xCD, 0xAB, 0x01}},
        {28, 0x0D0E, 102, {0x0E, 0x0D}},
        {29, 0x0F10, 106, {0x10, 0x0F}},
        {30, 0x1112, 110, {0x12, 0x11}},
        {31, 2, 112, {0x02, 0x00}},
        {32, 0x1314, 114, {0x14, 0x13}},
        {33, 0x1516, 116, {0x16, 0x15}},
    };
    return cases;
}

TEST_F(ParamSetTest, EveryParameterLandsAtItsOffsetAndNowhereElse) {
    // Makes a new parameter fail here until it has a row in the table.
    ASSERT_EQ(LayoutCases().size(), std::size_t(kParamCount));
    for (const LayoutCase& c : LayoutCases()) {
        SCOPED_TRACE(c.param);
        CParamSet set;
        // Starts from zeros and not from the defaults, so a write outside the field shows up as a
        // byte that is not 0.
        set.SetBlock(2, ParamBlock());
        ASSERT_TRUE(set.SetParamValue(c.param, 2, c.value));
        EXPECT_EQ(set.GetParamValue(c.param, 2), c.value);
        const auto bytes = set.GetBlock(2)->bytes();
        for (std::size_t i = 0; i < ParamBlock::kSize; ++i) {
            const bool inField = i >= c.offset && i < c.offset + c.bytes.size();
            EXPECT_EQ(bytes[i], inField ? c.bytes[i - c.offset] : 0) << "byte " << i;
        }
        EXPECT_EQ(*set.GetBlock(1), CParamSet::FreshBlock()) << "another axis changed";
    }
}

TEST_F(ParamSetTest, SettingEveryParameterKeepsTheBytesThatAreNoParameter) {
    // A set, because parameters that share a byte name the same offset more than once.
    std::set<std::size_t> named;
    for (const LayoutCase& c : LayoutCases())
        for (std::size_t i = 0; i < c.bytes.size(); ++i)
            named.insert(c.offset + i);
    // The pattern 0xA5 ^ i differs from byte to byte and is not 0 anywhere below offset 118, so a
    // byte that was cleared or moved is noticed.
    ParamBlock noise;
    for (std::size_t i = 0; i < ParamBlock::kSize; ++i)
        noise.bytes()[i] = std::uint8_t(0xA5 ^ i);
    CParamSet set;
    set.SetBlock(0, noise);
    for (const LayoutCase& c : LayoutCases())
        set.SetParamValue(c.param, 0, c.param == 0 ? 1 : 0);
    for (std::size_t i = 0; i < ParamBlock::kSize; ++i) {
        if (!named.count(i)) {
            EXPECT_EQ(set.GetBlock(0)->bytes()[i], noise.bytes()[i]) << "byte " << i;
        }
    }
    // Bits of a shared byte that belong to no parameter stay too.
    EXPECT_EQ(set.GetBlock(0)->bytes()[22] & 0xF8, noise.bytes()[22] & 0xF8);
    // Bytes 22 and 40 hold three one-bit parameters each, byte 56 two groups of two bits, and byte
    // 82 a single parameter in bit 1. The masks pick the bits left over.
    EXPECT_EQ(set.GetBlock(0)->bytes()[40] & 0xF8, noise.bytes()[40] & 0xF8);
    EXPECT_EQ(set.GetBlock(0)->bytes()[56] & 0xF0, noise.bytes()[56] & 0xF0);
    EXPECT_EQ(set.GetBlock(0)->bytes()[82] & 0xFD, noise.bytes()[82] & 0xFD);
}

TEST_F(ParamSetTest, FreshBlocksHoldTheDefaults) {
    // In the order of the parameter numbers, as GetParamValue() returns them; for choices these
    // are indexes. The speed and torque values are raw numbers without their decimals.
    const std::int32_t expected[kParamCount] = {0,   1,   1,   0,    1, 0,   0,   0,   0,    1073741823, 1073741823, 0,
                                                10,  10,  0,   5000, 0, 5000, 0, 0, 100,  100,        1000,       100,
                                                0,   100, 100, 1000, 100, 100, 100, 0, 1, 1};
    const CParamSet set;
    for (int axis = 0; axis < CParamSet::kAxisCount; ++axis)
        for (int param = 0; param < kParamCount; ++param)
            EXPECT_EQ(set.GetParamValue(param, axis), expected[param]) << "axis " << axis << " param " << param;
    const ParamBlock& block = *set.GetBlock(7);
    // Offsets 62 and 98 belong to no parameter, yet a fresh block holds 100 there. They cannot be
    // set by number and have to come from FreshBlock().
    EXPECT_EQ(block.U16(62), 100);
    EXPECT_EQ(block.U16(98), 100);
    // Bytes nothing names start at zero.
    for (std::size_t i : {2, 3, 12, 20, 21, 23, 32, 35, 38, 39, 41, 53, 57, 80, 81, 83, 92, 97, 100, 101, 104, 108})
        EXPECT_EQ(block.bytes()[i], 0) << "byte " << i;
}

struct UnitCase {
    int param;
    int unit;
    ParamKind kind;
    int decimals;
    // Limits in raw units, before the decimals are applied. A minimum above the maximum, here 0
    // and -1, marks an empty range in which no value is allowed.
    std::int64_t min, max;
    // The number of characters for typing the value, sign and decimal point included: -107374.1823
    // needs 12. It is 0 where nothing can be typed.
    int textLimit;
};

TEST_F(ParamSetTest, KindDecimalsRangeAndTextLimitFollowTheUnit) {
    using K = ParamKind;
    // Raw values are whole numbers, and the decimals only place the point. A soft limit of 3599
    // with one decimal is 359.9 degrees, and with the coarser degree unit the limit is 359 with
    // none.
    const UnitCase cases[] = {
        {1, kPulse, K::NotApplicable, 0, 0, -1, 0},
        {2, kPulse, K::NotApplicable, 0, 0, -1, 0},
        {1, kUm01, K::UnsignedInteger, 0, 1, 32767, 10},
        {2, kUm01, K::UnsignedInteger, 0, 1, 32767, 10},
        {2, kInch5, K::UnsignedDecimal, 4, 1, 32767, 11},
        {2, kInch4, K::UnsignedDecimal, 4, 1, 32767, 11},
        {2, kDeg01, K::UnsignedInteger, 0, 1, 32767, 10},
        {9, kPulse, K::SignedInteger, 0, -1073741823, 1073741823, 11},
        {10, kUm01, K::SignedDecimal, 1, -1073741823, 1073741823, 12},
        {9, kUm1, K::SignedDecimal, 0, -1073741823, 1073741823, 12},
        {9, kInch5, K::SignedDecimal, 5, -1073741823, 1073741823, 12},
        {10, kInch4, K::SignedDecimal, 4, -1073741823, 1073741823, 12},
        {9, kDeg01, K::UnsignedDecimal, 1, 0, 3599, 5},
        {10, kDeg1, K::UnsignedInteger, 0, 0, 359, 3},
        {15, kPulse, K::UnsignedDecimal, 1, 0, 5000, 5},
        {15, kDeg1, K::UnsignedDecimal, 1, 0, 5000, 5},
        {22, kPulse, K::UnsignedInteger, 0, 1, 32767000, 10},
        {23, kUm1, K::UnsignedInteger, 0, 1, 32767000, 10},
        {27, kInch5, K::UnsignedDecimal, 3, 1, 32767000, 11},
        {22, kDeg1, K::UnsignedDecimal, 3, 1, 32767000, 11},
        {12, kInch4, K::UnsignedInteger, 0, 0, 255, 3},
        {13, kPulse, K::UnsignedInteger, 0, 0, 32767, 5},
        {17, kPulse, K::UnsignedInteger, 0, 0, 5000, 4},
        {20, kDeg01, K::UnsignedInteger, 0, 0, 10000, 5},
        {30, kPulse, K::UnsignedInteger, 0, 0, 10000, 5},
        {32, kInch5, K::UnsignedInteger, 0, 1, 32767, 10},
        {0, kInch5, K::Choice, 0, 0, 6, 0},
        {14, kPulse, K::Choice, 0, 0, 2, 0},
        {31, kPulse, K::Choice, 0, 0, 2, 0},
        {24, kPulse, K::Choice, 0, 0, 1, 0},
    };
    for (const UnitCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "param " << c.param << " unit " << c.unit);
        // Axis 4 stands for any axis. The unit is set on it alone, and the calls below ask about
        // the same one.
        const CParamSet set = WithUnit(4, c.unit);
        EXPECT_EQ(set.GetParamKind(c.param, 4), c.kind);
        EXPECT_EQ(set.GetParamDecimals(c.param, 4), c.decimals);
        // No case expects 99, so a limit that was not filled in fails the comparison.
        std::int64_t min = 99, max = 99;
        set.GetParamRange(c.param, 4, min, max);
        EXPECT_EQ(min, c.min);
        EXPECT_EQ(max, c.max);
        EXPECT_EQ(set.GetParamTextLimit(c.param, 4), c.textLimit);
        // For an empty range the minimum 0 must be refused too. The two lines after it try the
        // values just outside, which are 0 and -1 in that case.
        EXPECT_EQ(set.IsParamValueAllowed(c.param, 4, c.min), c.min <= c.max);
        EXPECT_FALSE(set.IsParamValueAllowed(c.param, 4, c.max + 1));
        EXPECT_FALSE(set.IsParamValueAllowed(c.param, 4, c.min - 1));
    }
}

TEST_F(ParamSetTest, UnitChoiceStoresTheCodeAndUnknownCodesReadAsPulse) {
    CParamSet set;
    for (const UnitInfo& info : kUnitTable) {
        ASSERT_TRUE(set.SetParamValue(ParamUnitSetting, 1, info.choiceIndex));
        EXPECT_EQ(set.GetBlock(1)->U16(0), std::uint16_t(info.code));
        EXPECT_EQ(set.GetParamValue(ParamUnitSetting, 1), info.choiceIndex);
        EXPECT_EQ(set.GetUnitCode(1), std::uint32_t(info.code));
    }
    // The choices run from 0 to 6. A refused 7 must leave the code of the last table entry in
    // place, and the check below relies on that entry being Degree.
    EXPECT_FALSE(set.SetParamValue(ParamUnitSetting, 1, 7));
    EXPECT_EQ(set.GetBlock(1)->U16(0), std::uint16_t(UnitCode::Degree));

    ParamBlock odd = CParamSet::FreshBlock();
    // 0x0102 is no known unit code. The axis then behaves as a pulse axis, with whole signed soft
    // limits and no pulses per rotation, but the block keeps the odd code.
    odd.SetU16(0, 0x0102);
    set.SetBlock(1, odd);
    EXPECT_EQ(set.GetParamValue(ParamUnitSetting, 1), 0);
    EXPECT_EQ(set.GetParamKind(ParamSoftLimitUpper, 1), ParamKind::SignedInteger);
    EXPECT_EQ(set.GetParamKind(ParamPulsesPerRotation, 1), ParamKind::NotApplicable);
    EXPECT_EQ(set.GetBlock(1)->U16(0), 0x0102) << "reading must not change the stored code";
}

TEST_F(ParamSetTest, InchSoftLimitsShowFourDecimals) {
    CParamSet set = WithUnit(0, kInch4);
    EXPECT_EQ(set.GetBlock(0)->U16(0), 0x201);
    EXPECT_EQ(set.GetParamValue(ParamUnitSetting, 0), kInch4);
    int decimals = -1;
    // The value is the raw default and the decimals come back separately; the caller puts them
    // together. 1073741823 with four decimals becomes 107374.1823.
    EXPECT_EQ(set.GetParamValue64(ParamSoftLimitUpper, 0, &decimals), 1073741823);
    EXPECT_EQ(decimals, 4);
    EXPECT_EQ(set.FormatParamValue(ParamSoftLimitUpper, 0), QStringLiteral("107374.1823"));
    set.SetParamValue(ParamSoftLimitLower, 0, -1073741823);
    EXPECT_EQ(set.GetParamValue64(ParamSoftLimitLower, 0), -1073741823);
    EXPECT_EQ(set.FormatParamValue(ParamSoftLimitLower, 0), QStringLiteral("-107374.1823"));
}

TEST_F(ParamSetTest, ValuesAreWidenedBySignednessOfTheKind) {
    CParamSet set = WithUnit(0, kDeg1);
    // -1 is stored as 0xFFFFFFFF. GetParamValue() hands back the 32 bits as signed, while
    // GetParamValue64() looks at the kind: unsigned for a degree axis, which gives 4294967295.
    set.SetParamValue(ParamSoftLimitUpper, 0, -1);
    set.SetParamValue(ParamHomeTargetSpeed, 0, -1);
    EXPECT_EQ(set.GetParamValue(ParamSoftLimitUpper, 0), -1);
    EXPECT_EQ(set.GetParamValue64(ParamSoftLimitUpper, 0), 0xFFFFFFFFll) << "unsigned for a degree axis";
    EXPECT_EQ(set.GetParamValue64(ParamHomeTargetSpeed, 0), 0xFFFFFFFFll);
    EXPECT_EQ(set.FormatParamValue(ParamHomeTargetSpeed, 0), QStringLiteral("4294967.295"));
    // The stored bytes of the limit stay the same; only the unit changes, and the same bits now
    // read as -1.
    set.SetParamValue(ParamUnitSetting, 0, kPulse);
    EXPECT_EQ(set.GetParamValue64(ParamSoftLimitUpper, 0), -1);
    EXPECT_EQ(set.FormatParamValue(ParamSoftLimitUpper, 0), QStringLiteral("-1"));
    EXPECT_EQ(set.GetParamValue64(ParamLimitSwitch, 0), 0) << "choices have no 64-bit value";
    EXPECT_EQ(set.FormatParamValue(ParamLimitSwitch, 0), QString());
    EXPECT_EQ(set.FormatParamValue(ParamPulsesPerRotation, 0), QStringLiteral("1")) << "read-only numbers show";
    // The raw default of 5000 with one decimal.
    EXPECT_EQ(set.FormatParamValue(ParamTorqueJudgmentValue, 0), QStringLiteral("500.0"));
}

TEST_F(ParamSetTest, JudgmentsShareByteFiftySix) {
    CParamSet set;
    set.SetParamValue(ParamTorqueJudgment, 0, 2);
    set.SetParamValue(ParamSpeedJudgment, 0, 1);
    // Torque uses bits 0 and 1, speed bits 2 and 3. Index 2 is stored as 11 and index 1 as 01, so
    // the byte is 0x03 plus 0x04.
    EXPECT_EQ(set.GetBlock(0)->U8(56), 0x07);
    EXPECT_EQ(set.GetParamValue(ParamTorqueJudgment, 0), 2);
    EXPECT_EQ(set.GetParamValue(ParamSpeedJudgment, 0), 1);

    ParamBlock block = CParamSet::FreshBlock();
    block.SetU8(56, 0b1110);  // torque 10 reads as 0, speed 11 as 2
    set.SetBlock(0, block);
    EXPECT_EQ(set.GetParamValue(ParamTorqueJudgment, 0), 0);
    EXPECT_EQ(set.GetParamValue(ParamSpeedJudgment, 0), 2);
}

TEST_F(ParamSetTest, AuxiliaryModeStoresTwoAndKeepsForeignValuesUntilSet) {
    CParamSet set;
    // Index 1 is written as 2, not as 1.
    set.SetParamValue(ParamAuxOutputMode, 0, 1);
    EXPECT_EQ(set.GetBlock(0)->U8(36), 2);
    EXPECT_EQ(set.GetParamValue(ParamAuxOutputMode, 0), 1);

    ParamBlock fromUnit = CParamSet::FreshBlock();
    // A block may also hold a plain 1, which reads as the same choice. Reading and SetBlock()
    // leave it alone; only setting the parameter turns it into 2.
    fromUnit.SetU8(36, 1);
    set.SetBlock(0, fromUnit);
    EXPECT_EQ(set.GetParamValue(ParamAuxOutputMode, 0), 1);
    EXPECT_EQ(set.GetBlock(0)->U8(36), 1);
    set.SetParamValue(ParamAuxOutputMode, 0, 1);
    EXPECT_EQ(set.GetBlock(0)->U8(36), 2);
    fromUnit.SetU8(36, 7);
    set.SetBlock(0, fromUnit);
    // Other values come through unchanged instead of falling back to a choice, so the index may
    // lie outside the list and callers have to expect an empty text.
    EXPECT_EQ(set.GetParamValue(ParamAuxOutputMode, 0), 7);
    EXPECT_EQ(set.GetChoiceText(ParamAuxOutputMode, 7), QString());
}

TEST_F(ParamSetTest, ConnectionIsReadOnlyWithoutLimitSwitch) {
    CParamSet set;
    // For this parameter index 0 means available and 1 not available. The connection can be chosen
    // only while the switch is available.
    set.SetParamValue(ParamLimitSwitch, 3, 0);
    EXPECT_EQ(set.GetParamKind(ParamLimitSwitchConnection, 3), ParamKind::Choice);
    set.SetParamValue(ParamLimitSwitch, 3, 1);
    EXPECT_EQ(set.GetParamKind(ParamLimitSwitchConnection, 3), ParamKind::ChoiceReadOnly);
    EXPECT_EQ(set.GetParamTextLimit(ParamLimitSwitchConnection, 3), 0);
    EXPECT_EQ(set.GetParamKind(ParamLimitSwitchConnection, 2), ParamKind::ChoiceReadOnly) << "fresh: not available";
}

TEST_F(ParamSetTest, SettersRefuseWhatTheFieldCannotHold) {
    struct Case { int param; std::int32_t value; };
    // Choices are held to their list, numbers to the width of their field: 255 is the most for one
    // byte and 65535 for two, and negative values do not fit either.
    const Case refused[] = {
        {ParamUnitSetting, -1}, {ParamRotationDirection, 2}, {ParamLimitSwitch, -1}, {ParamAuxOutputMode, 2},
        {ParamTorqueJudgment, 3}, {ParamHomeDirection, 2}, {ParamPulserSettingCode, 3},
        {ParamAuxOutputOnTime, 256}, {ParamAuxOutputOnTime, -1}, {ParamCompletionWidth, 65536},
        {ParamCompletionWidth, -5}, {ParamPulserRatioDenominator, 70000},
    };
    for (const Case& c : refused) {
        SCOPED_TRACE(c.param);
        CParamSet set;
        EXPECT_FALSE(set.SetParamValue(c.param, 0, c.value));
        // A refused value must leave no trace, so the whole set is compared with a fresh one.
        EXPECT_EQ(set, CParamSet());
    }
    CParamSet set;
    EXPECT_TRUE(set.SetParamValue(ParamCompletionWidth, 0, 65535)) << "out of range but fits: the check reports it";
    EXPECT_EQ(set.GetParamValue(ParamCompletionWidth, 0), 65535);
}

TEST_F(ParamSetTest, CopyAndInitializeWorkOnWholeBlocks) {
    CParamSet set;
    ParamBlock odd = CParamSet::FreshBlock();
    odd.bytes()[100] = 0x5A;  // a byte no parameter names travels too
    odd.SetU16(54, 77);
    set.SetBlock(6, odd);
    set.CopyAxisParams(6, 1);
    EXPECT_EQ(*set.GetBlock(1), odd);
    // A target or a source outside 0 to 7 makes the copy do nothing; axis 1 keeps what it had.
    set.CopyAxisParams(6, 8);
    set.CopyAxisParams(-1, 1);
    EXPECT_EQ(*set.GetBlock(1), odd);

    // Copies and assignments carry the blocks with them, including bytes that no parameter names.
    const CParamSet copy = set;
    EXPECT_EQ(copy, set);
    CParamSet assigned;
    assigned = set;
    EXPECT_EQ(*assigned.GetBlock(6), odd);

    for (int axis = 0; axis < CParamSet::kAxisCount; ++axis)
        set.SetBlock(axis, odd);
    // Bit 0 stands for the first axis, so 0x0005 resets axes 0 and 2 and leaves the other six
    // alone.
    set.InitializeAxes(0x0005);
    for (int axis = 0; axis < CParamSet::kAxisCount; ++axis)
        EXPECT_EQ(*set.GetBlock(axis), axis == 0 || axis == 2 ? CParamSet::FreshBlock() : odd) << "axis " << axis;
    // The bits above the eighth name no axis and are ignored.
    set.InitializeAxes(0xFFFF);
    EXPECT_EQ(set, CParamSet());
}

TEST_F(ParamSetTest, FindFirstInvalidReportsInAxisThenParameterOrder) {
    int axis = -1, param = -1;
    CParamSet set;
    // With a fresh set there is nothing to report, so the defaults lie within the ranges for a
    // pulse axis.
    EXPECT_TRUE(set.FindFirstInvalid(axis, param));

    set.SetParamValue(ParamPulsesPerRotation, 0, 0);  // not applicable for pulse
    set.SetParamValue(ParamPulserSettingCode, 0, 2);
    ParamBlock block = CParamSet::FreshBlock();
    block.SetU16(112, 9);  // a choice out of its list still passes
    block.SetU8(40, 0xFF);
    set.SetBlock(1, block);
    EXPECT_TRUE(set.FindFirstInvalid(axis, param));

    // The errors are set in mixed order on purpose. Axis 3 comes before axis 5, and on axis 3 the
    // acceleration time comes before the ratio denominator, which is the last parameter.
    set.SetParamValue(ParamCompletionWidth, 5, 40000);
    set.SetParamValue(ParamPulserRatioDenominator, 3, 0);
    set.SetParamValue(ParamHomeAccelTime, 3, 10001);
    EXPECT_FALSE(set.FindFirstInvalid(axis, param));
    EXPECT_EQ(axis, 3);
    EXPECT_EQ(param, ParamHomeAccelTime);

    CParamSet degree = WithUnit(2, kDeg01);
    // Both limits are wrong now: -1 is unsigned here and far above 3599. The upper limit has the
    // lower parameter number and is reported first.
    degree.SetParamValue(ParamSoftLimitLower, 2, -1);
    EXPECT_FALSE(degree.FindFirstInvalid(axis, param));
    EXPECT_EQ(axis, 2);
    EXPECT_EQ(param, ParamSoftLimitUpper) << "the default upper limit is outside 0..3599";
}

TEST_F(ParamSetTest, UnitNamesFullAndShort) {
    struct Case { UnitCode code; const char* full; const char* shortName; };
    const Case cases[] = {
        {UnitCode::Pulse, "pulse", "pulse"},
        {UnitCode::MicronTenth, "um  Min. unit 0.1 um", "um"},
        {UnitCode::Micron, "um  unit 1 um", "um"},
        {UnitCode::Inch100k, "inch  Min. unit 0.00001 inch", "inch"},
        {UnitCode::Inch10k, "inch  Min. unit 0.0001 inch", "inch"},
        {UnitCode::DegreeTenth, "degree  Min. unit 0.1 degree", "degree"},
        {UnitCode::Degree, "degree  Min. unit 1 degree", "degree"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(CParamSet::UnitName(std::uint32_t(c.code), false), QString::fromLatin1(c.full));
        EXPECT_EQ(CParamSet::UnitName(std::uint32_t(c.code), true), QString::fromLatin1(c.shortName));
    }
    // Codes outside the table get no name at all, unlike the unit choice, which falls back to
    // pulse for them.
    for (std::uint32_t odd : {0x001u, 0x102u, 0x400u, 0xFFFFFFFFu}) {
        EXPECT_EQ(CParamSet::UnitName(odd, false), QString());
        EXPECT_EQ(CParamSet::UnitName(odd, true), QString());
    }
}

TEST_F(ParamSetTest, UnitTableServesPositionAndSpeedDecimals) {
    struct Case { std::uint32_t code; int position, speed; };
    // Position and speed decimals are separate columns of the unit table: code 0x300 shows
    // positions with one decimal but speeds with three. The last code, 0x302, is unknown and gives
    // 0 for both.
    const Case cases[] = {{0x000, 0, 0}, {0x100, 1, 0}, {0x101, 0, 0}, {0x200, 5, 3},
                          {0x201, 4, 3}, {0x300, 1, 3}, {0x301, 0, 3}, {0x302, 0, 0}};
    for (const Case& c : cases) {
        EXPECT_EQ(UnitPositionDecimals(c.code), c.position) << c.code;
        EXPECT_EQ(UnitSpeedDecimals(c.code), c.speed) << c.code;
    }
}

TEST_F(ParamSetTest, NamesAndChoicesComeFromTheStringTable) {
    const CParamSet set;
    EXPECT_EQ(set.GetParamCount(), 34);
    EXPECT_EQ(set.GetParamName(1), QStringLiteral("Pulse number per roration"));
    EXPECT_EQ(set.GetParamName(33), QStringLiteral("Pulser operation ratio denominator"));
    struct Case { int param; int count; const char* first; const char* last; };
    // Index 0 does not mean the same everywhere: parameter 4 begins with available, parameter 6
    // with not available. The index has to be read together with its parameter.
    const Case cases[] = {
        {0, 7, "P:pulse", "D:degree [Min 1]"},
        {4, 2, "A:Available", "N:Not available"},
        {6, 2, "N:Not available", "A:Available"},
        {11, 2, "N:Not used", "W:With mode"},
        {16, 3, "N:Not available", "W:Available (Warning)"},
        {31, 3, "0:Pulser input 1", "2:Pulser input 3"},
        {24, 2, "0:Linear accel./decel.", "1:S-shaped accel./decel."},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(set.GetChoiceCount(c.param), c.count) << c.param;
        EXPECT_EQ(set.GetChoiceText(c.param, 0), QString::fromLatin1(c.first));
        EXPECT_EQ(set.GetChoiceText(c.param, c.count - 1), QString::fromLatin1(c.last));
        // The index just past the end gives an empty text, which a caller can use to stop.
        EXPECT_EQ(set.GetChoiceText(c.param, c.count), QString());
    }
    for (int param : {1, 9, 15, 22, 33})
        EXPECT_EQ(set.GetChoiceCount(param), 0);
}

TEST_F(ParamSetTest, GuidanceOfNumbersCarriesTheRange) {
    // These texts replace the program's own under the same numbers, to show what happens to %s.
    // The range put in for it ends with a space before following text, but no space is left when
    // the guidance ends there.
    OverrideStrings({{21231, QStringLiteral("Home return acceleration time.\r\n%s(Default 100) ms")},
                     {21217, QStringLiteral("Upper limit.\r\n%s")},
                     {21212, QStringLiteral("Pulses.\r\n%s(Default 1)")},
                     {21224, QStringLiteral("Torque 100%% is rated.\r\n%s%d")}});
    // Axis 1 measures in inches and axis 0 stays on pulse, so the same parameter can have a range
    // on one axis and an empty one on the other.
    const CParamSet set = WithUnit(1, kInch4);
    EXPECT_EQ(set.GetParamGuidance(ParamHomeAccelTime, 0),
              QStringLiteral("Home return acceleration time.\r\nSetting range: 0 - 10000 (Default 100) ms"));
    EXPECT_EQ(set.GetParamGuidance(ParamSoftLimitUpper, 1),
              QStringLiteral("Upper limit.\r\nSetting range: -107374.1823 - 107374.1823"));
    EXPECT_EQ(set.GetParamGuidance(ParamPulsesPerRotation, 0), QStringLiteral("Pulses.\r\n(Default 1)"))
        << "an empty range gives no range text";
    EXPECT_EQ(set.GetParamGuidance(ParamPulsesPerRotation, 1),
              QStringLiteral("Pulses.\r\nSetting range: 1 - 32767 (Default 1)"));
    EXPECT_EQ(set.GetParamGuidance(ParamTorqueJudgmentValue, 0),
              QStringLiteral("Torque 100% is rated.\r\nSetting range: 0.0 - 500.0 %d"))
        << "only %s takes the argument";
}

TEST_F(ParamSetTest, GuidanceOfChoicesListsThem) {
    OverrideStrings({{21249, QStringLiteral("Limit switch.")}, {21245, QStringLiteral("Pulser.")},
                     {21127, QString()}});
    const CParamSet set;
    EXPECT_EQ(set.GetParamGuidance(ParamLimitSwitch, 0),
              QStringLiteral("Limit switch.\r\nChoose from the followings.\r\nA:Available,  N:Not available"));
    EXPECT_EQ(set.GetParamGuidance(ParamPulserSettingCode, 0),
              QStringLiteral("Pulser.\r\nChoose from the followings.\r\n0:Pulser input 1"))
        << "an empty choice text ends the list";
    // This guidance is not among the replaced texts and still comes from the program's table. Only
    // its end is compared, where the seven choices stand in index order.
    EXPECT_TRUE(set.GetParamGuidance(ParamUnitSetting, 0)
                    .endsWith(QStringLiteral("P:pulse,  M:um [Min 0.1],  M:um [Min 1],  I:inch [Min 0.00001],  "
                                             "I:inch [Min 0.0001],  D:degree [Min 0.1],  D:degree [Min 1]")));
}

TEST_F(ParamSetTest, BadIndexesAreIgnoredOrGiveEmptyResults) {
    CParamSet set;
    const CParamSet fresh;
    // 34 is one past the last parameter. The extreme integers would show an index calculation that
    // overflows before it is checked.
    for (int param : {-1, 34, 100, INT_MIN, INT_MAX}) {
        SCOPED_TRACE(param);
        EXPECT_EQ(set.RowToParam(param), -1);
        EXPECT_EQ(set.ParamToRow(param), -1);
        EXPECT_EQ(set.GetParamName(param), QString());
        EXPECT_EQ(set.GetParamKind(param, 0), ParamKind::UnsignedInteger);
        EXPECT_EQ(set.GetParamValue(param, 0), 0);
        EXPECT_EQ(set.GetParamValue64(param, 0), 0);
        EXPECT_FALSE(set.SetParamValue(param, 0, 1));
        std::int64_t min = 5, max = 5;
        set.GetParamRange(param, 0, min, max);
        // The empty range 0 to -1 is what makes IsParamValueAllowed() refuse even 0 for an unknown
        // parameter.
        EXPECT_EQ(min, 0);
        EXPECT_EQ(max, -1);
        EXPECT_FALSE(set.IsParamValueAllowed(param, 0, 0));
        EXPECT_EQ(set.GetChoiceCount(param), 0);
        EXPECT_EQ(set.GetChoiceText(param, 0), QString());
        EXPECT_EQ(set.GetParamGuidance(param, 0), QString());
        EXPECT_EQ(set.FormatParamValue(param, 0), QStringLiteral("0"));
    }
    // A bad axis reads as value 0 and unit code 0. That code is pulse, and therefore the pulses
    // per rotation are not applicable.
    for (int axis : {-1, 8, INT_MIN, INT_MAX}) {
        SCOPED_TRACE(axis);
        EXPECT_EQ(set.GetParamValue(ParamLimitSwitch, axis), 0);
        EXPECT_FALSE(set.SetParamValue(ParamCompletionWidth, axis, 5));
        EXPECT_EQ(set.GetBlock(axis), nullptr);
        EXPECT_FALSE(set.SetBlock(axis, ParamBlock()));
        EXPECT_EQ(set.GetUnitCode(axis), 0u);
        EXPECT_EQ(set.GetParamKind(ParamPulsesPerRotation, axis), ParamKind::NotApplicable);
        // The copies and the guidance call have no result to compare here. The comparison with a
        // fresh set at the end shows that nothing was changed on the way.
        set.CopyAxisParams(axis, 0);
        set.CopyAxisParams(0, axis);
        set.GetParamGuidance(ParamSoftLimitUpper, axis);
    }
    EXPECT_EQ(set.GetChoiceText(ParamUnitSetting, -1), QString());
    EXPECT_EQ(set.GetChoiceText(ParamUnitSetting, INT_MAX), QString());
    // Only bits above the eight axes are set, so no block is touched.
    set.InitializeAxes(0xFFFFFF00u);
    EXPECT_EQ(set, fresh);
}

}  // namespace
