// Saving under failing writes: every system call of a save is made to fail in turn. The previous
// files must stay byte for byte, the user must be told why, and nothing may claim success.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <QDir>
#include <QFile>

#include "FaultyFileCalls.h"
#include "ProjectFileTestSupport.h"
#include "ScriptedResponder.h"
#include "TempConfig.h"
#include "TestConfigs.h"
#include "document/VelmoraDoc.h"
#include "model/CsvExport.h"
#include "model/SheetBuilder.h"
#include "platform/FileAccess.h"
#include "resources/ProgramResources.h"
#include "velgrid/SheetModel.h"

using namespace projecttest;

namespace {

QByteArray ReadAll(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

class SaveFaultTest : public ::testing::Test {
protected:
    void SetUp() override { InstallProgramResources(); }
    QStringList files() const { return QDir(config.path()).entryList(QDir::Files | QDir::Hidden | QDir::System); }

    TempConfig config;
};

TEST_F(SaveFaultTest, AProjectSaveFailingAtAnyCallKeepsTheOldFileAndTheChanges) {
    const QString path = config.file(QStringLiteral("line1.vlm"));
    ASSERT_TRUE(NewDoc()->OnSaveDocument(path));
    const QByteArray previous = ReadAll(path);
    int calls = 0;
    for (int failAt = 1;; ++failAt) {
        auto doc = RichDoc();
        doc->SetModifiedFlag(true);
        ScriptedResponder responder;
        responder.acceptAllMessages();
        FaultyFileCalls faults(failAt, ENOSPC);
        const BOOL saved = doc->OnSaveDocument(path);
        if (!faults.Hit()) {
            EXPECT_TRUE(saved);
            EXPECT_FALSE(doc->IsModified());
            EXPECT_EQ(ReadAll(path), Save(*doc));
            calls = failAt - 1;
            break;
        }
        EXPECT_FALSE(saved) << "call " << failAt;
        EXPECT_TRUE(doc->IsModified()) << "call " << failAt;
        EXPECT_EQ(ReadAll(path), previous) << "call " << failAt;
        EXPECT_EQ(files(), QStringList{QStringLiteral("line1.vlm")}) << "call " << failAt;
        ASSERT_EQ(responder.messages.size(), 1u) << "call " << failAt;
        EXPECT_TRUE(responder.messages[0].text.contains(SystemErrorText(ENOSPC)))
            << responder.messages[0].text.toStdString();
        EXPECT_TRUE(responder.messages[0].text.contains(path)) << responder.messages[0].text.toStdString();
    }
    // The rich project takes several writes, then the sync, the mode, the close and the rename.
    EXPECT_GT(calls, 5);
}

TEST_F(SaveFaultTest, ACsvExportFailingAtAnyCallKeepsTheOldFiles) {
    CVelmoraDoc doc;
    ASSERT_TRUE(doc.OnNewDocument());
    doc.m_axisConfig = GroupAWithAxis3();
    CSheetModel sheets;
    BuildPositionSheets(sheets, doc.Content());
    const std::vector<CsvTarget> targets = CsvTargetsFor(config.path(), QStringLiteral("job"), sheets);
    for (const CsvTarget& t : targets) {
        QFile f(t.path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("old," + t.label.toUtf8() + "\r\n");
    }
    int calls = 0;
    for (int failAt = 1;; ++failAt) {
        std::vector<QByteArray> before;
        for (const CsvTarget& t : targets)
            before.push_back(ReadAll(t.path));
        CsvExportError error;
        FaultyFileCalls faults(failAt, EIO);
        const bool written = ExportCsvFiles(doc.Content(), sheets, "Table No.", targets, error);
        if (!faults.Hit()) {
            EXPECT_TRUE(written);
            calls = failAt - 1;
            break;
        }
        EXPECT_FALSE(written) << "call " << failAt;
        EXPECT_TRUE(error.message.contains(SystemErrorText(EIO))) << error.message.toStdString();
        // Each file is either the old one or the whole new one: the files before the failing one
        // are written, the failing one and those after it are left alone.
        for (std::size_t i = 0; i < targets.size(); ++i) {
            const QByteArray now = ReadAll(targets[i].path);
            EXPECT_TRUE(now == before[i] || now.startsWith("\"")) << "call " << failAt << " file " << i;
            EXPECT_TRUE(now.endsWith("\r\n")) << "call " << failAt << " file " << i;
        }
        EXPECT_EQ(files().size(), targets.size()) << "call " << failAt;
    }
    EXPECT_GE(calls, 3 * 4);
}

}  // namespace
