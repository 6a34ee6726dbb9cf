// velmora-cli export-csv on project files written here.
#include <QDir>

#include "CliRunner.h"
#include "TempConfig.h"
#include "model/CsvExport.h"
#include "model/SheetBuilder.h"
#include "platform/Resources.h"
#include "resources/ProgramResources.h"
#include "velgrid/SheetModel.h"

using namespace clitest;

namespace {

// Runs export-csv on a project that also exists in memory, so the files written by the program can
// be compared with what the CSV functions of the model produce in the test itself. SetUp builds
// the document, saves it and creates the target folder; the document is not changed after that,
// which keeps the two in step. A good export writes three files: parameters (P), group A (A) and
// axis 3 (3). The refusal tests check the status, the exact message and that the files already in
// the folder are left as they were.
class CliExportCsvTest : public ::testing::Test {
protected:
    void SetUp() override {
        InstallProgramResources();
        ASSERT_TRUE(doc.OnNewDocument());
        // The mask 0x3 sets bits 0 and 1, so group A holds axes 1 and 2. The independent entry
        // below takes an index from 0, so 2 means axis 3. The count has to be set as well.
        doc.m_axisConfig.m_entries[0] = MakeGroupEntry(1, 2, 0x3);
        doc.m_axisConfig.m_entries[1] = MakeIndependentEntry(2);
        doc.m_axisConfig.m_nCount = 2;
        // Row index 2 is table number 3 and slot index 2 is axis 3. The comma and the quotes force
        // the CSV writer to quote the field.
        doc.GetRow(2)->SetComment(2, "a, \"b\"");
        project = config.file(QStringLiteral("p.vlm"));
        SaveDoc(project, doc);
        out = config.file(QStringLiteral("out"));
        // The program does not create the target folder; a missing one is an error in
        // RefusalsWriteNothing.
        ASSERT_TRUE(QDir().mkpath(out));
    }
    CliRun Export(const QString& name, QStringList extra = {}) {
        return RunCli(QStringList{QStringLiteral("export-csv"), project, QStringLiteral("--dir"), out,
                               QStringLiteral("--name"), name} +
                   extra);
    }
    QString Out(const char* file) const { return out + QLatin1Char('/') + QLatin1String(file); }

    TempConfig config;
    CVelmoraDoc doc;
    QString project;
    QString out;
};

}  // namespace

TEST_F(CliExportCsvTest, WritesTheFilesTheDialogWould) {
    // The spaces around the name must be dropped before the file names are formed.
    const CliRun run = Export(QStringLiteral("  line1 "));
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    EXPECT_TRUE(run.out.isEmpty());
    // line13.csv is "line1" followed by axis 3, not a thirteenth file. entryList sorts by name, so
    // the digit comes before the letters.
    EXPECT_EQ(QDir(out).entryList(QDir::Files), (QStringList{"line13.csv", "line1A.csv", "line1P.csv"}));
    CSheetModel sheets;
    BuildPositionSheets(sheets, doc.Content());
    EXPECT_EQ(ReadAll(Out("line1P.csv")).toStdString(), ParametersCsv(doc.m_axisConfig, doc.m_params));
    EXPECT_EQ(ReadAll(Out("line1A.csv")).toStdString(), SheetCsv(sheets, 0, "Table No."));
    const QByteArray sheet3 = ReadAll(Out("line13.csv"));
    EXPECT_EQ(sheet3.toStdString(), SheetCsv(sheets, 1, "Table No."));
    // Traced from the comment set in SetUp: a, "b" has its quotes doubled and is then enclosed in
    // quotes. The line breaks at both ends pin the complete row.
    EXPECT_TRUE(sheet3.contains("\r\n3,E: End,I: Increment,0,L: Linear,100,100,1000,0,0,\"a, \"\"b\"\"\"\r\n"));
}

TEST_F(CliExportCsvTest, ExistingFilesNeedOverwrite) {
    ASSERT_EQ(Export(QStringLiteral("job")).exitCode, 0);
    // One file is removed and one replaced by a marker, so two of three exist. The refusal must
    // list just those two, leave the marker alone and not create the third.
    QFile::remove(Out("job3.csv"));
    QFile stale(Out("jobA.csv"));
    ASSERT_TRUE(stale.open(QIODevice::WriteOnly | QIODevice::Truncate));
    stale.write("stale");
    stale.close();
    const CliRun refused = Export(QStringLiteral("job"));
    EXPECT_EQ(refused.exitCode, 2);
    EXPECT_EQ(refused.err, "The following type of exported file already exists.\nIs it OK to overwrite it?\n\n"
                           "Parameter setting data\nPositioning data [A] 1,2Axis\n");
    EXPECT_EQ(ReadAll(Out("jobA.csv")), "stale");
    EXPECT_FALSE(QFile::exists(Out("job3.csv")));
    EXPECT_EQ(Export(QStringLiteral("job"), {QStringLiteral("--overwrite")}).exitCode, 0);
    EXPECT_NE(ReadAll(Out("jobA.csv")), "stale");
    EXPECT_TRUE(QFile::exists(Out("job3.csv")));
}

