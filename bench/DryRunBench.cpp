// A dry run of 600 chained tables on each of eight independent axes, as Debug > Dry Run... with
// "All axes and groups" does it: the download into the simulated unit, every step of the run at
// the window's 10 ms, and the result window built and painted once. The goal is under a second;
// the headless run alone is its peer.
#include <QApplication>
#include <QImage>
#include <benchmark/benchmark.h>

#include "document/DryRunJob.h"
#include "document/VelmoraDoc.h"
#include "model/PosData.h"
#include "online/ui/DryRunWnd.h"
#include "resources/ProgramResources.h"
#include "WidgetBenchMain.h"

namespace {

// Every table continues into the next (the last one ends), moving each axis by 1000 to 3000
// steps, forwards and back, at 20000 with ramps of 50 ms.
void FillChainedProject(CVelmoraDoc& doc) {
    doc.OnNewDocument();
    doc.m_axisConfig.Clear();
    for (int k = 0; k < kMaxAxes; ++k)
        doc.m_axisConfig.m_entries[std::size_t(k)] = MakeIndependentEntry(k);
    doc.m_axisConfig.m_nCount = kMaxAxes;
    for (int i = 0; i < kPosRowCount; ++i) {
        CPosData& r = *doc.GetRow(i);
        for (int k = 0; k < kMaxAxes; ++k) {
            r.SetControlMethod(k, i == kPosRowCount - 1 ? 0 : 2);
            r.SetAbsInc(k, 0);
            r.SetMovement(k, (i % 2 ? -1 : 1) * (1000 + 250 * ((i + k) % 9)));
            r.SetAccelTime(k, 50);
            r.SetDecelTime(k, 50);
            r.SetSpeed(k, 20000);
        }
    }
}

DryRunSetup AllEntries(const CVelmoraDoc& doc) {
    DryRunSetup setup;
    for (int k = 0; k < kMaxAxes; ++k)
        setup.entries.push_back(doc.m_axisConfig.m_entries[std::size_t(k)]);
    return setup;
}

void BM_DryRunHeadless(benchmark::State& state) {
    CVelmoraDoc doc;
    FillChainedProject(doc);
    std::size_t rows = 0;
    for (auto _ : state) {
        CDryRunJob job(doc, AllEntries(doc));
        if (job.Prepare() != 0)
            state.SkipWithError("download failed");
        while (job.Run(4096)) {
        }
        rows = job.Data().Count();
        benchmark::DoNotOptimize(rows);
    }
    state.counters["rows"] = double(rows);
}

void BM_DryRunShown(benchmark::State& state) {
    CVelmoraDoc doc;
    FillChainedProject(doc);
    std::size_t tables = 0;
    double seconds = 0;
    for (auto _ : state) {
        auto job = std::make_unique<CDryRunJob>(doc, AllEntries(doc));
        if (job->Prepare() != 0)
            state.SkipWithError("download failed");
        while (job->Run(4096)) {
        }
        tables = job->Result().tables.size();
        seconds = double(job->Data().EndMs()) / 1000.0;
        CDryRunWnd wnd(std::move(job), QStringLiteral("all"));
        wnd.resize(1200, 800);
        const QImage image = wnd.PlotImage(1);
        benchmark::DoNotOptimize(image.constBits());
    }
    state.counters["tables_run"] = double(tables);
    state.counters["simulated_s"] = seconds;
}

}  // namespace

BENCHMARK(BM_DryRunHeadless)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DryRunShown)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) { return RunWidgetBenchmarks(argc, argv, InstallProgramResources); }
