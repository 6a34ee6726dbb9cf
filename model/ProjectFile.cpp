#include "model/ProjectFile.h"

#include <QFileInfo>
#include <QIODevice>
#include <QtEndian>
#include <algorithm>
#include <array>
#include <bit>
#include <cerrno>
#include <cstddef>
#include <cstring>
#include <memory>
#include <new>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/AtomicFile.h"
#include "platform/FileAccess.h"
#include "platform/LineAlignedBytes.h"
#include "platform/Messages.h"
#include "platform/PlatformIds.h"
#include "platform/Resources.h"
#include "platform/Utf8Text.h"

namespace {

constexpr char kMagic[4] = {'V', 'L', 'M', 'F'};
constexpr std::uint16_t kByteOrderWord = 0xEFFE;
constexpr std::uint16_t kFormatVersion = 0x0100;
constexpr std::uint8_t kChunkVersion = 0x10;
constexpr std::size_t kHeaderSize = 82;
constexpr std::size_t kCommentOffset = 14;
constexpr std::size_t kCommentField = 40;
constexpr std::size_t kCreatorOffset = 54;
constexpr std::size_t kCreatorField = 12;
constexpr std::size_t kDirEntrySize = 7;
constexpr std::size_t kAxisChunkPad = 46;
constexpr std::size_t kParamPad = 42;
constexpr std::size_t kSlotBlockSize = 66;
// The record length counts what follows it: the 66-byte slot block, the comment length, the text.
constexpr std::uint32_t kSlotRecordBase = 68;
// A slot record up to its comment: the record length, the slot block, the comment length.
constexpr std::size_t kSlotRecordHead = 4 + kSlotBlockSize + 2;
// How far ahead of a row the reader asks for the file's bytes, and about a row's worth of them.
constexpr std::size_t kPrefetchAhead = 4096;
constexpr std::size_t kPrefetchSpan = 1024;
constexpr std::size_t kCacheLine = LineAlignedBytes::kAlignment;
constexpr int kModelEntries = 8;
constexpr QLatin1StringView kProjectSuffix("vlm");

enum ChunkType : std::uint16_t { kAxisInfo = 1, kParams = 2, kRows = 3, kWidths = 4 };

class ByteWriter {
public:
    template <typename T>
    void put(T value) {
        char buf[sizeof(T)];
        qToLittleEndian(value, buf);
        m_bytes.append(buf, qsizetype(sizeof(T)));
    }
    void zeros(std::size_t n) { m_bytes.append(qsizetype(n), '\0'); }
    void bytes(const void* data, std::size_t n) { m_bytes.append(static_cast<const char*>(data), qsizetype(n)); }
    // Text cut to the field and NUL-padded; a text that fills the field has no terminator.
    void field(std::string_view text, std::size_t width) {
        const std::string_view cut = Utf8Prefix(text, width);
        bytes(cut.data(), cut.size());
        zeros(width - cut.size());
    }
    std::size_t size() const { return std::size_t(m_bytes.size()); }
    template <typename T>
    void patch(std::size_t at, T value) {
        qToLittleEndian(value, m_bytes.data() + at);
    }
    void reserve(std::size_t n) { m_bytes.reserve(qsizetype(n)); }
    const QByteArray& data() const { return m_bytes; }

private:
    QByteArray m_bytes;
};

// Bounds-checked reads from the whole file in memory; every failure is a short read.
class ByteReader {
public:
    explicit ByteReader(const LineAlignedBytes& data) : m_data(data.data()), m_size(data.size()) {}

