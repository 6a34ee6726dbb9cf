/*
 * Holds one constant definition per parameter and hands it out by ID. A definition joins a place
 * in the block, a codec, a default and text IDs, and CParamSet does its reading, writing and
 * guidance from these alone. Rows are found by position, so their order must follow ParamId; the
 * compiler would not notice two rows swapped. The order within a choice list matters as much,
 * since the position is the value that the codec turns into stored bits.
 */
#include "model/ParamTable.h"

#include <array>

#include "model/UnitCode.h"
#include "resources/ids.h"

namespace {

// Places each text by the unit's own choice index, so the unit table may be in any order. Being
// evaluated at compile time, an index past the end stops the build, whereas an index that no unit
// uses would leave text ID 0 in its place.
constexpr std::array<unsigned, kUnitChoiceCount> kUnitChoices = [] {
    std::array<unsigned, kUnitChoiceCount> ids{};
    for (const UnitInfo& info : kUnitTable)
        ids[std::size_t(info.choiceIndex)] = info.choiceTextId;
    return ids;
}();
// The position is the stored bit: clear for the first text, set for the second.
constexpr unsigned kDirectionChoices[] = {IDS_CHOICE_CW_PLUS, IDS_CHOICE_CCW_PLUS};
// "Available" first here, unlike the software limits.
constexpr unsigned kLimitSwitchChoices[] = {IDS_CHOICE_AVAILABLE, IDS_CHOICE_NOT_AVAILABLE};
constexpr unsigned kConnectionChoices[] = {IDS_CHOICE_STANDARD, IDS_CHOICE_REVERSE_CONNECTION};
// Shared by the three software limit switches. The codec is the same as for the limit switch, so a
// set bit means "available" here and "not available" there.
constexpr unsigned kAvailableChoices[] = {IDS_CHOICE_NOT_AVAILABLE, IDS_CHOICE_AVAILABLE};
constexpr unsigned kAuxModeChoices[] = {IDS_CHOICE_NOT_USED, IDS_CHOICE_WITH_MODE};
// The third text is choice 2 but is stored as binary 11, so a fourth entry would need a change in
// the Judgment codec as well.
constexpr unsigned kJudgmentChoices[] = {IDS_CHOICE_NOT_AVAILABLE, IDS_CHOICE_AVAILABLE_ERROR,
                                         IDS_CHOICE_AVAILABLE_WARNING};
constexpr unsigned kHomeCodeChoices[] = {IDS_CHOICE_HOME_SEARCH, IDS_CHOICE_LIMIT_METHOD};
constexpr unsigned kHomeDirectionChoices[] = {IDS_CHOICE_LIMIT_MINUS_DIRECTION, IDS_CHOICE_LIMIT_PLUS_DIRECTION};
constexpr unsigned kJogPatternChoices[] = {IDS_CHOICE_LINEAR_ACCEL, IDS_CHOICE_S_SHAPED_ACCEL};
// Three entries go with the 0..2 that CParamSet::GetParamRange states separately; a change in one
// needs the other.
constexpr unsigned kPulserChoices[] = {IDS_CHOICE_PULSER_INPUT_1, IDS_CHOICE_PULSER_INPUT_2,
                                       IDS_CHOICE_PULSER_INPUT_3};

constexpr ParamField U8At(std::uint8_t offset) { return {offset, FieldType::U8}; }
constexpr ParamField U16At(std::uint8_t offset) { return {offset, FieldType::U16}; }
constexpr ParamField U32At(std::uint8_t offset) { return {offset, FieldType::U32}; }
constexpr ParamField S32At(std::uint8_t offset) { return {offset, FieldType::S32}; }
// Parameters can share an offset: the torque judgment has shift 0 and count 2 at offset 56, the
// speed judgment shift 2 and count 2, so their bits do not overlap.
constexpr ParamField BitsAt(std::uint8_t offset, std::uint8_t shift, std::uint8_t count) {
    return {offset, FieldType::Bits, shift, count};
}

// The empty choice list is what marks a number for GetParamGuidance. The default is the stored
// number without its decimal point: 5000 for the torque judgment value stands for 500.0.
constexpr ParamDef Number(ParamField field, std::int32_t def, unsigned name, unsigned guidance, bool space) {
    return {ParamCodec::Number, field, def, name, guidance, space, {}};
}
// The definition keeps only a view of the choices, so they must be an array that lives as long as
// the table. The space flag is false because guidance for choices has no range text.
constexpr ParamDef Choice(ParamCodec codec, ParamField field, std::int32_t def, unsigned name, unsigned guidance,
                          std::span<const unsigned> choices) {
    return {codec, field, def, name, guidance, false, choices};
}

using C = ParamCodec;
// The guidance IDs (212xx) are plain numbers: their texts come with the translated string tables.
constexpr std::array<ParamDef, kParamCount> kParams{{
    Choice(C::Unit, U16At(0), 0, IDS_PARAM_UNIT_SETTING, 21211, kUnitChoices),
    Number(U32At(4), 1, IDS_PARAM_PULSES_PER_ROTATION, 21212, true),
    Number(U32At(8), 1, IDS_PARAM_MOVEMENT_PER_ROTATION, 21213, false),
    Choice(C::Bit, BitsAt(40, 1, 1), 0, IDS_PARAM_CW_CCW, 21248, kDirectionChoices),
    Choice(C::Bit, BitsAt(40, 0, 1), 1, IDS_PARAM_LIMIT_SWITCH, 21249, kLimitSwitchChoices),
    Choice(C::Bit, BitsAt(40, 2, 1), 0, IDS_PARAM_LIMIT_SWITCH_CONNECTION, 21250, kConnectionChoices),
    Choice(C::Bit, BitsAt(22, 0, 1), 0, IDS_PARAM_SOFT_LIMIT_POSITIONING, 21214, kAvailableChoices),
    Choice(C::Bit, BitsAt(22, 1, 1), 0, IDS_PARAM_SOFT_LIMIT_HOME, 21215, kAvailableChoices),
    Choice(C::Bit, BitsAt(22, 2, 1), 0, IDS_PARAM_SOFT_LIMIT_JOG, 21216, kAvailableChoices),
    Number(S32At(24), 0x3FFFFFFF, IDS_PARAM_SOFT_LIMIT_UPPER, 21217, false),
    // The unit's default lower limit is the upper one, not its negative.
    Number(S32At(28), 0x3FFFFFFF, IDS_PARAM_SOFT_LIMIT_LOWER, 21218, false),
    Choice(C::AuxMode, U8At(36), 0, IDS_PARAM_AUX_OUTPUT_MODE, 21221, kAuxModeChoices),
    Number(U8At(37), 10, IDS_PARAM_AUX_OUTPUT_ON_TIME, 21239, true),
    Number(U16At(54), 10, IDS_PARAM_COMPLETION_WIDTH, 21222, true),
    Choice(C::Judgment, BitsAt(56, 0, 2), 0, IDS_PARAM_TORQUE_JUDGMENT, 21223, kJudgmentChoices),
    Number(U16At(58), 5000, IDS_PARAM_TORQUE_JUDGMENT_VALUE, 21224, true),
    Choice(C::Judgment, BitsAt(56, 2, 2), 0, IDS_PARAM_SPEED_JUDGMENT, 21225, kJudgmentChoices),
    Number(U16At(60), 5000, IDS_PARAM_SPEED_JUDGMENT_VALUE, 21226, true),
    Choice(C::Index, U16At(64), 0, IDS_PARAM_HOME_SETTING_CODE, 21229, kHomeCodeChoices),
    Choice(C::Index, U16At(66), 0, IDS_PARAM_HOME_DIRECTION, 21230, kHomeDirectionChoices),
    Number(U16At(68), 100, IDS_PARAM_HOME_ACCEL_TIME, 21231, true),
    Number(U16At(70), 100, IDS_PARAM_HOME_DECEL_TIME, 21232, true),
    Number(U32At(72), 1000, IDS_PARAM_HOME_TARGET_SPEED, 21233, false),
    Number(U32At(76), 100, IDS_PARAM_HOME_CREEP_SPEED, 21234, false),
    Choice(C::Bit, BitsAt(82, 1, 1), 0, IDS_PARAM_JOG_ACCEL_PATTERN, 21240, kJogPatternChoices),
    Number(U16At(84), 100, IDS_PARAM_JOG_ACCEL_TIME, 21235, true),
    Number(U16At(86), 100, IDS_PARAM_JOG_DECEL_TIME, 21236, true),
    Number(U32At(88), 1000, IDS_PARAM_JOG_TARGET_SPEED, 21237, false),
    Number(U16At(102), 100, IDS_PARAM_EMERGENCY_STOP_DECEL, 21242, true),
    Number(U16At(106), 100, IDS_PARAM_LIMIT_STOP_DECEL, 21243, true),
    Number(U16At(110), 100, IDS_PARAM_ERROR_STOP_DECEL, 21244, true),
    Choice(C::Index, U16At(112), 0, IDS_PARAM_PULSER_SETTING_CODE, 21245, kPulserChoices),
    Number(U16At(114), 1, IDS_PARAM_PULSER_NUMERATOR, 21246, true),
    Number(U16At(116), 1, IDS_PARAM_PULSER_DENOMINATOR, 21247, true),
}};

}  // namespace

// The pointer leads into the constant table and stays valid for the whole run; the caller must
// test for null but has nothing to free.
const ParamDef* FindParamDef(int param) {
    return IsParamId(param) ? &kParams[std::size_t(param)] : nullptr;
}
