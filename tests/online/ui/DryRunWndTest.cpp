// The dry run as the user meets it: the setup dialog, the run with its progress (and a Cancel
// honoured before the next step), the result window's path with the table numbers at their end
// points, the error list, the table numbers that select lines, the exports, a recording laid
// over the run, and the plots on a dark palette and at scale 2.
#include <QComboBox>
#include <QFile>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

#include "DryRunProjects.h"
#include "ScriptedResponder.h"
#include "TempConfig.h"
#include "document/DryRunJob.h"
#include "online/TraceCsv.h"
#include "online/ui/DryRunCommandUi.h"
#include "online/ui/DryRunPathPlot.h"
#include "online/ui/DryRunPlot.h"
#include "online/ui/DryRunProgressDlg.h"
#include "online/ui/DryRunSetupDlg.h"
#include "online/ui/DryRunWnd.h"
#include "platform/ui/ControlId.h"
#include "resources/ProgramResources.h"
#include "resources/ids.h"

namespace {

// Checked when compiling, so a slice of 100 ms or more breaks the build instead of making Cancel
// slow to respond.
static_assert(CDryRunProgressDlg::kSliceMs < 100, "a click on Cancel waits for the slice under way");

// One call of the selection callback handed to RunDryRunCommand: the axis entry and the table
// number as the window reported them.
struct Selected {
    AxisEntry entry = 0;
    int table = 0;
};

// The fixture's members depend on their order: scoped takes the address of responder, so it is
// declared after it and destroyed before it. The window is closed in TearDown, while the document
// and the list its callback writes to still exist.
struct DryRunWndTest : ::testing::Test {
    TempConfig config;
    CVelmoraDoc doc;
    ScriptedResponder responder;
    ScopedResponder scoped{&responder};
    QTemporaryDir dir;
    std::vector<Selected> selected;
    // Turns null by itself when the window is deleted elsewhere, and deleting null does nothing,
    // so TearDown also holds for tests that open no window.
    QPointer<CDryRunWnd> wnd;

    void SetUp() override {
        InstallProgramResources();
        MakeThreeTableGroup(doc);
    }
    void TearDown() override { delete wnd.data(); }

    // The setup dialog answered with its defaults but the step, typed where the user types it;
    // the progress dialog left to run to its end.
    void Run(int stepMs = 1) {
        // The answers to both dialogs are queued before the command starts, because the command
        // shows them itself and returns only with the finished window.
        responder.answerDialog(IDD_DRY_RUN, [stepMs](QObject* object) {
            auto* dlg = static_cast<CDryRunSetupDlg*>(object);
            auto* step = FindControlAs<QSpinBox>(dlg, IDC_DRY_STEP);
            step->setFocus();
            // Ctrl+A selects the value already there, so the typed digits replace it; without it
            // they would be added to the default.
            QTest::keyClick(dlg->focusWidget(), Qt::Key_A, Qt::ControlModifier);
            QTest::keyClicks(dlg->focusWidget(), QString::number(stepMs));
            // A step outside the spin box's range would show up here and not as a puzzling result
            // later.
            EXPECT_EQ(step->value(), stepMs);
            return int(IDOK);
        });
        responder.answerDialog(IDD_DRY_RUN_PROGRESS, [](QObject* object) {
            auto* dlg = static_cast<CDryRunProgressDlg*>(object);
            // The run advances through events, so they are pumped until the dialog hides itself;
            // its own result is then passed on as the answer.
            while (dlg->isVisible())
                QCoreApplication::processEvents();
            return dlg->result();
        });
        // The callback captures the fixture and only records, which lets a test compare what a
        // click reported with what it expected.
        wnd = RunDryRunCommand(doc, nullptr, [this](AxisEntry entry, int table) { selected.push_back({entry, table}); });
        ASSERT_TRUE(wnd);
        // A fixed size keeps label positions and pixel counts independent of the window's default
        // size; the wait below makes sure that clicks and grabs meet a window on screen.
        wnd->resize(1200, 700);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(wnd.data()));
    }
    // Counts exact matches only, ignoring alpha. Pixels blended at a smoothed edge do not count,
    // so the tests compare with zero or with ratios, not with exact totals.
    static int CountPixels(const QImage& image, const QColor& colour) {
        int n = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                n += image.pixelColor(x, y).rgb() == colour.rgb();
        return n;
    }
};

