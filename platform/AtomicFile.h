#pragma once
// A file that replaces its target only once it is complete and on disk: the bytes go to a new
// file beside the target, which is synced, given the target's permission bits and renamed over
// it. Every step is checked; on any failure the target stays as it was and the new file is
// removed. The system calls go through FileSystemCalls so that tests can make any of them fail.
#include <sys/types.h>
#include <QIODevice>
#include <QString>

struct FileSystemCalls {
    ssize_t (*write)(int fd, const void* data, size_t size);
    int (*fdatasync)(int fd);
    int (*fchmod)(int fd, mode_t mode);
    int (*close)(int fd);
    int (*rename)(const char* from, const char* to);
};

class CAtomicFile : public QIODevice {
public:
    enum class Links {
        Follow,  // a symbolic link at the path: its target is replaced
        Refuse,  // a symbolic link, or anything else that is not a regular file, is refused
    };

    explicit CAtomicFile(QString path, Links links = Links::Follow);
    ~CAtomicFile() override;

    // Creates the new file; false with errorString() set.
    bool open(OpenMode mode = WriteOnly) override;
    // Makes the written bytes the target's; false with errorString() set, the target untouched.
    bool commit();
    // Drops what was written; the target is untouched.
    void cancelWriting();

    const QString& fileName() const { return m_path; }
    bool isSequential() const override { return true; }

    // The calls in use; null restores the system's own.
    static void SetCallsForTests(const FileSystemCalls* calls);

protected:
    qint64 readData(char* data, qint64 maxSize) override;
    qint64 writeData(const char* data, qint64 size) override;

private:
    bool resolveTarget();
    bool createTemporary();
    bool fail(int error);
    bool fail(const QString& text);
    void discard();

    QString m_path;
    QString m_target;
    QString m_temporary;
    Links m_links;
    int m_fd = -1;
    bool m_haveMode = false;
    mode_t m_mode = 0;
    bool m_failed = false;
};
