/*
 * Keeps one block of stored bytes per axis and works out the rest on demand: a read looks up the
 * parameter's definition, takes the raw field from the block and decodes it, and a write goes the
 * same way back. The unit code in each block steers kind, range, decimals and text limit, which
 * are derived at every call and not cached. Changing the unit therefore changes how other numbers
 * are read without rewriting them. Storing checks only that the field can hold a value; the range
 * is a separate question, put through IsParamValueAllowed or FindFirstInvalid.
 */
#include "model/ParamSet.h"

#include <QStringList>

#include "model/ParamTable.h"
#include "model/UnitCode.h"
#include "platform/Numbers.h"
#include "platform/Resources.h"
#include "resources/ids.h"

namespace {

constexpr std::int64_t kSoftLimitMax = 1073741823;  // 0x3FFFFFFF

// Signed and unsigned 32-bit fields are read alike: the bits come back raw and gain a sign only
// when Decode casts them.
std::uint32_t ReadField(const ParamField& field, const ParamBlock& block) {
    switch (field.type) {
    case FieldType::U8: return block.U8(field.offset);
    case FieldType::U16: return block.U16(field.offset);
    case FieldType::U32:
    case FieldType::S32: return block.U32(field.offset);
    case FieldType::Bits: return block.Bits(field.offset, field.shift, field.count);
    }
    return 0;
}

// Narrows without a check, so 256 in a U8 field would become 0; Encode has to accept the value
// first.
void WriteField(const ParamField& field, ParamBlock& block, std::uint32_t raw) {
    switch (field.type) {
    case FieldType::U8: block.SetU8(field.offset, std::uint8_t(raw)); break;
    case FieldType::U16: block.SetU16(field.offset, std::uint16_t(raw)); break;
    case FieldType::U32:
    case FieldType::S32: block.SetU32(field.offset, raw); break;
    case FieldType::Bits: block.SetBits(field.offset, field.shift, field.count, raw); break;
    }
}

// Bit patterns without a choice of their own still give a number: a judgment of 2 (binary 10)
// reads as choice 0, an auxiliary mode of 1 as choice 1, and a mode of 5 comes back as 5, outside
// the choice list.
std::int32_t Decode(const ParamDef& def, const ParamBlock& block) {
    const std::uint32_t raw = ReadField(def.field, block);
    switch (def.codec) {
    case ParamCodec::Unit: return UnitChoiceIndex(raw);
    case ParamCodec::AuxMode: return raw == 2 ? 1 : std::int32_t(raw);
    case ParamCodec::Judgment: return raw == 3 ? 2 : raw == 1 ? 1 : 0;
    case ParamCodec::Bit:
    case ParamCodec::Index:
    case ParamCodec::Number: return std::int32_t(raw);
    }
    return 0;
}

// The stored form of a value, or false when the field has none for it.
bool Encode(const ParamDef& def, std::int32_t value, std::uint32_t& raw) {
    // Decides acceptance for the listed choices. The codec cases below fill raw even for a refused
    // value, so callers may use raw only after a true result.
    const bool inList = value >= 0 && std::size_t(value) < def.choices.size();
    switch (def.codec) {
    case ParamCodec::Unit:
        if (const UnitInfo* info = UnitInfoAtChoice(value)) {
            raw = std::uint32_t(info->code);
            return true;
        }
        return false;
    case ParamCodec::AuxMode: raw = value == 1 ? 2 : 0; return inList;
    case ParamCodec::Judgment: raw = value == 2 ? 3 : std::uint32_t(value); return inList;
    case ParamCodec::Bit:
    case ParamCodec::Index: raw = std::uint32_t(value); return inList;
    case ParamCodec::Number:
        // A U16 field takes 65535 but refuses 65536 and -1. A U32 field takes -1 as 4294967295,
        // which is how numbers above the int32 range get through.
        raw = std::uint32_t(value);
        switch (def.field.type) {
        case FieldType::U8: return value >= 0 && value <= 0xFF;
        case FieldType::U16: return value >= 0 && value <= 0xFFFF;
        default: return true;  // 32-bit fields take the value's bits as they are
        }
    }
    return false;
}

// Fills %s in order and turns %% into %; any other % stays, so a translated text can never make
// this read an argument that is not there.
QString FormatText(const QString& format, const QStringList& args) {
    // Inserted arguments are not scanned again, so a % inside one survives. "%s to %s%%" with 0
    // and 5 gives "0 to 5%"; a %s with no argument left vanishes.
    QString out;
    out.reserve(format.size() + 32);
    qsizetype next = 0;
    for (qsizetype i = 0; i < format.size(); ++i) {
        const QChar c = format.at(i);
        if (c == u'%' && i + 1 < format.size()) {
            const QChar n = format.at(i + 1);
            if (n == u's') {
                if (next < args.size())
                    out += args.at(next++);
                ++i;
                continue;
            }
            if (n == u'%') {
                out += u'%';
                ++i;
                continue;
            }
        }
        out += c;
    }
    return out;
}

bool IsDecimalKind(ParamKind kind) { return kind == ParamKind::SignedDecimal || kind == ParamKind::UnsignedDecimal; }

}  // namespace

