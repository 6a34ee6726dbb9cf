/*
 * Tests two ways of holding which axis belongs to which group, plus the lookup of unit models by
 * code. The set keeps one mask byte per group and one for the independent axes, and derives a
 * column order from them. The assignment is edited by ticking axes and moving them between groups,
 * and is then turned into packed entries. Their group numbers differ: the set uses 1 to 4, with 0
 * for independent, while the assignment counts its groups from 0.
 */
#include <gtest/gtest.h>

#include <QString>

#include "model/AxisGroupSet.h"
#include "model/GroupAssignment.h"
#include "model/UnitModel.h"
#include "resources/ProgramResources.h"

namespace {

// Group A = axes 4 and 2 (indexes 3, 1), group C = axis 7 (index 6), independent 1 and 6.
CAxisGroupSet sampleSet() {
    // The axes go in high before low, so the ascending results in the tests cannot come from the
    // order of adding.
    CAxisGroupSet s;
    s.Add(1, 3);
    s.Add(1, 1);
    s.Add(3, 6);
    s.Add(0, 5);
    s.Add(0, 0);
    return s;
}

std::vector<AxisEntry> entriesOf(const CGroupAssignment& a) {
    AxisEntry e[kMaxEntries];
    const int n = a.GetEntries(e);
    return std::vector<AxisEntry>(e, e + n);
}

}  // namespace

TEST(AxisGroupSetTest, AddIgnoresOutOfRange) {
    CAxisGroupSet s;
    EXPECT_EQ(s.Count(), 0);
    s.Add(5, 0);
    s.Add(-1, 0);
    s.Add(0, 8);
    s.Add(2, -1);
    EXPECT_EQ(s, CAxisGroupSet());
    s.Add(0, 7);
    s.Add(4, 2);
    // Groups 1 to 4 sit in bytes 0 to 3 and the independent axes in byte 4, so Add(4, 2) sets bit
    // 2 of byte 3, which is 0x04.
    EXPECT_EQ(s.Byte(4), 0x80);
    EXPECT_EQ(s.Byte(3), 0x04);
    EXPECT_EQ(s.Count(), 2);
}

TEST(AxisGroupSetTest, GroupQueries) {
    const CAxisGroupSet s = sampleSet();
    EXPECT_EQ(s.Count(), 5);
    EXPECT_EQ(s.GroupOf(3), 1);
    EXPECT_EQ(s.GroupOf(6), 3);
    EXPECT_EQ(s.GroupOf(5), 0);
    // -1 stands for an unused axis as well as for an index out of range, whereas 0 means
    // independent.
    EXPECT_EQ(s.GroupOf(2), -1);
    EXPECT_EQ(s.GroupOf(9), -1);
    EXPECT_EQ(s.CountInGroup(1), 2);
    EXPECT_EQ(s.CountInGroup(0), 2);
    EXPECT_EQ(s.CountInGroup(2), 0);
    EXPECT_EQ(s.NthAxisOfGroup(1, 0), 1);
    EXPECT_EQ(s.NthAxisOfGroup(1, 1), 3);
    EXPECT_EQ(s.NthAxisOfGroup(1, 2), -1);
    EXPECT_EQ(s.NthAxisOfGroup(0, 1), 5);
    EXPECT_EQ(s.FirstAxisOfGroup(1), 1);
    EXPECT_EQ(s.FirstAxisOfGroup(2), -1);
    EXPECT_EQ(s.FirstAxisOfGroup(0), -1);  // only groups have a first axis
    EXPECT_EQ(s.FirstAxisOfGroup(5), -1);
}

