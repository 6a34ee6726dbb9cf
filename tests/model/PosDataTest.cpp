#include <gtest/gtest.h>

#include "model/PosData.h"

TEST(PosDataTest, NewRowHasDefaultsInEverySlot) {
    const CPosData row;
    for (int k = 0; k < kPosSlotCount; ++k) {
        EXPECT_EQ(row.GetControlMethod(k), 0);
        EXPECT_EQ(row.GetJumpTableNo(k), 0);
        EXPECT_EQ(row.GetInterpolation(k), 0);
        EXPECT_EQ(row.GetAbsInc(k), 0);
        EXPECT_EQ(row.GetMovement(k), 0);
        EXPECT_EQ(row.GetAuxPoint(k), 0);
        EXPECT_EQ(row.GetAccelPattern(k), 0);
        EXPECT_EQ(row.GetAccelTime(k), 100u);
        EXPECT_EQ(row.GetDecelTime(k), 100u);
        EXPECT_EQ(row.GetSpeed(k), 1000);
        EXPECT_EQ(row.GetDwellTime(k), 0u);
        EXPECT_EQ(row.GetAuxCode(k), 0u);
        EXPECT_EQ(row.GetComment(k), "");
    }
}

// Every field of slot k set away from its default.
void fillSlot(CPosData& row, int k) {
    row.SetControlMethod(k, 2);
    row.Slots()[std::size_t(k)].m_jumpTableNo = 77;
    row.SetInterpolation(k, 0x55);
    row.SetAbsInc(k, 1);
    row.SetMovement(k, -123456789012LL);
    row.SetAuxPoint(k, 42);
    row.SetAccelPattern(k, 1);
    row.SetAccelTime(k, 9);
    row.SetDecelTime(k, 99999);
    row.SetSpeed(k, 0);
    row.SetDwellTime(k, 5);
    row.SetAuxCode(k, 65535);
    row.SetComment(k, "\xE6\x97\xA5 note");
}

TEST(PosDataTest, ResetSlotTouchesOnlyThatSlot) {
    CPosData row;
    for (int k = 0; k < kPosSlotCount; ++k)
        fillSlot(row, k);
    row.ResetSlot(3);
    EXPECT_EQ(row.Slots()[3], PosSlot());
    EXPECT_EQ(row.GetComment(2), "\xE6\x97\xA5 note");
    EXPECT_EQ(row.GetJumpTableNo(4), 77);
    row.ResetSlot(8);  // no such slot
    EXPECT_EQ(row.GetSpeed(7), 0);
    row.ResetSlot(CPosData::kAllSlots);
    EXPECT_EQ(row, CPosData());
}

TEST(PosDataTest, SettersStoreUnchangedAndIgnoreMissingSlots) {
    CPosData row;
    row.SetAccelTime(0, 4000000000u);  // out of range for the unit; the data check finds it
    row.SetComment(0, std::string(150, 'x'));
    EXPECT_EQ(row.GetAccelTime(0), 4000000000u);
    EXPECT_EQ(row.GetComment(0).size(), 150u);
    row.SetSpeed(8, 5);
    row.SetSpeed(-1, 5);
    EXPECT_EQ(row.GetSpeed(8), 1000);  // a missing slot reads as defaults
    for (int k = 0; k < kPosSlotCount; ++k)
        EXPECT_EQ(row.GetSpeed(k), 1000);
}

TEST(PosDataTest, CopyTakesEverySlotWithComments) {
    CPosData source;
    fillSlot(source, 0);
    fillSlot(source, 7);
    CPosData target;
    fillSlot(target, 4);
    target.Copy(source);
    EXPECT_EQ(target, source);
    EXPECT_EQ(target.GetComment(7), "\xE6\x97\xA5 note");
    EXPECT_EQ(target.Slots()[4], PosSlot());
}
