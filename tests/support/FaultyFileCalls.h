#pragma once
// Makes the atomic file's system calls fail on purpose: the call numbered failAt (counting every
// write, sync, chmod, close and rename from 1; writes take at most 64 KiB each) fails with the given errno. The real
// call runs for all others; a failed close still closes, as the kernel does.
#include <sys/stat.h>
#include <unistd.h>
#include <atomic>
#include <cerrno>

#include "platform/AtomicFile.h"

class FaultyFileCalls {
public:
    explicit FaultyFileCalls(int failAt, int error = EIO) {
        s_failAt = failAt;
        s_error = error;
        s_count = 0;
        CAtomicFile::SetCallsForTests(&kCalls);
    }
    ~FaultyFileCalls() { CAtomicFile::SetCallsForTests(nullptr); }
    FaultyFileCalls(const FaultyFileCalls&) = delete;
    FaultyFileCalls& operator=(const FaultyFileCalls&) = delete;

    // How many calls ran; a save that made fewer than failAt calls met no fault.
    static int Count() { return s_count; }
    static bool Hit() { return s_count >= s_failAt; }

private:
    static bool failNow() {
        if (++s_count != s_failAt)
            return false;
        errno = s_error;
        return true;
    }
    // Short writes of at most kChunk bytes, so that a fault can land in the middle of a file.
    static ssize_t write(int fd, const void* data, size_t size) {
        return failNow() ? -1 : ::write(fd, data, size < kChunk ? size : kChunk);
    }
    static int fdatasync(int fd) { return failNow() ? -1 : ::fdatasync(fd); }
    static int fchmod(int fd, mode_t mode) { return failNow() ? -1 : ::fchmod(fd, mode); }
    static int close(int fd) {
        const bool fail = failNow();
        const int rc = ::close(fd);
        if (fail)
            errno = s_error;
        return fail ? -1 : rc;
    }
    static int rename(const char* from, const char* to) { return failNow() ? -1 : ::rename(from, to); }

    static constexpr size_t kChunk = 64 * 1024;
    static constexpr FileSystemCalls kCalls{write, fdatasync, fchmod, close, rename};
    static inline int s_failAt = 0;
    static inline int s_error = EIO;
    static inline int s_count = 0;
};