    bool seek(std::size_t pos) {
        if (pos > m_size)
            return false;
        m_pos = pos;
        return true;
    }
    template <typename T>
    bool get(T& value) {
        const char* p = take(sizeof(T));
        if (!p)
            return false;
        value = qFromLittleEndian<T>(p);
        return true;
    }
    bool skip(std::size_t n) { return take(n) != nullptr; }
    const char* data() const { return m_data; }
    std::size_t size() const { return m_size; }
    std::size_t pos() const { return m_pos; }
    // A view of the next n bytes; null when the file ends first.
    const char* take(std::size_t n) {
        if (m_size - m_pos < n)
            return nullptr;
        const char* p = m_data + m_pos;
        m_pos += n;
        return p;
    }

private:
    const char* m_data;
    std::size_t m_size;
    std::size_t m_pos = 0;
};

template <typename T>
T at(const char* p, std::size_t offset) {
    return qFromLittleEndian<T>(p + offset);
}

// ---- writing

void writeAxisInfo(ByteWriter& w, const AxisConfig& config) {
    w.put(std::uint16_t(config.m_nCount));
    for (AxisEntry entry : config.m_entries)
        w.put(std::uint32_t(entry));
    w.zeros(kAxisChunkPad);
}

void writeParams(ByteWriter& w, const CParamSet& params) {
    w.put(std::uint16_t(CParamSet::kAxisCount));
    for (int axis = 0; axis < CParamSet::kAxisCount; ++axis) {
        const auto bytes = params.GetBlock(axis)->bytes();
        w.bytes(bytes.data(), bytes.size());
        w.zeros(kParamPad);
    }
}

template <typename T>
void store(char* p, std::size_t offset, T value) {
    qToLittleEndian(value, p + offset);
}

void writeSlot(ByteWriter& w, const PosSlot& s, std::string_view fullComment) {
    // The comment length is a 16-bit field: a longer comment is cut (at a character boundary)
    // rather than wrapped, so that the record length always matches what was written.
    const std::string_view comment = Utf8Prefix(fullComment, 0xFFFF);
    char record[4 + kSlotBlockSize + 2] = {};
    store(record, 0, std::uint32_t(comment.size() + kSlotRecordBase));
    char* b = record + 4;
    store(b, 0, s.m_controlMethod);
    store(b, 1, s.m_jumpTableNo);
    store(b, 3, s.m_interpolation);
    store(b, 4, s.m_absInc);
    store(b, 5, s.m_movement);
    store(b, 13, s.m_auxPoint);
    store(b, 21, s.m_accelPattern);
    store(b, 22, s.m_accelTime);
    store(b, 26, s.m_decelTime);
    store(b, 30, s.m_speed);
    store(b, 38, s.m_dwellTime);
    store(b, 42, s.m_auxCode);
    store(b, kSlotBlockSize, std::uint16_t(comment.size()));
    w.bytes(record, sizeof record);
    w.bytes(comment.data(), comment.size());
}

void writeRows(ByteWriter& w, const PosList& rows) {
    const std::size_t count = std::min<std::size_t>(rows.size(), 0xFFFF);
    w.put(std::uint16_t(count));
    for (std::size_t i = 0; i < count; ++i) {
        w.put(std::uint16_t(kPosSlotCount));
        for (int k = 0; k < kPosSlotCount; ++k)
            writeSlot(w, rows[i]->Slots()[std::size_t(k)], rows[i]->GetComment(k));
    }
}

void writeWidths(ByteWriter& w, const std::vector<std::uint16_t>& widths) {
    const std::size_t count = std::min<std::size_t>(widths.size(), 0xFFFF);
    w.put(std::uint16_t(count));
    for (std::size_t i = 0; i < count; ++i)
        w.put(std::uint32_t(widths[i]));
}

void writeChunk(ByteWriter& w, std::uint16_t type, const ProjectContent& c) {
    switch (type) {
    case kAxisInfo: writeAxisInfo(w, c.axisConfig); break;
    case kParams: writeParams(w, c.params); break;
    case kRows: writeRows(w, c.rows); break;
    case kWidths: writeWidths(w, c.columnWidths); break;
    }
}

void recordException(QIODevice& file, FileExceptionRecord& ex, bool writing) {
    const auto* fileDevice = qobject_cast<QFileDevice*>(&file);
    ex.m_cause = fileDevice && fileDevice->error() != QFileDevice::NoError
                     ? fileDevice->error()
                     : (writing ? QFileDevice::WriteError : QFileDevice::ReadError);
    const auto* atomicFile = dynamic_cast<const CAtomicFile*>(&file);
    ex.m_strFileName = fileDevice ? fileDevice->fileName() : atomicFile ? atomicFile->fileName() : QString();
    ex.m_strError = file.errorString();
    ex.m_bWriting = writing;
}

bool writeAll(QIODevice& file, const QByteArray& bytes) {
    qsizetype done = 0;
    while (done < bytes.size()) {
        const qint64 n = file.write(bytes.constData() + done, bytes.size() - done);
        if (n <= 0)
            return false;
        done += qsizetype(n);
    }
    return true;
}

// ---- reading

int readAxisInfo(ByteReader& r, ConfigDataSet& set) {
    std::uint16_t count = 0;
    const char* entries = nullptr;
    if (!r.get(count) || count > kModelEntries || !(entries = r.take(4 * kMaxEntries)))
        return kProjectDamaged;
    set.m_axisConfig.m_nCount = count;
    for (int i = 0; i < kMaxEntries; ++i)
        set.m_axisConfig.m_entries[std::size_t(i)] = at<std::uint32_t>(entries, 4 * std::size_t(i));
    return 0;
}

int readParams(ByteReader& r, ConfigDataSet& set) {
    std::uint16_t count = 0;
    if (!r.get(count) || count > CParamSet::kAxisCount)
        return kProjectDamaged;
    for (int axis = 0; axis < count; ++axis) {
        const char* block = r.take(ParamBlock::kSize);
        if (!block || !r.skip(kParamPad))
            return kProjectDamaged;
        set.m_params.SetBlock(axis, ParamBlock(std::span<const std::uint8_t, ParamBlock::kSize>(
                                        reinterpret_cast<const std::uint8_t*>(block), ParamBlock::kSize)));
    }
    return 0;
}

// The comment of a slot record.
const char* commentText(const char* record) { return record + kSlotRecordHead; }
std::uint32_t commentLength(const char* record) { return at<std::uint16_t>(record + 4, kSlotBlockSize); }

// The slot's fields but its comment, all read before any is written (the file bytes could alias
// the slot), so that neighbouring fields are stored together. On a little-endian host the four
// 32-bit fields go over as two 8-byte moves: accel./decel. and dwell/AUX code lie side by side in
// the file as in the slot.
[[gnu::always_inline]] inline void readSlotFields(PosSlot& slot, const char* record) {
    const char* b = record + 4;
    const auto controlMethod = at<std::uint8_t>(b, 0);
    const auto jumpTableNo = at<std::uint16_t>(b, 1);
    const auto interpolation = at<std::uint8_t>(b, 3);
    const auto absInc = at<std::int8_t>(b, 4);
    const auto movement = at<std::int64_t>(b, 5);
    const auto auxPoint = at<std::int64_t>(b, 13);
    const auto accelPattern = at<std::uint8_t>(b, 21);
    const auto speed = at<std::int64_t>(b, 30);
    if constexpr (std::endian::native == std::endian::little) {
        static_assert(offsetof(PosSlot, m_decelTime) == offsetof(PosSlot, m_accelTime) + 4 &&
                      offsetof(PosSlot, m_dwellTime) == offsetof(PosSlot, m_accelTime) + 8 &&
                      offsetof(PosSlot, m_auxCode) == offsetof(PosSlot, m_accelTime) + 12);
        char times[16];
        std::memcpy(times, b + 22, 8);
        std::memcpy(times + 8, b + 38, 8);
        std::memcpy(&slot.m_accelTime, times, sizeof times);
    } else {
        const auto accelTime = at<std::uint32_t>(b, 22);
        const auto decelTime = at<std::uint32_t>(b, 26);
        const auto dwellTime = at<std::uint32_t>(b, 38);
        const auto auxCode = at<std::uint32_t>(b, 42);
        slot.m_accelTime = accelTime;
        slot.m_decelTime = decelTime;
        slot.m_dwellTime = dwellTime;
        slot.m_auxCode = auxCode;
    }
    slot.m_movement = movement;
    slot.m_auxPoint = auxPoint;
    slot.m_speed = speed;
    slot.m_jumpTableNo = jumpTableNo;
    slot.m_controlMethod = controlMethod;
    slot.m_interpolation = interpolation;
    slot.m_absInc = absInc;
    slot.m_accelPattern = accelPattern;
}

// One row: its slot count, then each slot record (the record length, the slot block, the comment
// length and the comment) checked before anything is stored; then each slot's fields, and the
// comments one after another into the row's block. The slots the file leaves out take the
// defaults.
int readRow(ByteReader& r, CPosData& row) {
    std::uint16_t slotCount = 0;
    // A row of more than eight slots has no place in the model: the file is not one of ours.
    if (!r.get(slotCount) || slotCount > kPosSlotCount)
        return kProjectDamaged;
    // Record k starts k record heads and the comments before it from the row's start, so the walk
    // moves by the comment lengths alone: each step waits for one load and one add. While it
    // waits, the bytes a few rows on are asked for, to be at hand when their turn comes. A
    // record's head is checked against the file's end before it is read, its comment once its
    // length is known.
    const char* const begin = r.data() + r.pos();
    const std::size_t left = r.size() - r.pos();
    std::array<std::uint32_t, kPosSlotCount> lengths{};
    if (left > kPrefetchAhead + kPrefetchSpan)
        for (std::size_t offset = 0; offset < kPrefetchSpan; offset += kCacheLine)
            __builtin_prefetch(begin + kPrefetchAhead + offset);
    const char* byComments = begin;  // the row's start moved on by the comments so far
    std::size_t used = 0;
    for (std::size_t k = 0; k < slotCount; ++k) {
        if (left - used < kSlotRecordHead)
            return kProjectDamaged;
        const char* record = byComments + k * kSlotRecordHead;
        const std::uint32_t length = commentLength(record);
        if (at<std::uint32_t>(record, 0) != length + kSlotRecordBase || left - used - kSlotRecordHead < length)
            return kProjectDamaged;
        lengths[k] = length;
        used += kSlotRecordHead + length;
        byComments += length;
    }
    r.skip(used);
    char* to = row.ReplaceComments(lengths);
    const char* record = begin;
    for (std::size_t k = 0; k < kPosSlotCount; ++k) {
        PosSlot& slot = row.Slots()[k];
        if (k >= slotCount) {
            slot = PosSlot();
            continue;
        }
        readSlotFields(slot, record);
        std::memcpy(to, commentText(record), lengths[k]);
        to += lengths[k];
        record += kSlotRecordHead + lengths[k];
    }
    return 0;
}

int readRows(ByteReader& r, ConfigDataSet& set) {
    std::uint16_t count = 0;
    if (!r.get(count))
        return kProjectDamaged;
    set.m_posList.clear();
    const int kept = std::min<int>(count, kPosRowCount);
    set.m_posList.reserve(std::size_t(kept));
    // A row of a table replaced before is filled again in place, a new one only where there is
    // none: neither a row nor its comments' storage then goes back to the heap and comes from it
    // again. A row that fails is discarded with the others, as if all had been read first.
    for (int i = 0; i < kept; ++i) {
        std::unique_ptr<CPosData> row;
        if (std::size_t(i) < set.m_spareRows.size())
            row = std::move(set.m_spareRows[std::size_t(i)]);
        if (!row)
            row = std::make_unique<CPosData>();
        if (const int rc = readRow(r, *row))
            return rc;
        set.m_posList.push_back(std::move(row));
    }
    set.m_spareRows.clear();
    return 0;
}

int readWidths(ByteReader& r, ConfigDataSet& set) {
    std::uint16_t count = 0;
    const char* values = nullptr;
    if (!r.get(count) || !(values = r.take(4 * std::size_t(count))))
        return kProjectDamaged;
    set.m_columnWidths.resize(count);
    for (std::size_t i = 0; i < count; ++i)
        set.m_columnWidths[i] = std::uint16_t(at<std::uint32_t>(values, 4 * i));
    return 0;
}

int readChunk(ByteReader& r, const char* dirEntry, ConfigDataSet& set) {
    const auto type = at<std::uint16_t>(dirEntry, 0);
    if (type < kAxisInfo || type > kWidths)
        return 0;
    if (at<std::uint8_t>(dirEntry, 2) > kChunkVersion)
        return kProjectNewerChunk;
    if (!r.seek(at<std::uint32_t>(dirEntry, 3)))
        return kProjectDamaged;
    switch (type) {
    case kAxisInfo: return readAxisInfo(r, set);
    case kParams: return readParams(r, set);
    case kRows: return readRows(r, set);
    default: return readWidths(r, set);
    }
}

int checkHeader(const char* h) {
    if (std::memcmp(h, kMagic, sizeof kMagic) != 0 || at<std::uint16_t>(h, 4) != kByteOrderWord)
        return kProjectNotProjectFile;
    if (at<std::uint16_t>(h, 6) != kFormatVersion)
        return kProjectNewerFormat;
    if (at<std::uint16_t>(h, 12) == 0)
        return kProjectNoData;
    return 0;
}

// The largest file the writer can make: every directory entry a 16-bit count allows, and 600
// rows of eight slots with the longest comments. Nothing beyond it is ever read.
constexpr qint64 kMaxProjectSize = qint64(kHeaderSize) + 0xFFFF * qint64(kDirEntrySize) + 80 + 2 + 8 * 160 + 2 +
                                   qint64(kPosRowCount) * (2 + kPosSlotCount * (4 + qint64(kSlotBlockSize) + 2 + 0xFFFF)) +
                                   2 + 4 * qint64(0xFFFF);

enum class ReadFailure { None, Device, NotRegular, Damaged };

// Where the bytes come from: a regular file through its descriptor, read in place at known
// offsets (the device's own buffer would copy the start once more), anything else through the
// device.
class ProjectSource {
public:
    explicit ProjectSource(QIODevice& file) : m_file(file) {
        const auto* fileDevice = qobject_cast<QFileDevice*>(&file);
        m_fd = fileDevice ? fileDevice->handle() : -1;
    }

