#pragma once
// One positioning table row, for all eight axes at once: every field exists once per axis index
// (a slot). Setters store values unchanged; ranges are the data check's concern.
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

// Field codes; also the data words of the positioning view's columns. 0 is the table No.
enum PosField : int {
    POS_TABLE_NO = 0,
    POS_CONTROL_METHOD = 1,
    POS_JUMP_TABLE_NO = 2,
    POS_INTERPOLATION = 3,
    POS_ABS_INC = 4,
    POS_MOVEMENT_1 = 5,   // 5 + 2k: movement amount of axis k
    POS_AUX_POINT_1 = 6,  // 6 + 2k: auxiliary point of axis k
    POS_ACCEL_PATTERN = 21,
    POS_ACCEL_TIME = 22,
    POS_DECEL_TIME = 23,
    POS_TARGET_SPEED = 24,
    POS_INTERPOLATION_SPEED = 25,
    POS_DWELL_TIME = 26,
    POS_AUX_CODE = 27,
    POS_COMMENT = 28,
};

constexpr int PosMovementField(int axis) { return POS_MOVEMENT_1 + 2 * axis; }
constexpr int PosAuxPointField(int axis) { return POS_AUX_POINT_1 + 2 * axis; }

inline constexpr int kPosSlotCount = 8;
inline constexpr int kPosRowCount = 600;

// The per-axis codes run movement, auxiliary point, movement, ... from POS_MOVEMENT_1.
constexpr bool IsAxisAmountField(int code) {
    return code >= POS_MOVEMENT_1 && code <= PosAuxPointField(kPosSlotCount - 1);
}
constexpr bool IsMovementField(int code) { return IsAxisAmountField(code) && (code - POS_MOVEMENT_1) % 2 == 0; }
constexpr int AmountFieldAxis(int code) { return (code - POS_MOVEMENT_1) / 2; }

// Widest fields first: no padding between them, so that a table is 8 bytes a slot smaller and a
// load touches that much less memory.
struct PosSlot {
    std::int64_t m_movement = 0;
    std::int64_t m_auxPoint = 0;
    std::int64_t m_speed = 1000;
    std::uint32_t m_accelTime = 100;
    std::uint32_t m_decelTime = 100;
    std::uint32_t m_dwellTime = 0;
    std::uint32_t m_auxCode = 0;
    std::uint16_t m_jumpTableNo = 0;
    std::uint8_t m_controlMethod = 0;  // 0 E, 1 P, 2 C
    std::uint8_t m_interpolation = 0;
    std::int8_t m_absInc = 0;          // 1 A, else I
    std::uint8_t m_accelPattern = 0;   // 1 S, else L

    friend bool operator==(const PosSlot&, const PosSlot&) = default;
};
static_assert(sizeof(PosSlot) == 48, "a field added or moved left padding in every slot");

class CPosData {
public:
    static constexpr int kAllSlots = -1;

    CPosData() = default;
    // Slot k is makeSlot(k), built where it stays: a reader that has every value at hand writes
    // each field once instead of over the defaults.
    template <typename MakeSlot>
        requires std::is_invocable_r_v<PosSlot, MakeSlot&, std::size_t>
    CPosData(std::in_place_t, MakeSlot&& makeSlot)
        : m_slots(slotsFrom(makeSlot, std::make_index_sequence<kPosSlotCount>())) {}

    // Rows come and go by the hundred (every load and upload replaces all of them): a thread
    // keeps the rows it frees for the next ones instead of going through the heap each time.
    static void* operator new(std::size_t size);
    static void operator delete(void* p, std::size_t size) noexcept;

    std::uint8_t GetControlMethod(int k) const { return slot(k).m_controlMethod; }
    std::uint16_t GetJumpTableNo(int k) const { return slot(k).m_jumpTableNo; }
    std::uint8_t GetInterpolation(int k) const { return slot(k).m_interpolation; }
    std::int8_t GetAbsInc(int k) const { return slot(k).m_absInc; }
    std::int64_t GetMovement(int k) const { return slot(k).m_movement; }
    std::int64_t GetAuxPoint(int k) const { return slot(k).m_auxPoint; }
    std::uint8_t GetAccelPattern(int k) const { return slot(k).m_accelPattern; }
    std::uint32_t GetAccelTime(int k) const { return slot(k).m_accelTime; }
    std::uint32_t GetDecelTime(int k) const { return slot(k).m_decelTime; }
    std::int64_t GetSpeed(int k) const { return slot(k).m_speed; }
    std::uint32_t GetDwellTime(int k) const { return slot(k).m_dwellTime; }
    std::uint32_t GetAuxCode(int k) const { return slot(k).m_auxCode; }
    // Bytes as given (UTF-8 expected, not enforced); empty for a slot outside 0..7.
    std::string_view GetComment(int k) const {
        if (!valid(k))
            return {};
        return std::string_view(m_comments).substr(commentBegin(k), commentLength(k));
    }

