// Blocks from a file or the unit may hold anything: every query of the parameter set must cope.
#include <cstdint>
#include <cstring>

#include "model/ParamSet.h"
#include "resources/ProgramResources.h"

namespace {

// Reads up to four bytes and moves both arguments past them. A shorter tail leaves the remaining
// bytes zero, and with nothing left the result is 0.
std::int32_t Take(const std::uint8_t*& data, std::size_t& size) {
    std::int32_t value = 0;
    const std::size_t n = size < sizeof value ? size : sizeof value;
    std::memcpy(&value, data, n);
    data += n;
    size -= n;
    return value;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // Being static, this installs the resources once per process, before the first query.
    static const bool installed = (InstallProgramResources(), true);
    (void)installed;
    CParamSet set;
    // Only whole blocks are loaded; axes without one keep their initial state.
    for (int axis = 0; axis < CParamSet::kAxisCount && size >= ParamBlock::kSize; ++axis) {
        set.SetBlock(axis, ParamBlock(std::span<const std::uint8_t, ParamBlock::kSize>(data, ParamBlock::kSize)));
        data += ParamBlock::kSize;
        size -= ParamBlock::kSize;
    }
    int badAxis = 0, badParam = 0;
    set.FindFirstInvalid(badAxis, badParam);
    // Both loops run one step past each end, so every query also meets an invalid axis and
    // parameter.
    for (int axis = -1; axis <= CParamSet::kAxisCount; ++axis) {
        for (int param = -1; param <= kParamCount; ++param) {
            std::int64_t min = 0, max = 0;
            set.GetParamRange(param, axis, min, max);
            set.IsParamValueAllowed(param, axis, set.GetParamValue64(param, axis));
            set.GetParamTextLimit(param, axis);
            set.FormatParamValue(param, axis);
            set.GetParamGuidance(param, axis);
            set.GetChoiceText(param, set.GetParamValue(param, axis));
        }
    }
    // Each round consumes at least one byte, so the loop ends. Six remaining bytes give a full
    // param, a two-byte axis and the value 0.
    while (size > 0) {
        const int param = Take(data, size);
        const int axis = Take(data, size);
        set.SetParamValue(param, axis, Take(data, size));
        set.FormatParamValue(param, axis);
    }
    return 0;
}
