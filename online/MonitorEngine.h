#pragma once
// The polling engine of the monitor windows. A one-shot timer on the user-interface thread starts
// a short-lived worker that runs one cycle of reads into a copy of its record; the worker hands the
// whole record over and tells the user-interface thread that it has ended, and only then is the
// timer armed again, so the interval counts from the end of a cycle and one worker runs at a time.
// Only the user-interface thread takes records, repaints and arms timers.
//
// A failed read stops the polling for good: the next tick shows the stop message once, with the
// link's text, and arms nothing. Stop() (Close) stops it too and waits for a running worker,
// keeping the window alive; the worker gives up before its next read. Destruction joins the
// worker without handling events.
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>

#include "model/AxisGroupSet.h"
#include "online/MonitorLink.h"

// The engine's clock, timer and event loop: Qt's in the program, a manual one in tests.
class MonitorHost {
public:
    virtual ~MonitorHost() = default;
    // User-interface thread: calls tick once, after ms, on that thread. One timer at a time.
    virtual void Arm(int ms, std::function<void()> tick) = 0;
    virtual void Disarm() = 0;
    // Any thread: runs call on the user-interface thread soon.
    virtual void Post(std::function<void()> call) = 0;
    // User-interface thread, while it waits for a worker: handles the events waiting.
    virtual void Pump() = 0;
    virtual void SetWaitCursor(bool on) {}
    virtual std::int64_t NowMs() = 0;
};

// A link code no unit gives: the cycle gave up because the monitor is stopping.
inline constexpr int kMonitorCycleStopped = -320000;

class CMonitorEngine {
public:
    static constexpr int kIntervalMs = 200;
    // A wait for the previous worker shows the wait cursor once it takes longer than this.
    static constexpr int kWaitCursorAfterMs = 100;

    struct Client {
        // Worker thread: one cycle over the link (which fails every read once stopping); gives
        // the link code.
        std::function<int(MonitorLink& link)> cycle;
        // User-interface thread: a cycle succeeded (take its record and repaint), or monitoring
        // stopped on an error (repaint).
        std::function<void()> succeeded;
        std::function<void()> stoppedOnError;
    };

    CMonitorEngine(MonitorHost& host, MonitorLink& link, Client client, int intervalMs = kIntervalMs);
    ~CMonitorEngine();
    CMonitorEngine(const CMonitorEngine&) = delete;
    CMonitorEngine& operator=(const CMonitorEngine&) = delete;

    // Arms the first timer.
    void Start();
    // Close: stops the polling and waits for the worker, handling events meanwhile. Safe to call
    // again, also from an event handled during that wait.
    void Stop();
    // Stops and joins the worker without handling events.
    void Shutdown();

    // Monitoring has stopped, on an error or by Stop; the values are no longer current.
    bool IsStopping() const { return m_stopping.load(); }
    bool StoppedOnError() const { return m_stoppedOnError; }
    bool IsTimerArmed() const { return m_armed; }
    int CyclesStarted() const { return m_cyclesStarted; }

    // The timer's expiry, for the host.
    void OnTick();
    // Shows the error that stopped monitoring instead of the stop message (a panel ends on it).
    void SetErrorReport(std::function<void(int code)> report) { m_report = std::move(report); }

private:
    // Fails every read once the engine is stopping.
    class StoppingLink final : public MonitorLink {
    public:
        StoppingLink(MonitorLink& link, const std::atomic<bool>& stopping) : m_link(link), m_stopping(stopping) {}
        int ReadWords(UINT offset, UINT count, WORD* words) override;
        int WriteClearRequest(BYTE bits, BOOL errorSide) override;
        QString FormatError(int code) override { return m_link.FormatError(code); }

    private:
        MonitorLink& m_link;
        const std::atomic<bool>& m_stopping;
    };

    void Arm();
    // The stopping flag set and the timer gone.
    void Halt();
    void StartWorker();
    void OnWorkerEnded(int result);
    void WaitForWorker(bool pump);
    void ReportError(int code);

    MonitorHost& m_host;
    MonitorLink& m_link;
    std::atomic<bool> m_stopping{false};
    StoppingLink m_stoppingLink{m_link, m_stopping};
    Client m_client;
    std::function<void(int code)> m_report;
    int m_intervalMs;
    bool m_stoppedOnError = false;
    bool m_armed = false;
    int m_recordedError = 0;
    int m_cyclesStarted = 0;
    // The worker and its end, which it signals as its last act.
    std::thread m_worker;
    std::mutex m_endMutex;
    std::condition_variable m_endSignal;
    bool m_workerEnded = true;
    // Calls posted by a worker do nothing once the engine is gone.
    std::shared_ptr<int> m_alive = std::make_shared<int>(0);
};

// An engine with its record: the worker polls into a record of its own and hands over a copy;
// the user-interface thread reads Shown() only.
template <class Record>
class CRecordMonitor {
public:
    using Poll = std::function<int(MonitorLink& link, const CAxisGroupSet& axes, Record& record)>;

    CRecordMonitor(MonitorHost& host, MonitorLink& link, const CAxisGroupSet& axes, Poll poll,
                   std::function<void()> repaint, int intervalMs = CMonitorEngine::kIntervalMs)
        : m_axes(axes),
          m_poll(std::move(poll)),
          m_repaint(std::move(repaint)),
          m_engine(host, link, {[this](MonitorLink& l) { return Cycle(l); }, [this] { Take(); },
                                [this] {
                                    if (m_repaint)
                                        m_repaint();
                                }},
                   intervalMs) {}

    CMonitorEngine& Engine() { return m_engine; }
    const CMonitorEngine& Engine() const { return m_engine; }
    const Record& Shown() const { return m_shown; }
    const CAxisGroupSet& Axes() const { return m_axes; }

private:
    int Cycle(MonitorLink& link) {
        const int result = m_poll(link, m_axes, m_working);
        if (result == 0) {
            std::lock_guard lock(m_handMutex);
            m_handed = m_working;
        }
        return result;
    }
    void Take() {
        {
            std::lock_guard lock(m_handMutex);
            if (!m_handed)
                return;
            m_shown = *m_handed;
            m_handed.reset();
        }
        if (m_repaint)
            m_repaint();
    }

    const CAxisGroupSet m_axes;
    Poll m_poll;
    std::function<void()> m_repaint;
    Record m_working{};  // the worker's
    Record m_shown{};    // the user-interface thread's
    std::mutex m_handMutex;
    std::optional<Record> m_handed;
    // Last, so that it joins its worker before the records go.
    CMonitorEngine m_engine;
};
