// The data monitor's plot: one cycle added to a full thirty-minute recording of eight axes and the
// plot painted again at the window's size and at twice that, as the monitor does five times a
// second; the goal is 2 ms.
#include <QApplication>
#include <QImage>
#include <QPainter>
#include <benchmark/benchmark.h>

#include "TraceBench.h"
#include "online/ui/TracePlot.h"
#include "WidgetBenchMain.h"

namespace {

void BM_TracePlotAddAndRepaint(benchmark::State& state) {
    CMonitorTrace trace = FullTrace();
    CTracePlot plot;
    plot.SetTrace(&trace);
    const int scale = int(state.range(0));
    const QSize size = plot.sizeHint();
    QImage image(size * scale, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(scale);
    std::int64_t cycle = std::int64_t(trace.Capacity());
    for (auto _ : state) {
        trace.Add(MovingSample(cycle++));
        QPainter painter(&image);
        plot.Render(painter, QRect(QPoint(0, 0), size));
    }
    state.counters["width_px"] = double(size.width() * scale);
}

}  // namespace

BENCHMARK(BM_TracePlotAddAndRepaint)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) { return RunWidgetBenchmarks(argc, argv); }