CParamSet::CParamSet() { m_blocks.fill(FreshBlock()); }

// Defaults go through Encode like any other value, so the table states them as choice indexes and
// plain numbers, not as stored codes.
ParamBlock CParamSet::FreshBlock() {
    ParamBlock block;
    for (int param = 0; param < kParamCount; ++param) {
        const ParamDef& def = *FindParamDef(param);
        std::uint32_t raw = 0;
        if (Encode(def, def.defaultValue, raw))
            WriteField(def.field, block, raw);
    }
    for (std::uint8_t offset : kFreshWordOffsets)
        block.SetU16(offset, kFreshWordValue);
    return block;
}

// Offset 0 is where the definition table puts ParamUnitSetting, and the two must move together.
// Unknown codes come back unchanged.
std::uint32_t CParamSet::GetUnitCode(int axis) const { return IsAxis(axis) ? m_blocks[std::size_t(axis)].U16(0) : 0; }

std::uint32_t CParamSet::EffectiveUnit(int axis) const {
    const std::uint32_t code = GetUnitCode(axis);
    return FindUnitInfo(code) ? code : std::uint32_t(UnitCode::Pulse);
}

// Points into this object: a later SetBlock, copy or reset of the axis changes what the pointer
// shows, and it must not outlive the set.
const ParamBlock* CParamSet::GetBlock(int axis) const { return IsAxis(axis) ? &m_blocks[std::size_t(axis)] : nullptr; }

// Takes the bytes as they are, so a block can bring in an unknown unit code or a number outside
// its range.
bool CParamSet::SetBlock(int axis, const ParamBlock& block) {
    if (!IsAxis(axis))
        return false;
    m_blocks[std::size_t(axis)] = block;
    return true;
}

QString CParamSet::GetParamName(int param) const {
    const ParamDef* def = FindParamDef(param);
    return def ? Resources::LoadString(def->nameId) : QString();
}

ParamKind CParamSet::GetParamKind(int param, int axis) const {
    const std::uint32_t unit = EffectiveUnit(axis);
    const bool pulse = unit == std::uint32_t(UnitCode::Pulse);
    switch (param) {
    case ParamUnitSetting:
    case ParamRotationDirection:
    case ParamLimitSwitch:
    case ParamSoftLimitPositioning:
    case ParamSoftLimitHomeReturn:
    case ParamSoftLimitJog:
    case ParamAuxOutputMode:
    case ParamTorqueJudgment:
    case ParamSpeedJudgment:
    case ParamHomeSettingCode:
    case ParamHomeDirection:
    case ParamJogAccelPattern:
    case ParamPulserSettingCode: return ParamKind::Choice;
    // Choice 0 of the limit switch is "available", so 0 is the value that leaves the connection
    // editable.
    case ParamLimitSwitchConnection:
        // Without a limit switch its connection means nothing.
        return GetParamValue(ParamLimitSwitch, axis) == 0 ? ParamKind::Choice : ParamKind::ChoiceReadOnly;
    // With pulse as the unit the number stays in the block but is only shown. GetParamRange gives
    // an empty range for the same case, so the two conditions must agree.
    case ParamPulsesPerRotation: return pulse ? ParamKind::NotApplicable : ParamKind::UnsignedInteger;
    case ParamMovementPerRotation:
        if (pulse)
            return ParamKind::NotApplicable;
        return IsInchUnit(unit) ? ParamKind::UnsignedDecimal : ParamKind::UnsignedInteger;
    case ParamSoftLimitUpper:
    case ParamSoftLimitLower:
        if (pulse)
            return ParamKind::SignedInteger;
        if (unit == std::uint32_t(UnitCode::DegreeTenth))
            return ParamKind::UnsignedDecimal;
        if (unit == std::uint32_t(UnitCode::Degree))
            return ParamKind::UnsignedInteger;
        return ParamKind::SignedDecimal;
    case ParamTorqueJudgmentValue: return ParamKind::UnsignedDecimal;
    case ParamHomeTargetSpeed:
    case ParamHomeCreepSpeed:
    case ParamJogTargetSpeed:
        return IsInchUnit(unit) || IsDegreeUnit(unit) ? ParamKind::UnsignedDecimal : ParamKind::UnsignedInteger;
    default: return ParamKind::UnsignedInteger;
    }
}

