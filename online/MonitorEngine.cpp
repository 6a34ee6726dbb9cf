/*
 * Drives the polling cycle: a tick starts a worker thread, the worker posts its result back, and
 * handling that result arms the next tick. The stopping flag is atomic and the worker's end flag
 * is guarded by m_endMutex, because both threads use them; the timer state and the recorded error
 * belong to the user-interface thread.
 */
#include "online/MonitorEngine.h"

#include <chrono>
#include <utility>

#include "platform/Messages.h"
#include "platform/Resources.h"
#include "resources/ids.h"

namespace {

// How long the user-interface thread sleeps between two looks at a worker it waits for.
constexpr std::chrono::milliseconds kWaitSlice{5};

}  // namespace

int CMonitorEngine::StoppingLink::ReadWords(UINT offset, UINT count, WORD* words) {
    // The flag is tested before each read, so a stopping cycle finishes at most the read already
    // in progress.
    return m_stopping.load() ? kMonitorCycleStopped : m_link.ReadWords(offset, count, words);
}

int CMonitorEngine::StoppingLink::WriteClearRequest(BYTE bits, BOOL errorSide) {
    return m_link.WriteClearRequest(bits, errorSide);
}

CMonitorEngine::CMonitorEngine(MonitorHost& host, MonitorLink& link, Client client, int intervalMs)
    : m_host(host), m_link(link), m_client(std::move(client)), m_intervalMs(intervalMs) {}

CMonitorEngine::~CMonitorEngine() {
    // The worker uses the engine's members, so it is joined first. Dropping m_alive then turns
    // calls still queued in the host into no-ops.
    Shutdown();
    m_alive.reset();
}

void CMonitorEngine::Start() {
    if (!m_stopping && !m_armed)
        Arm();
}

void CMonitorEngine::Arm() {
    m_armed = true;
    m_host.Arm(m_intervalMs, [this, alive = std::weak_ptr<int>(m_alive)] {
        if (alive.lock())
            OnTick();
    });
}

void CMonitorEngine::Stop() {
    Halt();
    WaitForWorker(true);
}

void CMonitorEngine::Shutdown() {
    Halt();
    WaitForWorker(false);
}

void CMonitorEngine::Halt() {
    m_stopping = true;
    if (m_armed) {
        m_armed = false;
        m_host.Disarm();
    }
}

void CMonitorEngine::OnTick() {
    m_armed = false;
    if (m_stopping)
        return;
    // The worker posts its result before it exits, so it may still be unjoined here. Assigning a
    // new thread to a joinable std::thread would end the program.
    WaitForWorker(true);
    // Close may have run while the wait handled events.
    if (m_stopping)
        return;
    if (m_recordedError != 0) {
        const int code = std::exchange(m_recordedError, 0);
        // The flags are set before the callback, so a repaint made there already sees monitoring
        // as stopped.
        m_stopping = true;
        m_stoppedOnError = true;
        if (m_client.stoppedOnError)
            m_client.stoppedOnError();
        ReportError(code);
        return;
    }
    StartWorker();
}

void CMonitorEngine::StartWorker() {
    {
        std::lock_guard lock(m_endMutex);
        // Cleared before the thread starts; a leftover true would let a wait go straight to a
        // blocking join without handling events.
        m_workerEnded = false;
    }
    ++m_cyclesStarted;
    m_worker = std::thread([this, alive = std::weak_ptr<int>(m_alive)] {
        const int result = m_stopping.load() ? kMonitorCycleStopped : m_client.cycle(m_stoppingLink);
        // Posting comes before the end flag, so the worker no longer touches the host once a wait
        // sees it ended.
        m_host.Post([this, alive, result] {
            if (alive.lock())
                OnWorkerEnded(result);
        });
        {
            std::lock_guard lock(m_endMutex);
            m_workerEnded = true;
        }
        m_endSignal.notify_all();
    });
}

void CMonitorEngine::OnWorkerEnded(int result) {
    if (m_stopping)
        return;
    if (result == 0) {
        if (m_client.succeeded)
            m_client.succeeded();
    } else {
        // Shown by the next tick, which arms nothing more.
        m_recordedError = result;
    }
    // Tested again because the succeeded callback may have stopped the engine.
    if (!m_stopping && !m_armed)
        Arm();
}

void CMonitorEngine::WaitForWorker(bool pump) {
    if (!m_worker.joinable())
        return;
    const std::int64_t start = m_host.NowMs();
    bool cursor = false;
    for (;;) {
        {
            std::unique_lock lock(m_endMutex);
            if (!pump)
                m_endSignal.wait(lock, [this] { return m_workerEnded; });
            if (m_workerEnded)
                break;
        }
        // The mutex is released before events are handled, since one of them may call Stop and
        // enter this wait again.
        m_host.Pump();
        if (!cursor && m_host.NowMs() - start > kWaitCursorAfterMs) {
            cursor = true;
            m_host.SetWaitCursor(true);
        }
        std::unique_lock lock(m_endMutex);
        // Sleeps for at most one slice but wakes early when the worker signals its end.
        m_endSignal.wait_for(lock, kWaitSlice, [this] { return m_workerEnded; });
    }
    // A wait inside the events handled above may have joined it already.
    if (m_worker.joinable())
        m_worker.join();
    if (cursor)
        m_host.SetWaitCursor(false);
}

void CMonitorEngine::ReportError(int code) {
    if (m_report)
        return m_report(code);
    ShowMessage(Resources::LoadString(IDS_MONITOR_STOPPED) + m_link.FormatError(code), MB_OK);
}
