// The texts and colours of the monitors' cells, from records made by hand.
#include <gtest/gtest.h>

#include "document/VelmoraApp.h"
#include "online/MonitorCells.h"
#include "resources/ProgramResources.h"

namespace {

struct MonitorCellsTest : ::testing::Test {
    CVelmoraApp app;
    MonitorCellsTest() { InstallProgramResources(); }
};

DataMonitorRecord Connected(int axis) {
    DataMonitorRecord record;
    // The connected flags are in the high byte of the status word, one bit for each axis: axis 2
    // gives 1 << 10, or 0x0400.
    record.status = WORD(1u << (8 + axis));
    return record;
}

TEST_F(MonitorCellsTest, AlarmCodes) {
    // The high 16 bits are shown as five decimal digits and the low 16 as four hex digits after an
    // E: 0x00031A2B splits into 3 and 1A2B. Dashes stand for a code that is zero as a whole;
    // 0x00010000 has a zero low half and is still written out.
    const struct {
        std::uint32_t code;
        const char* text;
    } cases[] = {
        {0, "--------"},
        {0x00031A2B, "00003-E1A2B"},
        {0x0000000F, "00000-E000F"},
        {0xFFFFFFFF, "65535-EFFFF"},
        {0x00010000, "00001-E0000"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(AlarmCodeText(c.code), QString::fromLatin1(c.text)) << c.code;
}

TEST_F(MonitorCellsTest, NumbersOfTheDataMonitor) {
    EXPECT_EQ(TorqueText(123), "12.3");
    // The value counts tenths. Here the whole part is zero, so the sign has to be kept separately
    // from it or -0.5 would read 0.5.
    EXPECT_EQ(TorqueText(-5), "-0.5");
    EXPECT_EQ(TorqueText(0), "0.0");
    // The lowest 16-bit value: its magnitude does not fit the same type, so it has to be widened
    // before it is negated.
    EXPECT_EQ(TorqueText(-32768), "-3276.8");
    // The second argument selects both the unit and the number of decimals. With 0x100 the last
    // digit is a tenth, with 0x200 it is the fifth decimal, so -5 becomes -0.00005, padded with
    // zeros.
    EXPECT_EQ(CurrentValueText(12345, 0x100), "1234.5 um");
    EXPECT_EQ(CurrentValueText(-5, 0x200), "-0.00005 inch");
    EXPECT_EQ(CurrentValueText(7, 0x000), "7 pulse");
    EXPECT_EQ(CurrentValueText(3599, 0x300), "359.9 degree");
    // The lowest 32-bit value, written as a subtraction because 2147483648 does not fit an int.
    // 0x201 is inches with four decimals, one fewer than 0x200.
    EXPECT_EQ(CurrentValueText(-2147483647 - 1, 0x201), "-214748.3648 inch");
    // A code the unit does not know: no decimals and no unit.
    EXPECT_EQ(CurrentValueText(42, 0x777), "42");
}

TEST_F(MonitorCellsTest, VersionsPadTheHighByteWithASpaceAndTheLowByteWithAZero) {
    EXPECT_EQ(VersionText(0x0102), " 1.02");
    // Both bytes are printed in hex, not decimal: 0x1A stays 1A and 0x0F becomes 0F.
    EXPECT_EQ(VersionText(0x1A0F), "1A.0F");
    EXPECT_EQ(VersionText(0x0000), " 0.00");
}

TEST_F(MonitorCellsTest, UnitTextsEndAtZeroAndShowOddBytesAsPoints) {
    StatusText text{};
    const char bytes[] = "AB\xB0\x07\x7F z";
    // Copies the seven characters without the literal's own terminator. The zeros that text was
    // initialised with end it, and the three bytes outside printable ASCII turn into points.
    std::copy(bytes, bytes + 7, text.begin());
    EXPECT_EQ(UnitText(text), "AB... z");
    // All 16 places are filled and no zero follows, so the length of the array has to end the
    // text.
    text.fill('X');
    EXPECT_EQ(UnitText(text), QString(16, u'X'));
    text[0] = 0;
    EXPECT_EQ(UnitText(text), "");
}

TEST_F(MonitorCellsTest, TheStateOfAnAxisFirstMatchWins) {
    // The error and busy masks are the same bit, 1 << 10, but belong to different words of the
    // record. Within the alarm word, errors take the high byte and warnings the low one.
    const WORD error = 1u << (8 + 2);
    const WORD warning = 1u << 2;
    const WORD busy = 1u << (8 + 2);
    // The order is error, warning, connection, busy. An alarm shows even on an axis that is not
    // connected, while a busy bit there does not: the fifth case has busy set and still reads "Not
    // connected".
    const struct {
        bool connected;
        WORD alarm;
        WORD busy;
        const char* text;
        CellColours colours;
    } cases[] = {
        {true, WORD(error | warning), busy, "An error occurred", CellColours::Error},
        {true, warning, busy, "Warning", CellColours::Warning},
        {true, 0, busy, "Active", CellColours::Active},
        {true, 0, 0, "Inactive", CellColours::Face},
        {false, 0, busy, "Not connected", CellColours::Face},
        {false, error, 0, "An error occurred", CellColours::Error},
        {false, warning, 0, "Warning", CellColours::Warning},
    };
    for (const auto& c : cases) {
        DataMonitorRecord record = c.connected ? Connected(2) : DataMonitorRecord{};
        record.alarm = c.alarm;
        record.busy = c.busy;
        const MonitorCell cell = AxisStateCell(record, 2);
        EXPECT_EQ(cell.text, QString::fromLatin1(c.text));
        EXPECT_EQ(cell.colours, c.colours) << c.text;
    }
}

TEST_F(MonitorCellsTest, DataMonitorCells) {
    DataMonitorRecord record = Connected(0);
    record.axes[0].activeTable = 12;
    record.axes[0].torque = -7;
    record.axes[0].errorCode = 0x00031A2B;
    // The last argument tells whether polling has stopped. While it is false, the cell shows the
    // record's value.
    const MonitorCell table = DataMonitorCell(record, DataMonitorRow::ActiveTable, 0, false);
    EXPECT_EQ(table.text, "12");
    EXPECT_TRUE(table.rightAligned);
    EXPECT_EQ(DataMonitorCell(record, DataMonitorRow::Torque, 0, false).text, "-0.7");
    const MonitorCell code = DataMonitorCell(record, DataMonitorRow::ErrorCode, 0, false);
    EXPECT_EQ(code.text, "00003-E1A2B");
    EXPECT_FALSE(code.rightAligned);
    EXPECT_EQ(DataMonitorCell(record, DataMonitorRow::WarningCode, 0, false).text, "--------");
    // Not connected: dashes, and the state says so.
    EXPECT_EQ(DataMonitorCell(record, DataMonitorRow::ActiveTable, 1, false), MonitorCell{"--------"});
    EXPECT_EQ(DataMonitorCell(record, DataMonitorRow::State, 1, false).text, "Not connected");
    // Stopped: dashes everywhere, in the tool-tip colours.
    for (const MonitorRowInfo& row : DataMonitorRows()) {
        if (row.row == int(DataMonitorRow::Axis))
            continue;
        // Axis 0 is connected and has values in the record, so the dashes here come from the
        // stopped flag alone.
        const MonitorCell cell = DataMonitorCell(record, DataMonitorRow(row.row), 0, true);
        EXPECT_EQ(cell.text, "--------");
        EXPECT_EQ(cell.colours, CellColours::ToolTip);
    }
}

TEST_F(MonitorCellsTest, StatusCells) {
    StatusRecord record;
    record.axisStatus[0] = statusbit::kConnected | statusbit::kLimitPlus | statusbit::kServoLocked;
    // Four bytes are given and the rest of the array becomes zero, so the text ends there. 0xB0 is
    // not printable ASCII and shows as a point, which gives "AMP.".
    record.texts[0][1] = {'A', 'M', 'P', 0xB0};
    record.version = 0x0102;
    record.modelCode = 0x7777;
    const auto cell = [&](StatusRow row, int axis) { return StatusCell(record, row, axis); };
    EXPECT_EQ(cell(StatusRow::LimitPlus, 0), (MonitorCell{"Limit +", CellColours::On}));
    // A clear bit has its own wording in each row: OFF for the limits and the home sensor,
    // "Inactive" for running, "Out of the range" for the completion width.
    EXPECT_EQ(cell(StatusRow::LimitMinus, 0), (MonitorCell{"OFF", CellColours::Face}));
    EXPECT_EQ(cell(StatusRow::Servo, 0).text, "Lock");
    EXPECT_EQ(cell(StatusRow::Running, 0).text, "Inactive");
    EXPECT_EQ(cell(StatusRow::CompletionWidth, 0).text, "Out of the range");
    EXPECT_EQ(cell(StatusRow::HomeProximity, 0).text, "OFF");
    EXPECT_EQ(cell(StatusRow::Connection, 0), (MonitorCell{"Connection", CellColours::On}));
    const MonitorCell amp = cell(StatusRow::AmpModel, 0);
    EXPECT_EQ(amp.text, "AMP.");
    EXPECT_TRUE(amp.fixedPitch);
    // An axis that is not connected.
    EXPECT_EQ(cell(StatusRow::Connection, 1).text, "No connection");
    EXPECT_EQ(cell(StatusRow::BrandName, 1).text, "--------");
    EXPECT_EQ(cell(StatusRow::LimitPlus, 1).text, "--------");
    // A model code that is not known gives an empty text, not dashes. The known code set below
    // gives a name.
    EXPECT_EQ(StatusModelText(record), "");
    EXPECT_EQ(StatusVersionText(record, false), " 1.02");
    // Stopping hides the version although the record still holds 0x0102.
    EXPECT_EQ(StatusVersionText(record, true), "--------");
    EXPECT_EQ(StatusFromCountText(record, true), "--------");
    record.modelCode = 0x1422;
    EXPECT_EQ(StatusModelText(record), "Orbis Network Positioning 8-axis Type (ORB-N8)");
}

}  // namespace
