/*
 * Tests the packed 32-bit axis entries, the queries over a list of them and their conversion to
 * and from five mask words. An entry holds the group number in its top byte, the axis count in the
 * next and one bit per axis below. The query tests walk configurations through iterate(), while
 * the mask tests build words with masks() and compare the entries that come out. Damaged counts
 * and words are fed in too, to hold the queries to their bounds.
 */
#include <gtest/gtest.h>

#include <vector>

#include "TestConfigs.h"
#include "model/AxisConfig.h"
#include "model/UnitAxisMasks.h"

namespace {

// Copies the first m_nCount entries without a check, so the count must lie between 0 and the array
// size. Configurations with a damaged count go through iterate() instead.
std::vector<AxisEntry> entriesOf(const AxisConfig& c) {
    return std::vector<AxisEntry>(c.m_entries.begin(), c.m_entries.begin() + c.m_nCount);
}

// Position 0 means the end, both at the start and after NextEntry has moved pos on. A negative
// result also ends the walk, so an unusable entry hides those behind it.
std::vector<int> iterate(const AxisConfig& c) {
    std::vector<int> out;
    for (int pos = FirstEntryPosition(c.m_nCount); pos != 0;) {
        const int e = NextEntry(c, pos);
        if (e < 0)
            break;
        out.push_back(e);
    }
    return out;
}

UnitAxisMasks masks(std::uint16_t a, std::uint16_t b, std::uint16_t c, std::uint16_t d, std::uint16_t ind) {
    UnitAxisMasks m;
    m.m_words = {a, b, c, d, ind};
    return m;
}

}  // namespace

TEST(AxisEntryTest, WordLayout) {
    EXPECT_EQ(MakeIndependentEntry(0), 0x00010001u);
    EXPECT_EQ(MakeGroupEntry(1, 2, 0x6), 0x01020006u);
    EXPECT_EQ(EntryGroup(0x03030070u), 3);
    EXPECT_EQ(EntryAxisCount(0x03030070u), 3);
    EXPECT_EQ(EntryFirstAxis(0x03030070u), 4);
    EXPECT_EQ(EntryFirstAxis(0x00010000u), -1);
    const AxisConfig def = AxisConfig::Default();
    EXPECT_EQ(entriesOf(def), std::vector<AxisEntry>{0x00010001u});
    for (int i = 1; i < kMaxEntries; ++i)
        EXPECT_EQ(def.m_entries[std::size_t(i)], 0u);
}

// Groups A (axes 2,3) and C (axes 5,7,8), independent axes 1 and 4.
class AxisQueriesTest : public ::testing::Test {
protected:
    AxisConfig c = configOf({0x01020006u, 0x030300D0u, 0x00010001u, 0x00010008u});
};

TEST_F(AxisQueriesTest, UsedAxes) {
    // GetUsedAxis counts n from 0 but returns axis numbers from 1, ascending across the entries.
    // IsAxisUsed takes an index from 0, so 5 asks for axis 6.
    EXPECT_EQ(GetUsedAxisCount(c), 7);
    const std::vector<int> expected{1, 2, 3, 4, 5, 7, 8};
    for (int n = 0; n < 7; ++n)
        EXPECT_EQ(GetUsedAxis(c, n), expected[std::size_t(n)]) << n;
    EXPECT_EQ(GetUsedAxis(c, 7), -1);
    EXPECT_EQ(GetUsedAxis(c, -1), -1);
    EXPECT_TRUE(IsAxisUsed(c, 0));
    EXPECT_FALSE(IsAxisUsed(c, 5));
    EXPECT_TRUE(IsAxisUsed(c, 7));
    EXPECT_FALSE(IsAxisUsed(c, 8));
}

TEST_F(AxisQueriesTest, EntriesAndGroups) {
    EXPECT_EQ(EntryAxisCountOf(c, 1), 2);
    EXPECT_EQ(EntryAxisCountOf(c, 6), 3);
    EXPECT_EQ(EntryAxisCountOf(c, 3), 1);
    EXPECT_EQ(EntryAxisCountOf(c, 5), 1);  // unused

    int pos = 99;
    // Groups count from 0 here, so 2 is group C. pos receives the index of its entry, or -1 when
    // the group is absent.
    EXPECT_EQ(GetGroupAxisCount(c, 2, &pos), 3);
    EXPECT_EQ(pos, 1);
    EXPECT_EQ(GetGroupAxisCount(c, 1, &pos), 0);
    EXPECT_EQ(pos, -1);
    EXPECT_EQ(GetGroupAxisCount(c, 4), 0);

    // The member number counts from 1 while the result is an axis index from 0, so members 1 to 3
    // of group C give 4, 6 and 7.
    EXPECT_EQ(GetGroupAxis(c, 2, 1), 4);
    EXPECT_EQ(GetGroupAxis(c, 2, 2), 6);
    EXPECT_EQ(GetGroupAxis(c, 2, 3), 7);
    EXPECT_EQ(GetGroupAxis(c, 2, 4), -1);
    EXPECT_EQ(GetGroupAxis(c, 2, 0), -1);
    EXPECT_EQ(GetGroupAxis(c, 1, 1), -1);

    // A group comes out as 10000 plus its number from 0, an independent entry as its axis index:
    // A, C, axis 1 and axis 4 give 10000, 10002, 0 and 3.
    EXPECT_EQ(iterate(c), (std::vector<int>{10000, 10002, 0, 3}));
}

