// Loading and saving an 8-axis project, each beside a plain read or write of the same bytes.
#include <QBuffer>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include "model/ProjectFile.h"
#include "model/VelmoraDoc.h"

namespace {

struct Project {
    Project() {
        doc.OnNewDocument();
        doc.m_axisConfig.Clear();
        for (int axis = 0; axis < 8; ++axis)
            doc.m_axisConfig.m_entries[std::size_t(axis)] = MakeIndependentEntry(axis);
        doc.m_axisConfig.m_nCount = 8;
        for (int i = 0; i < doc.GetRowCount(); ++i)
            for (int k = 0; k < kPosSlotCount; ++k) {
                CPosData& row = *doc.GetRow(i);
                row.SetMovement(k, i * 1000 + k);
                row.SetSpeed(k, 5000 + k);
                row.SetComment(k, "Table " + std::to_string(i + 1));
            }
        doc.m_paramColumnWidths.assign(8, 96);
        path = dir.filePath(QStringLiteral("bench.vlm"));
        copyPath = dir.filePath(QStringLiteral("copy.vlm"));
        QFile file(path);
        file.open(QIODevice::WriteOnly);
        FileExceptionRecord ex;
        SaveProject(file, ex, doc);
        file.close();
        file.open(QIODevice::ReadOnly);
        bytes = file.readAll();
    }

    QTemporaryDir dir;
    CVelmoraDoc doc;
    QString path;
    QString copyPath;
    QByteArray bytes;
};

Project& project() {
    static Project p;
    return p;
}

void BM_PlainRead(benchmark::State& state) {
    Project& p = project();
    for (auto _ : state) {
        QFile file(p.path);
        file.open(QIODevice::ReadOnly);
        QByteArray data = file.readAll();
        benchmark::DoNotOptimize(data.data());
    }
    state.SetBytesProcessed(state.iterations() * p.bytes.size());
}
BENCHMARK(BM_PlainRead);

void BM_LoadProject(benchmark::State& state) {
    Project& p = project();
    CVelmoraDoc doc;
    for (auto _ : state) {
        QFile file(p.path);
        file.open(QIODevice::ReadOnly);
        FileExceptionRecord ex;
        if (LoadProject(file, p.path, ex, nullptr, &doc) != 0)
            state.SkipWithError("load failed");
    }
    state.SetBytesProcessed(state.iterations() * p.bytes.size());
}
BENCHMARK(BM_LoadProject);

void BM_PlainWrite(benchmark::State& state) {
    Project& p = project();
    for (auto _ : state) {
        QFile file(p.copyPath);
        file.open(QIODevice::WriteOnly | QIODevice::Truncate);
        file.write(p.bytes);
    }
    state.SetBytesProcessed(state.iterations() * p.bytes.size());
}
BENCHMARK(BM_PlainWrite);

void BM_SaveProject(benchmark::State& state) {
    Project& p = project();
    for (auto _ : state) {
        QFile file(p.copyPath);
        file.open(QIODevice::WriteOnly | QIODevice::Truncate);
        FileExceptionRecord ex;
        if (SaveProject(file, ex, p.doc) != 0)
            state.SkipWithError("save failed");
    }
    state.SetBytesProcessed(state.iterations() * p.bytes.size());
}
BENCHMARK(BM_SaveProject);

}  // namespace

BENCHMARK_MAIN();
