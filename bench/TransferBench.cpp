// A full download (axis information, parameters, 600 tables of 8 axes) and a full upload of an
// 8-axis project, against the unit inside the process and against velmora-unitsim over loopback.
// Beside them over loopback: the link's round trip (one one-word read) and the batched peer, the
// upload's 81 ranges read as bare requests of up to 1024 words without building a row. The
// link is bound by its round trip: goal, the upload within twice the batched peer.
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QProcess>
#include <QRegularExpression>
#include <algorithm>
#include <vector>

#include "document/DocTransfer.h"
#include "document/VelmoraDoc.h"
#include "link/Transfer.h"
#include "link/UnitLink.h"
#include "linklib/LinkDialogs.h"
#include "resources/ProgramResources.h"
#include "unitsim/UnitWords.h"

namespace {

class GivenSettings : public LinkDialogProvider {
public:
    explicit GivenSettings(std::string settings) : m_settings(std::move(settings)) {}
    int SettingsDialog(LinkSettingsRequest& request) override {
        request.settings = m_settings;
        return 1;
    }
    int StationDialog(LinkStationRequest&) override { return 2; }

private:
    std::string m_settings;
};

void EightAxisProject(CVelmoraDoc& doc) {
    doc.OnNewDocument();
    doc.m_axisConfig.m_nCount = 8;
    for (int a = 0; a < 8; ++a)
        doc.m_axisConfig.m_entries[std::size_t(a)] = MakeIndependentEntry(a);
    for (int i = 0; i < doc.GetRowCount(); ++i) {
        for (int k = 0; k < 8; ++k) {
            doc.GetRow(i)->SetMovement(k, i * 1000 - k);
            doc.GetRow(i)->SetSpeed(k, 1 + i);
        }
    }
}

// The link opened on the settings; false (and the benchmark skipped) when it does not open.
bool OpenOn(CUnitLink& link, const std::string& settings, benchmark::State& state) {
    GivenSettings given(settings);
    link.SetWindows({.libraryDialogs = &given});
    link.CommunicationSettings(nullptr);
    link.SetWindows({});
    if (link.Open(nullptr, 1, 0, 0) != 0) {
        state.SkipWithError("the unit does not answer");
        return false;
    }
    return true;
}

class UnitServerProcess {
public:
    UnitServerProcess() {
        m_process.start(QStringLiteral(VELMORA_BIN_DIR "/velmora-unitsim"),
                        {QStringLiteral("--listen"), QStringLiteral("127.0.0.1:0")});
        QByteArray line;
        while (!line.contains('\n') && m_process.waitForReadyRead(10000))
            line += m_process.readAllStandardOutput();
        const QRegularExpressionMatch m =
            QRegularExpression(QStringLiteral("listening on ([0-9.]+):(\\d+)")).match(QString::fromUtf8(line));
        if (m.hasMatch())
            m_settings = QStringLiteral("tcp:%1:%2").arg(m.captured(1), m.captured(2)).toStdString();
    }
    ~UnitServerProcess() {
        m_process.terminate();
        if (!m_process.waitForFinished(5000))
            m_process.kill();
    }
    const std::string& Settings() const { return m_settings; }

private:
    QProcess m_process;
    std::string m_settings = "tcp:127.0.0.1:1";
};

std::string LoopbackSettings() {
    static UnitServerProcess server;
    return server.Settings();
}

void Download(benchmark::State& state, const std::string& settings) {
    CVelmoraDoc doc;
    EightAxisProject(doc);
    CUnitLink link;
    if (!OpenOn(link, settings, state))
        return;
    TransferProgress progress;
    for (auto _ : state) {
        if (DownloadToUnit(link, doc, progress) != 0) {
            state.SkipWithError("download failed");
            break;
        }
    }
    state.counters["records"] = benchmark::Counter(8.0 * 600, benchmark::Counter::kIsIterationInvariantRate);
    link.Close();
}

void Upload(benchmark::State& state, const std::string& settings) {
    CVelmoraDoc doc;
    EightAxisProject(doc);
    CUnitLink link;
    if (!OpenOn(link, settings, state))
        return;
    TransferProgress progress;
    if (DownloadToUnit(link, doc, progress) != 0) {
        state.SkipWithError("download failed");
        return;
    }
    for (auto _ : state) {
        ConfigDataSet set;
        if (UploadFromUnit(link, set, progress) != 0) {
            state.SkipWithError("upload failed");
            break;
        }
        benchmark::DoNotOptimize(set.m_posList.data());
    }
    // The mask block, the eight parameter blocks and 8 x 600 positioning records.
    state.counters["records"] = benchmark::Counter(1 + 8 + 8.0 * 600, benchmark::Counter::kIsIterationInvariantRate);
    link.Close();
}

void BM_RoundTripLoopback(benchmark::State& state) {
    CUnitLink link;
    if (!OpenOn(link, LoopbackSettings(), state))
        return;
    for (auto _ : state) {
        WORD word = 0;
        if (link.ReadWords(unitwords::kModelCode, 1, &word, ERR_SILENT) != 0) {
            state.SkipWithError("read failed");
            break;
        }
    }
    link.Close();
}

// The masks, then each axis's parameter block through its last record in requests of up to
// 1024 words: what an upload of eight used axes cannot do with fewer round trips.
void BM_BatchedUploadPeerLoopback(benchmark::State& state) {
    CUnitLink link;
    if (!OpenOn(link, LoopbackSettings(), state))
        return;
    const UINT axisWords =
        (unitwords::PosRecord(0, 0) - unitwords::ParamBlock(0)) / 2 + 600 * unitwords::kPosRecordWords;
    std::vector<WORD> words(axisWords);
    int requests = 0;
    for (auto _ : state) {
        requests = 1;
        link.ReadWords(unitwords::kAxisMasks, unitwords::kAxisMaskWords, words.data(), ERR_SILENT);
        for (int k = 0; k < 8; ++k)
            for (UINT at = 0; at < axisWords; at += 1024, ++requests)
                if (link.ReadWords(unitwords::ParamBlock(k) + 2 * at, std::min<UINT>(1024, axisWords - at),
                                   words.data() + at, ERR_SILENT) != 0)
                    state.SkipWithError("read failed");
    }
    state.counters["requests"] = requests;
    link.Close();
}

void BM_DownloadInProcess(benchmark::State& state) { Download(state, "sim"); }
void BM_UploadInProcess(benchmark::State& state) { Upload(state, "sim"); }
void BM_DownloadLoopback(benchmark::State& state) { Download(state, LoopbackSettings()); }
void BM_UploadLoopback(benchmark::State& state) { Upload(state, LoopbackSettings()); }

BENCHMARK(BM_DownloadInProcess)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_UploadInProcess)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DownloadLoopback)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_UploadLoopback)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_RoundTripLoopback)->Unit(benchmark::kMicrosecond)->UseRealTime();
BENCHMARK(BM_BatchedUploadPeerLoopback)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    InstallProgramResources();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
