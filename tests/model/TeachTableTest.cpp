// Teaching into the document: the current value becomes the axis's movement amount in the table's
// row, every axis of its entry becomes absolute, the view refreshes that line and the document is
// modified; a row the project lacks and a group of mixed units change nothing.
#include <gtest/gtest.h>

#include "ScriptedResponder.h"
#include "document/TeachTable.h"
#include "document/VelmoraDoc.h"
#include "model/DataCheck.h"
#include "platform/Resources.h"
#include "platform/View.h"
#include "resources/ProgramResources.h"
#include "resources/ids.h"

namespace {

// Keeps the hints in the order they arrive, so a test can compare the exact sequence: one refresh
// too many, or one for the wrong line, shows up, and an empty vector means no refresh at all.
class HintView : public CView {
public:
    std::vector<long> hints;
    void OnUpdate(CView*, long hint, QObject*) override { hints.push_back(hint); }
};

constexpr int kTable = 5;
// Table numbers count from 1 and row indexes from 0, so table 5 is row 4.
constexpr int kRow = kTable - 1;

// Axis 1 alone and group B of axes 3, 5 and 6; every row's slots start with amounts of their own.
struct TeachTableTest : ::testing::Test {
    ScriptedResponder responder;
    ScopedResponder scoped{&responder};
    CVelmoraDoc doc;
    HintView view;

    void SetUp() override {
        InstallProgramResources();
        doc.OnNewDocument();
        doc.m_axisConfig.m_nCount = 2;
        doc.m_axisConfig.m_entries = {};
        doc.m_axisConfig.m_entries[0] = MakeIndependentEntry(0);
        // Bit k of the mask stands for slot k: 0b110100 sets bits 2, 4 and 5, which are axes 3, 5
        // and 6 counted from 1. Slot 1 stays outside both entries, and the last test relies on
        // that.
        doc.m_axisConfig.m_entries[1] = MakeGroupEntry(2, 3, 0b110100);
        // Slot k starts at 10 * k + 1, so slot 4 holds 41 and slot 5 holds 51, and an amount that
        // moves to another slot is noticed.
        for (int i = 0; i < doc.GetRowCount(); ++i)
            for (int k = 0; k < kPosSlotCount; ++k)
                doc.GetRow(i)->SetMovement(k, 10 * k + 1);
        // Cleared after the rows are filled and before the view joins, so that the flag and the
        // hints a test sees come from its own calls.
        doc.SetModifiedFlag(false);
        doc.AddView(&view);
    }
    // The view is declared after the document and so is destroyed first; it has to be detached
    // while both still exist.
    void TearDown() override { doc.RemoveView(&view); }

