// The data check and the CSV export for eight sheets (eight independent axes) of 600 rows that
// all pass, so every rule of every row runs. Peers in the same run: the headless sheet build
// (what the CLI does before either), and writing the same CSV bytes with one plain QFile write
// per file (the floor for the export).
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>
#include <string>
#include <vector>

#include "model/CsvExport.h"
#include "model/DataCheck.h"
#include "model/SheetBuilder.h"
#include "model/UnitCode.h"
#include "EightAxisProject.h"
#include "document/VelmoraDoc.h"
#include "resources/ProgramResources.h"
#include "velgrid/SheetModel.h"

namespace {

// Each benchmark makes its own, ahead of its timed loop, so filling the project is not measured.
// The sheets are built from the document's content, so the project has to be filled first.
struct Fixture {
    Fixture() {
        bench::FillEightAxisProject(doc);
        BuildPositionSheets(sheets, doc.Content());
    }
    CVelmoraDoc doc;
    CSheetModel sheets;
};

// Eight axes of 600 rows make 4800 rows a round, which turns the reported item rate into rows per
// second.
constexpr std::int64_t kRows = std::int64_t(kMaxAxes) * kPosRowCount;

// Every round builds into the sheets that the fixture has already filled, so this times a rebuild
// and not the first build into an empty model.
void BM_BuildSheets(benchmark::State& state) {
    Fixture f;
    for (auto _ : state)
        benchmark::DoNotOptimize(BuildPositionSheets(f.sheets, f.doc.Content()));
    state.SetItemsProcessed(state.iterations() * kRows);
}
BENCHMARK(BM_BuildSheets)->Unit(benchmark::kMillisecond);

void BM_CheckPositioning(benchmark::State& state) {
    Fixture f;
    // Tested once outside the timed loop: after SkipWithError the loop does not run, so no time is
    // reported for rows that fail the check.
    if (CheckPositioning(f.doc.Content(), f.sheets) != kCheckPassed)
        state.SkipWithError("the rows must pass");
    for (auto _ : state)
        benchmark::DoNotOptimize(CheckPositioning(f.doc.Content(), f.sheets));
    state.SetItemsProcessed(state.iterations() * kRows);
}
BENCHMARK(BM_CheckPositioning)->Unit(benchmark::kMicrosecond);

// The check as velmora-cli runs it: parameters, the sheets built, the rows.
void BM_CheckDataFromDocument(benchmark::State& state) {
    Fixture f;
    // CheckData gets only the content, not f.sheets, so the sheets it needs are built within the
    // measured time.
    for (auto _ : state)
        benchmark::DoNotOptimize(CheckData(f.doc.Content()).outcome);
    state.SetItemsProcessed(state.iterations() * kRows);
}
BENCHMARK(BM_CheckDataFromDocument)->Unit(benchmark::kMillisecond);

void BM_CsvTexts(benchmark::State& state) {
    Fixture f;
    std::size_t bytes = 0;
    for (auto _ : state) {
        // Assigned, not added, so after the loop bytes holds the size of one round: the parameters
        // and every sheet. Multiplied by the iterations it gives the total for the byte rate.
        bytes = ParametersCsv(f.doc.m_axisConfig, f.doc.m_params).size();
        for (int s = 0; s < f.sheets.GetSheetCount(); ++s)
            bytes += SheetCsv(f.sheets, s, "Table No.").size();
        benchmark::DoNotOptimize(bytes);
    }
    state.SetBytesProcessed(state.iterations() * std::int64_t(bytes));
}
BENCHMARK(BM_CsvTexts)->Unit(benchmark::kMillisecond);

// The targets stay the same for all rounds, so the first round creates the files and later ones
// write over them. The item rate counts files, not rows.
void BM_ExportCsvFiles(benchmark::State& state) {
    Fixture f;
    QTemporaryDir dir;
    const std::vector<CsvTarget> targets = CsvTargetsFor(dir.path(), QStringLiteral("bench"), f.sheets);
    CsvExportError error;
    for (auto _ : state)
        if (!ExportCsvFiles(f.doc.Content(), f.sheets, "Table No.", targets, error))
            state.SkipWithError("export failed");
    state.SetItemsProcessed(state.iterations() * std::int64_t(targets.size()));
}
BENCHMARK(BM_ExportCsvFiles)->Unit(benchmark::kMillisecond);

void BM_WriteSameBytes(benchmark::State& state) {
    Fixture f;
    QTemporaryDir dir;
    const std::vector<CsvTarget> targets = CsvTargetsFor(dir.path(), QStringLiteral("bench"), f.sheets);
    // The texts are paired with the targets by index, so they must be in the order of
    // CsvTargetsFor: the parameters first, then one per sheet. There must be at least as many
    // texts as targets. They are made before the loop, so only the writing is timed.
    std::vector<std::string> texts{ParametersCsv(f.doc.m_axisConfig, f.doc.m_params)};
    for (int s = 0; s < f.sheets.GetSheetCount(); ++s)
        texts.push_back(SheetCsv(f.sheets, s, "Table No."));
    for (auto _ : state) {
        for (std::size_t i = 0; i < targets.size(); ++i) {
            // Opened anew for each text and closed by its destructor within the round, so opening,
            // truncating and closing count towards the time.
            QFile file(targets[i].path);
            if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) ||
                file.write(texts[i].data(), qint64(texts[i].size())) != qint64(texts[i].size()))
                state.SkipWithError("write failed");
        }
    }
    state.SetItemsProcessed(state.iterations() * std::int64_t(targets.size()));
}
BENCHMARK(BM_WriteSameBytes)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    // Comes before any benchmark runs, so that the fixtures find the program's resources in place.
    InstallProgramResources();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