    // A file device must be a regular file: a FIFO or a device could block or never end.
    bool examine() {
        if (m_fd < 0)
            return true;
        struct stat st {};
        if (::fstat(m_fd, &st) != 0 || !S_ISREG(st.st_mode))
            return false;
        m_size = st.st_size;
        return true;
    }
    bool rewind() { return m_fd >= 0 || m_file.isSequential() || m_file.seek(0); }
    // The size when it is known, else -1.
    qint64 size() const { return m_fd >= 0 ? m_size : m_file.isSequential() ? -1 : m_file.size(); }
    // Up to n bytes at offset (the device reads on from where it is); 0 at the end, -1 on an error.
    qint64 read(char* to, qint64 n, qint64 offset) {
        if (m_fd < 0)
            return m_file.read(to, n);
        for (;;) {
            const ssize_t got = ::pread(m_fd, to, std::size_t(n), offset);
            if (got >= 0 || errno != EINTR) {
                m_errno = got < 0 ? errno : 0;
                return got;
            }
        }
    }
    // A regular file read through its descriptor: its size is known, and a read that gives fewer
    // bytes than asked is at its end.
    bool readsDescriptor() const { return m_fd >= 0; }
    // The system's error of a failed read of the descriptor, else 0.
    int error() const { return m_errno; }

private:
    QIODevice& m_file;
    int m_fd = -1;
    qint64 m_size = 0;
    int m_errno = 0;
};

// Appends up to max bytes (and one more, to tell that there are more); false on a read error.
bool readUpTo(ProjectSource& source, LineAlignedBytes& data, qint64 max) {
    const qint64 start = qint64(data.size());
    qint64 filled = start;
    const qint64 size = source.size();
    const qint64 known = size < 0 ? 65536 : std::max<qint64>(size - start, 0) + 1;
    data.resize(std::size_t(start + std::min(known, max + 1)));
    for (;;) {
        if (filled == qint64(data.size())) {
            if (filled - start > max)
                break;
            data.resize(std::size_t(start + std::min<qint64>(2 * (filled - start) + 1, max + 1)));
        }
        const qint64 asked = qint64(data.size()) - filled;
        const qint64 n = source.read(data.data() + filled, asked, filled);
        if (n < 0)
            return false;
        if (n == 0)
            break;
        filled += n;
        if (n < asked && source.readsDescriptor())
            break;
    }
    data.truncate(std::size_t(filled));
    return true;
}

// The header first, checked before anything else is read; then the rest, unless the file is
// larger than any project. A file whose size is known to fit is read in one piece and its header
// checked on what came.
int readProjectBytes(ProjectSource& source, LineAlignedBytes& data, ReadFailure& failure) {
    failure = ReadFailure::Device;
    if (!source.examine()) {
        failure = ReadFailure::NotRegular;
        return kFileException;
    }
    const bool atOnce = source.readsDescriptor() && source.size() <= kMaxProjectSize;
    if (!source.rewind() || !readUpTo(source, data, atOnce ? kMaxProjectSize : qint64(kHeaderSize) - 1))
        return kFileException;
    failure = ReadFailure::Damaged;
    if (data.size() < kHeaderSize)
        return kProjectDamaged;
    if (const int rc = checkHeader(data.data()))
        return rc;
    if (!atOnce) {
        if (source.size() > kMaxProjectSize)
            return kProjectDamaged;
        failure = ReadFailure::Device;
        if (!readUpTo(source, data, kMaxProjectSize - qint64(kHeaderSize)))
            return kFileException;
        failure = ReadFailure::Damaged;
    }
    if (qint64(data.size()) > kMaxProjectSize)
        return kProjectDamaged;
    failure = ReadFailure::None;
    return 0;
}

// A NUL-terminated text of a header field, at most max bytes.
std::string headerText(const char* h, std::size_t offset, std::size_t field, std::size_t max) {
    const char* p = h + offset;
    const std::size_t len = std::find(p, p + field, '\0') - p;
    return std::string(Utf8Prefix(std::string_view(p, len), max));
}

// Every chunk is read once: a directory that points at one chunk again and again would make the
// reader parse it thousands of times.
bool namesChunkTwice(const char* dir, std::size_t entries) {
    std::array<bool, kWidths + 1> seen{};
    for (std::size_t i = 0; i < entries; ++i) {
        const auto type = at<std::uint16_t>(dir, i * kDirEntrySize);
        if (type < kAxisInfo || type > kWidths)
            continue;
        if (seen[type])
            return true;
        seen[type] = true;
    }
    return false;
}

int parseProject(const LineAlignedBytes& data, ConfigDataSet& set, std::string& creator, std::string& comment) {
    ByteReader r(data);
    const char* header = r.take(kHeaderSize);
    if (!header)
        return kProjectDamaged;
    if (const int rc = checkHeader(header))
        return rc;
    const std::size_t entries = at<std::uint16_t>(header, 12);
    const char* dir = nullptr;
    if (!r.seek(at<std::uint32_t>(header, 8)) || !(dir = r.take(entries * kDirEntrySize)))
        return kProjectDamaged;
    if (namesChunkTwice(dir, entries))
        return kProjectDamaged;
    for (std::size_t i = 0; i < entries; ++i)
        if (const int rc = readChunk(r, dir + i * kDirEntrySize, set))
            return rc;
    creator = headerText(header, kCreatorOffset, kCreatorField, kCreatorMax);
    comment = headerText(header, kCommentOffset, kCommentField, kCommentMax);
    return 0;
}

}  // namespace

