// Line texts come from the user, the clipboard and files: parsing any bytes must stay in bounds,
// and once a line has been stored, formatting and parsing it again must change nothing.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "model/PosRowText.h"

namespace {

constexpr AxisEntry kEntries[] = {0x00010001u, 0x00010080u, 0x0102000Au, 0x02030054u,
                                  0x04030007u, 0x010400F0u, 0x01030003u, 0x00000000u};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 2)
        return 0;
    const AxisEntry entry = kEntries[data[0] % std::size(kEntries)];
    const RowDecimals decimals{data[1] % 6, (data[1] >> 4) % 4};
    const std::string_view line(reinterpret_cast<const char*>(data + 2), size - 2);

    CPosData row;
    ParseRow(entry, row, line, decimals);
    const std::string once = FormatRow(entry, row, decimals);
    CPosData again = row;
    ParseRow(entry, again, once, decimals);
    if (FormatRow(entry, again, decimals) != once || !(again == row))
        std::abort();
    return 0;
}
