/*
 * Replaces a file in one step: data goes to a temporary file beside the target, and commit renames
 * it over the target once it is on disk. The order is open, write, then commit or cancelWriting;
 * until the rename the target is untouched. m_fd and m_temporary record what is still to be
 * cleaned up, and discard does that after a failure, a cancel or destruction without a commit.
 */
#include "platform/AtomicFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

#include <cerrno>
#include <utility>

#include "platform/FileAccess.h"

namespace {

constexpr FileSystemCalls kSystemCalls{::write, ::fdatasync, ::fchmod, ::close, ::rename};
constexpr int kNameAttempts = 100;

const FileSystemCalls* g_calls = &kSystemCalls;

QByteArray native(const QString& path) { return QFile::encodeName(path); }

// The folder entry of the rename, so that the new name survives a crash too. Some file systems
// cannot sync a folder; the file itself is already on disk, so this is not a failure.
void syncFolder(const QString& folder) {
    const int fd = ::open(native(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return;
    ::fsync(fd);
    ::close(fd);
}

}  // namespace

void CAtomicFile::SetCallsForTests(const FileSystemCalls* calls) { g_calls = calls ? calls : &kSystemCalls; }

CAtomicFile::CAtomicFile(QString path, Links links) : m_path(std::move(path)), m_links(links) {}

CAtomicFile::~CAtomicFile() { discard(); }

bool CAtomicFile::fail(int error) { return fail(SystemErrorText(error)); }

// Answers false, so that a failed call can be written as "call || fail(errno)". The mark stops
// further writes and the commit until open clears it.
bool CAtomicFile::fail(const QString& text) {
    m_failed = true;
    setErrorString(text);
    return false;
}

// Can be called in any state and repeatedly, as the descriptor and the name are reset once dealt
// with.
void CAtomicFile::discard() {
    if (m_fd >= 0)
        ::close(m_fd);
    m_fd = -1;
    if (!m_temporary.isEmpty())
        ::unlink(native(m_temporary).constData());
    m_temporary.clear();
    if (isOpen())
        QIODevice::close();
}

// The file that is replaced, and its permission bits when it exists.
bool CAtomicFile::resolveTarget() {
    m_target = QFileInfo(m_path).absoluteFilePath();
    struct stat st {};
    // lstat looks at a link itself, not at what it points to. A missing target is no error: it is
    // simply created, and no old mode is carried over.
    if (::lstat(native(m_target).constData(), &st) != 0)
        return errno == ENOENT || fail(errno);
    if (S_ISLNK(st.st_mode)) {
        if (m_links == Links::Refuse)
            return fail(SystemErrorText(ELOOP));
        const QString canonical = QFileInfo(m_target).canonicalFilePath();
        // A link that leads nowhere has no canonical path, so the name it holds is used and the
        // file is created there.
        m_target = canonical.isEmpty() ? QFileInfo(m_target).symLinkTarget() : canonical;
        if (::stat(native(m_target).constData(), &st) != 0)
            return errno == ENOENT || fail(errno);
    }
    if (!S_ISREG(st.st_mode))
        return fail(NotRegularFileText());
    m_haveMode = true;
    // The mask keeps the set-user, set-group and sticky bits besides the nine permission bits.
    m_mode = st.st_mode & 07777;
    return true;
}

bool CAtomicFile::createTemporary() {
    const QFileInfo target(m_target);
    for (int attempt = 0; attempt < kNameAttempts; ++attempt) {
        // For "a.txt" this gives a name such as ".a.txt.0012ab34.tmp". It lies in the target's own
        // folder, because a rename cannot cross file systems.
        const QString name = QStringLiteral(".%1.%2.tmp")
                                 .arg(target.fileName())
                                 .arg(QRandomGenerator::global()->generate(), 8, 16, QLatin1Char('0'));
        const QString path = target.dir().filePath(name);
        // Created with the usual 0666 less the umask, the mode a new target gets.
        m_fd = ::open(native(path).constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (m_fd >= 0) {
            m_temporary = path;
            return true;
        }
        // Only a name already taken is worth another try; O_EXCL reports it instead of opening the
        // existing file.
        if (errno != EEXIST)
            return fail(errno);
    }
    return fail(EEXIST);
}

bool CAtomicFile::open(OpenMode mode) {
    if (isOpen() || !(mode & WriteOnly) || (mode & ReadOnly))
        return fail(EINVAL);
    m_failed = false;
    if (!resolveTarget() || !createTemporary())
        return false;
    // Without a buffer in QIODevice, data reaches writeData directly and commit has nothing left
    // to flush.
    return QIODevice::open(mode | Unbuffered);
}

qint64 CAtomicFile::readData(char*, qint64) { return -1; }

qint64 CAtomicFile::writeData(const char* data, qint64 size) {
    if (m_fd < 0 || m_failed)
        return -1;
    qint64 done = 0;
    // A write may take only part: of 10000 bytes with 4096 taken, the next call starts at 4096 and
    // asks for 5904. An interrupted call is repeated.
    while (done < size) {
        const ssize_t n = g_calls->write(m_fd, data + done, size_t(size - done));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            fail(n < 0 ? errno : ENOSPC);
            return -1;
        }
        done += n;
    }
    return done;
}

bool CAtomicFile::commit() {
    if (m_fd < 0 || m_failed) {
        discard();
        return m_failed ? false : fail(EBADF);
    }
    // The data must be on disk before the rename, or a crash could leave the target's name on an
    // incomplete file. The old mode is set before the rename too, so the new file does not appear
    // with other permissions.
    bool ok = g_calls->fdatasync(m_fd) == 0 || fail(errno);
    ok = ok && (!m_haveMode || g_calls->fchmod(m_fd, m_mode) == 0 || fail(errno));
    if (ok) {
        // m_fd is given up before closing, so that discard does not close the same number a second
        // time.
        const int fd = std::exchange(m_fd, -1);
        // The descriptor is gone whatever close says; an error here can be a failed write-back.
        ok = g_calls->close(fd) == 0 || fail(errno);
    }
    ok = ok && (g_calls->rename(native(m_temporary).constData(), native(m_target).constData()) == 0 || fail(errno));
    if (!ok) {
        discard();
        return false;
    }
    // The temporary name no longer exists after the rename; clearing it leaves the destructor
    // nothing to remove.
    m_temporary.clear();
    QIODevice::close();
    syncFolder(QFileInfo(m_target).absolutePath());
    return true;
}

void CAtomicFile::cancelWriting() { discard(); }
