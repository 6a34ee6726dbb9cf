// Runs the real velmora-cli.
#include <QBuffer>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <gtest/gtest.h>

#include "CliRunner.h"
#include "TempConfig.h"
#include "model/ProjectFile.h"
#include "document/VelmoraDoc.h"
#include "resources/ProgramResources.h"

using namespace clitest;

namespace {

// Checks new, dump and verify by passing project files between the program and the model code
// linked into the test. A file written by new is compared with one saved in memory, and a document
// filled in here is saved and read back as the JSON that dump prints. Dump is the shared route for
// the JSON checks, so the axis list test needs both new and dump to work. The other tests compare
// complete error texts, which makes the wording part of what they protect.
void WriteFile(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

// A failure is recorded but does not stop the caller, which then gets an empty object; its lookups
// give zeros and empty strings, and further checks fail after the real cause.
QJsonObject Dump(const QString& path) {
    const CliRun run = RunCli({QStringLiteral("dump"), path});
    EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
    QJsonParseError error;
    const QJsonDocument json = QJsonDocument::fromJson(run.out.toUtf8(), &error);
    EXPECT_EQ(error.error, QJsonParseError::NoError) << error.errorString().toStdString();
    return json.object();
}

class CliTest : public ::testing::Test {
protected:
    // This installs the resources in the test process, where documents are built too; velmora-cli
    // runs as a process of its own.
    void SetUp() override { InstallProgramResources(); }
    QString File(const char* name) const { return config.file(QString::fromLatin1(name)); }
    TempConfig config;
};

}  // namespace

TEST_F(CliTest, NewWritesTheDefaultProject) {
    const QString path = File("new.vlm");
    const CliRun run = RunCli({QStringLiteral("new"), path});
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    CVelmoraDoc doc;
    // The expected bytes come from the same document and save code, written to memory. Byte
    // equality also means that a saved project may hold nothing that differs between runs, such as
    // a time.
    doc.OnNewDocument();
    QByteArray expected;
    {
        QBuffer buffer(&expected);
        buffer.open(QIODevice::WriteOnly);
        FileExceptionRecord ex;
        ASSERT_EQ(SaveProject(buffer, ex, doc), 0);
    }
    EXPECT_EQ(ReadAll(path), expected);
}

// An entry holds the group in the top byte, the number of axes in the next and a bit for each axis
// in the low half. "8;B=5;A=1,2,3;4" becomes 0x01030007 for group A, then 0x08, 0x10 and 0x80 for
// axes 4, 5 and 8: groups come first, independent axes follow in rising order, and B with its
// single axis becomes an independent one. Spaces in the list are ignored.
TEST_F(CliTest, NewBuildsTheAxisListInCanonicalOrder) {
    struct Case {
        const char* axes;
        std::vector<qint64> entries;
    };
    const Case cases[] = {
        {"3", {0x00010004}},
        {"A=1,2;3", {0x01020003, 0x00010004}},
        {"8;B=5;A=1,2,3;4", {0x01030007, 0x00010008, 0x00010010, 0x00010080}},
        {" C = 6 , 7 ; D=2,8", {0x03020060, 0x04020082}},
    };
    for (const Case& c : cases) {
        const QString path = File("axes.vlm");
        // All cases write the same path, so from the second one on --force is needed.
        ASSERT_EQ(RunCli({QStringLiteral("new"), path, QStringLiteral("--force"), QStringLiteral("--axes"),
                          QString::fromLatin1(c.axes)})
                      .exitCode,
                  0)
            << c.axes;
        const QJsonObject axis = Dump(path)[QStringLiteral("axisConfig")].toObject();
        EXPECT_EQ(axis[QStringLiteral("count")].toInteger(), qint64(c.entries.size())) << c.axes;
        std::vector<qint64> entries;
        for (const QJsonValue v : axis[QStringLiteral("entries")].toArray())
            entries.push_back(v.toInteger());
        EXPECT_EQ(entries, c.entries) << c.axes;
    }
}

TEST_F(CliTest, BadAxisListsAreRefused) {
    // Duplicates are refused in two ways: "A=1,2;B=2,3" repeats an axis across groups, while
    // "A=1;A=2" repeats a group although its axes differ. Group letters must be capitals, and an
    // empty list counts as one empty entry.
    struct Case {
        const char* axes;
        const char* why;
    } const cases[] = {
        {"", "empty entry"},
        {"0", "'0' is not an axis number 1 to 8"},
        {"9", "'9' is not an axis number 1 to 8"},
        {"1;1", "axis 1 is given twice"},
        {"A=1,2;B=2,3", "axis 2 is given twice"},
        {"A=1,2,3,4", "group A has more than 3 axes"},
        {"E=1,2", "'E' is not a group A to D"},
        {"A=1;A=2", "group A is given twice"},
        {"1;;2", "empty entry"},
        {"x", "'x' is not an axis number 1 to 8"},
        {"A=", "'' in group A is not an axis number 1 to 8"},
        {"a=1,2", "'a' is not a group A to D"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.axes);
        const QString path = File("bad.vlm");
        // The value is joined to the option with "=", so that the empty list still arrives as a
        // value.
        const CliRun run = RunCli({QStringLiteral("new"), path, QStringLiteral("--axes=") + QString::fromLatin1(c.axes)});
        EXPECT_EQ(run.exitCode, 2);
        // Passing both texts in one call of arg fills the two places together, so a percent sign
        // in the first could not be taken for a place to fill.
        EXPECT_EQ(run.err, QStringLiteral("velmora-cli new: bad --axes '%1': %2\n").arg(QString::fromLatin1(c.axes),
                                                                                       QString::fromLatin1(c.why)));
        // The list is checked before the file is created. This also lets the loop reuse one path
        // without --force.
        EXPECT_FALSE(QFile::exists(path));
    }
}

TEST_F(CliTest, DumpShowsEveryField) {
    CVelmoraDoc doc;
    doc.OnNewDocument();
    doc.SetCreator("Bob");
    // A quote and a tab have to be escaped in JSON, and the last three bytes are one UTF-8
    // character that must arrive unchanged.
    doc.SetComment("line \"1\"\t\xE8\xBB\xB8");
    doc.m_paramColumnWidths = {90, 65535};
    // Indexes start at 0 here, while dump counts tables and axes from 1: this is table 2, axis 3.
    PosSlot& s = doc.GetRow(1)->Slots()[2];
    s.m_controlMethod = 2;
    s.m_jumpTableNo = 7;
    s.m_interpolation = 0x11;
    s.m_absInc = 1;
    s.m_movement = -1'073'741'823;
    // Larger than 32 bits can hold (4,294,967,295 at most), so a narrower type anywhere between
    // the file and the JSON would show up. The checks read it with toInteger for the same reason.
    s.m_auxPoint = 9'000'000'000;
    s.m_accelPattern = 1;
    s.m_accelTime = 10;
    s.m_decelTime = 20;
    s.m_speed = 32'767'000;
    s.m_dwellTime = 30;
    s.m_auxCode = 65535;
    doc.GetRow(1)->SetComment(2, "cmt");
    const QString path = File("dump.vlm");
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        FileExceptionRecord ex;
        ASSERT_EQ(SaveProject(file, ex, doc), 0);
    }
    const QJsonObject json = Dump(path);
    // The six are creator, comment, columnWidths, params, rows and axisConfig, the last being
    // checked in the axis list test. A new top-level key must be counted here.
    EXPECT_EQ(json.keys().size(), 6);
    EXPECT_EQ(json[QStringLiteral("creator")].toString(), QStringLiteral("Bob"));
    EXPECT_EQ(json[QStringLiteral("comment")].toString(), QString::fromUtf8("line \"1\"\t\xE8\xBB\xB8"));
    EXPECT_EQ(json[QStringLiteral("columnWidths")].toArray(), (QJsonArray{90, 65535}));

