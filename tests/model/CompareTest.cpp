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
    for (const auto& row : doc.m_posList)
        set.m_posList.push_back(std::make_unique<CPosData>(*row));
    return set;
}

struct CompareCase {
    const char* name;
    std::function<void(ConfigDataSet&)> change;
    int withComments;
    int withoutComments;
};

}  // namespace

TEST(CompareTest, StagesStopAtTheFirstDifference) {
    const auto doc = RichDoc();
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
             ParamBlock b = *s.m_params.GetBlock(0);
             b.bytes()[62] ^= 0xFF;
             s.m_params.SetBlock(0, b);
         },
         0, 0},
        {"axis configuration, also rows",
         [](ConfigDataSet& s) {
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

TEST(CompareTest, ResultLinesReplaceAnEarlierResult) {
    InstallProgramResources();
    EXPECT_EQ(VerifyResultLine(QStringLiteral("Axis infomation"), true), QStringLiteral("Axis infomation - Agree"));
    EXPECT_EQ(VerifyResultLine(QStringLiteral("Parameter data - Agree"), false),
              QStringLiteral("Parameter data - Disagree"));
}
