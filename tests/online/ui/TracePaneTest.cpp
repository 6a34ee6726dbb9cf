// The data monitor's recording through its buttons: Record keeps every cycle of every axis, Stop
// ends it, Save writes the CSV through the file chooser and Load shows it again; a file that is not
// a trace is refused with its line; the plot paints the axes' colours on light and dark palettes.
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include "../MonitorFixture.h"
#include "online/TraceCsv.h"
#include "online/ui/DataMonitorDlg.h"
#include "online/ui/TracePlot.h"

namespace {

// Works the trace pane of the data monitor through its buttons and compares the trace it holds
// with what the simulated unit was made to report. A test opens the dialog for a set of axes,
// presses Record, runs a known number of cycles and presses Stop; each cycle in between gives one
// sample. It then looks at the trace, at the file saved from it or at the painted plot. Files go
// into a temporary folder that disappears with the fixture.
struct TracePaneTest : MonitorFixture {
    QTemporaryDir dir;
    std::unique_ptr<CDataMonitorDlg> dlg;

    void Open(const CAxisGroupSet& axes) {
        dlg = std::make_unique<CDataMonitorDlg>(axes, *link, nullptr, &host);
        dlg->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(dlg.get()));
    }
    QPushButton* Button(int id) { return dlg->TracePane()->Button(id); }
    void Click(int id) {
        // A click on a disabled button does nothing, so without this check the test would run on
        // and fail somewhere less telling.
        ASSERT_TRUE(Button(id)->isEnabled()) << id;
        QTest::mouseClick(Button(id), Qt::LeftButton);
    }
    // Cycles of the monitor with the unit's clock moving along.
    void Cycles(int count) {
        for (int i = 0; i < count; ++i) {
            // The clock moves before the cycle runs, so each sample gets a later time than the one
            // before.
            clock->Advance(CMonitorEngine::kIntervalMs);
            ASSERT_TRUE(host.RunCycle());
        }
    }
    // Antialiased lines come within a few steps of their colour.
    static bool Near(const QColor& a, const QColor& b) {
        // Each channel may differ by at most 7: 200 matches 207 but not 208.
        return std::abs(a.red() - b.red()) < 8 && std::abs(a.green() - b.green()) < 8 && std::abs(a.blue() - b.blue()) < 8;
    }
    // Any pixel of the colour in the plot as painted, below the legend.
    static bool Painted(CTracePlot* plot, const QColor& colour) {
        const QImage image = plot->grab().toImage();
        // The legend shows the same colours and would always match, so the search starts two text
        // lines down, in device pixels: a font height of 15 at a ratio of 2 starts at row 60.
        for (int y = 2 * plot->fontMetrics().height() * int(image.devicePixelRatio()); y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                if (Near(image.pixelColor(x, y), colour))
                    return true;
        return false;
    }
};

TEST_F(TracePaneTest, RecordKeepsEveryCycleOfEveryAxisUntilStop) {
    Open(IndependentAxes(6));
    EXPECT_FALSE(Button(IDC_TRACE_STOP)->isEnabled());
    EXPECT_FALSE(Button(IDC_TRACE_SAVE)->isEnabled()) << "nothing to save yet";
    // Seven cycles run in all, 2 before Record, 3 during it and 2 after Stop; only the middle 3
    // may be kept.
    Cycles(2);
    Click(IDC_TRACE_RECORD);
    EXPECT_FALSE(Button(IDC_TRACE_RECORD)->isEnabled());
    unit->RaiseError(4, 0x00010001);
    Cycles(3);
    Click(IDC_TRACE_STOP);
    Cycles(2);
    const CMonitorTrace& trace = dlg->TracePane()->Trace();
    ASSERT_EQ(trace.Count(), 3u);
    EXPECT_EQ(trace.AxisCount(), 6) << "also the axes scrolled out of the table";
    // Sample times count from the first sample and not from the start of the monitor.
    EXPECT_EQ(trace.At(0).timeMs, 0);
    for (std::size_t i = 1; i < trace.Count(); ++i)
        EXPECT_GE(trace.At(i).timeMs - trace.At(i - 1).timeMs, CMonitorEngine::kIntervalMs) << "the host's clock";
    EXPECT_EQ(trace.At(2).axes[4].errorCode, 0x00010001u);
    EXPECT_TRUE(Button(IDC_TRACE_SAVE)->isEnabled());
}

TEST_F(TracePaneTest, SavedAndLoadedTheTraceIsTheSame) {
    Open(EightAxes());
    Click(IDC_TRACE_RECORD);
    Cycles(4);
    Click(IDC_TRACE_STOP);
    // A copy, because the pane's own trace is replaced by the next recording.
    const CMonitorTrace recorded = dlg->TracePane()->Trace();
    const QString path = dir.filePath(QStringLiteral("run.csv"));
    responder.answerFile(path);
    Click(IDC_TRACE_SAVE);
    ASSERT_EQ(responder.files.size(), 1u);
    EXPECT_FALSE(responder.files[0].open);
    EXPECT_TRUE(responder.files[0].overwritePrompt);
    // This one-cycle recording replaces the four samples, so the comparison at the end holds only
    // if Load really brought them back.
    Click(IDC_TRACE_RECORD);
    Cycles(1);
    Click(IDC_TRACE_STOP);
    responder.answerFile(path);
    Click(IDC_TRACE_LOAD);
    EXPECT_EQ(dlg->TracePane()->Trace(), recorded);
    EXPECT_TRUE(responder.messages.empty());
}

TEST_F(TracePaneTest, AFileThatIsNoTraceIsRefusedWithItsLineAndKeepsTheShownOne) {
    Open(IndependentAxes(1));
    Click(IDC_TRACE_RECORD);
    Cycles(2);
    Click(IDC_TRACE_STOP);
    const QString path = dir.filePath(QStringLiteral("other.csv"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // One heading line and two samples come first, so the bad line appended here is the fourth,
    // the number the message must name.
    file.write(TraceToCsv(dlg->TracePane()->Trace()) + "1.0,x\r\n");
    file.close();
    responder.answerFile(path).answerMessage(IDOK);
    Click(IDC_TRACE_LOAD);
    ASSERT_EQ(responder.messages.size(), 1u);
    EXPECT_EQ(responder.messages[0].text, QStringLiteral("other.csv is not a trace of the data monitor (line 4)."));
    // The refused file has not replaced the two recorded samples.
    EXPECT_EQ(dlg->TracePane()->Trace().Count(), 2u);
}

TEST_F(TracePaneTest, EachAxisIsDrawnInItsColourOnLightAndDarkPalettes) {
    Open(IndependentAxes(2));
    // A speed on the second axis gives it a curve of its own; two equal curves could cover each
    // other and hide a colour.
    ShowMonitor(1, unitwords::monitor::kActualSpeed, 900);
    Click(IDC_TRACE_RECORD);
    Cycles(5);
    CTracePlot* plot = dlg->TracePane()->Plot();
    for (const bool dark : {false, true}) {
        QPalette palette = plot->palette();
        palette.setColor(QPalette::Base, dark ? QColor(20, 20, 20) : QColor(255, 255, 255));
        palette.setColor(QPalette::Text, dark ? Qt::white : Qt::black);
        plot->setPalette(palette);
        SCOPED_TRACE(dark ? "dark" : "light");
        // The colours are asked for again under each palette, so they may differ between light and
        // dark.
        EXPECT_NE(plot->AxisColour(0), plot->AxisColour(1));
        EXPECT_TRUE(Painted(plot, plot->AxisColour(0)));
        EXPECT_TRUE(Painted(plot, plot->AxisColour(1)));
    }
}

}  // namespace