TEST_F(CliExportCsvTest, ProtectedFilesAreRefusedEvenWithOverwrite) {
    ASSERT_EQ(Export(QStringLiteral("job")).exitCode, 0);
    const QByteArray before = ReadAll(Out("jobP.csv"));
    QFile::setPermissions(Out("job3.csv"), QFileDevice::ReadOwner);
    // The shortened file is a marker: had the export begun before it found job3.csv protected,
    // jobP.csv would have its full length again.
    QFile::resize(Out("jobP.csv"), 10);
    const CliRun run = Export(QStringLiteral("job"), {QStringLiteral("--overwrite")});
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_EQ(run.err, "The following type of exported file already exists, and it is protected not to be "
                       "overwritten.\nSpecify a different file name.\n\nPositioning data 3Axis\n");
    EXPECT_EQ(ReadAll(Out("jobP.csv")), before.left(10));
    QFile::setPermissions(Out("job3.csv"), QFileDevice::ReadOwner | QFileDevice::WriteOwner);
}

TEST_F(CliExportCsvTest, RefusalsWriteNothing) {
    struct Case {
        QString name;
        QString dir;
        UINT message;
    };
    // "a/b" would otherwise point into a subfolder. The folder with 260 extra characters does not
    // exist either, so getting the length message shows that the length is checked before anything
    // is opened. With a short missing folder the parameter file is the first to fail.
    const Case cases[] = {
        {QString(), out, IDS_CSV_NAME_EMPTY},
        {QStringLiteral("   "), out, IDS_CSV_NAME_SPACES},
        {QStringLiteral("a/b"), out, IDS_CSV_NAME_BAD_CHARS},
        {QStringLiteral("a|b"), out, IDS_CSV_NAME_BAD_CHARS},
        {QStringLiteral("job"), out + QLatin1Char('/') + QString(260, u'd'), IDS_CSV_PATH_TOO_LONG},
        {QStringLiteral("job"), out + QStringLiteral("/missing"), IDS_CSV_PARAM_CANNOT_OPEN},
    };
    for (const Case& c : cases) {
        const CliRun run = RunCli({QStringLiteral("export-csv"), project, QStringLiteral("--dir"), c.dir,
                                QStringLiteral("--name"), c.name});
        EXPECT_EQ(run.exitCode, 2) << c.message;
        EXPECT_EQ(run.err, Resources::LoadString(c.message) + QLatin1Char('\n')) << c.message;
        EXPECT_TRUE(QDir(out).entryList(QDir::Files).isEmpty()) << c.message;
    }
}

TEST_F(CliExportCsvTest, Usage) {
    const QString usage =
        QStringLiteral("usage: velmora-cli export-csv FILE.vlm --dir DIR --name NAME [--overwrite] [--bom]\n");
    struct Case {
        QStringList arguments;
        QString why;
    } const cases[] = {
        {{project}, QStringLiteral("--dir is required")},
        {{project, QStringLiteral("--name"), QStringLiteral("x")}, QStringLiteral("--dir is required")},
        {{project, QStringLiteral("--dir"), out}, QStringLiteral("--name is required")},
        {{QStringLiteral("--dir"), out, QStringLiteral("--name"), QStringLiteral("x")},
         QStringLiteral("wrong number of arguments")},
        {{project, QStringLiteral("--dir"), out, QStringLiteral("--name"), QStringLiteral("x"),
          QStringLiteral("--bogus")},
         QStringLiteral("Unknown option 'bogus'.")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.arguments.join(u' ').toStdString());
        const CliRun run = RunCli(QStringList{QStringLiteral("export-csv")} + c.arguments);
        EXPECT_EQ(run.exitCode, 2);
        EXPECT_EQ(run.err, QStringLiteral("velmora-cli export-csv: ") + c.why + u'\n' + usage);
    }
    EXPECT_TRUE(QDir(out).entryList(QDir::Files).isEmpty());
}
