/*
 * Reads and writes fields of a fixed byte array, putting values together byte by byte so that the
 * host's byte order and alignment do not matter. The 32-bit accessors build on the 16-bit ones,
 * and the bit accessors on U8 and SetU8, which check the offset for them.
 */
#include "model/ParamBlock.h"

#include <algorithm>

ParamBlock::ParamBlock(std::span<const std::uint8_t, kSize> bytes) {
    std::copy(bytes.begin(), bytes.end(), m_bytes.begin());
}

std::uint8_t ParamBlock::U8(std::size_t offset) const {
    return Fits(offset, 1) ? m_bytes[offset] : 0;
}

std::uint16_t ParamBlock::U16(std::size_t offset) const {
    if (!Fits(offset, 2))
        return 0;
    return std::uint16_t(m_bytes[offset] | (m_bytes[offset + 1] << 8));
}

std::uint32_t ParamBlock::U32(std::size_t offset) const {
    if (!Fits(offset, 4))
        return 0;
    return std::uint32_t(U16(offset)) | (std::uint32_t(U16(offset + 2)) << 16);
}

void ParamBlock::SetU8(std::size_t offset, std::uint8_t value) {
    if (Fits(offset, 1))
        m_bytes[offset] = value;
}

void ParamBlock::SetU16(std::size_t offset, std::uint16_t value) {
    if (!Fits(offset, 2))
        return;
    m_bytes[offset] = std::uint8_t(value & 0xFF);
    m_bytes[offset + 1] = std::uint8_t(value >> 8);
}

void ParamBlock::SetU32(std::size_t offset, std::uint32_t value) {
    // The full width is checked first: at offset 116 the low half would still fit and be written
    // without the high half.
    if (!Fits(offset, 4))
        return;
    SetU16(offset, std::uint16_t(value & 0xFFFF));
    SetU16(offset + 2, std::uint16_t(value >> 16));
}

unsigned ParamBlock::Bits(std::size_t offset, unsigned shift, unsigned count) const {
    // shift is tested first because 8 - shift is unsigned and would wrap.
    if (shift >= 8 || count == 0 || count > 8 - shift)
        return 0;
    const unsigned mask = (1u << count) - 1u;
    return (U8(offset) >> shift) & mask;
}

void ParamBlock::SetBits(std::size_t offset, unsigned shift, unsigned count, unsigned value) {
    if (shift >= 8 || count == 0 || count > 8 - shift)
        return;
    // Setting 3 bits at shift 2 to 1 in 0xFF: the mask is 0x1C, the cleared byte 0xE3, the result
    // 0xE7. Bits of value beyond count are cut off.
    const unsigned mask = ((1u << count) - 1u) << shift;
    SetU8(offset, std::uint8_t((U8(offset) & ~mask) | ((value << shift) & mask)));
}
