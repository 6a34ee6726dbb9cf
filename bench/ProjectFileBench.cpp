// Loading and saving an 8-axis project, each beside a plain read or write of the same bytes;
// x_plain is the ratio of the two. Arg 0: every comment a short "Table n"; arg 1: comments as a
// user writes them, none on some tables and up to the column's 100 bytes on others, some in
// Japanese.
#include <benchmark/benchmark.h>
#include <QBuffer>
#include <QFile>
#include <QTemporaryDir>
#include <chrono>

#include "document/VelmoraDoc.h"
#include "model/ProjectFile.h"

namespace {

// A comment of 0 to 100 bytes whose length and script change from table to table.
std::string realisticComment(int row, int slot) {
    static const std::string kWords[] = {"Move to the pick position ", "wait for the gripper, ", "slow approach ",
                                         "\xE5\x8E\x9F\xE7\x82\xB9\xE5\xBE\xA9\xE5\xB8\xB0 ",
                                         "check the sensor before the press "};
    std::string comment;
    const int length = (row * 37 + slot * 11) % 101;
    for (int w = row + slot; int(comment.size()) < length; ++w)
        comment += kWords[std::size_t(w % 5)];
    comment.resize(std::size_t(length));
    // Never a cut character.
    while (!comment.empty() && (static_cast<unsigned char>(comment.back()) & 0xC0) == 0x80)
        comment.pop_back();
    if (!comment.empty() && static_cast<unsigned char>(comment.back()) >= 0xC0)
        comment.pop_back();
    return comment;
}

struct Project {
    explicit Project(bool realistic) {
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
                row.SetComment(k, realistic ? realisticComment(i, k) : "Table " + std::to_string(i + 1));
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

Project& project(bool realistic) {
    static Project shortComments(false);
    static Project userComments(true);
    return realistic ? userComments : shortComments;
}

using Clock = std::chrono::steady_clock;

void plainRead(const Project& p) {
    QFile file(p.path);
    file.open(QIODevice::ReadOnly);
    QByteArray data = file.readAll();
    benchmark::DoNotOptimize(data.data());
}

void load(const Project& p, CVelmoraDoc& doc, benchmark::State& state) {
    QFile file(p.path);
    file.open(QIODevice::ReadOnly);
    FileExceptionRecord ex;
    if (LoadProject(file, p.path, ex, nullptr, &doc) != 0)
        state.SkipWithError("load failed");
}

void plainWrite(const Project& p) {
    QFile file(p.copyPath);
    file.open(QIODevice::WriteOnly | QIODevice::Truncate);
    file.write(p.bytes);
}

void save(const Project& p, benchmark::State& state) {
    QFile file(p.copyPath);
    file.open(QIODevice::WriteOnly | QIODevice::Truncate);
    FileExceptionRecord ex;
    if (SaveProject(file, ex, p.doc) != 0)
        state.SkipWithError("save failed");
}

// Each iteration times the operation and, right before it, its plain peer, so that the ratio
// holds even while the machine's load changes.
template <typename Peer, typename Op>
void measureAgainst(benchmark::State& state, Peer peer, Op op) {
    Project& p = project(state.range(0) != 0);
    double peerSeconds = 0;
    double opSeconds = 0;
    for (auto _ : state) {
        const auto t0 = Clock::now();
        peer(p);
        const auto t1 = Clock::now();
        op(p);
        const auto t2 = Clock::now();
        peerSeconds += std::chrono::duration<double>(t1 - t0).count();
        const double seconds = std::chrono::duration<double>(t2 - t1).count();
        opSeconds += seconds;
        state.SetIterationTime(seconds);
    }
    state.counters["x_plain"] = peerSeconds > 0 ? opSeconds / peerSeconds : 0;
    state.counters["plain_us"] = benchmark::Counter(peerSeconds * 1e6, benchmark::Counter::kAvgIterations);
    state.SetBytesProcessed(state.iterations() * p.bytes.size());
}

void BM_LoadProject(benchmark::State& state) {
    CVelmoraDoc doc;
    measureAgainst(state, plainRead, [&](const Project& p) { load(p, doc, state); });
}
BENCHMARK(BM_LoadProject)->Arg(0)->Arg(1)->UseManualTime();

void BM_SaveProject(benchmark::State& state) {
    measureAgainst(state, plainWrite, [&](const Project& p) { save(p, state); });
}
BENCHMARK(BM_SaveProject)->Arg(0)->Arg(1)->UseManualTime();

}  // namespace

BENCHMARK_MAIN();
