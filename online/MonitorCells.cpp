/*
 * Turns polled monitor records into display cells: the text, colours and alignment for one row and
 * one axis. Two constant tables fix the order, captions and keys of the rows, while
 * DataMonitorCell and StatusCell fill the cells after sorting out the cases without a value, such
 * as stopped monitoring or an unconnected axis. The functions keep no state between calls; texts
 * come from the resources each time, and the same dashes stand for a missing value throughout.
 */
#include "online/MonitorCells.h"

#include "model/ParamSet.h"
#include "model/UnitCode.h"
#include "model/UnitModel.h"
#include "platform/Numbers.h"
#include "platform/Resources.h"
#include "resources/ids.h"

namespace {

MonitorCell Text(UINT id, CellColours colours = CellColours::Face) { return {Resources::LoadString(id), colours}; }

MonitorCell Number(QString text) {
    MonitorCell cell{std::move(text)};
    cell.rightAligned = true;
    return cell;
}

MonitorCell NotAvailable(CellColours colours = CellColours::Face) { return {NotAvailableText(), colours}; }

// The array order is the display order. Each entry carries its enum value, so a row is identified
// by that and not by its position.
constexpr MonitorRowInfo kDataMonitorRows[] = {
    {int(DataMonitorRow::Axis), IDS_MON_AXIS_GROUP, "caption"},
    {int(DataMonitorRow::ActiveTable), IDS_MON_ACTIVE_TABLE, "activeTable"},
    {int(DataMonitorRow::AuxiliaryCode), IDS_MON_AUX_CODE, "auxiliaryCode"},
    {int(DataMonitorRow::AmpCurrentValue), IDS_MON_AMP_CURRENT, "ampCurrentValue"},
    {int(DataMonitorRow::CurrentValue), IDS_MON_CURRENT_VALUE, "currentValue"},
    {int(DataMonitorRow::Torque), IDS_MON_TORQUE, "torque"},
    {int(DataMonitorRow::ActualSpeed), IDS_MON_ACTUAL_SPEED, "actualSpeed"},
    {int(DataMonitorRow::State), IDS_MON_STATE, "state"},
    {int(DataMonitorRow::ErrorCode), IDS_MON_ERROR_CODE, "errorCode"},
    {int(DataMonitorRow::WarningCode), IDS_MON_WARNING_CODE, "warningCode"},
};

// The two heading entries have a null key, so code that uses keys as names must test for it.
constexpr MonitorRowInfo kStatusRows[] = {
    {int(StatusRow::Axis), IDS_STAT_AXIS_GROUP, "caption"},
    {int(StatusRow::Connection), IDS_STAT_CONNECTION_STATUS, "connection"},
    {int(StatusRow::BrandName), IDS_STAT_BRAND_NAME, "brandName"},
    {int(StatusRow::AmpModel), IDS_STAT_AMP_MODEL, "ampModel"},
    {int(StatusRow::MotorModel), IDS_STAT_MOTOR_MODEL, "motorModel"},
    {int(StatusRow::StatusHeading), IDS_STAT_STATUS_DISPLAY, nullptr},
    {int(StatusRow::Servo), IDS_STAT_SERVO_FREE, "servo"},
    {int(StatusRow::Running), IDS_STAT_STATUS, "status"},
    {int(StatusRow::CompletionWidth), IDS_STAT_COMPLETION_WIDTH, "completionWidth"},
    {int(StatusRow::InputsHeading), IDS_STAT_EXTERNAL_INPUTS, nullptr},
    {int(StatusRow::HomeProximity), IDS_STAT_HOME_PROXIMITY, "homeProximity"},
    {int(StatusRow::LimitPlus), IDS_STAT_LIMIT_PLUS, "limitPlus"},
    {int(StatusRow::LimitMinus), IDS_STAT_LIMIT_MINUS, "limitMinus"},
};

// A state row of the status display: its bit, and its texts when on and off.
struct StatusState {
    StatusRow row;
    WORD bit;
    UINT onText;
    UINT offText;
};

// StatusCell searches this table after it has dealt with Connection and the three text rows. A new
// state row needs an entry here as well as in kStatusRows, or its cell stays empty.
constexpr StatusState kStatusStates[] = {
    {StatusRow::Servo, statusbit::kServoLocked, IDS_STAT_LOCK, IDS_STAT_FREE},
    {StatusRow::Running, statusbit::kRunning, IDS_STAT_ACTIVE, IDS_STAT_INACTIVE},
    {StatusRow::CompletionWidth, statusbit::kInPosition, IDS_STAT_WITHIN_RANGE, IDS_STAT_OUT_OF_RANGE},
    {StatusRow::HomeProximity, statusbit::kHomeProximity, IDS_STAT_PROXIMITY, IDS_STAT_OFF},
    {StatusRow::LimitPlus, statusbit::kLimitPlus, IDS_STAT_LIMIT_PLUS, IDS_STAT_OFF},
    {StatusRow::LimitMinus, statusbit::kLimitMinus, IDS_STAT_LIMIT_MINUS, IDS_STAT_OFF},
};

MonitorCell OnOff(bool on, UINT onText, UINT offText) {
    return on ? Text(onText, CellColours::On) : Text(offText);
}

}  // namespace

