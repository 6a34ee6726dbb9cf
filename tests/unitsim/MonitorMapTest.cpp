// What the unit shows to the monitors, and the control channel that makes it show things.
#include <QByteArray>
#include <vector>

#include "UnitFixture.h"
#include "unitsim/SimControl.h"

namespace {

namespace m = unitwords::monitor;
namespace rq = unitwords::request;

// Adds a control channel that works on the fixture's own unit and clock, so a command's effect can
// be read back through the unit's words. The channel is bound to the unit made in SetUp: a test
// that makes another unit needs a new channel before it runs commands.
struct MonitorMapTest : UnitFixture {
    std::unique_ptr<SimControl> control;
    void SetUp() override {
        UnitFixture::SetUp();
        control = std::make_unique<SimControl>(*unit, clock.get());
    }
    // Joins the eight words of a text into 16 characters, the high byte of each word first: 0x5349
    // gives "SI". Offsets count bytes, hence the step of 2 for each word.
    QByteArray Text(int axis, int text) {
        QByteArray out;
        for (int i = 0; i < 8; ++i) {
            const std::uint16_t word = Read(unitwords::AxisText(axis, text) + 2 * i);
            out += char(word >> 8);
            out += char(word & 0xFF);
        }
        return out;
    }
};

TEST_F(MonitorMapTest, ConnectedAxesShowTheirTextsAndAReadyState) {
    SimUnitConfig config;
    config.connectedAxes = 0x05;
    Make(config);
    // The high byte shows connected axes as 0 bits: axes 1 and 3 are 0x05, inverted 0xFA. The low
    // byte is masked out because it does not depend on the connection.
    EXPECT_EQ(Read(unitwords::kStatus) & 0xFF00, 0xFA00);
    EXPECT_EQ(Text(2, 0), QByteArray("SIM AXIS 3      "));
    EXPECT_EQ(Text(2, 1), QByteArray("SIM-AMP-01      "));
    EXPECT_EQ(Text(2, 2), QByteArray("SIM-MOTOR-01    "));
    EXPECT_EQ(Read(unitwords::MonitorBlock(2)), 0x0041) << "in position, servo may change, servo free";
    EXPECT_EQ(Read(unitwords::MonitorBlock(1)), 0) << "an axis that is not connected shows nothing";
    // Zero bytes, not blanks: a connected axis whose text was emptied shows 16 spaces instead, so
    // the two cases can be told apart.
    EXPECT_EQ(Text(1, 0), QByteArray(16, '\0'));
}

TEST_F(MonitorMapTest, MovingAxisShowsSpeedTorqueAndBothValues) {
    constexpr int kAxis = 0;
    namespace p = unitwords::param;
    // um in steps of 0.1: 1000 um/s are 10000 steps/s; 4000 pulses per 5000 um.
    Param16(kAxis, p::kUnitCode, 0x100);
    // One rotation is 5000 um, or 50000 steps of 0.1 um, and takes 4000 pulses. The pulse and rpm
    // checks below rest on this ratio.
    Param32(kAxis, p::kPulsesPerRotation, 4000);
    Param32(kAxis, p::kMovementPerRotation, 5000);
    Param32(kAxis, p::kJogSpeed, 1000);
    Param16(kAxis, p::kJogAccelTime, 100);
    Param16(kAxis, p::kJogDecelTime, 100);
    TakeMode();
    Request(kAxis, rq::kServoOn | rq::kJogPlus);
    // 50 ms is the middle of the 100 ms ramp, the moment to see the torque of accelerating.
    Advance(50);
    EXPECT_GT(Monitor(kAxis, m::kTorque), 50) << "accelerating takes more than friction";
    Advance(950);
    // 0.05 s ramping (250 steps) then 0.95 s at 10000 steps/s.
    EXPECT_EQ(Position(kAxis), 9500);
    // The 9500 steps are 500 from 100 ms of ramp at half speed on average and 9000 from 900 ms at
    // full speed. They make 9500 * 4000 / 50000 = 760 pulses.
    EXPECT_EQ(AmpPulses(kAxis), 9500 * 4000 / 50000);
    // 10000 steps/s = 1000 um/s = 0.2 rotations/s = 12 rpm.
    EXPECT_EQ(Monitor(kAxis, m::kActualSpeed), 12);
    EXPECT_EQ(Monitor(kAxis, m::kTorque), 50) << "friction only at constant speed";
    EXPECT_EQ(Read(unitwords::MonitorBlock(kAxis)) & 0xC1, 0x80) << "running: not in position, servo locked";
    // A JOG the other way first ramps down for 100 ms, so the speed is 0 there, and then ramps up
    // for another 100 ms. After 150 ms more the axis is at full speed with the sign turned.
    Request(kAxis, rq::kServoOn | rq::kJogMinus);
    Advance(100);
    EXPECT_EQ(Monitor(kAxis, m::kActualSpeed), 0);
    Advance(150);
    EXPECT_EQ(Monitor(kAxis, m::kActualSpeed), -12);
}

TEST_F(MonitorMapTest, ControlChannelRaisesAlarmsAndShowsTexts) {
    // Commands count axes from 1 and the helpers from 0: "error 2" sets bit 1 and is read back as
    // ErrorCode(1). Codes are taken in hexadecimal and in decimal.
    EXPECT_EQ(control->Run("error 2 0x00031A2B"), "ok");
    EXPECT_EQ(control->Run("warning 3 70001"), "ok");
    EXPECT_EQ(Read(unitwords::kErrorBits), 0x02);
    EXPECT_EQ(ErrorCode(1), 0x00031A2Bu);
    EXPECT_EQ(Read(unitwords::kWarningBits), 0x04);
    EXPECT_EQ(WarningCode(2), 70001u);
    // The text is the rest of the line as it stands, so the double space inside survives; it is
    // then padded to 16 characters. Texts are counted from 1 as well, so text 2 is Text(0, 1).
    EXPECT_EQ(control->Run("text 1 2 AMP  X-200"), "ok");
    EXPECT_EQ(Text(0, 1), QByteArray("AMP  X-200      "));
    // A missing text is no mistake: it blanks the field.
    EXPECT_EQ(control->Run("text 1 3"), "ok");
    EXPECT_EQ(Text(0, 2), QByteArray(16, ' '));
}

TEST_F(MonitorMapTest, ControlChannelDrivesInputsBusyAndMode) {
    EXPECT_EQ(control->Run("input 4 limit- on"), "ok");
    EXPECT_EQ(control->Run("input 4 home on"), "ok");
    // Bit 1 is the minus limit and bit 2 the home input, together 0x06. Turning home off must
    // leave the limit bit alone.
    EXPECT_EQ(Monitor(3, m::kInputs), 0x06);
    EXPECT_EQ(control->Run("input 4 home off"), "ok");
    EXPECT_EQ(Monitor(3, m::kInputs), 0x02);
    EXPECT_EQ(control->Run("busy 1 on"), "ok");
    // Busy is forced without a motion, and the bit that permits a servo change follows it.
    EXPECT_TRUE(Running(0));
    EXPECT_EQ(Read(unitwords::MonitorBlock(0)) & 0x40, 0) << "no servo change while busy";
    EXPECT_EQ(control->Run("busy 1 off"), "ok");
    EXPECT_FALSE(Running(0));
    EXPECT_EQ(control->Run("mode 0x1234"), "ok");
    EXPECT_EQ(Read(unitwords::kToolMode), 0x1234);
    EXPECT_EQ(control->Run("mode 0xAA55"), "ok");
    EXPECT_EQ(control->Run("release"), "ok");
    EXPECT_EQ(Read(unitwords::kToolMode), 0);
}

TEST_F(MonitorMapTest, ControlChannelPlacesTheSwitches) {
    EXPECT_EQ(control->Run("place 2 limit+ 300"), "ok");
    // The axis stands at 0, just above -0.5, so the input stays off; positions may be fractions.
    EXPECT_EQ(control->Run("place 2 limit- -0.5"), "ok");
    EXPECT_EQ(Monitor(1, m::kInputs), 0x00);
    EXPECT_EQ(control->Run("place 2 home -10 10"), "ok");
    EXPECT_EQ(Monitor(1, m::kInputs), 0x04);
    // A switch placed exactly where the axis stands counts as reached, which adds bit 1 to the
    // home bit.
    EXPECT_EQ(control->Run("place 2 limit- 0"), "ok");
    EXPECT_EQ(Monitor(1, m::kInputs), 0x06);
    EXPECT_EQ(control->Run("place 2 limit- none"), "ok");
    EXPECT_EQ(Monitor(1, m::kInputs), 0x04);
    // The switch stops a JOG that reaches it.
    Param32(1, unitwords::param::kJogSpeed, 1000);
    TakeMode();
    Request(1, rq::kServoOn | rq::kJogPlus);
    Advance(1000);
    // One second at 1000 steps/s would lead to 1000; the axis stands at 300 exactly. The home
    // range of -10 to 10 is behind it by then, so the plus limit is the one input left.
    EXPECT_EQ(Position(1), 300);
    EXPECT_EQ(Monitor(1, m::kInputs), 0x01);
    EXPECT_NE(ErrorCode(1), 0u);
    // In turn: no position, a range whose ends are the wrong way round, a switch name that is not
    // known, and an axis beyond the eighth.
    for (const char* bad : {"place 2 limit+", "place 2 home 10 -10", "place 2 dog 1 2", "place 9 limit+ 1"})
        EXPECT_TRUE(control->Run(bad).startsWith("error: ")) << bad;
}

TEST_F(MonitorMapTest, ControlChannelAdvancesOnlyAManualClock) {
    Param32(0, unitwords::param::kJogSpeed, 1000);
    TakeMode();
    Request(0, rq::kServoOn | rq::kJogPlus);
    EXPECT_EQ(control->Run("advance 250"), "ok");
    EXPECT_EQ(unit->AxisPosition(0), 250) << "the unit caught up without being asked";
    // Built without a clock, the channel has nothing to advance and must say so instead of
    // answering "ok".
    SimControl steady(*unit);
    EXPECT_EQ(steady.Run("advance 1"), "error: advance needs the manual clock");
}

TEST_F(MonitorMapTest, ControlChannelRefusesWhatItDoesNotKnow) {
    // Each line breaks one rule, among them axes outside 1 to 8, a text number above 3, a text
    // longer than 16 characters, a mode that does not fit 16 bits and a word too many.
    const char* const bad[] = {"explode",
                               "error 0 1",
                               "error 9 1",
                               "error 1",
                               "error 1 x",
                               "input 1 limit on",
                               "input 1 home maybe",
                               "text 1 4 X",
                               "text 1 1 seventeen chars...",
                               "busy 1",
                               "mode 0x10000",
                               "advance -5",
                               "release now"};
    for (const char* line : bad) {
        SCOPED_TRACE(line);
        EXPECT_TRUE(control->Run(line).startsWith("error: "));
    }
    // A blank line gets an empty answer, neither "ok" nor an error.
    EXPECT_EQ(control->Run("   "), QByteArray());
    // The refused "error" lines must not have raised anything before they were turned down.
    EXPECT_EQ(Read(unitwords::kErrorBits), 0);
}

TEST_F(MonitorMapTest, AccessLogHasOneLinePerAccess) {
    std::vector<QByteArray> lines;
    // The log callback holds a reference to lines, so it is taken off again before the checks and
    // before lines goes out of scope.
    unit->SetAccessLog([&](const SimAccessRecord& r) { lines.push_back(FormatAccessRecord(r)); });
    Advance(1234);
    Read(unitwords::kStatus);
    Write(unitwords::kErrorClear, 0x0004);
    std::uint16_t words[3];
    unit->Read(0, 0, unitwords::kBusy / 2, 3, words);
    unit->Read(0, 0, 0xFFFFFF, 1, words);  // out of range: not an access that happened
    unit->SetAccessLog(nullptr);
    Read(unitwords::kStatus);
    // Five accesses are made but three are logged: the one out of range and the one after the log
    // was taken off leave no line. Three words read at once make one line, and the address is the
    // byte offset although Read takes a word address.
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0], "1234 R 0x0140 00FF");
    EXPECT_EQ(lines[1], "1234 W 0x0222 0004");
    EXPECT_EQ(lines[2], "1234 R 0x0142 FFFF FFFF FFFF");
}

}  // namespace
