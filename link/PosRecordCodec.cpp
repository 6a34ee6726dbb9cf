/*
 * Converts a position slot to and from the unit's record of 16-bit words. Both directions go
 * through a 32-byte little-endian image addressed by the same offsets, so a layout change there
 * affects packing and unpacking alike.
 */
#include "link/PosRecordCodec.h"

#include <QtEndian>
#include <cstdint>

namespace {

// Byte offsets into the image, not word indexes: offset 12 is word 6.
constexpr int kFlags = 0;
constexpr int kControlMethod = 2;
constexpr int kInterpolation = 3;
constexpr int kAccelTime = 8;
constexpr int kDecelTime = 10;
constexpr int kSpeed = 12;
constexpr int kMovement = 16;
constexpr int kAuxPoint = 20;
constexpr int kDwellTime = 24;
constexpr int kAuxCode = 26;
constexpr int kJumpTableNo = 30;

constexpr unsigned kFlagAbsolute = 0x1;
constexpr unsigned kFlagSCurve = 0x2;

using Bytes = std::array<uchar, 32>;

template <typename T>
void Put(Bytes& bytes, int offset, T value) {
    qToLittleEndian<T>(value, bytes.data() + offset);
}

template <typename T>
T Get(const Bytes& bytes, int offset) {
    return qFromLittleEndian<T>(bytes.data() + offset);
}

}  // namespace

PosRecordWords PackPosRecord(const PosSlot& slot) {
    // Zeroed so that the bytes no field covers, 4 to 7 and 28 to 29, are sent as 0.
    Bytes bytes{};
    unsigned flags = 0;
    // Only bit 0 is kept; the other bits of m_absInc do not survive a round trip.
    if (slot.m_absInc & 1)
        flags |= kFlagAbsolute;
    // Any nonzero pattern becomes the one flag, and unpacks as 1.
    if (slot.m_accelPattern != 0)
        flags |= kFlagSCurve;
    Put<std::uint16_t>(bytes, kFlags, std::uint16_t(flags));
    bytes[kControlMethod] = slot.m_controlMethod;
    bytes[kInterpolation] = slot.m_interpolation;
    Put<std::uint16_t>(bytes, kAccelTime, std::uint16_t(slot.m_accelTime));
    Put<std::uint16_t>(bytes, kDecelTime, std::uint16_t(slot.m_decelTime));
    // 32-bit values span two words, low half first: 0x00012345 gives words[6] = 0x2345 and
    // words[7] = 0x0001.
    Put<std::uint32_t>(bytes, kSpeed, std::uint32_t(slot.m_speed));
    Put<std::uint32_t>(bytes, kMovement, std::uint32_t(slot.m_movement));
    Put<std::uint32_t>(bytes, kAuxPoint, std::uint32_t(slot.m_auxPoint));
    Put<std::uint16_t>(bytes, kDwellTime, std::uint16_t(slot.m_dwellTime));
    Put<std::uint16_t>(bytes, kAuxCode, std::uint16_t(slot.m_auxCode));
    Put<std::uint16_t>(bytes, kJumpTableNo, slot.m_jumpTableNo);
    PosRecordWords words{};
    // Two single-byte fields share words[1]: the control method is its low byte, the interpolation
    // its high byte.
    for (std::size_t i = 0; i < words.size(); ++i)
        words[i] = Get<std::uint16_t>(bytes, int(2 * i));
    return words;
}

void UnpackPosRecord(const PosRecordWords& words, PosSlot& slot) {
    Bytes bytes{};
    for (std::size_t i = 0; i < words.size(); ++i)
        Put<std::uint16_t>(bytes, int(2 * i), words[i]);
    const unsigned flags = Get<std::uint16_t>(bytes, kFlags);
    slot.m_absInc = std::int8_t(flags & kFlagAbsolute);
    slot.m_accelPattern = (flags & kFlagSCurve) ? 1 : 0;
    slot.m_controlMethod = bytes[kControlMethod];
    slot.m_interpolation = bytes[kInterpolation];
    // Times are signed 16-bit in the unit; the auxiliary code is unsigned.
    slot.m_accelTime = std::uint32_t(std::int32_t(Get<std::int16_t>(bytes, kAccelTime)));
    // Sign-extended before going into the unsigned field: 0xFFFF is read as -1 and stored as
    // 0xFFFFFFFF, which packing cuts back to 0xFFFF.
    slot.m_decelTime = std::uint32_t(std::int32_t(Get<std::int16_t>(bytes, kDecelTime)));
    slot.m_dwellTime = std::uint32_t(std::int32_t(Get<std::int16_t>(bytes, kDwellTime)));
    slot.m_auxCode = Get<std::uint16_t>(bytes, kAuxCode);
    slot.m_speed = Get<std::int32_t>(bytes, kSpeed);
    slot.m_movement = Get<std::int32_t>(bytes, kMovement);
    slot.m_auxPoint = Get<std::int32_t>(bytes, kAuxPoint);
    slot.m_jumpTableNo = Get<std::uint16_t>(bytes, kJumpTableNo);
}
