#pragma once
// Projects for the file tests: a default one, one with every field set to something distinct,
// and their bytes.
#include <QBuffer>
#include <QByteArray>
#include <QtEndian>
#include <memory>

#include "model/ConfigDataSet.h"
#include "model/ProjectFile.h"
#include "document/VelmoraDoc.h"

namespace projecttest {

inline QByteArray Save(const CVelmoraDoc& doc, int mask = kAllChunks) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    FileExceptionRecord ex;
    const int rc = SaveProject(buffer, ex, doc, mask);
    return rc == 0 ? bytes : QByteArray();
}

inline QByteArray Save(const ProjectContent& content, int mask = kAllChunks) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    FileExceptionRecord ex;
    return SaveProject(buffer, ex, content, mask) == 0 ? bytes : QByteArray();
}

inline int Load(QByteArray bytes, CVelmoraDoc* doc, ConfigDataSet* set = nullptr,
                const QString& path = QStringLiteral("project.vlm")) {
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    FileExceptionRecord ex;
    return LoadProject(buffer, path, ex, set, doc);
}

inline std::unique_ptr<CVelmoraDoc> NewDoc() {
    auto doc = std::make_unique<CVelmoraDoc>();
    doc->OnNewDocument();
    return doc;
}

// Every slot of every row different from its neighbours and from the defaults.
inline void FillRow(CPosData& row, int i) {
    for (int k = 0; k < kPosSlotCount; ++k) {
        PosSlot& s = row.Slots()[std::size_t(k)];
        const int v = i * 8 + k;
        s.m_controlMethod = std::uint8_t(v % 3);
        s.m_jumpTableNo = std::uint16_t(600 - i % 600);
        s.m_interpolation = std::uint8_t(0x50 + k);
        s.m_absInc = std::int8_t(-1 - k);
        s.m_movement = -1'000'000'000'000LL - v;
        s.m_auxPoint = 0x7FFF'FFFF'FFFF'0000LL + v;
        s.m_accelPattern = std::uint8_t(k & 1);
        s.m_accelTime = 0xFFFF'FF00u + std::uint32_t(k);
        s.m_decelTime = std::uint32_t(v);
        s.m_speed = std::int64_t(32'767'000) * (k + 1);
        s.m_dwellTime = std::uint32_t(32767 - k);
        s.m_auxCode = std::uint32_t(65535 + v);
        row.SetComment(k, k == 0
                              ? std::string()
                              : "Tbl " + std::to_string(i) + " \xE8\xBB\xB8 " + std::string(std::size_t(k) * 20, 'x'));
    }
}

inline std::unique_ptr<CVelmoraDoc> RichDoc() {
    auto doc = NewDoc();
    doc->m_axisConfig.m_entries = {0x01020003, 0x02030070, 0x00010004, 0x00010080, 0, 0, 0, 0};
    doc->m_axisConfig.m_nCount = 4;
    for (int axis = 0; axis < CParamSet::kAxisCount; ++axis) {
        ParamBlock block = *doc->m_params.GetBlock(axis);
        for (std::size_t b = 0; b < ParamBlock::kSize; ++b)
            block.bytes()[b] = std::uint8_t(axis * 31 + b * 7);
        doc->m_params.SetBlock(axis, block);
    }
    for (int i = 0; i < doc->GetRowCount(); ++i)
        FillRow(*doc->GetRow(i), i);
    doc->SetCreator("Creator 10");
    doc->SetComment(std::string(40, 'c'));
    doc->m_paramColumnWidths = {80, 0, 65535, 120};
    return doc;
}

template <typename T>
T ReadAt(const QByteArray& bytes, qsizetype offset) {
    return qFromLittleEndian<T>(bytes.constData() + offset);
}

template <typename T>
void WriteAt(QByteArray& bytes, qsizetype offset, T value) {
    qToLittleEndian(value, bytes.data() + offset);
}

// Offset of directory entry i and of the chunk it points to.
inline qsizetype DirEntry(int i) { return 82 + 7 * i; }
inline qsizetype ChunkOffset(const QByteArray& bytes, int i) {
    return qsizetype(ReadAt<std::uint32_t>(bytes, DirEntry(i) + 3));
}

// A saved file of one row whose rows chunk is the last one, cut after the row's first count
// slot records, the row's slot count set to match.
inline void KeepFirstSlotsOfTheOnlyRow(QByteArray& bytes, int count) {
    const qsizetype first = ChunkOffset(bytes, 2) + 4;
    qsizetype end = first;
    for (int k = 0; k < count; ++k)
        end += 4 + qsizetype(ReadAt<std::uint32_t>(bytes, end));
    bytes.truncate(end);
    WriteAt<std::uint16_t>(bytes, first - 2, std::uint16_t(count));
}

}  // namespace projecttest