    const QJsonArray params = json[QStringLiteral("params")].toArray();
    // The sizes are asserted, not just expected, because fixed positions are read from the arrays
    // next.
    ASSERT_EQ(params.size(), 8);
    const QJsonObject axis8 = params[7].toObject();
    EXPECT_EQ(axis8[QStringLiteral("axis")].toInt(), 8);
    const QJsonArray values = axis8[QStringLiteral("values")].toArray();
    ASSERT_EQ(values.size(), 34);
    // Item 9 of axis index 7, which is the axis that dump numbers 8.
    EXPECT_EQ(values[9].toInteger(), doc.m_params.GetParamValue(9, 7));
    const auto block = doc.m_params.GetBlock(7)->bytes();
    // The block is printed as raw bytes in hex: 118 bytes give 236 digits.
    EXPECT_EQ(axis8[QStringLiteral("block")].toString().toLatin1(),
              QByteArray(reinterpret_cast<const char*>(block.data()), 118).toHex());

    const QJsonArray rows = json[QStringLiteral("rows")].toArray();
    ASSERT_EQ(rows.size(), 600);
    const QJsonObject row2 = rows[1].toObject();
    EXPECT_EQ(row2[QStringLiteral("table")].toInt(), 2);
    const QJsonArray slotArray = row2[QStringLiteral("slots")].toArray();
    ASSERT_EQ(slotArray.size(), 8);
    const QJsonObject slot = slotArray[2].toObject();
    // Pairs the short JSON keys with the values set above, so a swapped key shows up as a wrong
    // number under its name.
    const std::pair<const char*, qint64> expected[] = {
        {"control", 2},  {"jump", 7},   {"interp", 0x11},      {"ai", 1},
        {"move", -1'073'741'823}, {"aux", 9'000'000'000}, {"pattern", 1}, {"accel", 10},
        {"decel", 20},   {"speed", 32'767'000}, {"dwell", 30}, {"code", 65535}};
    for (const auto& [key, value] : expected)
        EXPECT_EQ(slot[QLatin1StringView(key)].toInteger(), value) << key;
    EXPECT_EQ(slot[QStringLiteral("comment")].toString(), QStringLiteral("cmt"));
    // The first slot of the same row was not touched and must still have its default speed, so the
    // edited values have not spread to other axes.
    EXPECT_EQ(slotArray[0].toObject()[QStringLiteral("speed")].toInteger(), 1000);
}

