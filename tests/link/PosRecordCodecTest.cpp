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
    slot.m_comment = "not sent";
    const PosRecordWords w = PackPosRecord(slot);
    const PosRecordWords expected = {0x0003, 0x5102, 0, 0, 0x2345, 300, 0x6789, 0x2345, 0xFFFB, 0xFFFF,
                                     70000 & 0xFFFF, 1, 9, 40000, 0, 600};
    EXPECT_EQ(w, expected);
}

TEST(PosRecordCodecTest, UnpackExtendsAsTheUnitMeansIt) {
    PosSlot slot;
    slot.m_comment = "kept";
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
    EXPECT_EQ(slot.m_comment, "kept");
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
