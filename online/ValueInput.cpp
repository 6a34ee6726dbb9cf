/*
 * Settles which numbers an input dialog takes and how they are shown and read. ValueInputRuleOf
 * turns an input type into a rule, and the title, prompt, range text, length limit and parsing all
 * work from that rule. Values and limits are integers scaled by the rule's decimals: 12.5 with one
 * decimal is 125.
 */
#include "online/ValueInput.h"

#include <algorithm>
#include <limits>

#include "model/ParamSet.h"
#include "model/UnitCode.h"
#include "platform/Numbers.h"
#include "platform/Resources.h"
#include "resources/ids.h"

namespace {

constexpr std::int64_t kInt32Min = std::numeric_limits<std::int32_t>::min();
constexpr std::int64_t kInt32Max = std::numeric_limits<std::int32_t>::max();
constexpr std::int64_t kPosRows = 600;
constexpr std::int64_t kMaxSpeedRate = 100;

// The unit code of a type of a per-unit family, -1 outside it.
int UnitOfType(int type, int first) {
    // The types of a family follow one another in the order of kUnitTable, so first + 2 means the
    // table's third unit.
    const int index = type - first;
    return index >= 0 && index < kUnitChoiceCount ? int(kUnitTable[std::size_t(index)].code) : -1;
}

// The way back from a unit code to a type; 0 when the unit is unknown.
int TypeOfUnit(std::uint32_t unitCode, int first) {
    const UnitInfo* info = FindUnitInfo(unitCode);
    return info ? first + info->choiceIndex : 0;
}

// Fills one placeholder a call, so repeated calls fill them from left to right.
QString ReplaceFirst(QString text, const QString& with) {
    const qsizetype at = text.indexOf(QLatin1String("%s"));
    if (at >= 0)
        text.replace(at, 2, with);
    return text;
}

// The speed goes into the axis's JOG target speed parameter: no more than that parameter takes.
std::int64_t JogSpeedMaximum() {
    std::int64_t minimum = 0;
    std::int64_t maximum = 0;
    CParamSet().GetParamRange(ParamJogTargetSpeed, 0, minimum, maximum);
    return maximum;
}

QString FullText(std::int64_t value, int decimals) {
    return QString::fromStdString(FormatScaledDecimal(decimals, value));
}

}  // namespace

ValueInputRule ValueInputRuleOf(int type, std::int64_t minimum, std::int64_t maximum, int decimals) {
    if (const int unit = UnitOfType(type, kInputZeroOffset); unit >= 0) {
        ValueInputRule rule{kInt32Min, kInt32Max, UnitPositionDecimals(unit), IDS_INPUT_TITLE_ZERO_OFFSET,
                            IDS_INPUT_PROMPT_ZERO_OFFSET, unit};
        // A rotating axis's zero offset lies within one turn.
        if (unit == int(UnitCode::DegreeTenth))
            rule.minimum = 0, rule.maximum = 3599;
        else if (unit == int(UnitCode::Degree))
            rule.minimum = 0, rule.maximum = 359;
        return rule;
    }
    if (const int unit = UnitOfType(type, kInputJogSpeed); unit >= 0)
        return {1, JogSpeedMaximum(), UnitSpeedDecimals(unit), IDS_INPUT_TITLE_JOG_SPEED, IDS_INPUT_PROMPT_JOG_SPEED,
                unit};
    switch (type) {
    case kInputStartTable: return {1, kPosRows, 0, IDS_INPUT_TITLE_START_TABLE, IDS_INPUT_PROMPT_TABLE_NO};
    case kInputTeachTable: return {1, kPosRows, 0, IDS_INPUT_TITLE_TEACH_TABLE, IDS_INPUT_PROMPT_TABLE_NO};
    case kInputSpeedRate: return {1, kMaxSpeedRate, 0, IDS_INPUT_TITLE_SPEED_RATE, IDS_INPUT_PROMPT_SPEED_RATE};
    default: break;
    }
    // Only here do the caller's limits and decimals count; the types above ignore them. The limits
    // may come in either order, and negative decimals become 0.
    return {std::min(minimum, maximum), std::max(minimum, maximum), std::max(decimals, 0), IDS_INPUT_TITLE_GENERAL};
}

int ZeroOffsetInputType(std::uint32_t unitCode) { return TypeOfUnit(unitCode, kInputZeroOffset); }

int JogSpeedInputType(std::uint32_t unitCode) {
    const int type = TypeOfUnit(unitCode, kInputJogSpeed);
    // An unknown unit falls back to the family's first type, while ZeroOffsetInputType gives 0 for
    // it.
    return type ? type : kInputJogSpeed;
}

QString ValueInputText(std::int64_t value, int decimals) {
    QString text = FullText(value, decimals);
    // Whole numbers must leave here: without a point dot is -1, and the loop below would cut 100
    // down to 1.
    if (decimals <= 0)
        return text;
    qsizetype end = text.size();
    const qsizetype dot = text.indexOf(u'.');
    // Keeps one digit after the point: 12.500 becomes 12.5 and 12.000 becomes 12.0.
    while (end > dot + 2 && text[end - 1] == u'0')
        --end;
    text.truncate(end);
    return text;
}

QString ValueInputTitle(const ValueInputRule& rule, const QString& extraCaption) {
    const QString title = Resources::LoadString(rule.titleId);
    return extraCaption.isEmpty() ? title : title + QStringLiteral(" - ") + extraCaption;
}

QString ValueInputPrompt(const ValueInputRule& rule) {
    if (rule.promptId == 0)
        return QString();
    const QString prompt = Resources::LoadString(rule.promptId);
    return rule.unitCode < 0 ? prompt : ReplaceFirst(prompt, CParamSet::UnitName(std::uint32_t(rule.unitCode), false));
}

QString ValueInputRangeText(const ValueInputRule& rule) {
    QString text = Resources::LoadString(IDS_INPUT_RANGE);
    text = ReplaceFirst(text, ValueInputText(rule.minimum, rule.decimals));
    // The minimum has used up the first placeholder, so the maximum lands in the second.
    return ReplaceFirst(text, ValueInputText(rule.maximum, rule.decimals));
}

bool ValueInputDigitsOnly(const ValueInputRule& rule) { return rule.decimals == 0 && rule.minimum >= 0; }

int ValueInputTextLimit(const ValueInputRule& rule) {
    // Measured on the untrimmed texts, so every decimal can be typed. Limits of 1 and 100 without
    // decimals give 3 characters.
    const qsizetype longest = std::max(FullText(rule.minimum, rule.decimals).size(),
                                       FullText(rule.maximum, rule.decimals).size());
    return int(std::max<qsizetype>(longest, rule.decimals + 2));
}

ValueInputResult ParseValueInput(const QString& text, const ValueInputRule& rule) {
    if (text.isEmpty())
        return {IDS_INPUT_EMPTY};
    std::int64_t value = 0;
    const bool parsed = rule.decimals > 0 ? ParseScaledDecimal(text, rule.decimals, value)
                                          : ParseInt64(text, value, rule.minimum >= 0);
    if (!parsed)
        return {IDS_INPUT_INVALID};
    // Compared in scaled form: with one decimal and a maximum of 3599, an input of 360.0 is 3600
    // and is refused.
    if (value < rule.minimum || value > rule.maximum)
        return {IDS_INPUT_OUT_OF_RANGE};
    // A message id of 0 marks success; the returns above give the id of the text that explains the
    // refusal.
    return {0, value};
}
