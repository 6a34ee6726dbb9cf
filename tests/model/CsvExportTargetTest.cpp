// What may stand at an export's path: only a regular file is checked for writing and replaced.
// A planted link must not lead the export out of the folder, and a FIFO must not hold it up.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include "TempConfig.h"
#include "TestConfigs.h"
#include "document/VelmoraDoc.h"
#include "model/CsvExport.h"
#include "model/SheetBuilder.h"
#include "resources/ProgramResources.h"
#include "velgrid/SheetModel.h"

namespace {

// A path that cannot be opened gives an empty array, so a missing file fails the comparison with
// the expected bytes.
QByteArray ReadAll(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

class CsvExportTargetTest : public ::testing::Test {
protected:
    // The sheets are built from the axis configuration and the targets from the sheets, so these
    // steps keep their order. Target 0 is the parameter file, 1 the sheet of group A and 2 the
    // sheet of axis 3.
    void SetUp() override {
        InstallProgramResources();
        ASSERT_TRUE(doc.OnNewDocument());
        doc.m_axisConfig = GroupAWithAxis3();
        BuildPositionSheets(sheets, doc.Content());
        targets = CsvTargetsFor(config.path(), QStringLiteral("job"), sheets);
    }

    TempConfig config;
    CVelmoraDoc doc;
    CSheetModel sheets;
    std::vector<CsvTarget> targets;
};

TEST_F(CsvExportTargetTest, APlantedLinkIsProtectedAndNeverWrittenThrough) {
    QTemporaryDir outside;
    const QString victim = outside.filePath(QStringLiteral("victim.txt"));
    {
        QFile f(victim);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("precious");
    }
    ASSERT_TRUE(QFile::link(victim, targets[0].path));
    EXPECT_EQ(ProtectedCsvLabels(targets), QStringList{targets[0].label});

    // Even when the check is skipped (or the link appears after it), the export refuses it.
    CsvExportError error;
    // The targets go in as they are, so the refusal has to come from ExportCsvFiles itself.
    EXPECT_FALSE(ExportCsvFiles(doc.Content(), sheets, "Table No.", targets, error));
    EXPECT_EQ(ReadAll(victim), QByteArray("precious"));
    // Still a link: the export neither wrote through it nor put a regular file in its place.
    EXPECT_TRUE(QFileInfo(targets[0].path).isSymLink());
}

TEST_F(CsvExportTargetTest, AFifoIsProtectedAndRefusedWithoutWaiting) {
    // Opening a FIFO for writing normally blocks until a reader opens it. No reader comes here, so
    // a plain open would hang the test.
    ASSERT_EQ(::mkfifo(QFile::encodeName(targets[1].path).constData(), 0600), 0);
    EXPECT_EQ(ProtectedCsvLabels(targets), QStringList{targets[1].label});
    CsvExportError error;
    EXPECT_FALSE(ExportCsvFiles(doc.Content(), sheets, "Table No.", targets, error));
    EXPECT_EQ(error.message,
              QStringLiteral("The exported file of positioning setting data  [A] 1,2Axis  cannot be open."));
    // Files are written in target order, so the one before the FIFO is already there when the
    // export fails.
    EXPECT_TRUE(QFileInfo(targets[0].path).isFile());
}

TEST_F(CsvExportTargetTest, AnExistingFileIsReplacedWholeAndKeepsItsMode) {
    {
        // The old content is far longer than the parameter text, so a tail left behind would show
        // in the comparison below.
        QFile f(targets[0].path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(QByteArray(100000, 'x'));
    }
    ::chmod(QFile::encodeName(targets[0].path).constData(), 0604);
    CsvExportError error;
    ASSERT_TRUE(ExportCsvFiles(doc.Content(), sheets, "Table No.", targets, error)) << error.message.toStdString();
    EXPECT_EQ(ReadAll(targets[0].path).toStdString(), ParametersCsv(doc.m_axisConfig, doc.m_params));
    struct stat st {};
    ASSERT_EQ(::stat(QFile::encodeName(targets[0].path).constData(), &st), 0);
    // The mask drops the file type bits that st_mode also carries.
    EXPECT_EQ(st.st_mode & 07777, 0604u);
}

}  // namespace
