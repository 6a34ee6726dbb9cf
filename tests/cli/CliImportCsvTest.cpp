// velmora-cli import-csv on files that export-csv wrote: exit status, report, and what is written.
#include <gtest/gtest.h>
#include <QDir>
#include <QFile>

#include "CliRunner.h"
#include "ExampleProjects.h"
#include "QtPrinters.h"
#include "TempConfig.h"
#include "resources/ProgramResources.h"

using namespace clitest;

namespace {

// Takes CSV files from one project into another and compares the results byte for byte or cell by
// cell. SetUp() saves two projects with the same axes, one filled and one new; Export() writes the
// CSV files of the filled one and Import() reads them into the new one. Export() has to run first,
// since the directory between them starts empty, and tests damage the files in between with
// Replace(). Without --out the import writes to target, so tests keep its bytes from before to
// compare with.
class CliImportCsvTest : public ::testing::Test {
protected:
    void SetUp() override {
        InstallProgramResources();
        // Group A of axes 1 and 2 (line1A.csv) and axis 3 (line13.csv).
        example::MakeFilled(filled, example::ExampleConfigs()[1]);
        example::MakeNew(empty, example::ExampleConfigs()[1]);
        source = config.file(QStringLiteral("filled.vlm"));
        target = config.file(QStringLiteral("empty.vlm"));
        SaveDoc(source, filled);
        SaveDoc(target, empty);
        out = config.file(QStringLiteral("out"));
        ASSERT_TRUE(QDir().mkpath(out));
    }
    CliRun Export(QStringList extra = {}) {
        return RunCli(QStringList{"export-csv", source, "--dir", out, "--name", "line1"} + extra);
    }
    CliRun Import(QStringList extra = {}) {
        return RunCli(QStringList{"import-csv", target, "--dir", out, "--name", "line1"} + extra);
    }
    QString Out(const char* name) const { return out + u'/' + QLatin1String(name); }
    // Changes the first match only, and works on raw bytes so the \r\n line ends survive. A
    // pattern that is not found fails the test, but ASSERT returns from this function alone and
    // the caller goes on.
    void Replace(const char* file, const QByteArray& from, const QByteArray& to) {
        QByteArray text = ReadAll(Out(file));
        ASSERT_TRUE(text.contains(from)) << from.toStdString();
        text.replace(text.indexOf(from), from.size(), to);
        QFile f(Out(file));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(text);
    }

    TempConfig config;
    CVelmoraDoc filled, empty;
    QString source, target, out;
};

}  // namespace

TEST_F(CliImportCsvTest, ExportThenImportWritesTheSameProject) {
    ASSERT_EQ(Export().exitCode, 0);
    const QString written = config.file(QStringLiteral("new.vlm"));
    const CliRun run = Import({"--out", written});
    ASSERT_EQ(run.exitCode, 0) << Text(run.err);
    EXPECT_TRUE(run.err.isEmpty());
    EXPECT_EQ(ReadAll(target), ReadAll(config.file(QStringLiteral("empty.vlm")))) << "--out leaves the project alone";
    // The texts of the file stay those of the project imported into.
    CVelmoraDoc expected;
    example::MakeFilled(expected, example::ExampleConfigs()[1]);
    // The CSV files do not carry creator and comment, and the project imported into has them
    // empty, so the expected project has to lose them too.
    expected.SetCreator("");
    expected.SetComment("");
    const QString expectedPath = config.file(QStringLiteral("expected.vlm"));
    SaveDoc(expectedPath, expected);
    EXPECT_EQ(ReadAll(written), ReadAll(expectedPath));
}

TEST_F(CliImportCsvTest, WithAByteOrderMarkTheSameFilesComeBack) {
    ASSERT_EQ(Export({"--bom"}).exitCode, 0);
    for (const char* file : {"line1P.csv", "line1A.csv", "line13.csv"})
        EXPECT_TRUE(ReadAll(Out(file)).startsWith("\xEF\xBB\xBF\"")) << file;
    // Drops the three bytes of the mark; the rest has to equal an export without --bom.
    const QByteArray withoutBom = ReadAll(Out("line13.csv")).mid(3);
    ASSERT_EQ(RunCli({"export-csv", source, "--dir", out, "--name", "line1", "--overwrite"}).exitCode, 0);
    EXPECT_EQ(ReadAll(Out("line13.csv")), withoutBom);
    ASSERT_EQ(Export({"--bom", "--overwrite"}).exitCode, 0);
    ASSERT_EQ(Import().exitCode, 0);
}

TEST_F(CliImportCsvTest, RefusedCellsAreListedAndNothingIsWritten) {
    ASSERT_EQ(Export().exitCode, 0);
    const QByteArray before = ReadAll(target);
    Replace("line13.csv", "\r\n2,P: Pass,", "\r\n2,Q: Quick,");
    Replace("line1A.csv", "\r\n4,E: End,", "\r\n4,E: End,Z,");
    const CliRun run = Import();
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(Text(run.err),
              "Some cells could not be converted. Nothing was changed.\n\n"
              "line1A.csv line 6: The line has 16 cells; the header has 15.\n"
              "line13.csv line 4, column Pattern: No choice begins with \"Q\".\n");
    EXPECT_EQ(ReadAll(target), before);
}

TEST_F(CliImportCsvTest, PartialWritesTheCellsThatConvertedAndStillSaysWhatDidNot) {
    ASSERT_EQ(Export().exitCode, 0);
    Replace("line13.csv", "\r\n2,P: Pass,", "\r\n2,Q: Quick,");
    const CliRun run = Import({"--partial"});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_TRUE(run.err.contains("line13.csv line 4, column Pattern: No choice begins with \"Q\".")) << Text(run.err);
    CVelmoraDoc written;
    ASSERT_TRUE(written.OnOpenDocument(target));
    // Row 1 is Table No. 2 and index 2 is axis 3. Only the pattern cell was refused: it keeps the
    // 0 of the new project, while the movement in the same row is taken over.
    EXPECT_EQ(written.GetRow(1)->GetControlMethod(2), 0) << "the refused cell kept the project's value";
    EXPECT_EQ(written.GetRow(1)->GetMovement(2), filled.GetRow(1)->GetMovement(2));
}

TEST_F(CliImportCsvTest, FilesOfAnotherConfigurationAreRefusedWithExitStatus2) {
    ASSERT_EQ(Export().exitCode, 0);
    CVelmoraDoc other;
    example::MakeNew(other, example::ExampleConfigs()[2]);
    SaveDoc(target, other);
    const QByteArray before = ReadAll(target);
    // --partial lets single cells be skipped, not a wrong axis configuration; that ends with 2 and
    // not with the 1 used for refused cells.
    const CliRun run = Import({"--partial"});
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_TRUE(run.err.startsWith("The axis configuration in the CSV files does not match the project."))
        << Text(run.err);
    EXPECT_EQ(ReadAll(target), before);
    EXPECT_EQ(RunCli({"import-csv", target, "--dir", out}).exitCode, 2) << "--name is needed";
}
