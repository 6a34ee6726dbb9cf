#pragma once
// The monitor engine's host on Qt's event loop: a single-shot timer, calls queued for this
// object's thread, and the events of that thread handled while it waits. Posted calls wait in a
// queue of our own and the thread is only woken through Qt, so everything a worker hands over
// passes one lock.
#include <QElapsedTimer>
#include <QObject>
#include <QTimer>
#include <deque>
#include <mutex>

#include "online/MonitorEngine.h"

class CQtMonitorHost : public QObject, public MonitorHost {
    Q_OBJECT
public:
    explicit CQtMonitorHost(QObject* parent = nullptr);

    void Arm(int ms, std::function<void()> tick) override;
    void Disarm() override;
    void Post(std::function<void()> call) override;
    void Pump() override;
    std::int64_t NowMs() override { return m_clock.elapsed(); }

private:
    Q_INVOKABLE void RunPosted();

    QTimer m_timer;
    std::function<void()> m_tick;
    QElapsedTimer m_clock;
    std::mutex m_postedMutex;
    std::deque<std::function<void()>> m_posted;
};
