// The dry run's window for a person to look at: a two-axis group with its path, the same crossing
// its software limit with a recording laid over it, and eight axes run at once. Japanese with
// VELMORA_SHOT_LANG=ja.
#include <QGuiApplication>
#include <QComboBox>
#include <QFile>
#include <QScreen>
#include <cmath>

#include "DryRunProjects.h"
#include "ScriptedResponder.h"
#include "Shots.h"
#include "online/TraceCsv.h"
#include "online/ui/DryRunCommandUi.h"
#include "online/ui/DryRunProgressDlg.h"
#include "online/ui/DryRunWnd.h"
#include "online/ui/TracePlot.h"
#include "platform/Resources.h"
#include "resources/ProgramResources.h"
#include "resources/ids.h"

namespace {

// Runs the dry-run command on prepared projects and saves pictures of the windows it returns. Run
// scripts the answers to both dialogs before it starts the command, since the command opens them
// itself. Shoot sizes, shows and grabs the window and then deletes it, so a caller must be done
// with it by then. Write uses one document for three projects in turn, while WriteRecordingPlots
// goes round the command and gives computed traces straight to a plot.
struct DryRunShots : ::testing::Test {
    ScriptedResponder responder;
    ScopedResponder scoped{&responder};
    CVelmoraDoc doc;
    QString suffix;

    void SetUp() override {
        InstallProgramResources();
        if (qEnvironmentVariable("VELMORA_SHOT_LANG") == QLatin1String("ja")) {
            if (HINSTANCE ja = Resources::LoadModule(QStringLiteral("VelResJpn.so")))
                Resources::SetCurrentHandle(ja);
            suffix = QStringLiteral("_ja");
        }
        responder.acceptAllMessages();
    }
    CDryRunWnd* Run(int entry) {
        responder.answerDialog(IDD_DRY_RUN, [entry](QObject* dlg) {
            static_cast<QWidget*>(dlg)->findChild<QComboBox*>()->setCurrentIndex(entry);
            return int(IDOK);
        });
        responder.answerDialog(IDD_DRY_RUN_PROGRESS, [](QObject* object) {
            auto* dlg = static_cast<CDryRunProgressDlg*>(object);
            // The answer must not return while the run is still going, so events are processed
            // until the dialog hides itself; its own result is then passed on.
            while (dlg->isVisible())
                QCoreApplication::processEvents();
            return dlg->result();
        });
        return RunDryRunCommand(doc, nullptr, {});
    }
    void Shoot(CDryRunWnd* wnd, const QString& name) {
        const QSize room = QGuiApplication::primaryScreen()->availableSize() * 9 / 10;
        // Sized in font heights, 80 by 42, so the layout keeps its proportions with a different
        // font, but held to nine tenths of the free screen.
        wnd->resize(QSize(wnd->fontMetrics().height() * 80, wnd->fontMetrics().height() * 42).boundedTo(room));
        wnd->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(wnd));
        Grab(wnd, name + suffix);
        // Window 0 stands for the whole screen, so this second picture includes the window's
        // frame, which a grab of the widget leaves out.
        if (QGuiApplication::platformName() == QLatin1String("xcb"))
            QGuiApplication::primaryScreen()->grabWindow(0).save(ShotPath(name + suffix + QStringLiteral("_screen")));
        delete wnd;
    }
};

TEST_F(DryRunShots, Write) {
    MakeThreeTableGroup(doc);
    Shoot(Run(0), QStringLiteral("dry_run_group"));
    MakeGroupCrossingItsSoftwareLimit(doc);
    CDryRunWnd* limit = Run(0);
    // A recording that lags the run by a little, as a real unit's would.
    CMonitorTrace recorded(QStringList{QStringLiteral("1 axis [A]"), QStringLiteral("2 axis [A]")});
    // Refers to data inside the window's job, so it must not be used after Shoot has deleted the
    // window.
    const CDryRunData& data = limit->Job().Data();
    for (std::int64_t t = 0; t <= data.EndMs() + 1400; t += 200) {
        TraceSample s;
        s.timeMs = t;
        // The run has one position per 10 ms and the recording lags by 1200 ms. At t = 1000 the
        // index is held at 0, at t = 1400 it is 200 / 10 = 20, and past the end of the run it
        // stays on the last position.
        const std::size_t i = std::min<std::size_t>(data.Count() - 1, std::size_t(std::max<std::int64_t>(0, t - 1200) / 10));
        for (int a = 0; a < 2; ++a)
            s.axes[std::size_t(a)].currentValue = std::int32_t(data.Axes()[std::size_t(a)].position[i] * 97 / 100);
        recorded.Add(s);
    }
    const QString path = QDir(ShotDir()).filePath(QStringLiteral("recorded.csv"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(TraceToCsv(recorded));
    // Closing writes out what is still buffered, which LoadTrace needs when it reads the file by
    // its path.
    file.close();
    limit->LoadTrace(path);
    Shoot(limit, QStringLiteral("dry_run_limit_overlay"));
    doc.OnNewDocument();
    doc.m_axisConfig.Clear();
    for (int k = 0; k < kMaxAxes; ++k)
        doc.m_axisConfig.m_entries[std::size_t(k)] = MakeIndependentEntry(k);
    doc.m_axisConfig.m_nCount = kMaxAxes;
    for (int i = 0; i < 20; ++i) {
        for (int k = 0; k < kMaxAxes; ++k) {
            doc.GetRow(i)->SetControlMethod(k, i == 19 ? 0 : 2);
            // The sign changes with each row and the length varies by axis: axis 0 moves 500 in
            // row 0 and -700 in row 1, while axis 6 moves -900 in row 3, as (3 + 6) % 7 is 2.
            doc.GetRow(i)->SetMovement(k, (i % 2 ? -1 : 1) * (500 + 200 * ((i + k) % 7)));
            doc.GetRow(i)->SetSpeed(k, 2000 + 500 * k);
        }
    }
    Shoot(Run(8), QStringLiteral("dry_run_eight_axes"));
}

// The data monitor's plot beside it: a full thirty-minute recording of eight axes, and one of a
// few seconds whose points are joined by lines.
TEST_F(DryRunShots, WriteRecordingPlots) {
    for (const int cycles : {int(CMonitorTrace::kDefaultCapacity), 25}) {
        QStringList captions;
        for (int a = 0; a < kMonitorAxisCount; ++a)
            captions << Resources::LoadString(IDS_DRY_AXIS).arg(a + 1);
        CMonitorTrace trace(captions);
        for (int c = 0; c < cycles; ++c) {
            TraceSample s;
            s.timeMs = c * 200;
            for (int a = 0; a < kMonitorAxisCount; ++a) {
                // One wave takes about 3142 cycles in the full recording (2 pi times 500) and
                // about 31 in the short one, so 25 cycles show most of a wave. Adding a shifts
                // each axis by one radian and keeps the curves apart.
                const double phase = double(c) / (cycles > 100 ? 500.0 : 5.0) + a;
                s.axes[std::size_t(a)].currentValue = std::int32_t(100000 * std::sin(phase));
                s.axes[std::size_t(a)].actualSpeed = std::int16_t(3000 * std::cos(phase));
            }
            trace.Add(s);
        }
        // Declared after the trace, so the plot is destroyed before the trace it was given by
        // pointer.
        CTracePlot plot;
        plot.SetTrace(&trace);
        plot.resize(plot.sizeHint());
        plot.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&plot));
        Grab(&plot, (cycles > 100 ? QStringLiteral("trace_plot_full") : QStringLiteral("trace_plot_short")) + suffix);
    }
}

}  // namespace
