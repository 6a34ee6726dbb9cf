/*
 * Runs single-shot ticks and queued calls on this object's thread: Arm leaves a tick for the
 * timer, while Post queues a call and wakes RunPosted to run it.
 */
#include "online/QtMonitorHost.h"

#include <QCoreApplication>
#include <utility>

CQtMonitorHost::CQtMonitorHost(QObject* parent) : QObject(parent) {
    m_timer.setSingleShot(true);
    m_timer.setTimerType(Qt::PreciseTimer);
    connect(&m_timer, &QTimer::timeout, this, [this] {
        // Emptying m_tick first lets the tick call Arm itself: the function being run is then not
        // the one Arm replaces.
        if (auto tick = std::exchange(m_tick, nullptr))
            tick();
    });
    m_clock.start();
}

void CQtMonitorHost::Arm(int ms, std::function<void()> tick) {
    m_tick = std::move(tick);
    m_timer.start(ms);
}

void CQtMonitorHost::Disarm() {
    m_timer.stop();
    m_tick = nullptr;
}

void CQtMonitorHost::Post(std::function<void()> call) {
    {
        std::lock_guard lock(m_postedMutex);
        m_posted.push_back(std::move(call));
    }
    QMetaObject::invokeMethod(this, "RunPosted", Qt::QueuedConnection);
}

void CQtMonitorHost::RunPosted() {
    // One wake-up drains the queue, so a later one may find it empty.
    for (;;) {
        std::function<void()> call;
        {
            std::lock_guard lock(m_postedMutex);
            if (m_posted.empty())
                return;
            call = std::move(m_posted.front());
            m_posted.pop_front();
        }
        // Runs with the lock released, so the call may itself use Post.
        call();
    }
}

void CQtMonitorHost::Pump() { QCoreApplication::processEvents(); }
