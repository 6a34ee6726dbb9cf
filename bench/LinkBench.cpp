// Word read round trips through the unit link: the simulated unit in the process and the same
// unit served by velmora-unitsim over loopback TCP, measured in the same run.
#include <QCoreApplication>
#include <QProcess>
#include <QRegularExpression>
#include <benchmark/benchmark.h>

#include "link/UnitLink.h"
#include "linklib/LinkDialogs.h"

namespace {

// Times word reads through a CUnitLink in one shared loop, once on the link's default in-process
// unit and once on a server process reached by TCP. For TCP, this provider stands in for the
// settings dialog and hands the link the server's address; the settings must be given before Open.
// Starting the server and opening the link happen before the timed loop.
class ChooseSettings : public LinkDialogProvider {
public:
    std::string settings;
    int SettingsDialog(LinkSettingsRequest& request) override {
        request.settings = settings;
        return 1;
    }
    int StationDialog(LinkStationRequest&) override { return 2; }
};

void ReadRoundTrips(benchmark::State& state, CUnitLink& link, UINT words) {
    std::vector<WORD> buffer(words);
    for (auto _ : state) {
        if (link.ReadWords(0x860, words, buffer.data(), ERR_SILENT) != 0) {
            state.SkipWithError("read failed");
            break;
        }
        benchmark::DoNotOptimize(buffer.data());
    }
    // A rate divides by the measured time, which is wall time here because both benchmarks use
    // UseRealTime.
    state.counters["round_trips/s"] = benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
}

void BM_ReadInProcess(benchmark::State& state) {
    CUnitLink link;
    if (link.Open(nullptr, 1, 0, 0) != 0) {
        state.SkipWithError("cannot open the simulated unit");
        return;
    }
    ReadRoundTrips(state, link, UINT(state.range(0)));
    link.Close();
}

void BM_ReadLoopbackTcp(benchmark::State& state) {
    QProcess server;
    // Port 0 lets the system pick a free port, which the server then prints.
    server.start(QStringLiteral(VELMORA_BIN_DIR "/velmora-unitsim"), {QStringLiteral("--listen"), QStringLiteral("127.0.0.1:0")});
    QString output;
    QRegularExpressionMatch match;
    // The output is gathered because the line may arrive in pieces. The loop also ends when the
    // server exits or stays silent for 5 seconds.
    while (!match.hasMatch() && server.waitForReadyRead(5000)) {
        output += QString::fromUtf8(server.readAllStandardOutput());
        match = QRegularExpression(QStringLiteral("listening on 127\\.0\\.0\\.1:(\\d+)")).match(output);
    }
    if (!match.hasMatch()) {
        state.SkipWithError("velmora-unitsim did not start");
        return;
    }
    ChooseSettings dialog;
    dialog.settings = "tcp:127.0.0.1:" + match.captured(1).toStdString();
    CUnitLink link;
    link.SetWindows({.libraryDialogs = &dialog});
    link.CommunicationSettings(nullptr);
    // Takes the pointer to the local provider back out of the link once the settings are chosen.
    link.SetWindows({});
    if (link.Open(nullptr, 1, 0, 0) != 0) {
        state.SkipWithError("cannot connect over TCP");
    } else {
        ReadRoundTrips(state, link, UINT(state.range(0)));
        link.Close();
    }
    // Reached after a failed Open too, so each argument's server is stopped before the next one
    // starts.
    server.terminate();
    server.waitForFinished(5000);
}

BENCHMARK(BM_ReadInProcess)->Arg(1)->Arg(16)->Arg(59)->UseRealTime();
BENCHMARK(BM_ReadLoopbackTcp)->Arg(1)->Arg(16)->Arg(59)->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
    // QProcess and Qt's event handling need the application object to exist before the benchmarks
    // run.
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
