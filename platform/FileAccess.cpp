/*
 * Opens a path for reading and hands it over as a QFile only when it proves to be a regular file,
 * with a text for the user when it does not.
 */
#include "platform/FileAccess.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <QFile>

#include <cerrno>

#include "platform/PlatformIds.h"
#include "platform/Resources.h"

QString NotRegularFileText() { return Resources::LoadString(IDS_FILE_NOT_REGULAR); }

QString SystemErrorText(int error) { return qt_error_string(error); }

bool OpenRegularFileForReading(QFile& file, const QString& path, QString& error) {
    // Without O_NONBLOCK the open itself would wait for a FIFO's writer.
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        error = SystemErrorText(errno);
        return false;
    }
    struct stat st {};
    // The open descriptor is examined, not the path, so the file checked is the very one that will
    // be read.
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        error = S_ISDIR(st.st_mode) ? SystemErrorText(EISDIR) : NotRegularFileText();
        ::close(fd);
        return false;
    }
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    // On success the QFile owns the descriptor and closes it; on failure it is still ours to
    // close.
    if (!file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        error = file.errorString();
        ::close(fd);
        return false;
    }
    return true;
}
