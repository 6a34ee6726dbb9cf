/*
 * Checks how a document's CompareWith judges another data set. The result is 0x1 for a differing
 * axis configuration, 0x2 for parameters, 0x4 for positioning rows and 0 for agreement, and the
 * boolean argument decides whether row comments count. The comparison tests build a document, take
 * a separate copy with CopyOf, alter that copy and compare the two, so a result can be traced to
 * the alteration. The last test needs no document: it covers the text line that presents a result.
 */
#include <functional>
#include <gtest/gtest.h>

#include "ProjectFileTestSupport.h"
#include "model/Compare.h"
#include "document/VelmoraDoc.h"
#include "resources/ProgramResources.h"

using namespace projecttest;

namespace {

// The other copy as a file would give it: everything the document has, comments included.
ConfigDataSet CopyOf(const CVelmoraDoc& doc) {
    ConfigDataSet set;
    set.m_axisConfig = doc.m_axisConfig;
    set.m_params = doc.m_params;
    // Rows are held by pointer, so each one is cloned. Sharing them would let a case's change
    // reach the document as well and hide the difference.
    for (const auto& row : doc.m_posList)
        set.m_posList.push_back(std::make_unique<CPosData>(*row));
    return set;
}

// An alteration of the copy with the exact results expected when comments count and when they
// don't. The two differ only for a change confined to a comment.
struct CompareCase {
    const char* name;
    std::function<void(ConfigDataSet&)> change;
    int withComments;
    int withoutComments;
};

}  // namespace

TEST(CompareTest, StagesStopAtTheFirstDifference) {
    const auto doc = RichDoc();
    // Rows are matched up to the document's own count: losing one gives 0x4, while an extra one at
    // the end gives 0. Swapping two axis entries gives 0x1, because entries are compared place by
    // place.
    const CompareCase cases[] = {
        {"identical", [](ConfigDataSet&) {}, 0, 0},
        {"one comment", [](ConfigDataSet& s) { s.m_posList[599]->SetComment(7, "other"); }, 0x4, 0},
        {"speed in a slot of an unused axis", [](ConfigDataSet& s) { s.m_posList[0]->SetSpeed(7, 5); }, 0x4, 0x4},
        {"jump table No.",
         [](ConfigDataSet& s) { s.m_posList[3]->Slots()[0].m_jumpTableNo ^= 1; }, 0x4, 0x4},
        {"fewer rows", [](ConfigDataSet& s) { s.m_posList.pop_back(); }, 0x4, 0x4},
        {"more rows", [](ConfigDataSet& s) { s.m_posList.push_back(std::make_unique<CPosData>()); }, 0, 0},
        {"parameter of an unused axis",
         [](ConfigDataSet& s) {
             ParamBlock b = *s.m_params.GetBlock(5);
             b.bytes()[68] ^= 1;  // parameter 20
             s.m_params.SetBlock(5, b);
         },
         0x2, 0x2},
        {"block byte that is no parameter",
         [](ConfigDataSet& s) {
             // The expected 0 shows that parameters are compared by value and not as raw block
             // bytes.
             ParamBlock b = *s.m_params.GetBlock(0);
             b.bytes()[62] ^= 0xFF;
             s.m_params.SetBlock(0, b);
         },
         0, 0},
        {"axis configuration, also rows",
         [](ConfigDataSet& s) {
             // Missing rows alone would give 0x4, so a result of 0x1 and not 0x5 shows that the
             // comparison ends at the axis configuration.
             s.m_axisConfig.m_entries[2] = 0x00010008;
             s.m_posList.clear();
         },
         0x1, 0x1},
        {"same axes in another order",
         [](ConfigDataSet& s) { std::swap(s.m_axisConfig.m_entries[2], s.m_axisConfig.m_entries[3]); }, 0x1, 0x1},
    };
    for (const CompareCase& c : cases) {
        ConfigDataSet other = CopyOf(*doc);
        c.change(other);
        EXPECT_EQ(doc->CompareWith(other, true), c.withComments) << c.name;
        EXPECT_EQ(doc->CompareWith(other, false), c.withoutComments) << c.name;
    }
}

