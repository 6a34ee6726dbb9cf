#pragma once
// What the monitor windows and the command line show: the text, colours and alignment of every
// cell of the data monitor and the status display, from their records.
#include <QString>
#include <cstdint>
#include <span>

#include "online/MonitorRecords.h"

enum class CellColours {
    Face,     // window text on the 3-D face
    ToolTip,  // tool-tip text on the tool-tip background: monitoring has stopped
    Error,    // white on red
    Warning,  // black on yellow
    Active,   // black on cyan
    On,       // window text on green
};

struct MonitorCell {
    QString text;
    CellColours colours = CellColours::Face;
    // Numbers are drawn right-aligned and followed by one space; everything else is centred but
    // the unit's own texts, which are drawn from the left in the fixed-pitch font.
    bool rightAligned = false;
    bool fixedPitch = false;
    friend bool operator==(const MonitorCell&, const MonitorCell&) = default;
};

// "--------", the text of a value that is not available.
QString NotAvailableText();
// An error or warning code: "--------" for 0, else the number as five decimal digits, "-E" and
// the code as four upper-case hexadecimal digits ("00003-E1A2B").
QString AlarmCodeText(std::uint32_t code);
// A torque command in 0.1 % with its one decimal ("12.3", "-0.5").
QString TorqueText(std::int16_t tenths);
// A current value with the decimals of its unit code, a space and the unit's short name.
QString CurrentValueText(std::int32_t value, std::uint16_t unitCode);
// The unit's version word: the high byte padded with a space, the low byte with a zero (" 1.02").
QString VersionText(WORD version);
// A 16-character text of the unit up to its first zero; bytes of 0x80 and above and control
// characters show as ".".
QString UnitText(const StatusText& text);

// ---- Data monitor ----
enum class DataMonitorRow {
    Axis,
    ActiveTable,
    AuxiliaryCode,
    AmpCurrentValue,
    CurrentValue,
    Torque,
    ActualSpeed,
    State,
    ErrorCode,
    WarningCode,
};

struct MonitorRowInfo {
    int row;
    UINT captionId;
    // The row's name in the command line's JSON.
    const char* key;
};

// The rows that show values, top to bottom, with their captions.
std::span<const MonitorRowInfo> DataMonitorRows();
// The state of an axis: error, warning, running, inactive; first match wins.
MonitorCell AxisStateCell(const DataMonitorRecord& record, int axis);
// A value cell of the axis (not the axis caption). stopped: monitoring has stopped.
MonitorCell DataMonitorCell(const DataMonitorRecord& record, DataMonitorRow row, int axis, bool stopped);

// ---- Status display ----
enum class StatusRow {
    Axis,
    Connection,
    BrandName,
    AmpModel,
    MotorModel,
    StatusHeading,
    Servo,
    Running,
    CompletionWidth,
    InputsHeading,
    HomeProximity,
    LimitPlus,
    LimitMinus,
};

std::span<const MonitorRowInfo> StatusRows();
// Headings have no cells.
bool IsStatusHeading(StatusRow row);
MonitorCell StatusCell(const StatusRecord& record, StatusRow row, int axis);
// The model's name; empty for a code outside the model table.
QString StatusModelText(const StatusRecord& record);
// The lines below the table; "--------" once monitoring has stopped.
QString StatusFromCountText(const StatusRecord& record, bool stopped);
QString StatusVersionText(const StatusRecord& record, bool stopped);
