// The data check over the positioning sheets built from a document.
#include <gtest/gtest.h>

#include <functional>

#include "TestConfigs.h"
#include "document/VelmoraDoc.h"
#include "model/DataCheck.h"
#include "model/SheetBuilder.h"
#include "resources/ProgramResources.h"
#include "velgrid/SheetModel.h"

namespace {

// Checks that the data check finds the first value out of range in a document and reports it by
// sheet, row, column and message. Most tests start from a new document that passes, spoil a few
// slots and compare the result with the expected text. Used parameters are checked before
// positioning, and positioning goes by sheet, row, group member and field. Because only the first
// error is reported, tests that try several cases call SetUp again to drop the earlier ones.
AxisConfig GroupA123() { return configOf({MakeGroupEntry(1, 3, 0x7)}); }

// Takes the table number as the user sees it, which is the row index plus one: an error in row 11
// is expected as table 12.
QString ErrorAt(int tableNo, const char* title) {
    return QStringLiteral("An error was found in the following. : \r\nTable No. %1: %2")
        .arg(tableNo)
        .arg(QLatin1String(title));
}

class DataCheckTest : public ::testing::Test {
protected:
    // Also called from inside tests as a reset. It puts back the axis configuration as well as the
    // rows, so a test with a configuration of its own must set it after this call.
    void SetUp() override {
        InstallProgramResources();
        ASSERT_TRUE(doc.OnNewDocument());
        doc.m_axisConfig = GroupAWithAxis3();
    }
    // Both indexes count from zero, so Slot(599, 2) is axis 3 in table 600. Comments are not
    // reached this way; they are set on the row.
    PosSlot& Slot(int row, int axis) { return doc.GetRow(row)->Slots()[std::size_t(axis)]; }
    // Passes the document's content alone, so an edit to a row, a parameter or the axis
    // configuration counts at the next call with no sheets to rebuild by hand.
    DataCheckResult Check() { return CheckData(doc.Content()); }

    CVelmoraDoc doc;
};

}  // namespace

TEST_F(DataCheckTest, NewProjectPasses) {
    for (const AxisConfig& config : {AxisConfig::Default(), GroupAWithAxis3(), GroupA123()}) {
        doc.m_axisConfig = config;
        const DataCheckResult r = Check();
        EXPECT_EQ(r.outcome, DataCheckOutcome::Passed);
        EXPECT_EQ(r.code, kCheckPassed);
        EXPECT_EQ(r.message, QStringLiteral("There was no error."));
    }
}

TEST_F(DataCheckTest, LastTableMustEndTheRun) {
    struct Case {
        int axis;
        std::uint8_t method;
        int sheet;
    };
    // Axis 3 is sheet 1; for the group only the first member's slot counts.
    for (const Case c : {Case{0, 1, 0}, Case{0, 2, 0}, Case{2, 1, 1}, Case{2, 2, 1}}) {
        SetUp();
        // A new row's control method is accepted in the last table, but 1 and 2 are not, although
        // both are valid elsewhere.
        Slot(599, c.axis).m_controlMethod = c.method;
        const DataCheckResult r = Check();
        ASSERT_EQ(r.outcome, DataCheckOutcome::BadCell) << c.axis << int(c.method);
        EXPECT_EQ(r.sheet, c.sheet);
        EXPECT_EQ(r.line, 599);
        EXPECT_EQ(r.column, 0);
        // The code packs the zero-based row from bit 16 up and the sheet from bit 8. For row 599
        // on sheet 1 that is 0x257 << 16, plus 0x100, plus 1, or 0x02570101.
        EXPECT_EQ(r.code, (599u << 16) | (unsigned(c.sheet) << 8) | 1u);
        EXPECT_EQ(r.message, ErrorAt(600, "Pattern"));
    }
    SetUp();
    Slot(599, 1).m_controlMethod = 2;  // second group member: not checked
    Slot(598, 2).m_controlMethod = 2;  // not the last table
    EXPECT_TRUE(Check().passed());
}

TEST_F(DataCheckTest, LastTableIsTheDocumentsLastRow) {
    // With ten rows the rule moves to row 9, so the last table is taken from the document's row
    // count and not from a fixed 600.
    doc.DeleteAllRows();
    for (int i = 0; i < 10; ++i)
        doc.AppendRow(std::make_unique<CPosData>());
    Slot(9, 2).m_controlMethod = 2;
    const DataCheckResult r = Check();
    EXPECT_EQ(r.outcome, DataCheckOutcome::BadCell);
    EXPECT_EQ(r.message, ErrorAt(10, "Pattern"));
}

