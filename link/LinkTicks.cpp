/*
 * Supplies milliseconds from a replaceable source or a monotonic timer.
 */
#include "link/LinkTicks.h"

#include <QElapsedTimer>
#include <mutex>

namespace {

std::mutex g_mutex;
std::function<std::int64_t()> g_source;

}  // namespace

std::int64_t LinkTickCount() {
    {
        // The lock is held while the source runs, so a source must not call either function here.
        std::lock_guard lock(g_mutex);
        if (g_source)
            return g_source();
    }
    // Starts on first use, so only differences between counts matter.
    static const QElapsedTimer start = [] {
        QElapsedTimer t;
        t.start();
        return t;
    }();
    return start.elapsed();
}

void SetLinkTickSource(std::function<std::int64_t()> source) {
    std::lock_guard lock(g_mutex);
    g_source = std::move(source);
}