    // Copies the rows by value, since teaching changes them in place and pointers would show the
    // new state on both sides of a comparison.
    std::vector<CPosData> Rows() const {
        std::vector<CPosData> rows;
        for (int i = 0; i < doc.GetRowCount(); ++i)
            rows.push_back(*doc.GetRow(i));
        return rows;
    }
};

TEST_F(TeachTableTest, TheCurrentValueBecomesTheAxisAmountAndTheWholeGroupAbsolute) {
    const std::vector<CPosData> before = Rows();
    ASSERT_EQ(TeachTable(doc, 4, kTable, -1200), TeachResult::Taught);
    const CPosData& row = *doc.GetRow(kRow);
    EXPECT_EQ(row.GetMovement(4), -1200);
    for (int k : {2, 4, 5})
        EXPECT_EQ(row.GetAbsInc(k), 1) << k;
    // The other members keep their amounts, and nothing else changes.
    CPosData expected = before[kRow];
    for (int k : {2, 4, 5})
        expected.SetAbsInc(k, 1);
    expected.SetMovement(4, -1200);
    EXPECT_TRUE(row == expected);
    std::vector<CPosData> after = Rows();
    after[kRow] = before[kRow];
    EXPECT_TRUE(after == before);
    EXPECT_EQ(view.hints, (std::vector<long>{kRow}));
    EXPECT_TRUE(doc.IsModified());
    EXPECT_TRUE(responder.messages.empty());
}

TEST_F(TeachTableTest, AnIndependentAxisChangesOnlyItsOwnSlot) {
    ASSERT_EQ(TeachTable(doc, 0, 600, 77), TeachResult::Taught);
    const CPosData& row = *doc.GetRow(599);
    EXPECT_EQ(row.GetMovement(0), 77);
    EXPECT_EQ(row.GetAbsInc(0), 1);
    for (int k = 1; k < kPosSlotCount; ++k)
        EXPECT_EQ(row.GetAbsInc(k), 0) << k;
    EXPECT_EQ(view.hints, (std::vector<long>{599}));
}

TEST_F(TeachTableTest, ATableTheProjectDoesNotHoldIsRefusedWithAMessageAndNothingChanges) {
    // Leaves rows 0 to 2, so table 5, which needs row 4, is missing while table 3 is the last one
    // present.
    while (doc.GetRowCount() > 3)
        doc.m_posList.pop_back();
    const std::vector<CPosData> before = Rows();
    responder.answerMessage(IDOK);
    EXPECT_EQ(TeachTable(doc, 4, kTable, -1200), TeachResult::NoSuchRow);
    ASSERT_EQ(responder.messages.size(), 1u);
    EXPECT_EQ(responder.messages[0].text, Resources::LoadString(IDS_TEACH_NO_ROW).arg(kTable).arg(3));
    EXPECT_TRUE(Rows() == before);
    EXPECT_TRUE(view.hints.empty());
    EXPECT_FALSE(doc.IsModified());
    // Table 3 is there.
    EXPECT_EQ(TeachTable(doc, 4, 3, -1200), TeachResult::Taught);
}

TEST_F(TeachTableTest, AGroupWhoseMembersHaveDifferentUnitsIsRefusedWithAMessage) {
    // Unit choice 1 is um in steps of 0.1.
    ASSERT_TRUE(doc.m_params.SetParamValue(0, 5, 1));
    ASSERT_EQ(doc.m_params.GetUnitCode(5), 0x100u);
    const std::vector<CPosData> before = Rows();
    responder.answerMessage(IDOK);
    // Slot 2 is taught but slot 5 is the one whose unit was changed, so the refusal depends on
    // looking at all members of the entry.
    EXPECT_EQ(TeachTable(doc, 2, kTable, 500), TeachResult::MixedUnits);
    ASSERT_EQ(responder.messages.size(), 1u);
    EXPECT_EQ(responder.messages[0].text, Resources::LoadString(IDS_TEACH_MIXED_UNITS));
    EXPECT_TRUE(Rows() == before);
    EXPECT_FALSE(doc.IsModified());
    // Axis 1 alone has no one to differ from.
    ASSERT_TRUE(doc.m_params.SetParamValue(0, 0, 6));
    ASSERT_EQ(doc.m_params.GetUnitCode(0), 0x301u);
    EXPECT_EQ(TeachTable(doc, 0, kTable, 500), TeachResult::Taught);
}

TEST_F(TeachTableTest, AValueOutsideTheMovementRangeIsStoredAndTheDataCheckFindsIt) {
    // The value fits a 32-bit int, whose largest is 2147483647, so it is stored as given; the
    // range is left to CheckData, whose code names the row and the field.
    ASSERT_EQ(TeachTable(doc, 5, kTable, 2000000000), TeachResult::Taught);
    EXPECT_EQ(doc.GetRow(kRow)->GetMovement(5), 2000000000);
    const DataCheckResult check = CheckData(doc.Content());
    EXPECT_FALSE(check.passed());
    EXPECT_EQ(CheckCodeRow(check.code), kRow);
    EXPECT_EQ(CheckCodeField(check.code), PosMovementField(5));
}

TEST_F(TeachTableTest, AnAxisOutsideTheConfigurationChangesNothing) {
    const std::vector<CPosData> before = Rows();
    // Slot 1 belongs to neither entry and -1 is no slot at all; both end in the same result.
    EXPECT_EQ(TeachTable(doc, 1, kTable, 5), TeachResult::AxisNotUsed);
    EXPECT_EQ(TeachTable(doc, -1, kTable, 5), TeachResult::AxisNotUsed);
    EXPECT_TRUE(Rows() == before);
    EXPECT_FALSE(doc.IsModified());
}

}  // namespace