    // A slot outside 0..7 is ignored.
    void SetControlMethod(int k, std::uint8_t v) { set(k, &PosSlot::m_controlMethod, v); }
    void SetInterpolation(int k, std::uint8_t v) { set(k, &PosSlot::m_interpolation, v); }
    void SetAbsInc(int k, std::int8_t v) { set(k, &PosSlot::m_absInc, v); }
    void SetMovement(int k, std::int64_t v) { set(k, &PosSlot::m_movement, v); }
    void SetAuxPoint(int k, std::int64_t v) { set(k, &PosSlot::m_auxPoint, v); }
    void SetAccelPattern(int k, std::uint8_t v) { set(k, &PosSlot::m_accelPattern, v); }
    void SetAccelTime(int k, std::uint32_t v) { set(k, &PosSlot::m_accelTime, v); }
    void SetDecelTime(int k, std::uint32_t v) { set(k, &PosSlot::m_decelTime, v); }
    void SetSpeed(int k, std::int64_t v) { set(k, &PosSlot::m_speed, v); }
    void SetDwellTime(int k, std::uint32_t v) { set(k, &PosSlot::m_dwellTime, v); }
    void SetAuxCode(int k, std::uint32_t v) { set(k, &PosSlot::m_auxCode, v); }
    void SetComment(int k, std::string_view v);
    // Room for every slot's comment at once, lengths[k] bytes for slot k, one after another from
    // the pointer returned; the caller writes them. For a reader that has all eight at hand.
    char* ReplaceComments(const std::array<std::uint32_t, kPosSlotCount>& lengths) {
        std::uint32_t end = 0;
        for (std::size_t k = 0; k < lengths.size(); ++k)
            m_commentEnd[k] = end += lengths[k];
        m_comments.resize(end);
        return m_comments.data();
    }

    // Defaults back into slot k, or into every slot for kAllSlots.
    void ResetSlot(int k);
    // Every field of every slot, comments included.
    void Copy(const CPosData& other) { *this = other; }

    // Whole slots without their comments, for the file and unit readers and writers (the jump
    // table No. has no setter of its own: only they give it a value).
    std::array<PosSlot, kPosSlotCount>& Slots() { return m_slots; }
    const std::array<PosSlot, kPosSlotCount>& Slots() const { return m_slots; }

    friend bool operator==(const CPosData&, const CPosData&) = default;

private:
    static bool valid(int k) { return k >= 0 && k < kPosSlotCount; }
    // Reading a slot that does not exist gives the defaults rather than someone else's memory.
    const PosSlot& slot(int k) const { return valid(k) ? m_slots[std::size_t(k)] : kDefaultSlot; }
    static const PosSlot kDefaultSlot;
    template <typename MakeSlot, std::size_t... K>
    static std::array<PosSlot, kPosSlotCount> slotsFrom(MakeSlot& makeSlot, std::index_sequence<K...>) {
        return {makeSlot(K)...};
    }
    template <typename T, typename V>
    void set(int k, T PosSlot::*field, V&& v) {
        if (valid(k))
            m_slots[std::size_t(k)].*field = std::forward<V>(v);
    }

    std::size_t commentBegin(int k) const { return k == 0 ? 0 : m_commentEnd[std::size_t(k - 1)]; }
    std::size_t commentLength(int k) const { return m_commentEnd[std::size_t(k)] - commentBegin(k); }

    std::array<PosSlot, kPosSlotCount> m_slots{};
    // The eight comments one after another, each ending where m_commentEnd says: one block a
    // row instead of one a slot, which a table's load fills without a call per comment.
    std::array<std::uint32_t, kPosSlotCount> m_commentEnd{};
    std::string m_comments;
};
