// The positioning view's rebuild for eight sheets (eight independent axes) of 600 lines: the
// headless sheet build alone (the peer) and the whole rebuild of a shown view (sheets, tabs,
// headers, progress dialog, the column widths kept in the settings, and the repaint) inside an
// application with its settings file on disk: a realistic file, and one that also holds the
// widths of 200 other kinds of sheet. Goal: the rebuild in the program under 15 ms, so its
// progress dialog is never seen.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDir>
#include <QSettings>
#include <QTemporaryDir>
#include <memory>
#include <string>

#include "EightAxisProject.h"
#include "document/VelmoraDoc.h"
#include "model/SheetBuilder.h"
#include "model/UnitCode.h"
#include "platform/ProfileStore.h"
#include "platform/WinApp.h"
#include "resources/ProgramResources.h"
#include "view/ui/VelmoraView.h"

namespace {

// What a user's file holds after some use: placement, bars, recent files, font, histories and
// the widths of the sheet kinds seen, here the eight of the project and extraKinds others.
void writeSettingsFile(const QString& path, int extraKinds) {
    QSettings s(path, QSettings::IniFormat);
    s.setValue(".key", true);
    s.setValue("Settings/CurrentPath", QDir::homePath() + "/projects");
    s.setValue("Settings/ToolOprTimes", 3);
    for (const char* entry : {"flags", "showCmd", "NormalPositionTop", "NormalPositionLeft"})
        s.setValue(QStringLiteral("WindowPlacement/%1").arg(entry), 100);
    s.setValue("Vel-Bar/State", QByteArray(180, '\x11'));
    s.setValue("Vel-Bar/StatusBar", 1);
    for (int i = 1; i <= 4; ++i)
        s.setValue(QStringLiteral("Recent File List/File%1").arg(i),
                   QStringLiteral("/home/user/projects/line%1.vlm").arg(i));
    for (int i = 1; i <= 10; ++i)
        s.setValue(QStringLiteral("HistoryFindWhat/FindWhat%1").arg(i, 2, 10, QLatin1Char('0')),
                   QStringLiteral("text %1").arg(i));
    for (int kind = 0; kind < kMaxAxes + extraKinds; ++kind) {
        const DWORD word = kind < kMaxAxes ? MakeIndependentEntry(kind) : DWORD(0x7F000000u + DWORD(kind));
        const QString section = QStringLiteral("WidthOfColumns/Info_%1").arg(word, 8, 16, QLatin1Char('0'));
        s.setValue(section + "/.key", true);
        for (int c = 1; c <= 14; ++c)
            s.setValue(section + QStringLiteral("/ColumnWidth_%1").arg(c, 5, 10, QLatin1Char('0')), 60 + c);
    }
    s.sync();
}

// The program's application object with its key, over a settings folder of its own.
struct Settings {
    explicit Settings(int extraKinds) {
        qputenv("VELMORA_CONFIG_DIR", dir.path().toLocal8Bit());
        app.SetRegistryKey(QStringLiteral("TAVO\\Orvanel"));
        app.m_pszProfileName = QStringLiteral("Vel");
        writeSettingsFile(ProfileStore::UserFile(app.ApplicationKey()), extraKinds);
    }
    QTemporaryDir dir;
    CWinApp app{QStringLiteral("Velmora")};
};

void BM_BuildSheetsHeadless(benchmark::State& state) {
    CVelmoraDoc doc;
    bench::FillEightAxisProject(doc);
    CSheetModel sheets;
    for (auto _ : state)
        benchmark::DoNotOptimize(BuildPositionSheets(sheets, doc.m_axisConfig, doc.m_posList, doc.m_params));
    state.SetItemsProcessed(state.iterations() * kMaxAxes * kPosRowCount);
}
BENCHMARK(BM_BuildSheetsHeadless)->Unit(benchmark::kMillisecond);

// Arg: the sheet kinds the settings file holds beside the project's eight.
void BM_ViewRebuild(benchmark::State& state) {
    Settings settings(int(state.range(0)));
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
BENCHMARK(BM_ViewRebuild)->Arg(0)->Arg(200)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // Never the user's settings: every benchmark sets a folder of its own below this one.
    QTemporaryDir config;
    qputenv("VELMORA_CONFIG_DIR", config.path().toLocal8Bit());
    QApplication app(argc, argv);
    InstallProgramResources();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
