// The project's text form read back: what a small script writes, and every refusal with its path.
#include <gtest/gtest.h>

#include "ExampleProjects.h"
#include "QtPrinters.h"
#include "model/ProjectJson.h"
#include "resources/ProgramResources.h"

namespace {

// Feeds JSON texts to ReadProjectJson and compares the document they land in with expected values
// or with a second document that stays as created. SetUp gives doc the state of a new project, and
// Target binds the reader to doc's own members, so an accepted text shows up in doc directly. Read
// returns the verdict and leaves the refusal's text in error. Tests that read more than once keep
// using the same doc, so a later read starts from what the earlier one left.
class ProjectJsonTest : public ::testing::Test {
protected:
    void SetUp() override {
        InstallProgramResources();
        doc.OnNewDocument();
    }
    bool Read(const char* json) {
        // Without this, the text of an earlier refusal could still stand here when a later read is
        // compared.
        error.clear();
        return ReadProjectJson(QByteArray(json), Target(), error);
    }
    ProjectJsonTarget Target() {
        // The values are matched by position, so their order has to follow the members of
        // ProjectJsonTarget.
        return {doc.m_axisConfig,        doc.m_params,    doc.m_posList,
                doc.m_paramColumnWidths, doc.m_szCreator, doc.m_szComment};
    }
    CVelmoraDoc doc;
    QString error;
};

TEST_F(ProjectJsonTest, AnEmptyObjectKeepsANewProjectsDefaults) {
    CVelmoraDoc fresh;
    fresh.OnNewDocument();
    ASSERT_TRUE(Read("{}")) << Text(error);
    EXPECT_EQ(doc.m_axisConfig, fresh.m_axisConfig);
    EXPECT_TRUE(doc.m_params == fresh.m_params);
    EXPECT_EQ(doc.GetRowCount(), kPosRowCount);
}

TEST_F(ProjectJsonTest, ASmallScriptWritesAxesParametersByNameAndSomeFields) {
    ASSERT_TRUE(Read(R"j({"axisConfig": {"entries": [{"group": "A", "axes": [1, 2]}, {"axis": 3}]},
        "params": [{"axis": 1, "values": {"Unit setting": "M:um [Min 0.1]", "Upper limit of software limit": "100.5",
                                          "Auxiliary output ON time (ms)": 30}}],
        "creator": "me", "rowCount": 600,
        "rows": [{"table": 2, "slots": {"1": {"move": 1000, "speed": 5000, "comment": "first"}, "2": {"move": -250}}},
                 {"slots": [{"control": 2}]}]})j"))
        << Text(error);
    EXPECT_EQ(doc.m_axisConfig.m_nCount, 2);
    // The text counts axes from 1 and the entries count them from 0: axes 1 and 2 become the bits
    // 0x3 here, and axis 3 becomes index 2 below.
    EXPECT_EQ(doc.m_axisConfig.m_entries[0], MakeGroupEntry(1, 2, 0x3));
    EXPECT_EQ(doc.m_axisConfig.m_entries[1], MakeIndependentEntry(2));
    EXPECT_EQ(doc.m_params.GetUnitCode(0), std::uint32_t(UnitCode::MicronTenth));
    // The stored number counts steps of the unit: 100.5 in steps of 0.1 is 1005. The script
    // therefore has to list the unit ahead of the limit.
    EXPECT_EQ(doc.m_params.GetParamValue(ParamSoftLimitUpper, 0), 1005) << "in the unit given before it";
    EXPECT_EQ(doc.m_params.GetParamValue(ParamAuxOutputOnTime, 0), 30);
    EXPECT_EQ(doc.GetCreator(), "me");
    ASSERT_EQ(doc.GetRowCount(), 600);
    // Tables and slot keys count from 1, rows and slots from 0, so table 2 with slot "1" is
    // GetRow(1) and Slots()[0].
    const PosSlot& s = doc.GetRow(1)->Slots()[0];
    EXPECT_EQ(s.m_movement, 1000);
    EXPECT_EQ(s.m_speed, 5000);
    EXPECT_EQ(doc.GetRow(1)->GetComment(0), "first");
    EXPECT_EQ(s.m_accelTime, 100u) << "a field left out takes the default";
    EXPECT_EQ(doc.GetRow(1)->Slots()[1].m_movement, -250);
    // The second element of rows names no table and gets 2 + 1 = 3, which is index 2. Its slots
    // are an array, so they are filled by position instead of by key.
    EXPECT_EQ(doc.GetRow(2)->Slots()[0].m_controlMethod, 2) << "the table after the previous one";
    EXPECT_EQ(*doc.GetRow(0), CPosData());
}

TEST_F(ProjectJsonTest, RowsWithoutARowCountMakeAsManyRowsAsTheHighestTable) {
    ASSERT_TRUE(Read(R"j({"rows": [{"table": 5}]})j")) << Text(error);
    EXPECT_EQ(doc.GetRowCount(), 5);
    // This read starts with the five rows of the one above. An empty array brings the count down
    // to 0, whereas leaving the key out keeps the default count.
    ASSERT_TRUE(Read(R"j({"rows": []})j")) << Text(error);
    EXPECT_EQ(doc.GetRowCount(), 0);
}

TEST_F(ProjectJsonTest, TextsThatAreNotUtf8ComeBackFromTheirHex) {
    ASSERT_TRUE(Read(R"j({"commentHex": "8e9a", "rows": [{"slots": [{"comment": "x", "commentHex": "ff00fe"}]}]})j"))
        << Text(error);
    EXPECT_EQ(doc.GetComment(), "\x8e\x9a");
    // The length is given because the middle byte is zero, where a plain literal would end. The
    // hex form also wins over the "x" given beside it.
    EXPECT_EQ(doc.GetRow(0)->GetComment(0), std::string("\xff\x00\xfe", 3));
}

TEST_F(ProjectJsonTest, ARefusalNamesItsPathAndChangesNothing) {
    struct Case {
        const char* json;
        const char* error;
    };
    // Paths count array elements from 0, while the ranges in the messages count tables and axes
    // from 1. A rowCount below the highest table is blamed on rowCount: table 4 with a count of 3
    // gives the range 4 to 600. The broken text at the end is 9 bytes long, so byte 9 is its end.
    const Case cases[] = {
        {R"j({"rows": [{}, {}, {"slots": [{"move": "far"}]}]})j", "$.rows[2].slots[0].move: Expected an integer."},
        {R"j({"rows": [{"slots": [{"accel": -1}]}]})j", "$.rows[0].slots[0].accel: Out of range (0 to 4294967295)."},
        {R"j({"rows": [{"slots": [{"move": 1.5}]}]})j", "$.rows[0].slots[0].move: Expected an integer."},
        {R"j({"rows": [{"slots": [{"spead": 1}]}]})j", "$.rows[0].slots[0].spead: Unknown key."},
        {R"j({"rows": [{"table": 3}, {"table": 3}]})j", "$.rows[1].table: Given twice."},
        {R"j({"rows": [{"table": 601}]})j", "$.rows[0].table: Out of range (1 to 600)."},
        {R"j({"rowCount": 3, "rows": [{"table": 4}]})j", "$.rowCount: Out of range (4 to 600)."},
        {R"j({"params": [{"axis": 9}]})j", "$.params[0].axis: Out of range (1 to 8)."},
        {R"j({"params": [{"values": {"Colour": 1}}]})j",
         "$.params[0].values.Colour: No parameter is named \"Colour\"."},
        {R"j({"params": [{"values": {"Auxiliary output ON time (ms)": "300"}}]})j",
         "$.params[0].values.Auxiliary output ON time (ms): The input value is out of the allowable range."},
        {R"j({"params": [{"values": {"Unit setting": "yards"}}]})j",
         "$.params[0].values.Unit setting: No choice is named \"yards\"."},
        {R"j({"params": [{"values": [99]}]})j", "$.params[0].values[0]: The value cannot be stored in this parameter."},
        {R"j({"params": [{"block": "00ff"}]})j", "$.params[0].block: Not the hexadecimal digits of 118 bytes."},
        {R"j({"axisConfig": {"entries": [{"axis": 1}, {"group": "B", "axes": [2, 1]}]}})j",
         "$.axisConfig.entries[1].axes[1]: An axis is used twice."},
        {R"j({"axisConfig": {"entries": [{"group": "E", "axes": [1, 2]}]}})j",
         "$.axisConfig.entries[0].group: Out of range (A to D)."},
        {R"j({"axisConfig": {"count": 9}})j", "$.axisConfig.count: Out of range (0 to 8)."},
        {R"j({"creator": "a creator far too long"})j", "$.creator: Longer than 10 bytes."},
        {R"j({"comment": 5})j", "$.comment: Expected a text."},
        {R"j({"params": {}})j", "$.params: Expected an array."},
        {R"j([1])j", "$: Expected an object."},
        {R"j({"rows": )j", "The text is not JSON: unterminated object (at byte 9)."},
    };
    CVelmoraDoc fresh;
    fresh.OnNewDocument();
    // The document is not reset between cases, so anything a refused text had already written
    // would fail here and in the cases after it.
    for (const Case& c : cases) {
        EXPECT_FALSE(Read(c.json)) << c.json;
        EXPECT_EQ(Text(error), c.error) << c.json;
        EXPECT_EQ(doc.m_axisConfig, fresh.m_axisConfig) << c.json;
        EXPECT_TRUE(doc.m_params == fresh.m_params) << c.json;
        EXPECT_EQ(doc.GetRowCount(), kPosRowCount) << c.json;
        EXPECT_TRUE(doc.GetCreator().empty()) << c.json;
    }
}

TEST_F(ProjectJsonTest, IntegersBeyondADoublesPrecisionStayExact) {
    // 9007199254740993 is 2^53 + 1, which a double would round to 9007199254740992. The other
    // number is the lowest 64-bit integer and tests the end of the range.
    ASSERT_TRUE(Read(R"j({"rows": [{"slots": [{"move": 9007199254740993, "aux": -9223372036854775808}]}]})j"))
        << Text(error);
    EXPECT_EQ(doc.GetRow(0)->GetMovement(0), 9007199254740993LL);
    EXPECT_EQ(doc.GetRow(0)->GetAuxPoint(0), std::numeric_limits<std::int64_t>::min());
}

}  // namespace