TEST_F(CliTest, ProjectFileErrorsPrintTheirMessage) {
    // The same four bytes are written under two names. As .txt they are refused as a wrong type,
    // as .vlm they are read and found damaged, so the extension is judged before the content.
    const QString wrongType = File("project.txt");
    WriteFile(wrongType, QByteArray("VLMF"));
    const QString damaged = File("damaged.vlm");
    WriteFile(damaged, QByteArray("VLMF"));
    const QString good = File("good.vlm");
    ASSERT_EQ(RunCli({QStringLiteral("new"), good}).exitCode, 0);
    struct Case {
        QStringList arguments;
        QString message;
    };
    // verify reports a bad file with the same text on either side, but a missing --file has a
    // message of its own.
    const Case cases[] = {
        {{QStringLiteral("dump"), wrongType}, QStringLiteral("This type of file cannot be read.")},
        {{QStringLiteral("dump"), damaged}, QStringLiteral("An error occurred in reading the file.\nThe file may be damaged.")},
        {{QStringLiteral("verify"), damaged, QStringLiteral("--file"), good},
         QStringLiteral("An error occurred in reading the file.\nThe file may be damaged.")},
        {{QStringLiteral("verify"), good, QStringLiteral("--file"), wrongType}, QStringLiteral("This type of file cannot be read.")},
        {{QStringLiteral("verify"), good, QStringLiteral("--file"), File("missing.vlm")},
         QStringLiteral("The file to be verified cannot be open.")},
    };
    for (const Case& c : cases) {
        const CliRun run = RunCli(c.arguments);
        EXPECT_EQ(run.exitCode, 2) << c.arguments.join(' ').toStdString();
        EXPECT_EQ(run.err.trimmed(), c.message) << c.arguments.join(' ').toStdString();
        EXPECT_TRUE(run.out.isEmpty());
    }
}

TEST_F(CliTest, VerifyPrintsTheResultLines) {
    const QString a = File("a.vlm");
    const QString b = File("b.vlm");
    // The same two axes, grouped in one file and independent in the other, so the files already
    // differ in their axis information.
    ASSERT_EQ(RunCli({QStringLiteral("new"), a, QStringLiteral("--axes"), QStringLiteral("A=1,2")}).exitCode, 0);
    ASSERT_EQ(RunCli({QStringLiteral("new"), b, QStringLiteral("--axes"), QStringLiteral("1;2")}).exitCode, 0);

    CliRun run = RunCli({QStringLiteral("verify"), a, QStringLiteral("--file"), a});
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(run.out, QStringLiteral("Axis infomation - Agree\nParameter data - Agree\nPositioninng data - Agree\n"
                                      "Result of verification - Agree\n"));

    run = RunCli({QStringLiteral("verify"), a, QStringLiteral("--file"), b});
    EXPECT_EQ(run.exitCode, 1);
    // Once the axis information disagrees, the parameter and positioning lines are printed without
    // a verdict, and the overall result is Disagree.
    EXPECT_EQ(run.out, QStringLiteral("Axis infomation - Disagree\nParameter data\nPositioninng data\n"
                                      "Result of verification - Disagree\n"));
}

TEST_F(CliTest, BadUsageExitsWithTwo) {
    // The help text fetched here is also the expected error text of the first two cases, so it is
    // verified before use.
    const CliRun help = RunCli({QStringLiteral("--help")});
    EXPECT_EQ(help.exitCode, 0);
    ASSERT_TRUE(help.out.startsWith(QStringLiteral("usage: velmora-cli COMMAND [OPTIONS] [ARGUMENTS]\n")))
        << help.out.toStdString();
    struct Case {
        QStringList arguments;
        QString err;
    } const cases[] = {
        {{}, help.out},
        {{QStringLiteral("frobnicate")}, QStringLiteral("velmora-cli: unknown command 'frobnicate'\n") + help.out},
        {{QStringLiteral("new")},
         QStringLiteral(
             "velmora-cli new: wrong number of arguments\nusage: velmora-cli new OUT.vlm [--axes AXES] [--force]\n")},
        {{QStringLiteral("dump")},
         QStringLiteral("velmora-cli dump: wrong number of arguments\nusage: velmora-cli dump FILE.vlm\n")},
        {{QStringLiteral("verify"), File("a.vlm")},
         QStringLiteral("velmora-cli verify: give either --file or --unit\n"
                        "usage: velmora-cli verify FILE.vlm (--file OTHER.vlm | --unit SETTINGS)\n")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.arguments.join(u' ').toStdString());
        const CliRun run = RunCli(c.arguments);
        EXPECT_EQ(run.exitCode, 2);
        EXPECT_EQ(run.err, c.err);
        EXPECT_TRUE(run.out.isEmpty());
    }
}
