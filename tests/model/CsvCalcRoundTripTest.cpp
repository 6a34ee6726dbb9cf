// The import against a real spreadsheet: LibreOffice Calc, run headless with a profile of its
// own, reads the exported files, saves them as xlsx and writes them back as CSV in its own way
// (LF line ends, text cells quoted, numbers without trailing zeros, title lines padded); the
// import reads them as the same project.
#include <gtest/gtest.h>
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QUrl>

#include "ExampleProjects.h"
#include "QtPrinters.h"
#include "TempConfig.h"
#include "document/CsvImportCommand.h"
#include "model/CsvExport.h"
#include "model/ProjectDiff.h"
#include "resources/ProgramResources.h"
#include "velgrid/SheetModel.h"

namespace {

constexpr bool kAllOrNothing = false;

const QStringList kFiles = {"line1P", "line1A", "line13"};

class CsvCalcRoundTripTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_soffice = QStandardPaths::findExecutable(QStringLiteral("soffice"));
        if (m_soffice.isEmpty())
            GTEST_SKIP() << "LibreOffice (soffice) is not installed; install libreoffice-calc-nogui to run this test";
        InstallProgramResources();
    }
    // Calc converts every file given into the folder out; false when it did not finish.
    bool Calc(const QStringList& files, const QString& to, const QString& out, const QString& infilter = QString()) {
        QStringList args{
            QStringLiteral("-env:UserInstallation=") + QUrl::fromLocalFile(config.file("profile")).toString(),
            QStringLiteral("--headless"), QStringLiteral("--norestore")};
        if (!infilter.isEmpty())
            args << QStringLiteral("--infilter=") + infilter;
        args << QStringLiteral("--convert-to") << to << QStringLiteral("--outdir") << out << files;
        QProcess calc;
        calc.start(m_soffice, args);
        if (!calc.waitForFinished(180000)) {
            calc.kill();
            return false;
        }
        m_output += calc.readAllStandardOutput() + calc.readAllStandardError();
        return true;
    }
    QStringList Paths(const QString& folder, const char* extension) const {
        QStringList paths;
        for (const QString& name : kFiles)
            paths << folder + u'/' + name + QLatin1String(extension);
        return paths;
    }

    TempConfig config;
    QString m_soffice;
    QByteArray m_output;
};

}  // namespace

TEST_F(CsvCalcRoundTripTest, FilesCalcSavedAgainImportAsTheSameProject) {
    const example::ExampleConfig example = example::ExampleConfigs()[1];
    CVelmoraDoc original, target;
    example::MakeFilled(original, example);
    example::MakeNew(target, example);
    const QString exported = config.file("exported"), xlsx = config.file("xlsx"), back = config.file("back");
    for (const QString& dir : {exported, xlsx, back})
        ASSERT_TRUE(QDir().mkpath(dir));
    CSheetModel sheets;
    BuildPositionSheets(sheets, original.Content());
    CsvExportError error;
    ASSERT_TRUE(
        ExportCsvFiles(original.Content(), sheets, "Table No.", CsvTargetsFor(exported, "line1", sheets), error));

    for (const QString& path : Paths(exported, ".csv"))
        ASSERT_TRUE(QFileInfo::exists(path)) << Text(path);
    // Read as UTF-8 with commas and quotes; written back the same way.
    ASSERT_TRUE(Calc(Paths(exported, ".csv"), "xlsx", xlsx, "CSV:44,34,76,1"));
    ASSERT_TRUE(Calc(Paths(xlsx, ".xlsx"), "csv:Text - txt - csv (StarCalc):44,34,76,1", back));
    for (const QString& path : Paths(back, ".csv"))
        ASSERT_TRUE(QFileInfo::exists(path)) << "Calc did not write " << Text(path) << ":\n" << m_output.toStdString();

    const CsvImportResult result = ImportCsvIntoDocument(target, {.folder = back, .name = "line1"});
    ASSERT_EQ(result.outcome, CsvImportOutcome::Imported) << Text(result.Summary(kAllOrNothing));
    EXPECT_EQ(Lines(DifferenceTexts(DiffProjects({original.m_axisConfig, original.m_params, original.m_posList},
                                                 {target.m_axisConfig, target.m_params, target.m_posList}))),
              "");
}