std::int32_t CParamSet::GetParamValue(int param, int axis) const {
    const ParamDef* def = FindParamDef(param);
    if (!def || !IsAxis(axis))
        return 0;
    return Decode(*def, m_blocks[std::size_t(axis)]);
}

// A true result does not mean the value is in range: 5001 as a torque judgment value fits its
// 16-bit field and is stored, though the range ends at 5000.
bool CParamSet::SetParamValue(int param, int axis, std::int32_t value) {
    const ParamDef* def = FindParamDef(param);
    std::uint32_t raw = 0;
    if (!def || !IsAxis(axis) || !Encode(*def, value, raw))
        return false;
    WriteField(def->field, m_blocks[std::size_t(axis)], raw);
    return true;
}

// The kind, not the field type, decides how the 32 bits are widened. A software limit stored as -1
// stays -1 with pulse as the unit, but becomes 4294967295 with whole degrees, which the range
// 0..359 then refuses.
std::int64_t CParamSet::GetParamValue64(int param, int axis, int* decimals) const {
    const ParamKind kind = GetParamKind(param, axis);
    if (decimals)
        *decimals = GetParamDecimals(param, axis);
    const std::int32_t value = GetParamValue(param, axis);
    switch (kind) {
    case ParamKind::SignedInteger:
    case ParamKind::SignedDecimal: return value;
    case ParamKind::UnsignedInteger:
    case ParamKind::UnsignedDecimal:
    case ParamKind::Hexadecimal:
    case ParamKind::NotApplicable: return std::int64_t(std::uint32_t(value));
    default: return 0;
    }
}

// Bounds are stored numbers, before a decimal point is placed: the 32767 of the movement per
// rotation stands for 3.2767 with an inch unit (4 decimals) and for 32767 with the others that
// allow it.
void CParamSet::GetParamRange(int param, int axis, std::int64_t& min, std::int64_t& max) const {
    const std::uint32_t unit = EffectiveUnit(axis);
    const auto set = [&](std::int64_t lo, std::int64_t hi) {
        min = lo;
        max = hi;
    };
    switch (param) {
    case ParamUnitSetting: set(0, kUnitChoiceCount - 1); break;
    case ParamPulsesPerRotation:
    case ParamMovementPerRotation:
        if (unit == std::uint32_t(UnitCode::Pulse))
            set(0, -1);
        else
            set(1, 32767);
        break;
    case ParamRotationDirection:
    case ParamLimitSwitch:
    case ParamLimitSwitchConnection:
    case ParamSoftLimitPositioning:
    case ParamSoftLimitHomeReturn:
    case ParamSoftLimitJog:
    case ParamAuxOutputMode:
    case ParamHomeSettingCode:
    case ParamHomeDirection:
    case ParamJogAccelPattern: set(0, 1); break;
    case ParamSoftLimitUpper:
    case ParamSoftLimitLower:
        if (unit == std::uint32_t(UnitCode::DegreeTenth))
            set(0, 3599);
        else if (unit == std::uint32_t(UnitCode::Degree))
            set(0, 359);
        else
            set(-kSoftLimitMax, kSoftLimitMax);
        break;
    case ParamAuxOutputOnTime: set(0, 255); break;
    case ParamCompletionWidth: set(0, 32767); break;
    case ParamTorqueJudgment:
    case ParamSpeedJudgment:
    case ParamPulserSettingCode: set(0, 2); break;
    case ParamTorqueJudgmentValue:
    case ParamSpeedJudgmentValue: set(0, 5000); break;
    case ParamHomeAccelTime:
    case ParamHomeDecelTime:
    case ParamJogAccelTime:
    case ParamJogDecelTime:
    case ParamEmergencyStopDecelTime:
    case ParamLimitStopDecelTime:
    case ParamErrorStopDecelTime: set(0, 10000); break;
    case ParamHomeTargetSpeed:
    case ParamHomeCreepSpeed:
    case ParamJogTargetSpeed: set(1, 32767000); break;
    case ParamPulserRatioNumerator:
    case ParamPulserRatioDenominator: set(1, 32767); break;
    // An unknown parameter gets the empty range, so IsParamValueAllowed refuses any value for it.
    default: set(0, -1); break;
    }
}