TEST(AxisQueriesEdgeTest, IterationAndEmptyCounts) {
    EXPECT_EQ(iterate(configOf({0x01020006u, 0x00010001u})), (std::vector<int>{10000, 0}));
    AxisConfig empty;
    EXPECT_TRUE(iterate(empty).empty());
    EXPECT_EQ(GetUsedAxisCount(empty), 0);
    EXPECT_EQ(GetUsedAxis(empty, 0), -1);
    int pos = 5;  // out of range
    // A bad position is also set to 0, so that a loop on pos ends.
    EXPECT_EQ(NextEntry(configOf({0x00010001u}), pos), -1);
    EXPECT_EQ(pos, 0);
    EXPECT_EQ(GroupLetter(1), 'A');
    EXPECT_EQ(GroupLetter(4), 'D');
    EXPECT_EQ(GroupLetter(0), ' ');
    EXPECT_EQ(GroupLetter(5), ' ');
}

// A file can carry any words: nothing may read past the eight entries or report an axis or
// group that does not exist.
TEST(AxisQueriesEdgeTest, DamagedEntriesStayInBounds) {
    AxisConfig c = configOf({0x01020006u});
    c.m_nCount = 200;
    EXPECT_EQ(GetUsedAxisCount(c), 2);
    EXPECT_EQ(iterate(c), std::vector<int>{10000});  // the zero entry at place 2 ends it

    // A group numbered 0 or 7, an independent entry without an axis, axis bits above 7.
    EXPECT_TRUE(iterate(configOf({0x00020003u})).empty());
    EXPECT_TRUE(iterate(configOf({0x07020003u})).empty());
    EXPECT_TRUE(iterate(configOf({0x00010100u})).empty());
    EXPECT_EQ(GetUsedAxis(configOf({0x00010100u}), 0), -1);

    c.m_nCount = -3;
    EXPECT_EQ(GetUsedAxisCount(c), 0);
    EXPECT_TRUE(iterate(c).empty());
}

TEST(UnitMasksTest, FromUnitMasksInCanonicalOrder) {
    // Group words come first, then one entry for each independent bit, lowest first: 0x0012 has
    // bits 1 and 4 and gives 0x00010002 and 0x00010010.
    AxisConfig c = FromUnitMasks(masks(0x0005, 0, 0, 0, 0x0012));
    EXPECT_EQ(entriesOf(c), (std::vector<AxisEntry>{0x01020005u, 0x00010002u, 0x00010010u}));
    for (int i = 3; i < kMaxEntries; ++i)
        EXPECT_EQ(c.m_entries[std::size_t(i)], 0u);

    c = FromUnitMasks(masks(0, 0x0030, 0, 0x00C0, 0x0009));
    EXPECT_EQ(entriesOf(c), (std::vector<AxisEntry>{0x02020030u, 0x040200C0u, 0x00010001u, 0x00010008u}));
}

TEST(UnitMasksTest, RoundTrip) {
    const std::vector<UnitAxisMasks> cases{
        masks(0x0005, 0, 0, 0, 0x0012),
        masks(0x0003, 0x000C, 0x0030, 0x00C0, 0),
        masks(0, 0, 0, 0, 0x00FF),
        masks(0x0007, 0, 0, 0x0070, 0x0088),
    };
    for (const UnitAxisMasks& m : cases) {
        ASSERT_TRUE(ValidateUnitMasks(m));
        EXPECT_EQ(ToUnitMasks(FromUnitMasks(m)), m);
    }
}

TEST(UnitMasksTest, ToUnitMasksOfEntries) {
    EXPECT_EQ(ToUnitMasks(configOf({0x01020006u, 0x030300D0u, 0x00010001u, 0x00010008u})),
              masks(0x0006, 0, 0x00D0, 0, 0x0009));
    EXPECT_EQ(ToUnitMasks(AxisConfig()), masks(0, 0, 0, 0, 0));
}

TEST(UnitMasksTest, Validation) {
    struct Case {
        UnitAxisMasks m;
        bool ok;
        const char* what;
    };
    // Only the low eight bits count. In the last case both words have bit 8 set, yet they share no
    // axis, and 0x0107 leaves just axes 1 to 3 in the group.
    const Case cases[] = {
        {masks(0x0003, 0, 0, 0, 0x0001), false, "shared axis"},
        {masks(0x0003, 0, 0x0002, 0, 0), false, "shared between groups"},
        {masks(0x000F, 0, 0, 0, 0), false, "four axes in a group"},
        {masks(0, 0, 0, 0, 0), false, "no axis"},
        {masks(0xFF00, 0, 0, 0, 0), false, "only high bits"},
        {masks(0, 0, 0, 0, 0x00FF), true, "eight independent axes"},
        {masks(0x0007, 0x0038, 0, 0, 0x00C0), true, "two full groups"},
        {masks(0x0107, 0, 0, 0, 0x0100), true, "high bits are not axes"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ValidateUnitMasks(c.m), c.ok) << c.what;
}

TEST(UnitMasksTest, OverlappingMasksStillFitEightEntries) {
    // The array has no spare place. Four group words and eight independent bits could ask for
    // twelve entries, so the filling must stop at kMaxEntries.
    AxisEntry entries[kMaxEntries];
    EXPECT_EQ(FromUnitMasks(masks(0x0001, 0x0001, 0x0001, 0x0001, 0x00FF), entries), kMaxEntries);
}
