/*
 * Checks the raw parameter block of one axis, 118 bytes reached by offset. Numbers of 16 and 32
 * bits are stored low byte first, and bit groups share a byte without disturbing each other. An
 * access that does not fit completely reads as 0 and writes nothing, so callers need no range
 * check of their own.
 */
#include <gtest/gtest.h>

#include <numeric>

#include "model/ParamBlock.h"

namespace {

TEST(ParamBlock, FieldsAreLittleEndianAndLeaveNeighboursAlone) {
    ParamBlock block;
    block.bytes()[3] = 0xAA;
    block.bytes()[8] = 0xBB;
    block.SetU32(4, 0x12345678);
    block.SetU16(10, 0xBEEF);
    EXPECT_EQ(block.bytes()[4], 0x78);
    EXPECT_EQ(block.bytes()[7], 0x12);
    EXPECT_EQ(block.bytes()[10], 0xEF);
    EXPECT_EQ(block.bytes()[11], 0xBE);
    EXPECT_EQ(block.bytes()[3], 0xAA);
    EXPECT_EQ(block.bytes()[8], 0xBB);
    EXPECT_EQ(block.U32(4), 0x12345678u);
    EXPECT_EQ(block.U16(10), 0xBEEFu);
}

TEST(ParamBlock, BitGroupsKeepTheOtherBitsOfTheirByte) {
    ParamBlock block;
    block.SetU8(56, 0xFF);
    // The group is bits 2 and 3: 0xFF loses 0x0C and gains 0x04, which gives 0xF7.
    block.SetBits(56, 2, 2, 0x1);
    EXPECT_EQ(block.U8(56), 0xF7);
    EXPECT_EQ(block.Bits(56, 2, 2), 1u);
    block.SetBits(56, 0, 2, 0x6);  // wider than the group: only its two bits count
    EXPECT_EQ(block.U8(56), 0xF6);
}

TEST(ParamBlock, AccessPastTheEndReadsZeroAndWritesNothing) {
    ParamBlock block;
    std::iota(block.bytes().begin(), block.bytes().end(), std::uint8_t(1));
    const ParamBlock before = block;
    // Byte 117 is the last one, so half of this number would lie outside; no partial value is
    // returned.
    EXPECT_EQ(block.U16(117), 0u);
    EXPECT_EQ(block.U32(115), 0u);
    EXPECT_EQ(block.U8(118), 0u);
    // An offset this large wraps round to 3 when 4 is added, so a plain test of offset plus size
    // would let it through.
    EXPECT_EQ(block.U32(std::size_t(-1)), 0u);
    EXPECT_EQ(block.Bits(0, 7, 2), 0u);
    block.SetU16(117, 0xFFFF);
    block.SetU32(116, 0xFFFFFFFF);
    block.SetU32(std::size_t(-2), 0xFFFFFFFF);
    block.SetBits(0, 8, 1, 1);
    EXPECT_EQ(block, before);
    EXPECT_EQ(block.U16(116), std::uint16_t(117 | (118 << 8)));
}

TEST(ParamBlock, BuiltFromBytesHoldsThemUnchanged) {
    ParamBlock::Bytes raw{};
    std::iota(raw.begin(), raw.end(), std::uint8_t(7));
    const ParamBlock block{std::span<const std::uint8_t, ParamBlock::kSize>(raw)};
    EXPECT_TRUE(std::equal(raw.begin(), raw.end(), block.bytes().begin()));
}

}  // namespace
