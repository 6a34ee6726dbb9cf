// The positioning view's rebuild for eight sheets (eight independent axes) of 600 lines: the
// headless sheet build alone and the whole rebuild of a shown view (sheets, tabs, headers,
// progress dialog and the repaint). Goal: the rebuild under 15 ms, so its progress dialog is
// never seen.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QTemporaryDir>
#include <string>

#include "model/UnitCode.h"
#include "model/VelmoraDoc.h"
#include "resources/ProgramResources.h"
#include "view/SheetBuilder.h"
#include "view/ui/VelmoraView.h"

namespace {

constexpr UnitCode kUnits[kMaxAxes] = {UnitCode::Pulse,    UnitCode::MicronTenth, UnitCode::Micron,
                                       UnitCode::Inch100k, UnitCode::Inch10k,     UnitCode::DegreeTenth,
                                       UnitCode::Degree,   UnitCode::Pulse};

// Eight independent axes with a unit each and rows that differ from line to line.
void FillDocument(CVelmoraDoc& doc) {
    doc.OnNewDocument();
    doc.m_axisConfig.Clear();
    for (int k = 0; k < kMaxAxes; ++k) {
        doc.m_axisConfig.m_entries[std::size_t(k)] = MakeIndependentEntry(k);
        ParamBlock block = *doc.m_params.GetBlock(k);
        block.SetU16(0, std::uint16_t(kUnits[k]));
        doc.m_params.SetBlock(k, block);
    }
    doc.m_axisConfig.m_nCount = kMaxAxes;
    for (int i = 0; i < kPosRowCount; ++i) {
        CPosData& r = *doc.GetRow(i);
        for (int k = 0; k < kMaxAxes; ++k) {
            r.SetControlMethod(k, std::uint8_t(i % 3));
            r.SetAbsInc(k, std::int8_t(i % 2));
            r.SetMovement(k, (i * 7919LL - 2000000) * (k + 1));
            r.SetAccelTime(k, std::uint32_t(i * 13 % 10001));
            r.SetSpeed(k, 1 + i * 4099LL % 32767000);
            if (i % 4 == 0)
                r.SetComment(k, "Table " + std::to_string(i + 1) + " pick and place");
        }
    }
}

void BM_BuildSheetsHeadless(benchmark::State& state) {
    CVelmoraDoc doc;
    FillDocument(doc);
    CSheetModel sheets;
    for (auto _ : state)
        benchmark::DoNotOptimize(BuildPositionSheets(sheets, doc.m_axisConfig, doc.m_posList, doc.m_params));
    state.SetItemsProcessed(state.iterations() * kMaxAxes * kPosRowCount);
}
BENCHMARK(BM_BuildSheetsHeadless)->Unit(benchmark::kMillisecond);

void BM_ViewRebuild(benchmark::State& state) {
    CVelmoraDoc doc;
    FillDocument(doc);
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
