// Paints one 1920 x 1080 viewport of a 16-column, 600-line sheet and scrolls it by one line, in
// our grid and in a QTableView over a QStandardItemModel holding the same texts. Compare the
// pairs of the same run; bytes_per_line is the heap the texts of one line cost in each.
#include <QApplication>
#include <QHeaderView>
#include <QScrollBar>
#include <QStandardItemModel>
#include <QTableView>
#include <benchmark/benchmark.h>
#include <malloc.h>
#include <memory>
#include <string>
#include <vector>

#include "velgrid/TableView.h"
#include "WidgetBenchMain.h"

namespace {

// Builds two widgets with the same 600 x 16 texts, each only once and on first use, and times a
// full repaint and a one-line scroll of each. The texts come from CellTexts; the grid takes them
// as tab-separated lines, the table as one item per cell. Each constructor also measures the heap
// growth while its lines are stored, and the paint benchmarks report it. Sixteen columns of 120
// pixels fill the 1920 pixel viewport exactly.
constexpr int kColumns = 16;
constexpr int kLines = 600;
constexpr int kColumnWidth = 120;
constexpr QSize kViewport(1920, 1080);

bool IsNumeric(int column) { return column >= 2 && column < 13; }

// Texts depend on the line number alone, so both widgets hold equal content in every run. The two
// leading, eleven numeric and three trailing cells must add up to kColumns, since Table indexes
// that many.
std::vector<std::string> CellTexts(int line) {
    std::vector<std::string> cells;
    cells.push_back(line % 3 ? "E: End" : "C: Continuation");
    cells.push_back(line % 2 ? "I: Increment" : "A: Absolute");
    for (int c = 2; c < 13; ++c)
        cells.push_back(std::to_string((line * 7919 + c * 104729) % 2000000 - 1000000) + ".5");
    cells.push_back("L: Linear");
    cells.push_back("S: S-shaped");
    cells.push_back(line % 4 ? "" : "Approach slowly and dwell before the next table");
    return cells;
}

std::string LineFor(int line) {
    std::string text;
    // The tab is left out only while the text is empty, which works because the first cell never
    // is. An empty last cell still gets its tab, so each line has 15.
    for (const std::string& cell : CellTexts(line))
        text += (text.empty() ? "" : "\t") + cell;
    return text + "\r\n";
}

// Only differences between two calls mean anything here. Blocks that glibc maps separately are
// counted in another field.
std::size_t HeapInUse() { return mallinfo2().uordblks; }

struct Grid {
    Grid() {
        view.resize(kViewport);
        view.InsertSheet(0, "1Axis");
        for (int c = 0; c < kColumns; ++c) {
            CColumnProp prop;
            prop.m_strTitle = "Column " + std::to_string(c + 1);
            prop.m_bNumeric = IsNumeric(c);
            prop.m_rcHeader = CRect(c * kColumnWidth, 0, (c + 1) * kColumnWidth, view.m_nLineHeight);
            prop.m_nWidth = kColumnWidth;
            view.InsertColumn(0, c, &prop);
        }
        // Taken after the sheet and columns exist, so only the lines count. The temporary strings
        // are freed within each pass and do not add to the difference.
        const std::size_t before = HeapInUse();
        for (int line = 0; line < kLines; ++line)
            view.InsertLine(0, line, LineFor(line).c_str());
        bytesPerLine = double(HeapInUse() - before) / kLines;
        view.SetWindowText("Table No.");
        // Showing, initial update and event processing come before any timing, so the first layout
        // is not measured.
        view.show();
        view.OnInitialUpdate();
        QApplication::processEvents();
    }
    CTableView view;
    double bytesPerLine = 0;
};

struct Table {
    Table() {
        // Taken before the model is made, so its own cell storage counts as part of the cost per
        // line.
        const std::size_t before = HeapInUse();
        model = std::make_unique<QStandardItemModel>(kLines, kColumns);
        for (int line = 0; line < kLines; ++line) {
            const std::vector<std::string> cells = CellTexts(line);
            for (int c = 0; c < kColumns; ++c) {
                auto* item = new QStandardItem(QString::fromStdString(cells[std::size_t(c)]));
                if (IsNumeric(c))
                    item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
                // The model takes ownership of the item.
                model->setItem(line, c, item);
            }
        }
        bytesPerLine = double(HeapInUse() - before) / kLines;
        view.setModel(model.get());
        view.horizontalHeader()->setDefaultSectionSize(kColumnWidth);
        // Lets the row height go below the style's minimum, which could otherwise make rows taller
        // than the grid's.
        view.verticalHeader()->setMinimumSectionSize(1);
        view.verticalHeader()->setDefaultSectionSize(rowHeight);
        view.resize(kViewport);
        view.show();
        QApplication::processEvents();
    }
    int rowHeight = 18;
    std::unique_ptr<QStandardItemModel> model;
    QTableView view;
    double bytesPerLine = 0;
};

Grid* TheGrid() {
    // Never deleted, so no widget is destroyed during static destruction, after the application
    // object is gone.
    static Grid* grid = new Grid;
    return grid;
}

Table* TheTable() {
    static Table* table = [] {
        auto* t = new Table;
        // Gives both widgets the same row height, so that they paint equally many lines. This
        // builds the grid even when only the table's benchmarks are selected.
        t->view.verticalHeader()->setDefaultSectionSize(TheGrid()->view.m_nLineHeight);
        return t;
    }();
    return table;
}

void BM_GridPaintViewport(benchmark::State& state) {
    Grid& g = *TheGrid();
    for (auto _ : state)
        g.view.viewport()->repaint();
    state.counters["bytes_per_line"] = g.bytesPerLine;
}

void BM_QTableViewPaintViewport(benchmark::State& state) {
    Table& t = *TheTable();
    for (auto _ : state)
        t.view.viewport()->repaint();
    state.counters["bytes_per_line"] = t.bytesPerLine;
}

void BM_GridScrollOneLine(benchmark::State& state) {
    Grid& g = *TheGrid();
    bool down = true;
    for (auto _ : state) {
        // Alternating down and up keeps the view near the top, so no step is lost at the end of
        // the sheet. The first goes down because there is nothing above.
        g.view.OnVScroll(down ? SB_LINEDOWN : SB_LINEUP, 0);
        down = !down;
        // Runs the paint that the scroll queued, so it falls inside the timed iteration.
        QApplication::processEvents();
    }
}

void BM_QTableViewScrollOneLine(benchmark::State& state) {
    Table& t = *TheTable();
    QScrollBar* bar = t.view.verticalScrollBar();
    bool down = true;
    for (auto _ : state) {
        bar->triggerAction(down ? QAbstractSlider::SliderSingleStepAdd : QAbstractSlider::SliderSingleStepSub);
        down = !down;
        QApplication::processEvents();
    }
}

BENCHMARK(BM_GridPaintViewport)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_QTableViewPaintViewport)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_GridScrollOneLine)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_QTableViewScrollOneLine)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) { return RunWidgetBenchmarks(argc, argv); }
