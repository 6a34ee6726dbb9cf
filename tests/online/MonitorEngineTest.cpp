// The polling engine on a manual clock: one worker at a time, the interval from the end of a
// cycle, whole records handed over, one report of a read error, and stopping while a worker reads.
#include <QCoreApplication>
#include <QElapsedTimer>
#include <atomic>
#include <thread>

#include "MonitorFixture.h"
#include "online/MonitorPolls.h"
#include "online/QtMonitorHost.h"
#include "platform/Resources.h"
#include "resources/ids.h"

namespace {

// Runs the engine with the data monitor's poll over the recording link and the manual host. The
// monitor belongs to this derived fixture, so it is destroyed before the link and host it was
// given.
struct MonitorEngineTest : MonitorFixture {
    int repaints = 0;
    std::unique_ptr<CRecordMonitor<DataMonitorRecord>> monitor;

    void Make(const CAxisGroupSet& axes = EightAxes()) {
        monitor = std::make_unique<CRecordMonitor<DataMonitorRecord>>(host, *link, axes, &PollDataMonitor,
                                                                       [this] { ++repaints; });
    }
    CMonitorEngine& Engine() { return monitor->Engine(); }
    // The next cycle's worker is let run and then held inside its read.
    bool HoldTheNextRead() {
        // The gate has to close before the clock moves: the tick starts the worker, which could
        // otherwise get past its read first.
        link->CloseGate();
        host.Advance(CMonitorEngine::kIntervalMs);
        // Gives up after ten seconds and returns false, so a worker that never reads fails the
        // test instead of hanging it.
        return link->WaitUntilHeld();
    }
};

TEST_F(MonitorEngineTest, TheFirstTimerIsArmedAtStartAndACycleArmsTheNext) {
    Make();
    EXPECT_FALSE(host.Armed());
    Engine().Start();
    ASSERT_TRUE(host.Armed());
    EXPECT_EQ(host.Due(), CMonitorEngine::kIntervalMs);
    ShowMonitor(3, unitwords::monitor::kTorque, 250);
    ASSERT_TRUE(host.RunCycle());
    EXPECT_EQ(Engine().CyclesStarted(), 1);
    EXPECT_EQ(monitor->Shown().axes[3].torque, 250);
    EXPECT_EQ(repaints, 1);
    EXPECT_TRUE(host.Armed());
    EXPECT_EQ(link->Take().size(), 36u);
}

TEST_F(MonitorEngineTest, TheIntervalCountsFromTheEndOfACycleAndNoTimerRunsMeanwhile) {
    Make();
    Engine().Start();
    host.Advance(CMonitorEngine::kIntervalMs);  // the tick starts the worker
    EXPECT_FALSE(host.Armed());
    EXPECT_FALSE(Engine().IsTimerArmed());
    host.Advance(75);  // the cycle takes its time
    ASSERT_TRUE(host.WaitPosted());
    // The tick came at one interval and the cycle's end was handled 75 ms later, and the next
    // interval counts from there. A timer armed at the tick would be due 75 ms earlier.
    EXPECT_EQ(host.Due(), CMonitorEngine::kIntervalMs + 75 + CMonitorEngine::kIntervalMs);
    for (int i = 0; i < 5; ++i)
        ASSERT_TRUE(host.RunCycle());
    // The cycle driven by hand above and the five of the loop.
    EXPECT_EQ(Engine().CyclesStarted(), 6);
}

TEST_F(MonitorEngineTest, TheShownRecordIsOnlyEverAWholeCycle) {
    Make();
    Engine().Start();
    ASSERT_TRUE(host.RunCycle());
    const DataMonitorRecord before = monitor->Shown();
    // The new value is in place before the worker reads, yet must not show until that cycle has
    // been handed over.
    ShowMonitor(0, unitwords::monitor::kTorque, 11);
    ASSERT_TRUE(HoldTheNextRead());
    // While the worker reads, the window still shows the last whole cycle.
    EXPECT_EQ(monitor->Shown(), before);
    link->OpenGate();
    ASSERT_TRUE(host.WaitPosted());
    EXPECT_EQ(monitor->Shown().axes[0].torque, 11);
}

TEST_F(MonitorEngineTest, AReadErrorIsReportedOnceAndPollingStopsForGood) {
    Make();
    Engine().Start();
    ASSERT_TRUE(host.RunCycle());
    const DataMonitorRecord shown = monitor->Shown();
    SimFaults faults;
    faults.silentAfterAccesses = 0;
    unit->SetFaults(faults);
    // RunCycle still succeeds, because a worker that fails posts its end like any other.
    ASSERT_TRUE(host.RunCycle());  // fails; the error waits for the next tick
    EXPECT_TRUE(responder.messages.empty());
    EXPECT_FALSE(Engine().IsStopping());
    // The answer has to be queued before the clock moves, since the message is shown from inside
    // the tick.
    responder.answerMessage(IDOK);
    host.Advance(CMonitorEngine::kIntervalMs);
    ASSERT_EQ(responder.messages.size(), 1u);
    const QString text = responder.messages[0].text;
    EXPECT_TRUE(text.startsWith(Resources::LoadString(IDS_MONITOR_STOPPED))) << text.toStdString();
    // The text is longer than the fixed sentence it starts with, so details of the error follow
    // it.
    EXPECT_GT(text.size(), Resources::LoadString(IDS_MONITOR_STOPPED).size());
    EXPECT_TRUE(Engine().IsStopping());
    EXPECT_TRUE(Engine().StoppedOnError());
    EXPECT_FALSE(host.Armed());
    host.Advance(10 * CMonitorEngine::kIntervalMs);
    EXPECT_EQ(responder.messages.size(), 1u);
    // The good cycle and the failed one; ten more intervals started nothing.
    EXPECT_EQ(Engine().CyclesStarted(), 2);
    EXPECT_EQ(monitor->Shown(), shown);
}

TEST_F(MonitorEngineTest, ReopeningPollsAfresh) {
    Make();
    Engine().Start();
    SimFaults faults;
    faults.silentAfterAccesses = 0;
    unit->SetFaults(faults);
    ASSERT_TRUE(host.RunCycle());
    responder.answerMessage(IDOK);
    host.Advance(CMonitorEngine::kIntervalMs);
    ASSERT_TRUE(Engine().StoppedOnError());
    // The stopped monitor is given up, not restarted: polling resumes with a new engine, once the
    // unit answers again.
    monitor.reset();
    unit->SetFaults({});
    Make();
    Engine().Start();
    ASSERT_TRUE(host.RunCycle());
    ASSERT_TRUE(host.RunCycle());
    EXPECT_FALSE(Engine().IsStopping());
    EXPECT_EQ(responder.messages.size(), 1u);
}

TEST_F(MonitorEngineTest, StopWaitsForTheWorkerKeepingTheWindowAliveAndTheWorkerGivesUp) {
    Make();
    Engine().Start();
    ASSERT_TRUE(HoldTheNextRead());
    // Stop handles events while it waits, and each pump moves the clock by 10 ms. The gate opens
    // at the third, 30 ms into the wait.
    host.onPump = [&] {
        if (host.pumps == 3)
            link->OpenGate();
    };
    // Empties the record. The held read is not in it yet, as a read is noted only after passing
    // the gate, so it is the single access counted below.
    link->Take();
    Engine().Stop();
    EXPECT_GE(host.pumps, 3);
    // Released after 30 ms: no wait cursor. The worker read once more (the read it was in) and
    // then gave up.
    EXPECT_TRUE(host.cursorChanges.empty());
    EXPECT_EQ(link->Take().size(), 1u);
    EXPECT_TRUE(Engine().IsStopping());
    EXPECT_FALSE(host.Armed());
    // Whatever the worker posted at its end runs now, and must neither arm a timer nor repaint a
    // stopped monitor.
    host.RunPosted();
    EXPECT_FALSE(host.Armed());
    EXPECT_EQ(repaints, 0);
}

TEST_F(MonitorEngineTest, TheWaitCursorShowsOnlyAfterAHundredMilliseconds) {
    Make();
    Engine().Start();
    ASSERT_TRUE(HoldTheNextRead());
    host.onPump = [&] {
        if (host.pumps == 10) {
            EXPECT_TRUE(host.cursorChanges.empty());  // 100 ms: not yet
        }
        // The gate opens at 150 ms, past the limit, so the cursor has been switched on and must be
        // switched off again.
        if (host.pumps == 15)
            link->OpenGate();
    };
    Engine().Stop();
    EXPECT_EQ(host.cursorChanges, (std::vector<bool>{true, false}));
}

TEST_F(MonitorEngineTest, ATickDuringAWaitThatSeesCloseStartsNoWorker) {
    Make();
    Engine().Start();
    ASSERT_TRUE(HoldTheNextRead());
    host.onPump = [&] {
        // The gate opens first so that the inner Stop can finish its own wait. That wait pumps
        // too, and the exact count keeps it from coming back in here.
        if (host.pumps == 2) {
            link->OpenGate();
            Engine().Stop();  // Close, handled inside the tick's wait
        }
    };
    // Called directly, since no timer is armed while a worker runs. The tick has to wait for the
    // worker, and must look again at the stop state before it starts another.
    Engine().OnTick();  // a tick while the worker still runs
    EXPECT_EQ(Engine().CyclesStarted(), 1);
    EXPECT_TRUE(Engine().IsStopping());
    EXPECT_FALSE(host.Armed());
}

TEST_F(MonitorEngineTest, DestroyingTheMonitorJoinsAWorkerThatIsStillReading) {
    Make();
    Engine().Start();
    ASSERT_TRUE(HoldTheNextRead());
    // Destroying the monitor blocks this thread until the worker ends, so the gate has to be
    // opened from another one. The delay lets the destruction begin while the read is still held.
    std::thread opener([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        link->OpenGate();
    });
    monitor.reset();
    opener.join();
    // The worker's last post finds no engine.
    host.RunPosted();
    EXPECT_FALSE(host.Armed());
}

TEST_F(MonitorEngineTest, StopBeforeAnyCycleArmsNothing) {
    Make();
    Engine().Start();
    Engine().Stop();
    // A second Stop with no worker to wait for changes nothing.
    Engine().Stop();
    EXPECT_FALSE(host.Armed());
    host.Advance(1000);
    EXPECT_EQ(Engine().CyclesStarted(), 0);
}

TEST_F(MonitorEngineTest, TheQtHostRunsCyclesOnTheEventLoop) {
    CQtMonitorHost qtHost;
    int cycles = 0;
    // The last argument shortens the interval to 5 ms, because this test runs in real time. The
    // host is declared first and so outlives the monitor that uses it.
    CRecordMonitor<DataMonitorRecord> qtMonitor(qtHost, *link, EightAxes(), &PollDataMonitor, [&] { ++cycles; }, 5);
    qtMonitor.Engine().Start();
    QElapsedTimer waited;
    waited.start();
    // Cycles arrive only while events are processed; the ten-second limit ends the loop if they do
    // not.
    while (cycles < 3 && waited.elapsed() < 10000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    EXPECT_GE(cycles, 3);
    qtMonitor.Engine().Stop();
    EXPECT_FALSE(qtMonitor.Engine().IsTimerArmed());
}

}  // namespace