QString NotAvailableText() { return Resources::LoadString(IDS_NOT_AVAILABLE_DASHES); }

// The code packs two numbers: 0x00031A2B splits into 3, printed as 00003, and 0x1A2B, printed as
// 1A2B.
QString AlarmCodeText(std::uint32_t code) {
    if (code == 0)
        return NotAvailableText();
    QString text = Resources::LoadString(IDS_MON_ALARM_CODE_FORMAT);
    const QString number = QString::asprintf("%05u", unsigned(code >> 16));
    const QString low = QString::asprintf("%04X", unsigned(code & 0xFFFF));
    // The placeholders are replaced as plain text: a resource without any falls back to a fixed
    // layout, and one with a single placeholder shows the number alone.
    const qsizetype first = text.indexOf(QLatin1String("%s"));
    if (first < 0)
        return number + QStringLiteral("-E") + low;
    text.replace(first, 2, number);
    const qsizetype second = text.indexOf(QLatin1String("%s"), first + number.size());
    if (second >= 0)
        text.replace(second, 2, low);
    return text;
}

QString TorqueText(std::int16_t tenths) { return QString::fromStdString(FormatScaledDecimal(1, tenths)); }

QString CurrentValueText(std::int32_t value, std::uint16_t unitCode) {
    const QString number = QString::fromStdString(FormatScaledDecimal(UnitPositionDecimals(unitCode), value));
    // An empty number counts as not available, and the dashes then stand without a unit.
    // DataMonitorCell recognises this case by comparing the text.
    if (number.isEmpty())
        return NotAvailableText();
    const QString unit = CParamSet::UnitName(unitCode, true);
    return unit.isEmpty() ? number : number + u' ' + unit;
}

// Both bytes print in hexadecimal, so 0x1A05 gives 1A.05.
QString VersionText(WORD version) { return QString::asprintf("%2X.%02X", unsigned(version >> 8), unsigned(version & 0xFF)); }

QString UnitText(const StatusText& text) {
    QString shown;
    // A text may fill the whole array without a zero, so the array bounds the loop and a zero byte
    // only ends it early.
    for (std::uint8_t c : text) {
        if (c == 0)
            break;
        // Each byte before the zero yields exactly one character, which keeps positions aligned in
        // the fixed-pitch font.
        shown += c >= 0x80 || c < 0x20 || c == 0x7F ? QChar(u'.') : QChar(char16_t(c));
    }
    return shown;
}

// The span refers to a constant array with static storage, so callers may keep it.
std::span<const MonitorRowInfo> DataMonitorRows() { return kDataMonitorRows; }

