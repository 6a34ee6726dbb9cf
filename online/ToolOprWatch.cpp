/*
 * Repeats the watch write on a thread of its own until it is stopped or WriteOnce tells it to
 * leave. The outcome reaches other threads through atomics; Start resets just the stop and
 * finished flags, so an error or a release stays visible after a restart.
 */
#include "online/ToolOprWatch.h"

#include <chrono>

#include "link/UnitLink.h"

namespace {

constexpr BYTE kStatusWritten = 0x01;
constexpr BYTE kStatusLeftMode = 0x10;

}  // namespace

CToolOprWatch::CToolOprWatch(CUnitLink& link, int pauseMs) : m_link(link), m_nPauseMs(pauseMs) {}

CToolOprWatch::~CToolOprWatch() { Stop(); }

void CToolOprWatch::Start(std::function<void()> ended) {
    if (Running())
        return;
    // A thread that left by itself is still joinable, and assigning over a joinable std::thread
    // terminates the program.
    if (m_thread.joinable())
        m_thread.join();
    m_stop.store(false);
    m_finished.store(false);
    m_thread = std::thread([this, ended = std::move(ended)] { Run(ended); });
}

void CToolOprWatch::Stop() {
    {
        std::lock_guard lock(m_mutex);
        // Set under the mutex so the stop cannot slip between Pause's test of the flag and its
        // wait, where the notification would be lost.
        m_stop.store(true);
    }
    m_wake.notify_all();
    if (m_thread.joinable())
        m_thread.join();
}

void CToolOprWatch::Record(int code) {
    int none = 0;
    // Stores only over 0, so the first code stays until ClearError.
    m_error.compare_exchange_strong(none, code);
}

bool CToolOprWatch::WriteOnce() {
    BYTE status = 0;
    const int rc = m_link.RefreshToolOperationWatch(&status, 1);
    if (rc != 0) {
        Record(rc);
        return false;
    }
    if (status & kStatusLeftMode) {
        m_released.store(true);
        return false;
    }
    if (status & kStatusWritten)
        m_written.store(true);
    return true;
}

bool CToolOprWatch::Pause() {
    std::unique_lock lock(m_mutex);
    return !m_wake.wait_for(lock, std::chrono::milliseconds(m_nPauseMs), [this] { return m_stop.load(); });
}

void CToolOprWatch::Run(const std::function<void()>& ended) {
    bool failed = false;
    while (!m_stop.load()) {
        if (!WriteOnce()) {
            failed = RecordedError() != 0;
            break;
        }
        if (!Pause())
            break;
    }
    if (m_stop.load()) {
        if (!failed) {
            BYTE status = 0;
            m_link.RefreshToolOperationWatch(&status, 0);
        }
        m_finished.store(true);
        return;
    }
    // Set before the callback, so Running is already false inside it. The callback must not call
    // Start or Stop, as either would join the thread it runs on.
    m_finished.store(true);
    if (ended)
        ended();
}