bool CParamSet::IsParamValueAllowed(int param, int axis, std::int64_t value) const {
    std::int64_t min = 0, max = -1;
    GetParamRange(param, axis, min, max);
    return min <= value && value <= max;
}

// Kinds without a decimal point leave at once. Of the rest, only the software limits reach the
// default case and take the unit's position decimals.
int CParamSet::GetParamDecimals(int param, int axis) const {
    if (!IsDecimalKind(GetParamKind(param, axis)))
        return 0;
    const std::uint32_t unit = EffectiveUnit(axis);
    switch (param) {
    case ParamMovementPerRotation: return IsInchUnit(unit) ? 4 : 0;
    case ParamTorqueJudgmentValue: return 1;
    case ParamHomeTargetSpeed:
    case ParamHomeCreepSpeed:
    case ParamJogTargetSpeed: return IsInchUnit(unit) || IsDegreeUnit(unit) ? 3 : 0;
    default: return UnitPositionDecimals(unit);
    }
}

int CParamSet::GetParamTextLimit(int param, int axis) const {
    switch (GetParamKind(param, axis)) {
    case ParamKind::SignedInteger: return 11;
    case ParamKind::SignedDecimal: return 12;
    case ParamKind::UnsignedInteger:
        switch (param) {
        case ParamCompletionWidth:
        case ParamHomeAccelTime:
        case ParamHomeDecelTime:
        case ParamJogAccelTime:
        case ParamJogDecelTime:
        case ParamEmergencyStopDecelTime:
        case ParamLimitStopDecelTime:
        case ParamErrorStopDecelTime: return 5;
        case ParamSpeedJudgmentValue: return 4;
        case ParamSoftLimitUpper:
        case ParamSoftLimitLower:
        case ParamAuxOutputOnTime: return 3;
        default: return 10;
        }
    case ParamKind::UnsignedDecimal:
        switch (param) {
        case ParamSoftLimitUpper:
        case ParamSoftLimitLower:
        case ParamTorqueJudgmentValue: return 5;
        default: return 11;
        }
    case ParamKind::Hexadecimal: return 8;
    case ParamKind::Text: return 10;
    default: return 0;
    }
}

int CParamSet::GetChoiceCount(int param) const {
    const ParamDef* def = FindParamDef(param);
    return def ? int(def->choices.size()) : 0;
}

QString CParamSet::GetChoiceText(int param, int index) const {
    const ParamDef* def = FindParamDef(param);
    if (!def || index < 0 || std::size_t(index) >= def->choices.size())
        return QString();
    return Resources::LoadString(def->choices[std::size_t(index)]);
}

QString CParamSet::FormatValue(ParamKind kind, int decimals, std::int64_t value) const {
    switch (kind) {
    case ParamKind::SignedDecimal:
    case ParamKind::UnsignedDecimal: return QString::fromStdString(FormatScaledDecimal(decimals, value));
    case ParamKind::SignedInteger:
    case ParamKind::UnsignedInteger:
    case ParamKind::NotApplicable: return QString::number(value);
    case ParamKind::Hexadecimal: return QString::number(std::uint64_t(value), 16).toUpper();
    default: return QString();
    }
}

