#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <thread>
#include <utility>
#include <vector>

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
    // The speed default is 1000, so 0 is the changed value here; the reset test later reads 0 as
    // proof that a slot was left alone.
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
    EXPECT_EQ(row.GetComment(3), "");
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

// The comments of a row share one block: each change must leave the other slots' comments as
// they were, whatever its length and wherever its text comes from.
TEST(PosDataTest, EachSlotKeepsItsOwnCommentWhileOthersChange) {
    CPosData row;
    std::vector<std::string> want(kPosSlotCount);
    const auto set = [&](int k, const std::string& text) {
        row.SetComment(k, text);
        want[std::size_t(k)] = text;
        for (int j = 0; j < kPosSlotCount; ++j)
            ASSERT_EQ(row.GetComment(j), want[std::size_t(j)]) << "slot " << j << " after setting " << k;
    };
    set(7, "last");
    set(0, "first");
    set(3, std::string(200, 'm'));
    set(3, "shorter");
    set(0, "");
    set(5, "\xE6\x97\xA5");
    set(7, std::string(70000, 'z'));  // longer than a file's record holds
    // Another slot's comment of the same row as the text, and a slot's own.
    const std::string fifth(row.GetComment(5));
    row.SetComment(1, row.GetComment(5));
    want[1] = fifth;
    row.SetComment(3, row.GetComment(3).substr(2));
    want[3] = "orter";
    for (int j = 0; j < kPosSlotCount; ++j)
        EXPECT_EQ(row.GetComment(j), want[std::size_t(j)]) << "slot " << j;
    EXPECT_EQ(row.GetComment(8), "");
    EXPECT_EQ(row.GetComment(-1), "");
}

TEST(PosDataTest, RowsWithTheSameCommentsAreEqualHoweverTheyWereMade) {
    CPosData a;
    CPosData b;
    a.SetComment(2, "abc");
    a.SetComment(4, "de");
    b.SetComment(4, "xyzde");
    b.SetComment(2, "abc");
    EXPECT_FALSE(a == b);
    b.SetComment(4, "de");
    EXPECT_TRUE(a == b);
    b.SetComment(2, "ab");
    b.SetComment(3, "c");
    EXPECT_FALSE(a == b) << "the same bytes under other slots";
}

TEST(PosDataTest, CopyTakesEverySlotWithComments) {
    CPosData source;
    fillSlot(source, 0);
    fillSlot(source, 7);
    CPosData target;
    // Slot 4 is filled only in the target, so a copy that merged rows instead of replacing each
    // slot would leave it behind.
    fillSlot(target, 4);
    target.Copy(source);
    EXPECT_EQ(target, source);
    EXPECT_EQ(target.GetComment(7), "\xE6\x97\xA5 note");
    EXPECT_EQ(target.Slots()[4], PosSlot());
}

TEST(PosDataTest, InPlaceRowTakesEachSlotFromItsMakerInOrder) {
    std::vector<std::size_t> asked;
    const CPosData row(std::in_place, [&](std::size_t k) {
        asked.push_back(k);
        PosSlot s;
        s.m_speed = std::int64_t(k) * 10;
        return s;
    });
    EXPECT_EQ(asked, (std::vector<std::size_t>{0, 1, 2, 3, 4, 5, 6, 7}));
    for (int k = 0; k < kPosSlotCount; ++k) {
        EXPECT_EQ(row.GetSpeed(k), k * 10);
        EXPECT_EQ(row.GetComment(k), "");
        EXPECT_EQ(row.GetAccelTime(k), 100u);
    }
}

namespace {

// Gives a row contents that no other mark shares: with k below 8, mark * 8 + k is unique, so mark
// 2 in slot 3 stores 19. The comment gets 0, 10 or 20 dots depending on mark % 3.
std::unique_ptr<CPosData> MarkedRow(int mark) {
    auto row = std::make_unique<CPosData>();
    for (int k = 0; k < kPosSlotCount; ++k) {
        row->SetMovement(k, mark * 8 + k);
        row->SetComment(k, "row " + std::to_string(mark) + std::string(std::size_t(mark % 3) * 10, '.'));
    }
    return row;
}

// Rebuilds the values MarkedRow stored, so the two formulas must change together.
bool HasMark(const CPosData& row, int mark) {
    for (int k = 0; k < kPosSlotCount; ++k)
        if (row.GetMovement(k) != mark * 8 + k ||
            row.GetComment(k) != "row " + std::to_string(mark) + std::string(std::size_t(mark % 3) * 10, '.'))
            return false;
    return true;
}

}  // namespace

// Freed rows are kept for the next ones, per thread and up to a limit: whatever the path, a new
// row has its defaults and a live row is never handed out again.
TEST(PosDataTest, RowMemoryComesBackFreshAndNeverWhileInUse) {
    std::vector<std::unique_ptr<CPosData>> live;
    for (int i = 0; i < 3000; ++i)  // more than are ever kept
        live.push_back(MarkedRow(i));
    // reset() leaves a null pointer in its place, so the indexes of the remaining rows still match
    // their marks.
    for (std::size_t i = 0; i < live.size(); i += 2)
        live[i].reset();
    // Rows made and freed on other threads, one of which ends with rows still kept.
    std::vector<std::unique_ptr<CPosData>> fromWorker;
    // The worker frees indexes 1, 5, 9 and so on, rows that this thread allocated, while its own
    // 700 rows outlive it. Both vectors are captured by reference, so this thread must not touch
    // them before the join.
    std::thread worker([&] {
        for (int i = 0; i < 700; ++i)
            fromWorker.push_back(MarkedRow(10000 + i));
        for (std::size_t i = 1; i < live.size(); i += 4)
            live[i].reset();
    });
    worker.join();
    for (int i = 0; i < 2000; ++i) {
        // This row stays alive while MarkedRow allocates the next one, so the two must not share
        // memory. It is freed at the end of each pass, which makes its memory available to the
        // next.
        const auto row = std::make_unique<CPosData>();
        ASSERT_EQ(*row, CPosData()) << i;
        live.push_back(MarkedRow(20000 + i));
    }
    // Of the first 3000, only indexes 3, 7, 11 and so on are still set.
    for (std::size_t i = 0; i < 3000; ++i) {
        if (live[i]) {
            ASSERT_TRUE(HasMark(*live[i], int(i))) << i;
        }
    }
    for (std::size_t i = 3000; i < live.size(); ++i)
        ASSERT_TRUE(HasMark(*live[i], 20000 + int(i - 3000))) << i;
    for (std::size_t i = 0; i < fromWorker.size(); ++i)
        ASSERT_TRUE(HasMark(*fromWorker[i], 10000 + int(i))) << i;
}
