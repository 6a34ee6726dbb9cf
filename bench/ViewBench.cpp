// The positioning view's rebuild for eight sheets (eight independent axes) of 600 lines: the
// headless sheet build alone and the whole rebuild of a shown view (sheets, tabs, headers,
// progress dialog and the repaint). Goal: the rebuild under 15 ms, so its progress dialog is
// never seen.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QTemporaryDir>
#include <string>

#include "model/UnitCode.h"
#include "EightAxisProject.h"
#include "document/VelmoraDoc.h"
#include "resources/ProgramResources.h"
#include "model/SheetBuilder.h"
#include "view/ui/VelmoraView.h"

namespace {

void BM_BuildSheetsHeadless(benchmark::State& state) {
    CVelmoraDoc doc;
    bench::FillEightAxisProject(doc);
    CSheetModel sheets;
    for (auto _ : state)
        benchmark::DoNotOptimize(BuildPositionSheets(sheets, doc.m_axisConfig, doc.m_posList, doc.m_params));
    state.SetItemsProcessed(state.iterations() * kMaxAxes * kPosRowCount);
}
BENCHMARK(BM_BuildSheetsHeadless)->Unit(benchmark::kMillisecond);

void BM_ViewRebuild(benchmark::State& state) {
    CVelmoraDoc doc;
    bench::FillEightAxisProject(doc);
    QWidget frame;
    frame.resize(1280, 720);
    auto* view = new CVelmoraView(&frame);
    view->setGeometry(0, 0, 1280, 720);
    doc.AddView(view);
    frame.show();
    QApplication::processEvents();
    view->OnInitialUpdate();
    for (auto _ : state) {
        doc.UpdateAllViews(nullptr, -1);
        benchmark::DoNotOptimize(view->GetSheetCount());
    }
    state.SetItemsProcessed(state.iterations() * kMaxAxes * kPosRowCount);
    doc.RemoveView(view);
}
BENCHMARK(BM_ViewRebuild)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // The view stores column widths and its font; never into the user's settings.
    QTemporaryDir config;
    qputenv("VELMORA_CONFIG_DIR", config.path().toLocal8Bit());
    QApplication app(argc, argv);
    InstallProgramResources();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