MonitorCell AxisStateCell(const DataMonitorRecord& record, int axis) {
    // Alarm bits are tested before the connection, so an unconnected axis with an error bit still
    // shows the error.
    if (AlarmHasError(record.alarm, axis))
        return Text(IDS_MON_STATE_ERROR, CellColours::Error);
    if (AlarmHasWarning(record.alarm, axis))
        return Text(IDS_MON_STATE_WARNING, CellColours::Warning);
    if (!record.IsConnected(axis))
        return Text(IDS_MON_NOT_CONNECTED);
    if (record.IsRunning(axis))
        return Text(IDS_MON_STATE_ACTIVE, CellColours::Active);
    return Text(IDS_MON_STATE_INACTIVE);
}

MonitorCell DataMonitorCell(const DataMonitorRecord& record, DataMonitorRow row, int axis, bool stopped) {
    if (stopped)
        return NotAvailable(CellColours::ToolTip);
    // AxisStateCell has its own text for an unconnected axis, so this must come before the dashes
    // below.
    if (row == DataMonitorRow::State)
        return AxisStateCell(record, axis);
    // This also hides the error and warning codes, which PollDataMonitor reads for unconnected
    // axes too.
    if (!record.IsConnected(axis))
        return NotAvailable();
    const DataMonitorAxis& a = record.axes[std::size_t(axis)];
    switch (row) {
    case DataMonitorRow::ActiveTable: return Number(QString::number(a.activeTable));
    case DataMonitorRow::AuxiliaryCode: return Number(QString::number(a.auxiliaryCode));
    case DataMonitorRow::AmpCurrentValue: return Number(QString::number(a.ampCurrentValue));
    case DataMonitorRow::CurrentValue: {
        const QString text = CurrentValueText(a.currentValue, a.unitCode);
        // The dashes get a plain cell because Number would right-align them.
        return text == NotAvailableText() ? NotAvailable() : Number(text);
    }
    case DataMonitorRow::Torque: return Number(TorqueText(a.torque));
    case DataMonitorRow::ActualSpeed: return Number(QString::number(a.actualSpeed));
    case DataMonitorRow::ErrorCode: return {AlarmCodeText(a.errorCode)};
    case DataMonitorRow::WarningCode: return {AlarmCodeText(a.warningCode)};
    case DataMonitorRow::Axis:
    case DataMonitorRow::State: break;
    }
    return {};
}

std::span<const MonitorRowInfo> StatusRows() { return kStatusRows; }

bool IsStatusHeading(StatusRow row) { return row == StatusRow::StatusHeading || row == StatusRow::InputsHeading; }

MonitorCell StatusCell(const StatusRecord& record, StatusRow row, int axis) {
    const bool connected = record.Has(axis, statusbit::kConnected);
    switch (row) {
    // This row has a meaning without a connection, so it is answered before any test that would
    // give dashes.
    case StatusRow::Connection: return OnOff(connected, IDS_STAT_CONNECTED, IDS_STAT_NOT_CONNECTED);
    case StatusRow::BrandName:
    case StatusRow::AmpModel:
    case StatusRow::MotorModel: {
        if (!connected)
            return NotAvailable();
        // The three text rows follow one another in StatusRow, so the difference is the text
        // index: BrandName gives 0, AmpModel 1 and MotorModel 2. Reordering the enum would show
        // the wrong texts.
        const int text = int(row) - int(StatusRow::BrandName);
        MonitorCell cell{UnitText(record.texts[std::size_t(axis)][std::size_t(text)])};
        cell.fixedPitch = true;
        return cell;
    }
    default: break;
    }
    for (const StatusState& state : kStatusStates) {
        // An unconnected axis shows dashes and not the off text, as its state bits may be left
        // over from an earlier poll.
        if (state.row == row)
            return connected ? OnOff(record.Has(axis, state.bit), state.onText, state.offText) : NotAvailable();
    }
    return {};
}

QString StatusModelText(const StatusRecord& record) { return ModelName(record.modelCode); }

// The caller passes stopped because the count in the record looks the same whether or not it is
// still current.
QString StatusFromCountText(const StatusRecord& record, bool stopped) {
    return stopped ? NotAvailableText() : QString::number(record.fromCount);
}

QString StatusVersionText(const StatusRecord& record, bool stopped) {
    return stopped ? NotAvailableText() : VersionText(record.version);
}