TEST_F(DryRunWndTest, GroupPathShowsEachTableAtItsEndPointAndAClickSelectsIt) {
    Run();
    EXPECT_EQ(wnd->Job().Result().tables, (std::vector<int>{1, 2, 3}));
    CDryRunPathPlot* path = wnd->PathPlot();
    ASSERT_TRUE(path->isVisible());
    EXPECT_EQ(path->PanelCount(), 1);
    path->grab();  // lays out the labels as painted
    for (int table : {1, 2, 3})
        EXPECT_FALSE(path->LabelRect(table).isEmpty()) << table;
    // Table 1 ends at (1000, 0), to the right of table 3's end back at the start.
    EXPECT_GT(path->LabelRect(1).center().x(), path->LabelRect(3).center().x());
    // Widget coordinates grow downwards, so the smaller y is the higher end point.
    EXPECT_LT(path->LabelRect(2).center().y(), path->LabelRect(1).center().y()) << "table 2 ends higher up";
    // The click relies on the label positions laid out by the grab above.
    QTest::mouseClick(path, Qt::LeftButton, {}, path->LabelRect(2).center());
    ASSERT_EQ(selected.size(), 1u);
    EXPECT_EQ(selected[0].entry, doc.m_axisConfig.m_entries[0]);
    EXPECT_EQ(selected[0].table, 2);
    // A run without errors still fills one row with a text of its own, so a count of 1 alone does
    // not mean that an error was found.
    ASSERT_EQ(wnd->ErrorList()->count(), 1);
    EXPECT_EQ(wnd->ErrorList()->item(0)->text(), QStringLiteral("No error"));
}

TEST_F(DryRunWndTest, SoftwareLimitIsListedWithItsTableAndMarkedOnThePlot) {
    // The document is changed before Run, because the command simulates what the document holds
    // when it is called.
    MakeGroupCrossingItsSoftwareLimit(doc);
    Run(5);
    QListWidget* list = wnd->ErrorList();
    ASSERT_EQ(list->count(), 1);
    // Only parts of the row are compared: the code, the table and a word of the description. The
    // full text goes to the failure message.
    EXPECT_TRUE(list->item(0)->text().contains(QStringLiteral("00001-E0103"))) << list->item(0)->text().toStdString();
    EXPECT_TRUE(list->item(0)->text().contains(QStringLiteral("table No. 2"))) << list->item(0)->text().toStdString();
    EXPECT_TRUE(list->item(0)->text().contains(QStringLiteral("Limit")));
    // visualItemRect is in the viewport's coordinates, so the click goes to the viewport and not
    // to the list itself.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(0)).center());
    ASSERT_EQ(selected.size(), 1u);
    EXPECT_EQ(selected[0].table, 2);
    EXPECT_GT(CountPixels(wnd->Plot()->grab().toImage(), wnd->Plot()->ErrorColour()), 0);
    // Counted in the time plot's error colour on purpose: both plots have to mark the error in the
    // same one.
    EXPECT_GT(CountPixels(wnd->PathPlot()->grab().toImage(), wnd->Plot()->ErrorColour()), 0);
}

TEST_F(DryRunWndTest, CancelStopsTheRunBeforeItsNextStep) {
    doc.GetRow(0)->SetMovement(0, 1000000);  // some fifteen minutes of the unit's time
    // Job and dialog are built by hand instead of through Run, so that the test can call slices
    // itself and stop between them.
    CDryRunJob job(doc, DryRunSetup{{doc.m_axisConfig.m_entries[0]}, 1, 1});
    // Prepare comes before the dialog takes the job; 0 means that the run can start.
    ASSERT_EQ(job.Prepare(), 0);
    CDryRunProgressDlg dlg(job);
    dlg.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dlg));
    // At least one slice has now run. Waiting for the window also pumps events, so the number of
    // steps so far is not fixed and is not compared with a constant.
    dlg.RunSlice();
    ASSERT_FALSE(job.IsOver()) << "the run is long enough to be cancelled";
    EXPECT_GT(dlg.Bar()->value(), 0);
    QTest::mouseClick(dlg.CancelButton(), Qt::LeftButton);
    // Read after the click, as the count that must no longer change. Neither events still waiting
    // in the queue nor a direct call of RunSlice may add a step.
    const std::int64_t steps = job.StepsTaken();
    EXPECT_TRUE(job.IsCancelled());
    EXPECT_FALSE(dlg.isVisible());
    EXPECT_EQ(dlg.result(), QDialog::Rejected);
    for (int i = 0; i < 5; ++i)
        QCoreApplication::processEvents();
    dlg.RunSlice();
    EXPECT_EQ(job.StepsTaken(), steps);
}

