#include <gtest/gtest.h>

#include "link/PosRecordCodec.h"

namespace {

TEST(PosRecordCodecTest, PacksTheFieldsAtTheirOffsets) {
    PosSlot slot;
    slot.m_absInc = 1;
    slot.m_accelPattern = 2;  // any non-zero pattern is S
    slot.m_controlMethod = 2;
    slot.m_interpolation = 0x51;
    slot.m_accelTime = 0x12345;
    slot.m_decelTime = 300;
    slot.m_speed = 0x1'2345'6789;
    slot.m_movement = -5;
    slot.m_auxPoint = 70000;
    slot.m_dwellTime = 9;
    slot.m_auxCode = 40000;
    slot.m_jumpTableNo = 600;
    const PosRecordWords w = PackPosRecord(slot);
    const PosRecordWords expected = {0x0003, 0x5102, 0, 0, 0x2345, 300, 0x6789, 0x2345, 0xFFFB, 0xFFFF,
                                     70000 & 0xFFFF, 1, 9, 40000, 0, 600};
    EXPECT_EQ(w, expected);
}

TEST(PosRecordCodecTest, UnpackExtendsAsTheUnitMeansIt) {
    PosSlot slot;
    PosRecordWords w{};
    w[0] = 0x0002;           // I, S-curve
    w[4] = 0xFFFF;           // accel -1
    w[12] = 0x8000;          // dwell -32768
    w[13] = 40000;           // aux code stays positive
    w[8] = 0xFFFB, w[9] = 0xFFFF;  // movement -5
    w[6] = 0x0000, w[7] = 0x8000;  // speed INT32_MIN
    UnpackPosRecord(w, slot);
    EXPECT_EQ(slot.m_absInc, 0);
    EXPECT_EQ(slot.m_accelPattern, 1);
    EXPECT_EQ(slot.m_accelTime, 0xFFFFFFFFu);
    EXPECT_EQ(std::int32_t(slot.m_dwellTime), -32768);
    EXPECT_EQ(slot.m_auxCode, 40000u);
    EXPECT_EQ(slot.m_movement, -5);
    EXPECT_EQ(slot.m_speed, INT32_MIN);
}

// Each signed field negative on its own, the others holding values of their own: a field that
// is not sign-extended, or is read from its neighbour's words, shows in its own case.
TEST(PosRecordCodecTest, EachSignedFieldComesBackNegative) {
    struct Case {
        const char* field;
        std::size_t word;        // the field's first word
        std::uint32_t raw;       // its words, low word first
        std::int64_t expected;   // the slot's value, read as the signed number the unit means
    };
    const Case cases[] = {
        {"acceleration time", 4, 0xFFFE, -2},
        {"deceleration time", 5, 0xFFFD, -3},
        {"dwell time", 12, 0x8000, -32768},
        {"speed", 6, 0xFFFFFFFC, -4},
        {"movement amount", 8, 0x80000000, INT32_MIN},
        {"auxiliary point", 10, 0xFFFFFFFB, -5},
    };
    for (const Case& c : cases) {
        // Small positive values everywhere else, distinct per field.
        PosRecordWords w{};
        w[4] = 11, w[5] = 12, w[6] = 13, w[8] = 14, w[10] = 15, w[12] = 16;
        w[c.word] = std::uint16_t(c.raw);
        if (c.word == 6 || c.word == 8 || c.word == 10)
            w[c.word + 1] = std::uint16_t(c.raw >> 16);
        PosSlot slot;
        UnpackPosRecord(w, slot);
        EXPECT_EQ(slot.m_accelTime, c.word == 4 ? std::uint32_t(c.expected) : 11u) << c.field;
        EXPECT_EQ(slot.m_decelTime, c.word == 5 ? std::uint32_t(c.expected) : 12u) << c.field;
        EXPECT_EQ(slot.m_speed, c.word == 6 ? c.expected : 13) << c.field;
        EXPECT_EQ(slot.m_movement, c.word == 8 ? c.expected : 14) << c.field;
        EXPECT_EQ(slot.m_auxPoint, c.word == 10 ? c.expected : 15) << c.field;
        EXPECT_EQ(slot.m_dwellTime, c.word == 12 ? std::uint32_t(c.expected) : 16u) << c.field;
    }
}

TEST(PosRecordCodecTest, ValuesInTheUnitsRangesComeBackUnchanged) {
    PosSlot slot;
    slot.m_absInc = 1;
    slot.m_accelPattern = 1;
    slot.m_controlMethod = 1;
    slot.m_interpolation = 0x20;
    slot.m_accelTime = 10000;
    slot.m_decelTime = 0;
    slot.m_speed = 32767000;
    slot.m_movement = -1073741823;
    slot.m_auxPoint = INT32_MIN;
    slot.m_dwellTime = 32767;
    slot.m_auxCode = 65535;
    slot.m_jumpTableNo = 17;
    PosSlot back;
    UnpackPosRecord(PackPosRecord(slot), back);
    EXPECT_EQ(back, slot);
}

}  // namespace
