#include "model/ParamCellInput.h"

#include "model/ParamSet.h"
#include "platform/Numbers.h"
#include "platform/Resources.h"
#include "resources/ids.h"

namespace {

UINT TypeChoice(CParamSet& params, int param, int axis, const QString& text, QString& reasonArg) {
    int index = 0;
    while (index < params.GetChoiceCount(param) && params.GetChoiceText(param, index) != text)
        ++index;
    if (index == params.GetChoiceCount(param)) {
        reasonArg = text;
        return IDS_CSV_REASON_NO_SUCH_CHOICE;
    }
    params.SetParamValue(param, axis, index);
    return 0;
}

UINT TypeNumber(CParamSet& params, int param, int axis, const std::string& text) {
    const ParamKind kind = params.GetParamKind(param, axis);
    std::int64_t value = 0;
    const bool decimal = kind == ParamKind::SignedDecimal || kind == ParamKind::UnsignedDecimal;
    const bool parsed = decimal ? ParseScaledDecimal(text, params.GetParamDecimals(param, axis), value)
                                : ParseInt64(text, value, kind != ParamKind::SignedInteger);
    if (!parsed)
        return IDS_ENTER_VALUE_CORRECTLY;
    if (!params.IsParamValueAllowed(param, axis, value) ||
        !params.SetParamValue(param, axis, std::int32_t(std::uint32_t(value))))
        return IDS_VALUE_OUT_OF_RANGE;
    return 0;
}

}  // namespace

UINT TypeParamCell(CParamSet& params, int param, int axis, const QString& text, QString& reasonArg) {
    // What the cell shows already changes nothing, even a value its range would now refuse; the
    // export's dashes (no value for this unit) leave the value as it is whatever the unit now is.
    if ((text == params.FormatParamValue(param, axis) && !text.isEmpty()) ||
        text == Resources::LoadString(IDS_NOT_AVAILABLE_DASHES))
        return 0;
    switch (params.GetParamKind(param, axis)) {
    case ParamKind::Choice: return TypeChoice(params, param, axis, text, reasonArg);
    case ParamKind::ChoiceReadOnly:
        // What the export wrote for it (nothing), or what it shows, leaves it as it is.
        if (text.isEmpty() || text == params.GetChoiceText(param, params.GetParamValue(param, axis)))
            return 0;
        return IDS_CSV_REASON_READ_ONLY;
    case ParamKind::SignedInteger:
    case ParamKind::SignedDecimal:
    case ParamKind::UnsignedInteger:
    case ParamKind::UnsignedDecimal: return TypeNumber(params, param, axis, text.toStdString());
    case ParamKind::NotApplicable:
        if (text.isEmpty())
            return 0;
        break;
    default: break;
    }
    return text == params.FormatParamValue(param, axis) ? 0 : IDS_CSV_REASON_READ_ONLY;
}