int SaveProject(QIODevice& file, FileExceptionRecord& ex, const ProjectContent& content, int chunkMask) {
    std::vector<std::uint16_t> types;
    for (std::uint16_t type = kAxisInfo; type <= kWidths; ++type)
        if (chunkMask & (1 << (type - 1)))
            types.push_back(type);
    if (types.empty())
        return kProjectNoDataToSave;

    QByteArray bytes;
    try {
        ByteWriter w;
        w.reserve(kHeaderSize + types.size() * kDirEntrySize + 1290 + content.rows.size() * 600);
        w.bytes(kMagic, sizeof kMagic);
        w.put(kByteOrderWord);
        w.put(kFormatVersion);
        w.put(std::uint32_t(kHeaderSize));
        w.put(std::uint16_t(types.size()));
        w.field(content.comment, kCommentField);
        w.field(Utf8Prefix(content.creator, kCreatorMax), kCreatorField);
        w.zeros(16);
        const std::size_t dir = w.size();
        for (std::uint16_t type : types) {
            w.put(type);
            w.put(kChunkVersion);
            w.put(std::uint32_t(0));
        }
        for (std::size_t i = 0; i < types.size(); ++i) {
            w.patch(dir + i * kDirEntrySize + 3, std::uint32_t(w.size()));
            writeChunk(w, types[i], content);
        }
        bytes = w.data();
    } catch (const std::bad_alloc&) {
        return kProjectNoSaveMemory;
    }
    if (!writeAll(file, bytes)) {
        recordException(file, ex, true);
        return kFileException;
    }
    return 0;
}