QString CParamSet::FormatParamValue(int param, int axis) const {
    int decimals = 0;
    const std::int64_t value = GetParamValue64(param, axis, &decimals);
    return FormatValue(GetParamKind(param, axis), decimals, value);
}

QString CParamSet::RangeText(int param, int axis) const {
    std::int64_t min = 0, max = -1;
    GetParamRange(param, axis, min, max);
    if (min > max)
        return QString();
    const ParamKind kind = GetParamKind(param, axis);
    const int decimals = GetParamDecimals(param, axis);
    return FormatText(Resources::LoadString(IDS_RANGE_FORMAT),
                      {FormatValue(kind, decimals, min), FormatValue(kind, decimals, max)});
}

// The guidance of a choice is used as it stands, with the choice texts after it; that of a number
// is a format whose %s takes the range. An empty range, as for pulses per rotation with pulse as
// the unit, leaves nothing in that place.
QString CParamSet::GetParamGuidance(int param, int axis) const {
    const ParamDef* def = FindParamDef(param);
    if (!def)
        return QString();
    const QString guidance = Resources::LoadString(def->guidanceId);
    if (!def->choices.empty()) {
        QStringList texts;
        for (std::size_t i = 0; i < def->choices.size(); ++i) {
            const QString text = GetChoiceText(param, int(i));
            // A choice whose text comes back empty ends the list, so the later ones are left out
            // too.
            if (text.isEmpty())
                break;
            texts << text;
        }
        return guidance + QStringLiteral("\r\n") + Resources::LoadString(IDS_CHOOSE_FROM) + QStringLiteral("\r\n") +
               texts.join(QStringLiteral(",  "));
    }
    QString range = RangeText(param, axis);
    if (!range.isEmpty()) {
        range = FormatText(Resources::LoadString(IDS_SETTING_RANGE), {range});
        if (def->rangeSpace)
            range += u' ';
    }
    return FormatText(guidance, {range});
}

// The unit goes along with the numbers, so they keep their meaning on the destination axis. An
// axis outside 0..7 on either side makes this do nothing.
void CParamSet::CopyAxisParams(int source, int destination) {
    if (IsAxis(source) && IsAxis(destination))
        m_blocks[std::size_t(destination)] = m_blocks[std::size_t(source)];
}

// A mask of 5 resets axes 0 and 2; bits from 8 up are ignored.
void CParamSet::InitializeAxes(unsigned mask) {
    for (int axis = 0; axis < kAxisCount; ++axis)
        if (mask & (1u << axis))
            m_blocks[std::size_t(axis)] = FreshBlock();
}

// Set a fresh axis to whole degrees and this reports ParamSoftLimitUpper: its default 1073741823
// stayed in the block, while the range is now 0..359. When the result is true, axis and param are
// left untouched.
bool CParamSet::FindFirstInvalid(int& axis, int& param, unsigned axisMask) const {
    for (int a = 0; a < kAxisCount; ++a) {
        if (!(axisMask & (1u << a)))
            continue;
        for (int p = 0; p < kParamCount; ++p) {
            const ParamKind kind = GetParamKind(p, a);
            // A not applicable number has an empty range, so without this skip an axis in pulses
            // would always be reported for its pulses per rotation.
            if (kind == ParamKind::Text || kind == ParamKind::NotApplicable)
                continue;
            if (!IsParamValueAllowed(p, a, GetParamValue64(p, a))) {
                axis = a;
                param = p;
                return false;
            }
        }
    }
    return true;
}

// Looks the code up as given: an unknown one gives an empty name and does not fall back to pulse
// as EffectiveUnit does.
QString CParamSet::UnitName(std::uint32_t unitCode, bool shortName) {
    const UnitInfo* info = FindUnitInfo(unitCode);
    if (!info)
        return QString();
    const QString name = Resources::LoadString(info->unitNameId);
    if (!shortName)
        return name;
    const qsizetype space = name.indexOf(u' ');
    return space < 0 ? name : name.left(space);
}