// One field changed in one slot, for every field of the slot; each case takes another row and
// slot, so that every slot is looked at too.
TEST(CompareTest, EverySlotFieldIsCompared) {
    const auto doc = RichDoc();
    struct Case {
        const char* field;
        void (*change)(PosSlot&);
        int withoutComments;
    };
    // Flipping the lowest bit changes a field whatever it held, so no case depends on the values
    // in RichDoc. The null entry stands for the comment, which is changed through the row instead
    // of the slot.
    const Case cases[] = {
        {"control method", [](PosSlot& s) { s.m_controlMethod ^= 1; }, 0x4},
        {"jump table No.", [](PosSlot& s) { s.m_jumpTableNo ^= 1; }, 0x4},
        {"interpolation", [](PosSlot& s) { s.m_interpolation ^= 1; }, 0x4},
        {"absolute/increment", [](PosSlot& s) { s.m_absInc ^= 1; }, 0x4},
        {"movement amount", [](PosSlot& s) { s.m_movement ^= 1; }, 0x4},
        {"auxiliary point", [](PosSlot& s) { s.m_auxPoint ^= 1; }, 0x4},
        {"acceleration pattern", [](PosSlot& s) { s.m_accelPattern ^= 1; }, 0x4},
        {"acceleration time", [](PosSlot& s) { s.m_accelTime ^= 1; }, 0x4},
        {"deceleration time", [](PosSlot& s) { s.m_decelTime ^= 1; }, 0x4},
        {"speed", [](PosSlot& s) { s.m_speed ^= 1; }, 0x4},
        {"dwell time", [](PosSlot& s) { s.m_dwellTime ^= 1; }, 0x4},
        {"auxiliary code", [](PosSlot& s) { s.m_auxCode ^= 1; }, 0x4},
        {"comment", nullptr, 0},
    };
    int n = 0;
    for (const Case& c : cases) {
        // The step of 37 spreads the thirteen cases from row 5 to row 449 (37 * 12 + 5), within
        // the 600 rows that RichDoc has at least.
        const int row = 37 * n + 5;
        const int slot = n % kPosSlotCount;
        ++n;
        ConfigDataSet other = CopyOf(*doc);
        CPosData& changed = *other.m_posList[std::size_t(row)];
        if (c.change)
            c.change(changed.Slots()[std::size_t(slot)]);
        else
            changed.SetComment(slot, std::string(changed.GetComment(slot)) + 'x');
        EXPECT_EQ(doc->CompareWith(other, true), kVerifyPositioningDiffers) << c.field;
        EXPECT_EQ(doc->CompareWith(other, false), c.withoutComments) << c.field;
    }
}

TEST(CompareTest, EveryParameterOfEveryAxisIsCompared) {
    const auto doc = NewDoc();
    for (int param = 0; param < kParamCount; ++param) {
        for (int axis = 0; axis < CParamSet::kAxisCount; ++axis) {
            ConfigDataSet other = CopyOf(*doc);
            const std::int32_t before = other.m_params.GetParamValue(param, axis);
            // Picks a neighbouring value that is sure to differ: 0 becomes 1 and 5 becomes 4.
            // Going down keeps a parameter at its upper limit from being pushed past it.
            const std::int32_t changed = before == 0 ? 1 : before - 1;
            ASSERT_TRUE(other.m_params.SetParamValue(param, axis, changed)) << param << " axis " << axis;
            // Reading the value back proves that the copy really changed; without that, the
            // comparison below would say nothing about this parameter.
            ASSERT_NE(other.m_params.GetParamValue(param, axis), before) << param << " axis " << axis;
            EXPECT_EQ(doc->CompareWith(other, true), kVerifyParamsDiffer) << param << " axis " << axis;
        }
    }
}

TEST(CompareTest, TheAxisConfigurationIsCompared) {
    // RichDoc: group A of axes 1 and 2, group B of axes 5 to 7, axes 3 and 8 independent.
    const auto doc = RichDoc();
    struct Case {
        const char* name;
        void (*change)(AxisConfig&);
        int result;
    };
    // The low half of an entry has one bit per axis: 0x0008 is axis 4, and 0x0030 is axes 5 and 6
    // with axis 7 gone. RichDoc uses four entries, so a value written to index 6 lies past the
    // count and must not matter, while raising the count to 5 brings index 4 into the comparison.
    const Case cases[] = {
        {"group A becomes group C", [](AxisConfig& c) { c.m_entries[0] = 0x03020003; }, 0x1},
        {"axis 3 becomes axis 4", [](AxisConfig& c) { c.m_entries[2] = 0x00010008; }, 0x1},
        {"axis 7 leaves group B", [](AxisConfig& c) { c.m_entries[1] = 0x02020030; }, 0x1},
        {"one entry more", [](AxisConfig& c) { c.m_entries[4] = 0x00010008, c.m_nCount = 5; }, 0x1},
        {"one entry less", [](AxisConfig& c) { c.m_nCount = 3; }, 0x1},
        {"an entry past the count", [](AxisConfig& c) { c.m_entries[6] = 0x00010008; }, 0},
    };
    for (const Case& c : cases) {
        ConfigDataSet other = CopyOf(*doc);
        c.change(other.m_axisConfig);
        EXPECT_EQ(doc->CompareWith(other, true), c.result) << c.name;
    }
}

TEST(CompareTest, ResultLinesReplaceAnEarlierResult) {
    InstallProgramResources();
    // A bare label gets its result appended; a label that already ends in one has it replaced, so
    // repeated verifies don't pile up endings.
    EXPECT_EQ(VerifyResultLine(QStringLiteral("Axis infomation"), true), QStringLiteral("Axis infomation - Agree"));
    EXPECT_EQ(VerifyResultLine(QStringLiteral("Parameter data - Agree"), false),
              QStringLiteral("Parameter data - Disagree"));
}
