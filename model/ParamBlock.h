#pragma once
// One axis's parameter area exactly as the unit holds it: 118 bytes, little-endian. Blocks go to
// and from the unit and the project file byte for byte, so bytes that carry no parameter are
// kept as they came.
#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

class ParamBlock {
public:
    static constexpr std::size_t kSize = 118;
    using Bytes = std::array<std::uint8_t, kSize>;

    // All bytes zero; CParamSet gives a block its defaults.
    ParamBlock() = default;
    explicit ParamBlock(std::span<const std::uint8_t, kSize> bytes);

    std::span<const std::uint8_t, kSize> bytes() const { return m_bytes; }
    std::span<std::uint8_t, kSize> bytes() { return m_bytes; }

    // Accessors of little-endian fields; an offset whose field would run past the block reads 0
    // and is not written.
    std::uint8_t U8(std::size_t offset) const;
    std::uint16_t U16(std::size_t offset) const;
    std::uint32_t U32(std::size_t offset) const;
    void SetU8(std::size_t offset, std::uint8_t value);
    void SetU16(std::size_t offset, std::uint16_t value);
    void SetU32(std::size_t offset, std::uint32_t value);

    // A group of `count` bits starting at bit `shift` of the byte at offset.
    unsigned Bits(std::size_t offset, unsigned shift, unsigned count) const;
    void SetBits(std::size_t offset, unsigned shift, unsigned count, unsigned value);

    bool operator==(const ParamBlock&) const = default;

private:
    static bool Fits(std::size_t offset, std::size_t width) { return offset <= kSize && width <= kSize - offset; }

    Bytes m_bytes{};
};
