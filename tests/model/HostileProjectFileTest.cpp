// Project files that are not what they claim: pipes and devices, files far larger than any
// project, and directories that send the reader over one chunk again and again. Each must be
// refused at once, without waiting, without reading what it need not read.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>
#include <QBuffer>
#include <QFile>
#include <QTemporaryDir>

#include "ProjectFileTestSupport.h"
#include "ScriptedResponder.h"
#include "TempConfig.h"
#include "document/VelmoraDoc.h"
#include "model/ProjectFile.h"
#include "platform/FileAccess.h"
#include "resources/ProgramResources.h"
#include "resources/ids.h"

using namespace projecttest;

namespace {

// Files are made under the temporary configuration, and message boxes are answered by the
// responder, which also records their text.
class HostileProjectFileTest : public ::testing::Test {
protected:
    void SetUp() override { InstallProgramResources(); }

    // Writes the bytes under the given name and returns the full path. The local QFile closes when
    // it goes out of scope, so the content is on disk before the caller opens the path.
    QString put(const QString& name, const QByteArray& bytes) {
        const QString path = config.file(name);
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
        return path;
    }

    TempConfig config;
    ScriptedResponder responder;
};

TEST_F(HostileProjectFileTest, APipeOrADeviceIsRefusedWithoutWaiting) {
    const QString fifo = config.file(QStringLiteral("x.vlm"));
    // Opening a pipe for reading normally blocks until someone opens it for writing, and nobody
    // does here. The file type has to be found out before the open, or the test hangs.
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    CVelmoraDoc doc;
    doc.OnNewDocument();
    // The answer has to be queued first, because the message appears while OnOpenDocument() is
    // still running.
    responder.answerMessage(IDOK);
    EXPECT_FALSE(doc.OnOpenDocument(fifo));
    ASSERT_EQ(responder.messages.size(), 1u);
    EXPECT_TRUE(responder.messages[0].text.contains(NotRegularFileText())) << responder.messages[0].text.toStdString();

    // A device opened by someone else still reaches the reader: it refuses to read it.
    QFile zero(QStringLiteral("/dev/zero"));
    // This device never reaches an end, so a reader that takes everything would not return.
    // Position 0 below shows that not even the header was read.
    ASSERT_TRUE(zero.open(QIODevice::ReadOnly));
    FileExceptionRecord ex;
    EXPECT_EQ(LoadProject(zero, QStringLiteral("/dev/zero.vlm"), ex, nullptr), kFileException);
    EXPECT_EQ(ex.m_strError, NotRegularFileText());
    EXPECT_EQ(zero.pos(), 0);
}

// What this process has read from files so far, by the kernel's count.
qint64 BytesReadSoFar() {
    QFile io(QStringLiteral("/proc/self/io"));
    if (!io.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& line : io.readAll().split('\n'))
        if (line.startsWith("rchar:"))
            return line.mid(6).trimmed().toLongLong();
    return -1;
}

TEST_F(HostileProjectFileTest, AFileLargerThanAnyProjectIsRefusedAfterItsHeader) {
    // A valid header, then a sparse hole of 2 GiB.
    const QString path = put(QStringLiteral("huge.vlm"), Save(*NewDoc()));
    ASSERT_EQ(::truncate(QFile::encodeName(path).constData(), off_t(2) << 30), 0);
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    ConfigDataSet set;
    FileExceptionRecord ex;
    const qint64 before = BytesReadSoFar();
    ASSERT_GE(before, 0);
    EXPECT_EQ(LoadProject(file, path, ex, &set), kProjectDamaged);
    EXPECT_LT(BytesReadSoFar() - before, 65536) << "more than the header was read";
}

TEST_F(HostileProjectFileTest, TheHeaderIsCheckedBeforeTheRestIsRead) {
    // Each case overwrites one 16-bit field of a good file, so the result can only come from that
    // field.
    struct Case {
        const char* what;
        int offset;
        std::uint16_t value;
        int expected;
    } const cases[] = {{"magic", 0, 0x4141, kProjectNotProjectFile},
                       {"byte order word", 4, 0xFEEF, kProjectNotProjectFile},
                       {"format version", 6, 0x0101, kProjectNewerFormat},
                       {"chunk count", 12, 0, kProjectNoData}};
    for (const Case& c : cases) {
        // A new copy for each case, so only one field is wrong at a time.
        QByteArray bytes = Save(*NewDoc());
        WriteAt<std::uint16_t>(bytes, c.offset, c.value);
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::ReadOnly);
        FileExceptionRecord ex;
        EXPECT_EQ(LoadProject(buffer, QStringLiteral("p.vlm"), ex, nullptr), c.expected) << c.what;
        EXPECT_EQ(buffer.pos(), 82) << c.what;
    }
}

TEST_F(HostileProjectFileTest, AChunkTypeNamedTwiceIsRefused) {
    const QByteArray good = Save(*NewDoc());
    // The four types replace those in the directory of a saved project. The last case has neither
    // type 2 nor type 3 and still loads, so a missing chunk alone is no reason to refuse.
    struct Case {
        const char* what;
        std::uint16_t types[4];
        int expected;
    } const cases[] = {{"normal order", {1, 2, 3, 4}, 0},
                       {"rows twice", {1, 2, 3, 3}, kProjectDamaged},
                       {"axis information twice", {1, 1, 3, 4}, kProjectDamaged},
                       {"unknown types may repeat", {1, 9, 9, 4}, 0}};
    for (const Case& c : cases) {
        QByteArray bytes = good;
        for (int i = 0; i < 4; ++i)
            WriteAt<std::uint16_t>(bytes, DirEntry(i), c.types[i]);
        // The second entry of a type points where the first does, as a crafted file would.
        for (int i = 1; i < 4; ++i)
            if (c.types[i] == c.types[i - 1])
                WriteAt<std::uint32_t>(bytes, DirEntry(i) + 3, std::uint32_t(ChunkOffset(bytes, i - 1)));
        // The two entries of type 9 share one offset as well and are accepted. It is the repeated
        // known type that is refused, before the same rows could be taken in twice.
        auto doc = NewDoc();
        EXPECT_EQ(Load(bytes, doc.get()), c.expected) << c.what;
    }
}

TEST_F(HostileProjectFileTest, TheLongestCommentsAndWidthListsStillLoad) {
    // 0xFFFF is the most a 16-bit length can say. Row 0 gets comments of that length in its slots
    // and the width list as many entries, so the limit on the file size must leave room for a
    // project like this one.
    auto doc = NewDoc();
    for (int i = 0; i < doc->GetRowCount(); ++i)
        for (int k = 0; k < kPosSlotCount; ++k)
            doc->GetRow(i)->SetComment(k, std::string(i == 0 ? 0xFFFF : 1, 'c'));
    doc->m_paramColumnWidths.assign(0xFFFF, 7);
    const QByteArray bytes = Save(*doc);
    ASSERT_FALSE(bytes.isEmpty());
    auto back = NewDoc();
    EXPECT_EQ(Load(bytes, back.get()), 0);
    EXPECT_EQ(back->GetRow(0)->GetComment(7).size(), 0xFFFFu);
}

}  // namespace
