// Start-up with a project named on the command line and no splash, until the main window is
// painted: in-process (the program's own start-up work) and as a whole process (exec, dynamic
// loading, Qt's platform start, start-up, first paint, and the process's end). Projects with
// one axis and with eight independent axes, whose sheets the view builds while opening.
// Goal: under 400 ms. The exit (window placement, bars, column widths, recent files written to
// the settings file on disk) is timed on its own, goal under 50 ms; its peer is a bare Qt
// window's whole process.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QWidget>

#include "app/ui/MainFrame.h"
#include "app/ui/VelmoraGuiApp.h"
#include "document/VelmoraDoc.h"
#include "platform/Modal.h"
#include "resources/ProgramResources.h"

namespace {

class QuietResponder : public ModalResponder {
public:
    int message(const MessageRequest& request) override { return Modal::DefaultButton(request.flags); }
};

QTemporaryDir* g_dir = nullptr;
QString g_self;

QString projectPath(int axes) { return g_dir->filePath(QStringLiteral("p%1.vlm").arg(axes)); }

void writeProject(int axes) {
    CVelmoraDoc doc;
    doc.OnNewDocument();
    if (axes > 1) {
        doc.m_axisConfig.Clear();
        for (int k = 0; k < axes; ++k)
            doc.m_axisConfig.m_entries[std::size_t(k)] = MakeIndependentEntry(k);
        doc.m_axisConfig.m_nCount = axes;
    }
    for (int i = 0; i < kPosRowCount; ++i)
        for (int k = 0; k < kMaxAxes; ++k)
            doc.GetRow(i)->SetMovement(k, i * 1000 + k);
    doc.OnSaveDocument(projectPath(axes));
}

// One start: true when the window was shown.
bool startOnce(const QString& path, const QString& key) {
    CVelmoraGuiApp app;
    app.SetArguments({path, QStringLiteral("/nosplash")});
    app.SetInstanceKey(key);
    const bool ok = app.InitInstance() != 0 && app.GetMainFrame() && app.GetMainFrame()->isVisible();
    QCoreApplication::processEvents();
    app.ExitInstance();
    return ok;
}

void BM_StartupInProcess(benchmark::State& state) {
    const QString path = projectPath(int(state.range(0)));
    const QString key = QStringLiteral("VelmoraBench-%1").arg(QCoreApplication::applicationPid());
    QuietResponder responder;
    ScopedResponder scope(&responder);
    for (auto _ : state) {
        QElapsedTimer timer;
        timer.start();
        CVelmoraGuiApp app;
        app.SetArguments({path, QStringLiteral("/nosplash")});
        app.SetInstanceKey(key);
        if (!app.InitInstance()) {
            state.SkipWithError("start-up failed");
            break;
        }
        QCoreApplication::processEvents();
        state.SetIterationTime(double(timer.nsecsElapsed()) / 1e9);
        app.ExitInstance();
    }
}
BENCHMARK(BM_StartupInProcess)->Arg(1)->Arg(8)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);

void BM_ExitInProcess(benchmark::State& state) {
    const QString path = projectPath(int(state.range(0)));
    const QString key = QStringLiteral("VelmoraBench-%1").arg(QCoreApplication::applicationPid());
    QuietResponder responder;
    ScopedResponder scope(&responder);
    for (auto _ : state) {
        CVelmoraGuiApp app;
        app.SetArguments({path, QStringLiteral("/nosplash")});
        app.SetInstanceKey(key);
        if (!app.InitInstance()) {
            state.SkipWithError("start-up failed");
            break;
        }
        QCoreApplication::processEvents();
        // A moved window and bar make the exit write what a session changed.
        app.GetMainFrame()->move(app.GetMainFrame()->pos() + QPoint(1, 1));
        QElapsedTimer timer;
        timer.start();
        app.ExitInstance();
        state.SetIterationTime(double(timer.nsecsElapsed()) / 1e9);
    }
}
BENCHMARK(BM_ExitInProcess)->Arg(1)->Arg(8)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);

void BM_StartupProcess(benchmark::State& state) {
    const QString path = projectPath(int(state.range(0)));
    for (auto _ : state) {
        QProcess child;
        QElapsedTimer timer;
        timer.start();
        child.start(g_self, {QStringLiteral("--startup-child"), path});
        if (!child.waitForFinished(10000) || child.exitCode() != 0) {
            state.SkipWithError("child start-up failed");
            break;
        }
        state.SetIterationTime(double(timer.nsecsElapsed()) / 1e9);
    }
}
BENCHMARK(BM_StartupProcess)->Arg(1)->Arg(8)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);

// The peer: a process that shows a bare Qt window, paints it and ends.
void BM_BareWindowProcess(benchmark::State& state) {
    for (auto _ : state) {
        QProcess child;
        QElapsedTimer timer;
        timer.start();
        child.start(g_self, {QStringLiteral("--bare-window-child")});
        if (!child.waitForFinished(10000) || child.exitCode() != 0) {
            state.SkipWithError("bare window failed");
            break;
        }
        state.SetIterationTime(double(timer.nsecsElapsed()) / 1e9);
    }
}
BENCHMARK(BM_BareWindowProcess)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    if (argc == 2 && QByteArray(argv[1]) == "--bare-window-child") {
        QApplication qapp(argc, argv);
        QWidget window;
        window.resize(1280, 720);
        window.show();
        window.repaint();
        QCoreApplication::processEvents();
        return 0;
    }
    const bool child = argc == 3 && QByteArray(argv[1]) == "--startup-child";
    QTemporaryDir config;
    if (!child) {
        // Every run gets settings of its own with the machine's language values; the children
        // inherit them.
        qputenv("VELMORA_CONFIG_DIR", config.path().toLocal8Bit());
        QFile machine(config.filePath(QStringLiteral("machine.conf")));
        machine.open(QIODevice::WriteOnly);
        machine.write("[General]\nLanguage=English\nLangMax=2\nLang1=English\nLang2=Japanese\n");
    }
    QApplication qapp(argc, argv);
    InstallProgramResources();
    if (child) {
        QuietResponder responder;
        ScopedResponder scope(&responder);
        return startOnce(QString::fromLocal8Bit(argv[2]), QString()) ? 0 : 1;
    }
    g_self = QCoreApplication::applicationFilePath();
    QTemporaryDir projects;
    g_dir = &projects;
    writeProject(1);
    writeProject(8);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
