#pragma once
// The numbers the operation panels ask for: per input type its range, decimals, title and prompt;
// the text of a value; and what OK makes of the text typed (refused with the message to show).
#include <QString>
#include <cstdint>

#include "platform/WinTypes.h"

enum ValueInputType : int {
    kInputGeneral = 0,
    // 1..7 and 101..107: one type per unit code, in the order of the unit table.
    kInputZeroOffset = 1,
    kInputJogSpeed = 101,
    kInputStartTable = 201,
    kInputTeachTable = 202,
    kInputSpeedRate = 251,
};

struct ValueInputRule {
    std::int64_t minimum = 0;
    std::int64_t maximum = 0;
    int decimals = 0;
    UINT titleId = 0;
    UINT promptId = 0;  // 0: no prompt
    int unitCode = -1;  // the unit the prompt names, -1 for none
};

// A type outside the table asks as a general input: the caller's range (swapped when reversed)
// and decimals (when not negative).
ValueInputRule ValueInputRuleOf(int type, std::int64_t minimum = 0, std::int64_t maximum = 0, int decimals = 0);

// The input type of a zero offset by unit code; 0 for a code the table does not know.
int ZeroOffsetInputType(std::uint32_t unitCode);
// The input type of a JOG target speed by unit code; an unknown code asks as pulses.
int JogSpeedInputType(std::uint32_t unitCode);

// "12.300" shows as "12.3", "12.000" as "12.0"; without decimals the plain number.
QString ValueInputText(std::int64_t value, int decimals);
// The title, " - " and the extra caption when there is one.
QString ValueInputTitle(const ValueInputRule& rule, const QString& extraCaption);
QString ValueInputPrompt(const ValueInputRule& rule);
// "Range:min - max".
QString ValueInputRangeText(const ValueInputRule& rule);
// Only digits can be typed: no decimals and nothing below zero.
bool ValueInputDigitsOnly(const ValueInputRule& rule);
// Long enough for every value of the range written out with all its decimals.
int ValueInputTextLimit(const ValueInputRule& rule);

struct ValueInputResult {
    UINT errorId = 0;  // 21411, 21412 or 21416; 0: accepted
    std::int64_t value = 0;
    bool Accepted() const { return errorId == 0; }
};

ValueInputResult ParseValueInput(const QString& text, const ValueInputRule& rule);
