// Differences in detail: one line per difference, both values in their own units, and empty
// exactly when verification agrees.
#include <gtest/gtest.h>
#include <functional>

#include "ExampleProjects.h"
#include "QtPrinters.h"
#include "model/Compare.h"
#include "model/ProjectDiff.h"
#include "resources/ProgramResources.h"

namespace {

constexpr bool kWithComments = true;

// The rows are held by unique_ptr, so each is copied into a new object. A test can then change the
// copy without altering the document it is compared with.
ConfigDataSet CopyOf(const CVelmoraDoc& doc) {
    ConfigDataSet set;
    set.m_axisConfig = doc.m_axisConfig;
    set.m_params = doc.m_params;
    for (const auto& row : doc.m_posList)
        set.m_posList.push_back(std::make_unique<CPosData>(*row));
    return set;
}

// Each test starts from a freshly filled document and compares it with an edited copy.
class ProjectDiffTest : public ::testing::Test {
protected:
    void SetUp() override {
        InstallProgramResources();
        // Group A of axes 1 and 2 in um (step 0.1), axis 3 in inch (step 0.00001).
        example::MakeFilled(doc, example::ExampleConfigs()[1]);
    }
    // The document is always the first side, so in each line the value before the slash is the
    // document's and the one after it is the other set's.
    QStringList Diff(const ConfigDataSet& other, DiffOptions options = {}) const {
        return DifferenceTexts(DiffProjects({doc.m_axisConfig, doc.m_params, doc.m_posList}, SideOf(other), options));
    }
    CVelmoraDoc doc;
};

TEST_F(ProjectDiffTest, EachDifferenceIsOneLineWithBothValues) {
    // change edits a fresh copy, lines is the expected text, and mask is what CompareWith must
    // return for the same edit: 0x1 for the configuration, 0x2 for parameters, 0x4 for rows.
    struct Case {
        const char* name;
        std::function<void(ConfigDataSet&)> change;
        QStringList lines;
        int mask;
    };
    // Indexes in the edits count from 0 and the texts from 1, so m_posList[11] with slot 1 reads
    // as Table No. 12, axis 2. Stored values are scaled by the axis's unit: 123456 in steps of
    // 0.00001 is 1.23456 inch, and 5 in steps of 0.1 is 0.5 um. Axis 8 belongs to no entry but is
    // compared all the same. Two missing rows give one line with both counts, not one line per
    // table.
    const Case cases[] = {
        {"identical", [](ConfigDataSet&) {}, {}, 0},
        {"one parameter",
         [](ConfigDataSet& s) { s.m_params.SetParamValue(ParamSoftLimitUpper, 2, 123456); },
         {"Axis 3, Upper limit of software limit: -10737.41787 inch / 1.23456 inch"},
         0x2},
        {"a parameter of an unused axis",
         [](ConfigDataSet& s) { s.m_params.SetParamValue(ParamAuxOutputOnTime, 7, 99); },
         {"Axis 8, Auxiliary output ON time (ms): 10 / 99"},
         0x2},
        {"a choice",
         [](ConfigDataSet& s) { s.m_params.SetParamValue(ParamRotationDirection, 0, 1); },
         {"Axis 1, CW/CCW direction setting: 0:CW direction + / 1:CCW direction +"},
         0x2},
        {"one row field",
         [](ConfigDataSet& s) { s.m_posList[11]->Slots()[1].m_movement = 5; },
         {"Table No. 12, axis 2, axis(2) movement amount: -7285.2 um / 0.5 um"},
         0x4},
        {"a speed",
         [](ConfigDataSet& s) { s.m_posList[0]->Slots()[2].m_speed = 2500; },
         {"Table No. 1, axis 3, Axis Speed: 1.000 inch / s / 2.500 inch / s"},
         0x4},
        {"one comment",
         [](ConfigDataSet& s) { s.m_posList[599]->SetComment(7, "other"); },
         {"Table No. 600, axis 8, Comment: \"\" / \"other\""},
         0x4},
        {"fewer rows",
         [](ConfigDataSet& s) { s.m_posList.resize(598); },
         {"Positioning data: 600 tables / 598 tables"},
         0x4},
        {"the configuration",
         [](ConfigDataSet& s) { s.m_axisConfig.m_entries[1] = MakeIndependentEntry(3); },
         {"Axis information: [A] 1,2Axis, 3Axis / [A] 1,2Axis, 4Axis"},
         0x1},
    };
    for (const Case& c : cases) {
        ConfigDataSet other = CopyOf(doc);
        c.change(other);
        EXPECT_EQ(Lines(Diff(other)), Lines(c.lines)) << c.name;
        // Running both comparisons on each edit ties them together: the mask is 0 only in the case
        // with no lines.
        EXPECT_EQ(doc.CompareWith(other, kWithComments), c.mask) << c.name;
    }
}

TEST_F(ProjectDiffTest, EveryStageIsListedWhereVerificationStopsAtTheFirst) {
    // One change in the configuration, one in the parameters and two in the same row, so the four
    // lines also fix the order of the stages and of the fields within a row.
    ConfigDataSet other = CopyOf(doc);
    other.m_axisConfig.m_entries[1] = MakeIndependentEntry(3);
    other.m_params.SetParamValue(ParamAuxOutputOnTime, 0, 77);
    other.m_posList[4]->Slots()[0].m_dwellTime = 9;
    other.m_posList[4]->Slots()[0].m_auxCode = 3;
    const QStringList lines = Diff(other);
    ASSERT_EQ(lines.size(), 4);
    EXPECT_TRUE(lines[0].startsWith("Axis information:"));
    EXPECT_EQ(Text(lines[1]), "Axis 1, Auxiliary output ON time (ms): 14 / 77");
    EXPECT_EQ(Text(lines[2]), "Table No. 5, axis 1, Dwell Time(ms): 4 / 9");
    EXPECT_EQ(Text(lines[3]), "Table No. 5, axis 1, AUX OUT: 4 / 3");
    // Parameters and rows differ as well, but their bits stay clear because CompareWith returns at
    // the first stage that differs.
    EXPECT_EQ(doc.CompareWith(other, kWithComments), 0x1);
}

TEST_F(ProjectDiffTest, CommentsAndExtraRowsOnlyWhenAsked) {
    ConfigDataSet other = CopyOf(doc);
    other.m_posList[3]->SetComment(0, "new");
    other.m_posList.push_back(std::make_unique<CPosData>());
    // With rowCountBothWays left at its default, the extra row in the other set goes unreported,
    // although missing rows are reported without it.
    EXPECT_EQ(Lines(Diff(other, {.compareComments = false})), "");
    // The count line comes before the lines of individual tables.
    EXPECT_EQ(Lines(Diff(other, {.compareComments = true, .rowCountBothWays = true})),
              "Positioning data: 600 tables / 601 tables\nTable No. 4, axis 1, Comment: \"\" / \"new\"");
}

TEST_F(ProjectDiffTest, RowValuesDifferOnlyWhenTheirStoredValuesDo) {
    // The same stored movement in another unit reads differently but is the same value.
    ConfigDataSet other = CopyOf(doc);
    // This is a copy of the block, so the change counts only once SetBlock writes it back. The
    // unit setting sits at offset 0.
    ParamBlock block = *other.m_params.GetBlock(0);
    block.SetU16(0, std::uint16_t(UnitCode::Pulse));
    other.m_params.SetBlock(0, block);
    const QStringList lines = Diff(other);
    // Axis 1 movements in all 600 rows would now read in pulses, yet only the unit itself is
    // listed.
    EXPECT_EQ(Lines(lines), "Axis 1, Unit setting: M:um [Min 0.1] / P:pulse");
}

}  // namespace
