/*
 * Collects the bytes of standard input in a buffer that lasts from one read to the next, runs each
 * complete line and prints the answers that are not empty.
 */
#include "ControlReader.h"

#include <unistd.h>
#include <cerrno>
#include <cstdio>

namespace {

// A line longer than this is not a command; it is dropped rather than kept growing.
constexpr qsizetype kMaxLine = 4096;

}  // namespace

ControlReader::ControlReader(CSimUnit& unit, ManualClock* clock)
    : m_control(unit, clock), m_notifier(STDIN_FILENO, QSocketNotifier::Read) {
    QObject::connect(&m_notifier, &QSocketNotifier::activated, [this] { OnReadable(); });
}

void ControlReader::OnReadable() {
    char chunk[4096];
    const ssize_t n = ::read(STDIN_FILENO, chunk, sizeof chunk);
    if (n < 0 && (errno == EINTR || errno == EAGAIN))
        return;
    // At the end of input the descriptor stays readable, so an enabled notifier would fire without
    // end. An unfinished last line is not run.
    if (n <= 0) {
        m_notifier.setEnabled(false);
        return;
    }
    m_buffer.append(chunk, qsizetype(n));
    for (qsizetype end = m_buffer.indexOf('\n'); end >= 0; end = m_buffer.indexOf('\n')) {
        const QByteArray answer = m_control.Run(m_buffer.left(end));
        m_buffer.remove(0, end + 1);
        if (!answer.isEmpty())
            std::printf("%s\n", answer.constData());
    }
    // Complete lines are gone by now, so only an unfinished one counts against the limit.
    if (m_buffer.size() > kMaxLine) {
        m_buffer.clear();
        std::printf("error: line too long\n");
    }
    std::fflush(stdout);
}
