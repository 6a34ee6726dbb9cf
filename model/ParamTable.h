#pragma once
// Where each parameter lives in the block, how its value is coded there, its default and its
// texts. Used by CParamSet; the rest of the program asks CParamSet.
#include <cstdint>
#include <span>

#include "model/ParamId.h"

enum class ParamCodec : std::uint8_t {
    Unit,      // u16 unit code; the value is the unit choice
    Bit,       // one bit: clear = choice 0, set = choice 1
    AuxMode,   // u8: choice 0 as 0, choice 1 as 2
    Judgment,  // two bits: 0 = 00, 1 = 01, 2 = 11
    Index,     // u16 holding the choice index
    Number,
};

enum class FieldType : std::uint8_t { U8, U16, U32, S32, Bits };

struct ParamField {
    std::uint8_t offset;
    FieldType type;
    std::uint8_t shift = 0;  // Bits only
    std::uint8_t count = 0;  // Bits only
};

struct ParamDef {
    ParamCodec codec;
    ParamField field;
    std::int32_t defaultValue;  // a choice index for choices
    unsigned nameId;
    unsigned guidanceId;
    bool rangeSpace;                    // the range text in the guidance ends with a space
    std::span<const unsigned> choices;  // choice text IDs in index order
};

// The definition of a parameter; null outside 0..33.
const ParamDef* FindParamDef(int param);

// Bytes of a block that carry no parameter but start at 100 in a fresh block.
inline constexpr std::uint8_t kFreshWordOffsets[] = {62, 98};
inline constexpr std::uint16_t kFreshWordValue = 100;
