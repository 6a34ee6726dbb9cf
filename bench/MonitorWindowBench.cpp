// The data monitor on a velmora-unitsim that stops answering: the user-interface thread's longest
// stall (a 5 ms probe timer beside the polling) and the time from Close to the window gone while
// its worker waits in a read, against the link's time-out.
#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>
#include <functional>
#include <benchmark/benchmark.h>

#include "UnitServer.h"
#include "model/AxisGroupSet.h"
#include "online/MonitorLink.h"
#include "online/ui/DataMonitorDlg.h"
#include "platform/Modal.h"
#include "WidgetBenchMain.h"

namespace {

constexpr int kTimeoutMs = 500;

CAxisGroupSet EightAxes() {
    CAxisGroupSet set;
    for (int a = 0; a < 8; ++a)
        set.Add(0, a);
    return set;
}

// Answers the stop message at once, as a user who has seen it.
struct Acknowledge : ModalResponder {
    int messages = 0;
    int message(const MessageRequest&) override {
        ++messages;
        return IDOK;
    }
};

// Runs the event loop until done() or the time is up.
void RunEvents(int ms, const std::function<bool()>& done = {}) {
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    QTimer check;
    QObject::connect(&check, &QTimer::timeout, [&] {
        if (done && done())
            loop.quit();
    });
    check.start(5);
    loop.exec();
}

void BM_DataMonitorStallWhileTheUnitStopsAnswering(benchmark::State& state) {
    for (auto _ : state) {
        BenchUnitServer server;
        CUnitLink link;
        if (!server.Running() || server.OpenLink(link, kTimeoutMs) != 0) {
            state.SkipWithError("cannot reach velmora-unitsim over TCP");
            return;
        }
        Acknowledge answer;
        ScopedResponder scoped(&answer);
        CUnitMonitorLink monitorLink(link);
        CDataMonitorDlg dlg(EightAxes(), monitorLink);
        dlg.show();
        QElapsedTimer clock;
        clock.start();
        qint64 last = 0;
        qint64 longest = 0;
        QTimer probe;
        probe.setTimerType(Qt::PreciseTimer);
        QObject::connect(&probe, &QTimer::timeout, [&] {
            const qint64 now = clock.elapsed();
            longest = std::max(longest, now - last);
            last = now;
        });
        probe.start(5);
        RunEvents(600);
        server.Pause();
        RunEvents(5 * kTimeoutMs, [&] { return answer.messages > 0; });
        RunEvents(300);
        probe.stop();
        state.counters["longest_stall_ms"] = double(longest);
        state.counters["stop_messages"] = answer.messages;
        state.counters["cycles"] = dlg.Engine().CyclesStarted();
        dlg.reject();
        link.Close();
    }
}

void BM_DataMonitorCloseWhileTheWorkerWaits(benchmark::State& state) {
    for (auto _ : state) {
        BenchUnitServer server;
        CUnitLink link;
        if (!server.Running() || server.OpenLink(link, kTimeoutMs) != 0) {
            state.SkipWithError("cannot reach velmora-unitsim over TCP");
            return;
        }
        Acknowledge answer;
        ScopedResponder scoped(&answer);
        CUnitMonitorLink monitorLink(link);
        auto dlg = std::make_unique<CDataMonitorDlg>(EightAxes(), monitorLink);
        dlg->show();
        RunEvents(500);
        server.Pause();
        // Past the next tick: a worker now waits for an answer that does not come.
        RunEvents(CMonitorEngine::kIntervalMs + 100);
        QElapsedTimer clock;
        clock.start();
        dlg->reject();
        dlg.reset();
        state.counters["close_ms"] = double(clock.elapsed());
        state.counters["timeout_ms"] = kTimeoutMs;
        link.Close();
    }
}

BENCHMARK(BM_DataMonitorStallWhileTheUnitStopsAnswering)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_DataMonitorCloseWhileTheWorkerWaits)->Iterations(3)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

int main(int argc, char** argv) { return RunWidgetBenchmarks(argc, argv); }
