// The atomic file: the target changes only when every step of the save succeeded, keeps its
// permission bits, and a link or a non-file at the path is never written through unless asked.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include "FaultyFileCalls.h"
#include "platform/AtomicFile.h"
#include "platform/FileAccess.h"

namespace {

// Saves through CAtomicFile into a temporary folder and then checks what is left on disk: content,
// permission bits and the list of entries. The save helper takes a file through open, write and
// commit and turns the outcome into a text, where an empty one means success. FaultyFileCalls
// makes a chosen system call fail, so each step of a save can be broken in turn. The last test
// covers the reading side, OpenRegularFileForReading, with paths that are not plain files.
class AtomicFileTest : public ::testing::Test {
protected:
    QString path(const QString& name) const { return m_dir.filePath(name); }

    static void put(const QString& file, const QByteArray& bytes) {
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
    // An unreadable file gives the same empty bytes as an empty one, so the tests compare with
    // content that is not empty.
    static QByteArray get(const QString& file) {
        QFile f(file);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    static mode_t modeOf(const QString& file) {
        struct stat st {};
        // lstat looks at a link itself and not at its target. The mask drops the file type and
        // keeps the permission bits; 0 means that the path could not be read.
        return ::lstat(QFile::encodeName(file).constData(), &st) == 0 ? st.st_mode & 07777 : 0;
    }
    QStringList entries() const {
        // Hidden and System are included so that a leftover under a dot name shows up, and so do
        // pipes.
        return QDir(m_dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot | QDir::System);
    }

    // Writes bytes through an atomic file; the first error text when a step failed.
    static QString save(const QString& file, const QByteArray& bytes,
                        CAtomicFile::Links links = CAtomicFile::Links::Follow) {
        CAtomicFile f(file, links);
        if (!f.open(QIODevice::WriteOnly))
            return f.errorString();
        // A short write skips the commit. The question mark stands in when a step failed without a
        // text, since an empty string would pass for success.
        if (f.write(bytes) != bytes.size() || !f.commit())
            return f.errorString().isEmpty() ? QStringLiteral("?") : f.errorString();
        return QString();
    }

    QTemporaryDir m_dir;
};

TEST_F(AtomicFileTest, AFaultAtAnyCallLeavesTheTargetAndItsModeAndNoStrayFile) {
    const QString target = path(QStringLiteral("data.bin"));
    const QByteArray old(1000, 'o');
    put(target, old);
    ::chmod(QFile::encodeName(target).constData(), 0640);
    // Three short writes, sync, chmod, close and rename.
    const QByteArray fresh(150 * 1024, 'n');
    int calls = 0;
    // Each pass breaks the next call in line. The first pass whose fault is not reached has saved
    // for real and ends the loop: calls 1 to 7 fail in turn, pass 8 goes through, and calls
    // becomes 7.
    for (int failAt = 1;; ++failAt) {
        FaultyFileCalls faults(failAt, EIO);
        const QString error = save(target, fresh);
        if (!faults.Hit()) {
            EXPECT_TRUE(error.isEmpty());
            calls = failAt - 1;
            break;
        }
        EXPECT_EQ(error, SystemErrorText(EIO)) << "call " << failAt;
        EXPECT_EQ(get(target), old) << "call " << failAt;
        EXPECT_EQ(modeOf(target), 0640u) << "call " << failAt;
        // The data file is the only entry, so the failed save has removed its temporary file.
        EXPECT_EQ(entries(), QStringList{QStringLiteral("data.bin")}) << "call " << failAt;
    }
    EXPECT_EQ(calls, 7);
    EXPECT_EQ(get(target), fresh);
    EXPECT_EQ(modeOf(target), 0640u);
}

TEST_F(AtomicFileTest, ANewFileGetsTheUmaskModeAndAnOldOneKeepsItsBits) {
    // The umask can only be read by setting it, so it is changed for a moment and put back at
    // once. With 022 a new file gets 0666 & ~022 = 0644.
    const mode_t mask = ::umask(022);
    ::umask(mask);
    const QString fresh = path(QStringLiteral("new.txt"));
    ASSERT_EQ(save(fresh, "x"), QString());
    EXPECT_EQ(modeOf(fresh), 0666u & ~mask);

    // 0444 has no write bit, yet the save must succeed: the rename that replaces a file asks for
    // write permission on the folder, not on the old file.
    for (const mode_t mode : {0600u, 0604u, 0664u, 0444u}) {
        const QString old = path(QStringLiteral("old%1.txt").arg(mode, 0, 8));
        // Written before the mode is set, as 0444 would keep an ordinary user from opening the
        // file for writing.
        put(old, "old");
        ::chmod(QFile::encodeName(old).constData(), mode);
        ASSERT_EQ(save(old, "new"), QString()) << std::oct << mode;
        EXPECT_EQ(modeOf(old), mode) << std::oct << mode;
        EXPECT_EQ(get(old), QByteArray("new"));
    }
}

TEST_F(AtomicFileTest, ALinkIsFollowedOrRefusedAsAsked) {
    // The real file lies in another folder, so that the entries of the link's folder show whether
    // anything was left beside the link.
    QTemporaryDir outside;
    const QString real = outside.filePath(QStringLiteral("real.txt"));
    put(real, "outside");
    const QString link = path(QStringLiteral("link.txt"));
    ASSERT_TRUE(QFile::link(real, link));

    // ELOOP is also what the system reports when a link is opened with O_NOFOLLOW.
    EXPECT_EQ(save(link, "through", CAtomicFile::Links::Refuse), SystemErrorText(ELOOP));
    EXPECT_EQ(get(real), QByteArray("outside"));
    EXPECT_TRUE(QFileInfo(link).isSymLink());

    ASSERT_EQ(save(link, "through", CAtomicFile::Links::Follow), QString());
    EXPECT_EQ(get(real), QByteArray("through"));
    // A rename onto the link itself would have put a plain file in its place and left the real one
    // unchanged.
    EXPECT_TRUE(QFileInfo(link).isSymLink());
    EXPECT_EQ(entries(), QStringList{QStringLiteral("link.txt")});
}

TEST_F(AtomicFileTest, AFolderOrFifoAtThePathIsRefusedAtOnce) {
    const QString fifo = path(QStringLiteral("pipe.csv"));
    // Nobody reads from this pipe, so a plain blocking open for writing would wait for ever
    // instead of failing.
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    const QString folder = path(QStringLiteral("folder.csv"));
    ASSERT_TRUE(QDir().mkdir(folder));
    for (const QString& target : {fifo, folder})
        for (const auto links : {CAtomicFile::Links::Follow, CAtomicFile::Links::Refuse})
            EXPECT_FALSE(save(target, "x", links).isEmpty()) << target.toStdString();
    EXPECT_TRUE(QFileInfo(folder).isDir());
    // Only the pipe and the folder remain; the refused saves left nothing behind.
    EXPECT_EQ(entries().size(), 2);
}

TEST_F(AtomicFileTest, ReadingOpensOnlyRegularFilesAndNeverWaitsForAWriter) {
    const QString fifo = path(QStringLiteral("x.vlm"));
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    const QString plain = path(QStringLiteral("plain.vlm"));
    put(plain, "bytes");
    struct Case {
        QString path;
        bool opens;
        QString error;
    } const cases[] = {{fifo, false, NotRegularFileText()},
                       {QStringLiteral("/dev/zero"), false, NotRegularFileText()},
                       {m_dir.path(), false, SystemErrorText(EISDIR)},
                       {path(QStringLiteral("missing.vlm")), false, SystemErrorText(ENOENT)},
                       {plain, true, QString()}};
    // An ordinary open of the pipe would wait for a writer, and reading /dev/zero would never
    // reach an end, so both must be refused before any reading. The folder and the missing file
    // keep the system's own error texts.
    for (const Case& c : cases) {
        QFile file;
        QString error;
        EXPECT_EQ(OpenRegularFileForReading(file, c.path, error), c.opens) << c.path.toStdString();
        EXPECT_EQ(error, c.error) << c.path.toStdString();
        if (c.opens) {
            EXPECT_EQ(file.readAll(), QByteArray("bytes"));
        }
    }
}

}  // namespace