TEST_F(DryRunWndTest, ExportsThePlotsAndTheTrace) {
    Run(5);
    const QString png = dir.filePath(QStringLiteral("plot.png"));
    const QString svg = dir.filePath(QStringLiteral("plot.svg"));
    const QString csv = dir.filePath(QStringLiteral("trace.csv"));
    // File answers are used up in the order they are queued, so this order must match the order of
    // the buttons in the loop below.
    responder.answerFile(png).answerFile(svg).answerFile(csv);
    for (int id : {IDC_DRY_EXPORT_PNG, IDC_DRY_EXPORT_SVG, IDC_DRY_EXPORT_CSV})
        QTest::mouseClick(wnd->Button(id), Qt::LeftButton);
    ASSERT_EQ(responder.files.size(), 3u);
    // The request asks for a file to save, not to open, and asks before overwriting.
    EXPECT_FALSE(responder.files[0].open);
    EXPECT_TRUE(responder.files[0].overwritePrompt);
    QImage image(png);
    ASSERT_FALSE(image.isNull());
    // The picture holds both plots side by side, so it is at least as wide as the two widgets
    // together.
    EXPECT_GE(image.width(), wnd->Plot()->width() + wnd->PathPlot()->width());
    QFile svgFile(svg);
    ASSERT_TRUE(svgFile.open(QIODevice::ReadOnly));
    const QByteArray svgText = svgFile.readAll();
    EXPECT_TRUE(svgText.contains("<svg")) << svgText.left(200).toStdString();
    // A bitmap embedded in an SVG would pass the check above; only drawn lines give polyline
    // elements.
    EXPECT_TRUE(svgText.contains("polyline")) << "the lines stay vectors";
    QFile csvFile(csv);
    ASSERT_TRUE(csvFile.open(QIODevice::ReadOnly));
    // Compared byte for byte with the data's own CSV text, so the export may add or convert
    // nothing.
    EXPECT_EQ(csvFile.readAll(), wnd->Job().Data().ToCsv());
    EXPECT_TRUE(responder.messages.empty());
}