TEST_F(DataCheckTest, MovementAmountOutOfRangeNamesTableAndColumn) {
    // These are 2^30 and its negative. The column reported is 2 because columns count from zero
    // after the table number: Pattern, Control method, then the movement amount.
    for (const std::int64_t bad : {1'073'741'824LL, -1'073'741'824LL}) {
        SetUp();
        Slot(11, 2).m_movement = bad;
        Slot(20, 2).m_movement = 1'073'741'823;
        Slot(21, 2).m_movement = -1'073'741'823;
        const DataCheckResult r = Check();
        ASSERT_EQ(r.outcome, DataCheckOutcome::BadCell);
        EXPECT_EQ(r.sheet, 1);
        EXPECT_EQ(r.line, 11);
        EXPECT_EQ(r.column, 2);
        EXPECT_EQ(r.message, ErrorAt(12, "X axis(3) movement amount"));
    }
}

TEST_F(DataCheckTest, EachFieldKeepsToItsRange) {
    struct Case {
        const char* name;
        // Both changes take the row and a slot index, not the slot itself, because the comment
        // case has to call SetComment on the row.
        std::function<void(CPosData&, int)> bad;
        std::function<void(CPosData&, int)> edge;  // the last value allowed
        const char* title;
    };
    // Turns a change to one slot into a change to a row and index. The function pointer is
    // captured by copy since the returned lambda outlives this call's parameter.
    const auto field = [](void (*change)(PosSlot&)) {
        return [change](CPosData& row, int k) { change(row.Slots()[std::size_t(k)]); };
    };
    // Where a range has two ends, there is a case for each: speed 0 and 32'767'001 are refused, 1
    // and 32'767'000 pass. The time 0x80000000 would be negative as a signed 32-bit number and
    // must be refused too.
    const Case cases[] = {
        {"control", field([](PosSlot& s) { s.m_controlMethod = 3; }), field([](PosSlot& s) { s.m_controlMethod = 2; }),
         "Pattern"},
        {"a/i", field([](PosSlot& s) { s.m_absInc = -1; }), field([](PosSlot& s) { s.m_absInc = 1; }),
         "Control method"},
        {"pattern", field([](PosSlot& s) { s.m_accelPattern = 2; }), field([](PosSlot& s) { s.m_accelPattern = 1; }),
         "Accel./decel. pattern"},
        {"accel", field([](PosSlot& s) { s.m_accelTime = 10'001; }), field([](PosSlot& s) { s.m_accelTime = 10'000; }),
         "Acceleration time (ms)"},
        {"accel negative", field([](PosSlot& s) { s.m_accelTime = 0x80000000u; }),
         field([](PosSlot& s) { s.m_accelTime = 0; }), "Acceleration time (ms)"},
        {"decel", field([](PosSlot& s) { s.m_decelTime = 0xFFFFFFFFu; }),
         field([](PosSlot& s) { s.m_decelTime = 10'000; }), "Deceleration time (ms)"},
        {"speed low", field([](PosSlot& s) { s.m_speed = 0; }), field([](PosSlot& s) { s.m_speed = 1; }), "Axis Speed"},
        {"speed high", field([](PosSlot& s) { s.m_speed = 32'767'001; }),
         field([](PosSlot& s) { s.m_speed = 32'767'000; }), "Axis Speed"},
        {"dwell", field([](PosSlot& s) { s.m_dwellTime = 32'768; }), field([](PosSlot& s) { s.m_dwellTime = 32'767; }),
         "Dwell Time(ms)"},
        {"aux code", field([](PosSlot& s) { s.m_auxCode = 65'536; }), field([](PosSlot& s) { s.m_auxCode = 65'535; }),
         "AUX OUT"},
        {"comment", [](CPosData& row, int k) { row.SetComment(k, std::string(101, 'c')); },
         [](CPosData& row, int k) { row.SetComment(k, std::string(100, 'c')); }, "Comment"},
    };
    for (const Case& c : cases) {
        SetUp();
        // The edge value goes in first and must pass alone. It stays in row 4 when the bad value
        // is put in row 5, so the error must name table 6 and skip table 5. Neither row is the
        // last table, which has a stricter rule for the control method.
        c.edge(*doc.GetRow(4), 2);
        EXPECT_TRUE(Check().passed()) << c.name;
        c.bad(*doc.GetRow(5), 2);
        const DataCheckResult r = Check();
        ASSERT_EQ(r.outcome, DataCheckOutcome::BadCell) << c.name;
        EXPECT_EQ(r.sheet, 1) << c.name;
        EXPECT_EQ(r.message, ErrorAt(6, c.title)) << c.name;
    }
}

TEST_F(DataCheckTest, InterpolationCodesDependOnGroupSize) {
    struct Case {
        AxisConfig config;
        std::uint8_t code;
        bool allowed;
    };
    // The same field is judged by the size of the group. In the group of three, 0x55 and 0x62 pass
    // while 0x56 and 0x63 do not; in the group of two, 0x12 and 0x50 are refused.
    const Case cases[] = {
        {GroupAWithAxis3(), 0x01, true},  {GroupAWithAxis3(), 0x20, true}, {GroupAWithAxis3(), 0x12, false},
        {GroupAWithAxis3(), 0x50, false}, {GroupA123(), 0x00, true},       {GroupA123(), 0x55, true},
        {GroupA123(), 0x62, true},        {GroupA123(), 0x10, false},      {GroupA123(), 0x56, false},
        {GroupA123(), 0x63, false},
    };
    for (const Case& c : cases) {
        SetUp();
        doc.m_axisConfig = c.config;
        Slot(7, 0).m_interpolation = c.code;
        const DataCheckResult r = Check();
        EXPECT_EQ(r.passed(), c.allowed) << int(c.code);
        if (!c.allowed) {
            EXPECT_EQ(r.message, ErrorAt(8, "Interpolation operation")) << int(c.code);
        }
    }
}

TEST_F(DataCheckTest, SharedFieldsOfAGroupCountInTheFirstMemberOnly) {
    // Speed 0 and a comment of 150 characters would both be refused in the first member, but in
    // the second they are ignored. The same speed in slot 0 is then reported under the group's
    // title, Interpolation Speed, where a single axis has Axis Speed.
    Slot(3, 1).m_speed = 0;
    doc.GetRow(3)->SetComment(1, std::string(150, 'x'));
    EXPECT_TRUE(Check().passed());
    Slot(3, 0).m_speed = 0;
    const DataCheckResult r = Check();
    EXPECT_EQ(r.sheet, 0);
    EXPECT_EQ(r.message, ErrorAt(4, "Interpolation Speed"));
}

TEST_F(DataCheckTest, MemberFieldsAreCheckedInEveryMember) {
    // 2^31 is one more than a signed 32-bit number can hold. Auxiliary point and control method
    // belong to each member, so the second member's values count here, unlike its speed or
    // comment.
    Slot(2, 1).m_auxPoint = 2'147'483'648LL;
    EXPECT_EQ(Check().message, ErrorAt(3, "Y axis(2) auxiliary point"));
    SetUp();
    Slot(2, 1).m_absInc = 5;
    EXPECT_EQ(Check().message, ErrorAt(3, "Control method"));
}

TEST_F(DataCheckTest, FirstErrorInSheetRowMemberAndFieldOrder) {
    // Five errors are set at once and then mended one at a time, each mend uncovering the next.
    // Row 5 comes before row 6 even for its second member. The second member's control method
    // comes after the first member's comment, although its column is further left, because all
    // fields of one member are finished first.
    Slot(9, 2).m_dwellTime = 40'000;  // second sheet: after every row of the first
    Slot(6, 0).m_auxCode = 70'000;
    Slot(5, 1).m_absInc = 3;  // second member: after all of the first member's fields
    doc.GetRow(5)->SetComment(0, std::string(101, 'x'));
    Slot(5, 0).m_accelTime = 20'000;
    EXPECT_EQ(Check().message, ErrorAt(6, "Acceleration time (ms)"));
    Slot(5, 0).m_accelTime = 100;
    EXPECT_EQ(Check().message, ErrorAt(6, "Comment"));
    doc.GetRow(5)->SetComment(0, {});
    EXPECT_EQ(Check().message, ErrorAt(6, "Control method"));
    Slot(5, 1).m_absInc = 0;
    EXPECT_EQ(Check().message, ErrorAt(7, "AUX OUT"));
    Slot(6, 0).m_auxCode = 0;
    const DataCheckResult r = Check();
    EXPECT_EQ(r.sheet, 1);
    EXPECT_EQ(r.message, ErrorAt(10, "Dwell Time(ms)"));
}

TEST_F(DataCheckTest, FieldWithoutColumnFailsTheCheck) {
    // The jump table number is checked but has no column in the sheet, so there is no cell to
    // point to. The outcome is Failed with the general message, while the sheet and code still
    // tell where: row 30 on sheet 1.
    Slot(30, 2).m_jumpTableNo = 601;
    Slot(31, 2).m_jumpTableNo = 600;
    const DataCheckResult r = Check();
    EXPECT_EQ(r.outcome, DataCheckOutcome::Failed);
    EXPECT_EQ(r.sheet, 1);
    EXPECT_EQ(r.code, (30u << 16) | (1u << 8) | 2u);
    EXPECT_EQ(r.message, QStringLiteral("Failed in the error check."));
}

TEST_F(DataCheckTest, SheetOfMoreThanThreeAxesCannotBeChecked) {
    CSheetModel sheets;
    BuildPositionSheets(sheets, doc.Content());
    // The sheet is added by hand after the two built from the document. Mask 0xF0 gives it four
    // axes, 5 to 8, and the whole check then ends without a position, which is why the sheet in
    // the result is -1.
    ASSERT_EQ(sheets.InsertSheet(2, "wide"), 2);
    sheets.SetSheetData(2, MakeGroupEntry(2, 4, 0xF0));
    EXPECT_EQ(CheckPositioning(doc.Content(), sheets), kCheckNotPossible);
    const DataCheckResult r = CheckData(doc.Content(), sheets);
    EXPECT_EQ(r.outcome, DataCheckOutcome::Failed);
    EXPECT_EQ(r.sheet, -1);
    EXPECT_EQ(r.message, QStringLiteral("Failed in the error check."));
    // No sheets: nothing to check.
    EXPECT_EQ(CheckPositioning(doc.Content(), CSheetModel()), kCheckPassed);
}

TEST_F(DataCheckTest, BadParameterOfAUsedAxisComesBeforeThePositioning) {
    // Speed 0 is an error of its own, but the parameter must be reported first. The result's axis
    // is zero-based, so 2 appears as "3 axis" in the text.
    Slot(0, 2).m_speed = 0;
    ASSERT_TRUE(doc.m_params.SetParamValue(ParamHomeAccelTime, 2, 10'001));
    const DataCheckResult r = Check();
    EXPECT_EQ(r.outcome, DataCheckOutcome::BadParameter);
    EXPECT_EQ(r.axis, 2);
    EXPECT_EQ(r.param, ParamHomeAccelTime);
    EXPECT_EQ(BadParameterText(doc.Content(), r.axis, r.param),
              QStringLiteral("The value in the unallowable range was set.\nChange the settings.\n3 axis: ") +
                  doc.m_params.GetParamName(ParamHomeAccelTime));
    // The text is made from the axis and parameter passed in, whether or not the value is bad.
    // Cutting the first two lines leaves the name line, where an axis in a group also shows its
    // group letter.
    EXPECT_EQ(BadParameterText(doc.Content(), 1, ParamHomeAccelTime).section(QLatin1Char('\n'), 2),
              QStringLiteral("2 axis [A]: ") + doc.m_params.GetParamName(ParamHomeAccelTime));
}

// A bad value left in an unused axis's block is never sent; it hides nothing of the used axes.
TEST_F(DataCheckTest, BadParameterOfAnUnusedAxisIsPassedOverForTheUsedOnes) {
    doc.m_axisConfig.m_entries[0] = MakeGroupEntry(1, 2, 0x6);  // axes 2 and 3; axis 1 unused
    doc.m_axisConfig.m_nCount = 1;
    ASSERT_TRUE(doc.m_params.SetParamValue(ParamHomeAccelTime, 0, 10'001));
    // Slot 1 is the group's first member here, because axis 1 is not in the mask; the first member
    // is the lowest axis of the group, not slot 0. Its speed is reported although axis 1 holds a
    // bad parameter.
    Slot(0, 1).m_speed = 0;
    EXPECT_EQ(Check().message, ErrorAt(1, "Interpolation Speed"));
    // Now axes 1 and 3 both hold the bad value. The result must name axis index 2, so the search
    // goes past the unused axis and does not stop there.
    ASSERT_TRUE(doc.m_params.SetParamValue(ParamHomeAccelTime, 2, 10'001));
    const DataCheckResult r = Check();
    EXPECT_EQ(r.outcome, DataCheckOutcome::BadParameter);
    EXPECT_EQ(r.axis, 2);
    EXPECT_EQ(r.param, ParamHomeAccelTime);
}
