// velmora-cli check on project files written here.
#include <cerrno>
#include <cstring>
#include <functional>

#include "CliRunner.h"
#include "TempConfig.h"
#include "resources/ProgramResources.h"

using namespace clitest;

namespace {

// Edits a project in memory, writes it to a temporary file and compares what the check command
// returns and prints for it. Tests change doc first and then call Check(), which saves doc as it
// stands and runs the command on that file. The second test leaves doc alone and passes bad
// arguments, a path that does not exist and a file of plain text, which must end with status 2. A
// project that can be read ends with 0 or 1 and has its report on standard output.
class CliCheckTest : public ::testing::Test {
protected:
    void SetUp() override {
        InstallProgramResources();
        ASSERT_TRUE(doc.OnNewDocument());
    }
    // Group A of axes 1 and 2, then axis 3 independent.
    void UseGroupAWithAxis3() {
        doc.m_axisConfig.m_entries[0] = MakeGroupEntry(1, 2, 0x3);
        doc.m_axisConfig.m_entries[1] = MakeIndependentEntry(2);
        doc.m_axisConfig.m_nCount = 2;
    }
    CliRun Check() {
        const QString path = config.file(QStringLiteral("p.vlm"));
        SaveDoc(path, doc);
        return RunCli({QStringLiteral("check"), path});
    }
    PosSlot& Slot(int row, int axis) { return doc.GetRow(row)->Slots()[std::size_t(axis)]; }

    TempConfig config;
    CVelmoraDoc doc;
};

}  // namespace

TEST_F(CliCheckTest, OutcomesAndTheirMessages) {
    struct Case {
        const char* name;
        bool group;
        std::function<void(CVelmoraDoc&)> change;
        int exitCode;
        QByteArray out;
    };
    // Asks CParamSet for the name, so that the expected message follows a renamed parameter.
    const QString accelName = CParamSet().GetParamName(ParamHomeAccelTime);
    // GetRow() and Slots() count from 0 while the messages count from 1: row 11 with slot 2 is
    // reported as Table No. 12, axis(3). Row 599 is thus Table No. 600, and the jump to 601 points
    // one past it. 10'001 is refused at parameter index 1, printed as 2 axis, but passes at index
    // 4, which the new project does not use.
    const Case cases[] = {
        {"new", false, [](CVelmoraDoc&) {}, 0, "There was no error.\n"},
        {"movement", false, [](CVelmoraDoc& d) { d.GetRow(11)->Slots()[0].m_movement = 1'073'741'824; }, 1,
         "An error was found in the following. : \r\nTable No. 12: X axis(1) movement amount\n"},
        {"second sheet", true, [](CVelmoraDoc& d) { d.GetRow(11)->Slots()[2].m_movement = -1'073'741'824; }, 1,
         "An error was found in the following. : \r\nTable No. 12: X axis(3) movement amount\n"},
        {"last table", true, [](CVelmoraDoc& d) { d.GetRow(599)->Slots()[0].m_controlMethod = 2; }, 1,
         "An error was found in the following. : \r\nTable No. 600: Pattern\n"},
        {"jump", false, [](CVelmoraDoc& d) { d.GetRow(3)->Slots()[0].m_jumpTableNo = 601; }, 1,
         "Failed in the error check.\n"},
        {"parameter", true, [](CVelmoraDoc& d) { d.m_params.SetParamValue(ParamHomeAccelTime, 1, 10'001); }, 1,
         "The value in the unallowable range was set.\nChange the settings.\n2 axis [A]: " + accelName.toUtf8() + "\n"},
        {"unused axis", false, [](CVelmoraDoc& d) { d.m_params.SetParamValue(ParamHomeAccelTime, 4, 10'001); }, 0,
         "There was no error.\n"},
    };
    for (const Case& c : cases) {
        // gtest has already called SetUp() once; calling it again gives this case a new document,
        // so that a movement set by an earlier case does not show up in its report.
        SetUp();
        if (c.group)
            UseGroupAWithAxis3();
        c.change(doc);
        const CliRun run = Check();
        EXPECT_EQ(run.exitCode, c.exitCode) << c.name;
        EXPECT_EQ(run.out, QString::fromUtf8(c.out)) << c.name;
        EXPECT_TRUE(run.err.isEmpty()) << c.name;
    }
}

TEST_F(CliCheckTest, UsageAndUnreadableFiles) {
    const QString missing = config.file(QStringLiteral("missing.vlm"));
    QFile junk(config.file(QStringLiteral("junk.vlm")));
    ASSERT_TRUE(junk.open(QIODevice::WriteOnly));
    junk.write("not a project");
    // Closing flushes the text to disk before the command opens the file.
    junk.close();
    struct Case {
        QStringList arguments;
        QString err;
    } const cases[] = {
        {{QStringLiteral("check")},
         QStringLiteral("velmora-cli check: wrong number of arguments\nusage: velmora-cli check FILE.vlm\n")},
        {{QStringLiteral("check"), QStringLiteral("a.vlm"), QStringLiteral("b.vlm")},
         QStringLiteral("velmora-cli check: wrong number of arguments\nusage: velmora-cli check FILE.vlm\n")},
        {{QStringLiteral("check"), QStringLiteral("--bogus"), QStringLiteral("a.vlm")},
         QStringLiteral("velmora-cli check: Unknown option 'bogus'.\nusage: velmora-cli check FILE.vlm\n")},
        {{QStringLiteral("check"), missing},
         missing + QStringLiteral(": ") + QString::fromLocal8Bit(std::strerror(ENOENT)) + u'\n'},
        {{QStringLiteral("check"), junk.fileName()},
         QStringLiteral("An error occurred in reading the file.\nThe file may be damaged.\n")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.arguments.join(u' ').toStdString());
        const CliRun run = RunCli(c.arguments);
        EXPECT_EQ(run.exitCode, 2);
        EXPECT_EQ(run.err, c.err);
        EXPECT_TRUE(run.out.isEmpty());
    }
}
