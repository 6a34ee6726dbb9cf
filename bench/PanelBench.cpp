// The JOG panel on a unit served over loopback TCP by a thread of this program, the unit on a
// steady clock and logging every access with its time: the interval between two watch writes
// while the monitor polls eight axes, the time from a press or a release of "+" (a mouse event on
// the panel) to the request word written at the unit, and the time Exit takes to end the panel
// with its watch running. Each figure is reported beside its goal.
#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QHostAddress>
#include <QTest>
#include <QThread>
#include <QTimer>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>
#include <mutex>
#include <vector>

#include "link/ToolOprException.h"
#include "link/UnitLink.h"
#include "linklib/LinkDialogs.h"
#include "model/AxisGroupSet.h"
#include "online/ui/JogPanelDlg.h"
#include "platform/Modal.h"
#include "unitsim/SimClock.h"
#include "unitsim/SimUnit.h"
#include "unitsim/UnitWords.h"
#include "../unitsim/server/UnitServer.h"
#include "WidgetBenchMain.h"

namespace {

using Clock = std::chrono::steady_clock;

// Drives a real JOG panel with synthetic mouse events and judges it by what reaches the unit. A
// Session opens a link to a ServedUnit, whose access log stamps watch and request writes on the
// server's side; the benchmarks press "+", run the event loop and then read those stamps. The log
// and the benchmark share the steady clock, so their times can be subtracted. Each benchmark
// iteration builds a fresh Session, and its panel must go before its link.
constexpr int kWatchMs = 50;
constexpr int kRowPlus = 8;

double Ms(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

double Percentile(std::vector<double> values, double p) {
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    return values[std::min(values.size() - 1, std::size_t(p * double(values.size() - 1) + 0.5))];
}

// The unit, served on a thread of its own, and the times of the accesses that matter here.
class ServedUnit {
public:
    ServedUnit() : m_unit(std::make_shared<CSimUnit>(SimUnitConfig{}, MakeSteadySimClock())) {
        // Set before the server exists, so no access goes unlogged.
        m_unit->SetAccessLog([this](const SimAccessRecord& r) {
            if (!r.write)
                return;
            std::lock_guard lock(m_mutex);
            // Counts only writes that carry this value; other writes to the watch word are left
            // out.
            if (r.byteOffset == unitwords::kWatch && r.words.front() == 0xAAAA)
                m_watchWrites.push_back(Clock::now());
            if (r.byteOffset == unitwords::AxisRequest(0))
                m_requests.push_back({Clock::now(), r.words.front()});
        });
        m_thread.start();
        m_context.moveToThread(&m_thread);
        // The server is created on the thread that will run its sockets. The blocking call returns
        // only once m_port is set, and it would wait forever if the thread were not started.
        QMetaObject::invokeMethod(
            &m_context,
            [this] {
                m_server = std::make_unique<UnitServer>(m_unit);
                m_server->Listen(QHostAddress::LocalHost, 0);
                m_port = m_server->Port();
            },
            Qt::BlockingQueuedConnection);
    }
    ~ServedUnit() {
        // The log captures this, so it is removed before the members it writes to are destroyed.
        m_unit->SetAccessLog({});
        // The server must be deleted on its own thread while that thread's event loop still runs;
        // after quit() this call would never return.
        QMetaObject::invokeMethod(&m_context, [this] { m_server.reset(); }, Qt::BlockingQueuedConnection);
        m_thread.quit();
        m_thread.wait();
    }
    int OpenLink(CUnitLink& link) {
        struct Given : LinkDialogProvider {
            std::string settings;
            int SettingsDialog(LinkSettingsRequest& request) override {
                request.settings = settings;
                return 1;
            }
            int StationDialog(LinkStationRequest&) override { return 2; }
        } given;
        given.settings = "tcp:127.0.0.1:" + std::to_string(m_port);
        link.SetWindows({.libraryDialogs = &given});
        link.CommunicationSettings(nullptr);
        // given ends with this function, so the link must not keep the pointer to it.
        link.SetWindows({});
        return link.Open(nullptr, 1, 0, 0);
    }
    // Returns a copy, since the log may append from the server's thread while the caller reads.
    std::vector<Clock::time_point> WatchWrites() {
        std::lock_guard lock(m_mutex);
        return m_watchWrites;
    }
    // The first write of the request word at or after a time with the JOG bit as given.
    std::optional<Clock::time_point> RequestAfter(Clock::time_point from, bool jogOn) {
        std::lock_guard lock(m_mutex);
        // Entries are appended in time order, so the first match is the earliest. Starting at from
        // keeps out the same bit written by earlier presses.
        for (const auto& [at, word] : m_requests)
            if (at >= from && bool(word & unitwords::request::kJogPlus) == jogOn)
                return at;
        return std::nullopt;
    }

private:
    std::shared_ptr<CSimUnit> m_unit;
    QThread m_thread;
    QObject m_context;
    std::unique_ptr<UnitServer> m_server;
    quint16 m_port = 0;
    // Guards the two lists below, which the log fills and the benchmark reads.
    std::mutex m_mutex;
    std::vector<Clock::time_point> m_watchWrites;
    std::vector<std::pair<Clock::time_point, WORD>> m_requests;
};

// The benchmark runs on the user-interface thread, so the panel's timers and queued events are
// handled only while this loop runs.
void RunEvents(int ms) {
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

CAxisGroupSet EightAxes() {
    CAxisGroupSet set;
    for (int a = 0; a < 8; ++a)
        set.Add(0, a);
    return set;
}

// Answers each message with its default button, so that no message box halts the run.
struct AnswerAll : ModalResponder {
    int message(const MessageRequest& request) override { return Modal::DefaultButton(request.flags); }
};

// A unit in tool-operation mode with axis 1's servo on, and a JOG panel on it.
struct Session {
    ServedUnit unit;
    CUnitLink link;
    AnswerAll answers;
    ScopedResponder scoped{&answers};
    std::unique_ptr<CJogPanelDlg> panel;

    bool Open() {
        if (unit.OpenLink(link) != 0)
            return false;
        try {
            // The servo is switched on only if the mode request succeeded. Failure may come as a
            // nonzero code or an exception, and both end as false.
            if (link.RequestToolOperationMode() != 0 || link.SetServo(0, 1) != 0)
                return false;
        } catch (const CToolOprException&) {
            return false;
        }
        panel = std::make_unique<CJogPanelDlg>(link, EightAxes(), nullptr, PanelSetup{nullptr, nullptr, {200, kWatchMs}});
        panel->show();
        // Gives the panel time to appear and settle before the first mouse event.
        RunEvents(300);
        return true;
    }
    QPoint Plus() const { return panel->Rows().CellRect(kRowPlus, 0).center(); }
    // The median of 50 reads, so a few slow ones do not shift the goals built on it.
    double RoundTripMs() {
        std::vector<double> times;
        for (int i = 0; i < 50; ++i) {
            WORD word = 0;
            const auto start = Clock::now();
            link.ReadWords(unitwords::kStatus, 1, &word, ERR_SILENT);
            times.push_back(Ms(Clock::now() - start));
        }
        return Percentile(times, 0.5);
    }
    ~Session() {
        // The panel uses the link, so it is destroyed before the link is closed.
        panel.reset();
        link.Close();
    }
};

void BM_WatchIntervalWhileTheMonitorPolls(benchmark::State& state) {
    for (auto _ : state) {
        Session s;
        if (!s.Open()) {
            state.SkipWithError("cannot reach the served unit");
            return;
        }
        QTest::mousePress(s.panel.get(), Qt::LeftButton, {}, s.Plus());
        // The button stays down for 3 seconds; at one write per 50 ms that is about 60 writes.
        RunEvents(3000);
        QTest::mouseRelease(s.panel.get(), Qt::LeftButton, {}, s.Plus());
        const auto writes = s.unit.WatchWrites();
        std::vector<double> intervals;
        // Starting at 1 makes n writes give n - 1 intervals, and none when nothing or a single
        // write was logged.
        for (std::size_t i = 1; i < writes.size(); ++i)
            intervals.push_back(Ms(writes[i] - writes[i - 1]));
        state.counters["writes"] = double(writes.size());
        state.counters["interval_p50_ms"] = Percentile(intervals, 0.5);
        state.counters["interval_p99_ms"] = Percentile(intervals, 0.99);
        state.counters["interval_max_ms"] = Percentile(intervals, 1.0);
        // 50 + 10 = 60 ms.
        state.counters["goal_p99_ms"] = kWatchMs + 10;
        state.counters["monitor_cycles"] = s.panel->Engine().CyclesStarted();
    }
}

void BM_PressAndReleaseToRequest(benchmark::State& state) {
    for (auto _ : state) {
        Session s;
        if (!s.Open()) {
            state.SkipWithError("cannot reach the served unit");
            return;
        }
        std::vector<double> press;
        std::vector<double> release;
        for (int i = 0; i < 40; ++i) {
            // Taken before the event is sent, so the panel's own handling counts as part of the
            // delay.
            const auto down = Clock::now();
            QTest::mousePress(s.panel.get(), Qt::LeftButton, {}, s.Plus());
            RunEvents(20);
            const auto up = Clock::now();
            QTest::mouseRelease(s.panel.get(), Qt::LeftButton, {}, s.Plus());
            RunEvents(20);
            // A press without a logged request adds no sample, so compare the figures knowing that
            // they cover only the requests found.
            if (const auto at = s.unit.RequestAfter(down, true))
                press.push_back(Ms(*at - down));
            if (const auto at = s.unit.RequestAfter(up, false))
                release.push_back(Ms(*at - up));
        }
        const double roundTrip = s.RoundTripMs();
        state.counters["press_p50_ms"] = Percentile(press, 0.5);
        state.counters["press_p99_ms"] = Percentile(press, 0.99);
        state.counters["release_p50_ms"] = Percentile(release, 0.5);
        state.counters["release_p99_ms"] = Percentile(release, 0.99);
        state.counters["round_trip_ms"] = roundTrip;
        // With a round trip of 0.5 ms the goal is 2 * 0.5 + 16 = 17 ms.
        state.counters["goal_ms"] = 2 * roundTrip + 16;
    }
}

void BM_PanelCloseWithTheWatchRunning(benchmark::State& state) {
    // Kept outside the loop, so the percentiles cover the closes of all iterations.
    std::vector<double> closes;
    double roundTrip = 0;
    for (auto _ : state) {
        Session s;
        if (!s.Open()) {
            state.SkipWithError("cannot reach the served unit");
            return;
        }
        QTest::mousePress(s.panel.get(), Qt::LeftButton, {}, s.Plus());
        RunEvents(100);
        QTest::mouseRelease(s.panel.get(), Qt::LeftButton, {}, s.Plus());
        // A cycle sees the axis at rest; the watch goes on.
        RunEvents(450);
        // Measured while the panel is still open and before the clock starts. The goal uses the
        // value of the last iteration.
        roundTrip = s.RoundTripMs();
        QElapsedTimer clock;
        clock.start();
        // Only reject() is timed; taking down the session comes after the clock has been read.
        s.panel->reject();
        closes.push_back(double(clock.nsecsElapsed()) / 1e6);
        if (s.panel->isVisible())
            state.SkipWithError("the panel did not close");
    }
    state.counters["close_p50_ms"] = Percentile(closes, 0.5);
    state.counters["close_max_ms"] = Percentile(closes, 1.0);
    state.counters["goal_ms"] = kWatchMs + roundTrip;
}

// The iteration counts are fixed because each iteration opens a session and waits in event loops,
// and wall time is used because waiting costs hardly any processor time.
BENCHMARK(BM_WatchIntervalWhileTheMonitorPolls)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_PressAndReleaseToRequest)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_PanelCloseWithTheWatchRunning)->Iterations(10)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

int main(int argc, char** argv) { return RunWidgetBenchmarks(argc, argv); }