TEST(AxisGroupSetTest, ColumnOrderIsGroupsThenIndependent) {
    const CAxisGroupSet s = sampleSet();
    struct Column {
        int axisNumber;
        int group;
    };
    const Column expected[] = {{2, 1}, {4, 1}, {7, 3}, {1, 0}, {6, 0}};
    for (int col = 0; col < 5; ++col) {
        int group = -9;
        EXPECT_EQ(s.AxisOfColumn(col, group), expected[col].axisNumber) << col;
        EXPECT_EQ(group, expected[col].group) << col;
        // AxisOfColumn returns an axis number from 1 but ColumnOfAxis takes an index from 0, hence
        // the - 1.
        EXPECT_EQ(s.ColumnOfAxis(expected[col].axisNumber - 1), col);
    }
    // The -9 shows whether AxisOfColumn wrote to group. For a column that does not exist it
    // returns 0, which is no axis number, and leaves group as it was.
    int group = -9;
    EXPECT_EQ(s.AxisOfColumn(5, group), 0);
    EXPECT_EQ(s.AxisOfColumn(-1, group), 0);
    EXPECT_EQ(group, -9);
    EXPECT_EQ(s.ColumnOfAxis(2), -1);
    EXPECT_EQ(s.ColumnOfAxis(-1), -1);
}

TEST(AxisGroupSetTest, Captions) {
    InstallProgramResources();
    const CAxisGroupSet s = sampleSet();
    EXPECT_EQ(s.AxisCaption(0), QStringLiteral("2 axis [A]"));
    EXPECT_EQ(s.AxisCaption(2), QStringLiteral("7 axis [C]"));
    EXPECT_EQ(s.AxisCaption(3), QStringLiteral("1 axis"));
    EXPECT_EQ(s.AxisCaption(5), QString());
    EXPECT_EQ(CAxisGroupSet::GroupLetter(2), 'B');
    EXPECT_EQ(CAxisGroupSet::GroupLetter(0), ' ');
}

TEST(AxisGroupSetTest, FilledFromConfigurationEntries) {
    AxisConfig config;
    config.m_entries = {0x01020006u, 0x030300D0u, 0x00010001u, 0x00010008u};
    config.m_nCount = 4;
    CAxisGroupSet s;
    FillAxisGroupSet(config, s);
    EXPECT_EQ(s.Byte(0), 0x06);
    EXPECT_EQ(s.Byte(1), 0x00);
    EXPECT_EQ(s.Byte(2), 0xD0);
    // Both independent entries end up in one byte: 0x01 | 0x08 = 0x09.
    EXPECT_EQ(s.Byte(4), 0x09);
    int group = 0;
    // The columns are axes 2, 3, 5, 7, 8, 1 and 4, so column 2 is axis 5, the first of group 3.
    EXPECT_EQ(s.AxisOfColumn(2, group), 5);
    EXPECT_EQ(group, 3);
}

TEST(UnitModelTest, Table) {
    InstallProgramResources();
    struct Case {
        UnitModelCode code;
        int axes;
        const char* name;
    };
    // A code that is not in the table gives 0 axes and an empty name, even 0x1427, which lies
    // close to known codes.
    const Case cases[] = {
        {0x1420, 2, "Orbis Network Positioning 2-axis Type (ORB-N2)"},
        {0x1422, 8, "Orbis Network Positioning 8-axis Type (ORB-N8)"},
        {0x1424, 4, "Orbis interpolation positioning  Transistor  4-axis type"},
        {0x1425, 2, "Orbis Interpolation positioning  Line driver  2-axis type"},
        {0x3401, 4, "Lyra Network Positioning 4-axis Type (LYR-N4)"},
        {0x1427, 0, ""},
        {0x0000, 0, ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ModelAxisCount(c.code), c.axes) << std::hex << c.code;
        EXPECT_EQ(ModelName(c.code), QString::fromUtf8(c.name)) << std::hex << c.code;
    }
    EXPECT_EQ(UnitModels().size(), 10u);
}

