#include "model/ParamTable.h"

#include <array>

#include "model/UnitCode.h"

namespace {

constexpr std::array<unsigned, kUnitChoiceCount> kUnitChoices = [] {
    std::array<unsigned, kUnitChoiceCount> ids{};
    for (const UnitInfo& info : kUnitTable)
        ids[std::size_t(info.choiceIndex)] = info.choiceTextId;
    return ids;
}();
constexpr unsigned kDirectionChoices[] = {21106, 21107};
constexpr unsigned kLimitSwitchChoices[] = {21102, 21101};  // "Available" first, unlike the soft limits
constexpr unsigned kConnectionChoices[] = {21132, 21133};
constexpr unsigned kAvailableChoices[] = {21101, 21102};
constexpr unsigned kAuxModeChoices[] = {21103, 21105};
constexpr unsigned kJudgmentChoices[] = {21101, 21109, 21110};
constexpr unsigned kHomeCodeChoices[] = {21111, 21112};
constexpr unsigned kHomeDirectionChoices[] = {21114, 21115};
constexpr unsigned kJogPatternChoices[] = {21120, 21121};
constexpr unsigned kPulserChoices[] = {21126, 21127, 21128};

constexpr ParamField U8At(std::uint8_t offset) { return {offset, FieldType::U8}; }
constexpr ParamField U16At(std::uint8_t offset) { return {offset, FieldType::U16}; }
constexpr ParamField U32At(std::uint8_t offset) { return {offset, FieldType::U32}; }
constexpr ParamField S32At(std::uint8_t offset) { return {offset, FieldType::S32}; }
constexpr ParamField BitsAt(std::uint8_t offset, std::uint8_t shift, std::uint8_t count) {
    return {offset, FieldType::Bits, shift, count};
}

constexpr ParamDef Number(ParamField field, std::int32_t def, unsigned name, unsigned guidance, bool space) {
    return {ParamCodec::Number, field, def, name, guidance, space, {}};
}
constexpr ParamDef Choice(ParamCodec codec, ParamField field, std::int32_t def, unsigned name, unsigned guidance,
                          std::span<const unsigned> choices) {
    return {codec, field, def, name, guidance, false, choices};
}

using C = ParamCodec;
constexpr std::array<ParamDef, kParamCount> kParams{{
    Choice(C::Unit, U16At(0), 0, 21001, 21211, kUnitChoices),
    Number(U32At(4), 1, 21002, 21212, true),
    Number(U32At(8), 1, 21003, 21213, false),
    Choice(C::Bit, BitsAt(40, 1, 1), 0, 21007, 21248, kDirectionChoices),
    Choice(C::Bit, BitsAt(40, 0, 1), 1, 21008, 21249, kLimitSwitchChoices),
    Choice(C::Bit, BitsAt(40, 2, 1), 0, 21009, 21250, kConnectionChoices),
    Choice(C::Bit, BitsAt(22, 0, 1), 0, 21011, 21214, kAvailableChoices),
    Choice(C::Bit, BitsAt(22, 1, 1), 0, 21012, 21215, kAvailableChoices),
    Choice(C::Bit, BitsAt(22, 2, 1), 0, 21013, 21216, kAvailableChoices),
    Number(S32At(24), 0x3FFFFFFF, 21014, 21217, false),
    Number(S32At(28), 0x3FFFFFFF, 21015, 21218, false),  // the unit's default: not the negative
    Choice(C::AuxMode, U8At(36), 0, 21022, 21221, kAuxModeChoices),
    Number(U8At(37), 10, 21023, 21239, true),
    Number(U16At(54), 10, 21040, 21222, true),
    Choice(C::Judgment, BitsAt(56, 0, 2), 0, 21051, 21223, kJudgmentChoices),
    Number(U16At(58), 5000, 21052, 21224, true),
    Choice(C::Judgment, BitsAt(56, 2, 2), 0, 21053, 21225, kJudgmentChoices),
    Number(U16At(60), 5000, 21054, 21226, true),
    Choice(C::Index, U16At(64), 0, 21061, 21229, kHomeCodeChoices),
    Choice(C::Index, U16At(66), 0, 21062, 21230, kHomeDirectionChoices),
    Number(U16At(68), 100, 21069, 21231, true),
    Number(U16At(70), 100, 21070, 21232, true),
    Number(U32At(72), 1000, 21071, 21233, false),
    Number(U32At(76), 100, 21072, 21234, false),
    Choice(C::Bit, BitsAt(82, 1, 1), 0, 21084, 21240, kJogPatternChoices),
    Number(U16At(84), 100, 21081, 21235, true),
    Number(U16At(86), 100, 21082, 21236, true),
    Number(U32At(88), 1000, 21083, 21237, false),
    Number(U16At(102), 100, 21093, 21242, true),
    Number(U16At(106), 100, 21094, 21243, true),
    Number(U16At(110), 100, 21095, 21244, true),
    Choice(C::Index, U16At(112), 0, 21097, 21245, kPulserChoices),
    Number(U16At(114), 1, 21098, 21246, true),
    Number(U16At(116), 1, 21099, 21247, true),
}};

}  // namespace

const ParamDef* FindParamDef(int param) {
    return IsParamId(param) ? &kParams[std::size_t(param)] : nullptr;
}