int LoadProject(QIODevice& file, const QString& path, FileExceptionRecord& ex, ConfigDataSet* target,
                ProjectTexts* texts) {
    if (QFileInfo(path).suffix().compare(kProjectSuffix, Qt::CaseInsensitive) != 0)
        return kProjectWrongType;
    std::unique_ptr<ConfigDataSet> temporary;
    try {
        // A regular file goes in one piece to the buffer's start, which lies on a cache line.
        LineAlignedBytes data;
        ReadFailure failure = ReadFailure::None;
        ProjectSource source(file);
        if (const int rc = readProjectBytes(source, data, failure)) {
            if (failure == ReadFailure::Damaged)
                return rc;
            recordException(file, ex, false);
            if (failure == ReadFailure::NotRegular)
                ex.m_strError = NotRegularFileText();
            else if (source.error() != 0)
                ex.m_strError = SystemErrorText(source.error());
            if (ex.m_strFileName.isEmpty())
                ex.m_strFileName = path;
            return kFileException;
        }
        if (!target) {
            temporary = std::make_unique<ConfigDataSet>();
            target = temporary.get();
        }
        std::string creator;
        std::string comment;
        if (const int rc = parseProject(data, *target, creator, comment)) {
            target->m_posList.clear();
            target->m_columnWidths.clear();
            return rc;
        }
        if (texts) {
            texts->creator = std::move(creator);
            texts->comment = std::move(comment);
        }
        return 0;
    } catch (const std::bad_alloc&) {
        if (target) {
            target->m_posList.clear();
            target->m_columnWidths.clear();
        }
        return kProjectNoLoadMemory;
    }
}

QString FileErrorText(int result, const FileExceptionRecord& ex) {
    if (result > 0)
        return Resources::LoadString(UINT(result));
    const QString name = ex.m_strFileName.isEmpty() ? Resources::LoadString(IDS_FILE_UNNAMED) : ex.m_strFileName;
    return Resources::LoadString(ex.m_bWriting ? IDS_FILE_NOT_WRITTEN : IDS_FILE_NOT_READ).arg(name, ex.m_strError);
}

void ReportFileError(int result, const FileExceptionRecord& ex) {
    if (result == 0)
        return;
    if (result > 0)
        ShowMessageId(UINT(result));
    else
        ShowMessage(FileErrorText(result, ex), MB_OK | MB_ICONEXCLAMATION);
}