TEST(GroupAssignmentTest, LoneGroupAxisBecomesIndependent) {
    // A: axes 1, 2; independent 3; B: axis 5 only.
    CGroupAssignment a;
    // An axis must be ticked before MoveAxis accepts it. Once ticked it is independent until it is
    // moved.
    for (int k : {0, 1, 2, 4})
        a.SetAxisUsed(k, true);
    ASSERT_TRUE(a.MoveAxis(0, 0));
    ASSERT_TRUE(a.MoveAxis(1, 0));
    ASSERT_TRUE(a.MoveAxis(4, 1));
    EXPECT_EQ(entriesOf(a), (std::vector<AxisEntry>{0x01020003u, 0x00010004u, 0x00010010u}));

    AxisConfig config = AxisConfig::Default();
    EXPECT_EQ(a.BuildConfig(config), 3);
    EXPECT_EQ(config.m_entries[3], 0u);
}

TEST(GroupAssignmentTest, GroupsInLetterOrderThenIndependentAscending) {
    // B: axes 1 and 3, independent 2 and 5 (as the group dialog's own example), plus D: 7, 8.
    CGroupAssignment a;
    for (int k : {0, 1, 2, 4, 6, 7})
        a.SetAxisUsed(k, true);
    a.MoveAxis(7, 3);
    a.MoveAxis(6, 3);
    a.MoveAxis(2, 1);
    a.MoveAxis(0, 1);
    // 16777216 is 1 << 24 and 65536 is 1 << 16, so the first sum is group 2 with two axes and mask
    // 5, or 0x02020005. The moves ran from high to low, yet the entries come out in order.
    EXPECT_EQ(entriesOf(a), (std::vector<AxisEntry>{2 * 65536 + 2 * 16777216 + 5, 4 * 16777216 + 2 * 65536 + 0xC0,
                                                    65536 + 2, 65536 + 16}));
    CGroupAssignment empty;
    EXPECT_TRUE(entriesOf(empty).empty());
}

TEST(GroupAssignmentTest, GroupNeverTakesAFourthAxis) {
    CGroupAssignment a;
    for (int k = 0; k < 5; ++k)
        a.SetAxisUsed(k, true);
    for (int k = 0; k < 3; ++k)
        ASSERT_TRUE(a.MoveAxis(k, 2));
    EXPECT_TRUE(a.IsGroupFull(2));
    EXPECT_FALSE(a.MoveAxis(3, 2));
    EXPECT_EQ(a.PlaceOf(3), CGroupAssignment::kIndependent);
    // Also not from another group; the axis stays where it was.
    ASSERT_TRUE(a.MoveAxis(3, 0));
    ASSERT_TRUE(a.MoveAxis(4, 0));
    EXPECT_FALSE(a.MoveAxis(4, 2));
    EXPECT_EQ(a.PlaceOf(4), 0);
    EXPECT_EQ(a.CountInGroup(2), 3);
    // Moving within its own full group is no move at all.
    EXPECT_TRUE(a.MoveAxis(1, 2));
    EXPECT_EQ(a.GroupMask(2), 0x7);
}

TEST(GroupAssignmentTest, UnusedAxesTakeNoPlace) {
    CGroupAssignment a;
    EXPECT_FALSE(a.MoveAxis(0, 0));
    EXPECT_FALSE(a.MoveAxis(0, CGroupAssignment::kIndependent));
    a.SetAxisUsed(0, true);
    a.SetAxisUsed(1, true);
    EXPECT_FALSE(a.MoveAxis(0, 4));
    EXPECT_FALSE(a.MoveAxis(8, 0));
    a.MoveAxis(0, 0);
    a.MoveAxis(1, 0);
    a.SetAxisUsed(0, false);
    EXPECT_EQ(a.PlaceOf(0), -2);
    // Un-ticking axis 1 also took it out of group A. Axis 2 stays in the group's mask on its own;
    // it is GetEntries that writes it as the independent entry 0x00010002.
    EXPECT_EQ(a.GroupMask(0), 0x2);
    EXPECT_EQ(a.UsedMask(), 0x2);
    EXPECT_EQ(entriesOf(a), std::vector<AxisEntry>{0x00010002u});
    a.MoveAxis(1, CGroupAssignment::kIndependent);
    EXPECT_EQ(a.IndependentMask(), 0x2);
    EXPECT_EQ(a.GroupMask(0), 0);
}
