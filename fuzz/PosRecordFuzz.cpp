// Records come from the unit: any 32 bytes must unpack, and once unpacked, packing and unpacking
// again must change nothing. The rest of the input is a download range text, which must give a
// range inside the table or nothing.
#include <QString>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "link/DownloadRange.h"
#include "link/PosRecordCodec.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 32)
        return 0;
    PosRecordWords words{};
    std::memcpy(words.data(), data, 32);
    PosSlot slot;
    UnpackPosRecord(words, slot);
    PosSlot again;
    UnpackPosRecord(PackPosRecord(slot), again);
    if (!(again == slot))
        std::abort();

    int first = -1, last = -1;
    const QString text = QString::fromUtf8(reinterpret_cast<const char*>(data + 32), qsizetype(size - 32));
    if (ParseTableRange(text, first, last) && (first < 1 || last > 600 || first > last))
        std::abort();
    return 0;
}
