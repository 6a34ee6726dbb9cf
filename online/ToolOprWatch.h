#pragma once
// The watch thread of an operation panel: keeps the unit's tool-operation mode alive by writing
// the watch word, pausing between two writes. It leaves by itself when a write fails or the unit
// has left the mode; when it is stopped it writes the watch word 0 as its last act. The pause
// ends at once on a stop, so a panel that closes waits at most one link access.
#include <atomic>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>

class CUnitLink;

class CToolOprWatch {
public:
    static constexpr int kDefaultPauseMs = 50;

    CToolOprWatch(CUnitLink& link, int pauseMs = kDefaultPauseMs);
    ~CToolOprWatch();
    CToolOprWatch(const CToolOprWatch&) = delete;
    CToolOprWatch& operator=(const CToolOprWatch&) = delete;

    // Starts the thread unless one runs; ended is called on the watch thread when it leaves by
    // itself (failure or the mode released), never after Stop.
    void Start(std::function<void()> ended);
    // Stops and joins the thread; it writes the watch word 0 unless it had failed.
    void Stop();
    bool Running() const { return m_thread.joinable() && !m_finished.load(); }

    // The first link code that failed, 0 for none.
    int RecordedError() const { return m_error.load(); }
    void ClearError() { m_error.store(0); }
    // The unit no longer holds the mode for us.
    bool Released() const { return m_released.load(); }
    // A watch write has succeeded since the panel opened.
    bool Written() const { return m_written.load(); }

private:
    void Run(const std::function<void()>& ended);
    // false: leave the loop.
    bool WriteOnce();
    // Pauses; false when stopped meanwhile.
    bool Pause();
    void Record(int code);

    CUnitLink& m_link;
    const int m_nPauseMs;
    std::thread m_thread;
    std::mutex m_mutex;
    std::condition_variable m_wake;
    std::atomic<bool> m_stop{false};
    std::atomic<bool> m_finished{false};
    std::atomic<int> m_error{0};
    std::atomic<bool> m_released{false};
    std::atomic<bool> m_written{false};
};