TEST_F(DryRunWndTest, RecordedTraceIsLaidOverTheRunFromItsFirstMove) {
    Run(5);
    // A recording that rests 2 s, then follows the run at the monitor's 200 ms.
    CMonitorTrace recorded(QStringList{QStringLiteral("1 axis [A]"), QStringLiteral("2 axis [A]")});
    const CDryRunData& data = wnd->Job().Data();
    // The end is 2000 ms past the run's, making room for the rest at the start while still
    // covering the whole movement.
    for (std::int64_t t = 0; t <= 2000 + data.EndMs(); t += 200) {
        TraceSample s;
        s.timeMs = t;
        // The run has a sample every 5 ms, the step given to Run. At t = 2400 the index is (2400 -
        // 2000) / 5 = 80; during the rest the maximum holds it at 0.
        const std::size_t i = std::size_t(std::max<std::int64_t>(0, t - 2000) / 5);
        // The index is held at the last sample, as the recording may reach past it. The added 30
        // keeps recorded and computed positions apart, so the match cannot rest on equal values.
        for (int a = 0; a < 2; ++a)
            s.axes[std::size_t(a)].currentValue = std::int32_t(data.Axes()[std::size_t(a)].position[std::min(i, data.Count() - 1)] + 30);
        recorded.Add(s);
    }
    const QString path = dir.filePath(QStringLiteral("recorded.csv"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(TraceToCsv(recorded));
    // Closing flushes the file, which the window is about to read back.
    file.close();
    // Taken before loading, as proof that the overlay colour does not occur in the plot by itself.
    const QImage before = wnd->Plot()->grab().toImage();
    responder.answerFile(path);
    QTest::mouseClick(wnd->Button(IDC_DRY_LOAD_TRACE), Qt::LeftButton);
    EXPECT_TRUE(responder.messages.empty()) << responder.messageTexts().join(u'\n').toStdString();
    const QImage after = wnd->Plot()->grab().toImage();
    EXPECT_EQ(CountPixels(before, wnd->Plot()->OverlayColour(0)), 0);
    EXPECT_GT(CountPixels(after, wnd->Plot()->OverlayColour(0)), 0);
    EXPECT_GT(CountPixels(wnd->PathPlot()->grab().toImage(), wnd->Plot()->OverlayColour(0)), 0);
    // The same match is made directly to check its numbers, which the pixels cannot show.
    const DryRunOverlay overlay = MatchOverlay(data, recorded);
    EXPECT_EQ(overlay.columns, (std::vector<int>{0, 1}));
    // Recorded time plus the shift gives run time: the sample at 2400 ms holds the position of 400
    // ms, and 2400 - 2000 = 400.
    EXPECT_DOUBLE_EQ(overlay.shiftMs, -2000.0);
}

TEST_F(DryRunWndTest, TraceOfOtherAxesOrNoTraceAtAllIsRefused) {
    Run(5);
    const QString other = dir.filePath(QStringLiteral("other.csv"));
    CMonitorTrace recorded(QStringList{QStringLiteral("5 axis")});
    // One sample makes this a well-formed trace, so the refusal can only come from its axis and
    // not from an empty file.
    recorded.Add(TraceSample{});
    QFile file(other);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(TraceToCsv(recorded));
    file.close();
    const QString garbage = dir.filePath(QStringLiteral("garbage.csv"));
    QFile bad(garbage);
    ASSERT_TRUE(bad.open(QIODevice::WriteOnly));
    bad.write("not,a\ntrace\n");
    bad.close();
    // Each attempt uses a file answer and then a message answer, so the two pairs are queued in
    // the order of the clicks.
    responder.answerFile(other).answerMessage(IDOK).answerFile(garbage).answerMessage(IDOK);
    QTest::mouseClick(wnd->Button(IDC_DRY_LOAD_TRACE), Qt::LeftButton);
    QTest::mouseClick(wnd->Button(IDC_DRY_LOAD_TRACE), Qt::LeftButton);
    const QStringList texts = responder.messageTexts();
    ASSERT_EQ(texts.size(), 2);
    EXPECT_EQ(texts[0], QStringLiteral("The recorded trace has no axis of this dry run."));
    // Only the start is compared; it names the file without its directory.
    EXPECT_TRUE(texts[1].startsWith(QStringLiteral("garbage.csv is not a trace"))) << texts[1].toStdString();
}

TEST_F(DryRunWndTest, PlotsFollowTheDarkPaletteAndKeepTheirLinesAtScale2) {
    Run(5);
    QPalette dark;
    dark.setColor(QPalette::Base, QColor(30, 30, 30));
    dark.setColor(QPalette::Window, QColor(45, 45, 45));
    dark.setColor(QPalette::Text, QColor(230, 230, 230));
    dark.setColor(QPalette::WindowText, QColor(230, 230, 230));
    // Taken before the palette changes, for the comparison after it.
    const QColor light = wnd->Plot()->AxisColour(0);
    // Set on the window only: Qt passes the palette down to the plots, which must pick their
    // colours anew.
    wnd->setPalette(dark);
    EXPECT_NE(wnd->Plot()->AxisColour(0), light);
    const QImage one = wnd->PlotImage(1);
    // A point near the corner, clear of the lines, shows the palette's Base colour as the
    // background.
    EXPECT_EQ(one.pixelColor(2, 2).rgb(), QColor(30, 30, 30).rgb());
    const QImage two = wnd->PlotImage(2);
    EXPECT_EQ(two.size(), one.size() * 2);
    // Lines as wide as the scale fill about four times the pixels at scale 2, hairlines two.
    const int n1 = CountPixels(one, wnd->Plot()->AxisColour(0));
    const int n2 = CountPixels(two, wnd->Plot()->AxisColour(0));
    // With only a few matching pixels the ratio below would say little.
    ASSERT_GT(n1, 100);
    // The limit lies between the two cases: with n1 = 500, hairlines would give about 1000 and
    // scaled lines about 2000, against a limit of 1500.
    EXPECT_GT(n2, 3 * n1) << n1 << " " << n2;
}

}  // namespace
