// Any bytes given to the project reader: it must refuse or read them without a fault, and a file
// it read must be written back and read again to the same content.
#include <QBuffer>
#include <cstdint>
#include <cstdlib>

#include "model/ProjectFile.h"
#include "document/VelmoraDoc.h"

namespace {

// A small valid project, so that patched inputs reach the chunk readers from the start.
const QByteArray& validProject() {
    static const QByteArray bytes = [] {
        CVelmoraDoc doc;
        doc.OnNewDocument();
        while (doc.GetRowCount() > 3)
            doc.m_posList.pop_back();
        doc.GetRow(0)->SetComment(1, "abc");
        doc.SetCreator("fuzz");
        doc.m_paramColumnWidths = {1, 2};
        QByteArray out;
        QBuffer buffer(&out);
        buffer.open(QIODevice::WriteOnly);
        FileExceptionRecord ex;
        SaveProject(buffer, ex, doc);
        return out;
    }();
    return bytes;
}

// Odd first byte: the valid project with the rest taken as (offset, value) patches and a length
// cut; even: the bytes as they are.
QByteArray inputFile(const std::uint8_t* data, std::size_t size) {
    if (size == 0 || (data[0] & 1) == 0)
        return QByteArray(reinterpret_cast<const char*>(data + (size ? 1 : 0)), qsizetype(size ? size - 1 : 0));
    QByteArray bytes = validProject();
    std::size_t i = 1;
    if (i + 2 <= size) {
        const std::size_t cut = std::size_t(data[i] | data[i + 1] << 8);
        if (cut != 0 && cut < std::size_t(bytes.size()))
            bytes.truncate(qsizetype(cut));
        i += 2;
    }
    for (; i + 3 <= size && !bytes.isEmpty(); i += 3)
        bytes[qsizetype(std::size_t(data[i] | data[i + 1] << 8) % std::size_t(bytes.size()))] = char(data[i + 2]);
    return bytes;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    QByteArray bytes = inputFile(data, size);
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    FileExceptionRecord ex;
    CVelmoraDoc doc;
    if (LoadProject(buffer, QStringLiteral("fuzz.vlm"), ex, nullptr, &doc) != 0)
        return 0;

    QByteArray saved;
    QBuffer out(&saved);
    out.open(QIODevice::WriteOnly);
    if (SaveProject(out, ex, doc) != 0)
        std::abort();
    QBuffer again(&saved);
    again.open(QIODevice::ReadOnly);
    CVelmoraDoc reread;
    if (LoadProject(again, QStringLiteral("fuzz.vlm"), ex, nullptr, &reread) != 0)
        std::abort();
    if (!(reread.m_axisConfig == doc.m_axisConfig) || !(reread.m_params == doc.m_params) ||
        reread.GetRowCount() != doc.GetRowCount() || reread.GetCreator() != doc.GetCreator() ||
        reread.GetComment() != doc.GetComment() || reread.m_paramColumnWidths != doc.m_paramColumnWidths)
        std::abort();
    for (int i = 0; i < doc.GetRowCount(); ++i)
        if (!(*reread.GetRow(i) == *doc.GetRow(i)))
            std::abort();
    return 0;
}
