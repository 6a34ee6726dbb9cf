// Motion of single axes on the manual clock: JOG, home return, positioning chains, the speed
// rate, and the errors the unit raises on the way.
#include "UnitFixture.h"
#include "unitsim/SimAlarms.h"

namespace {

namespace p = unitwords::param;
namespace m = unitwords::monitor;
namespace rq = unitwords::request;

// All tests move axis 2, whose bit in the request and error words is bit 1. No ramp times are set
// here, so unless a test writes some the axis has its full speed at once and 1000 steps/s make one
// step each millisecond.
struct MotionTest : UnitFixture {
    static constexpr int kAxis = 1;
    void SetUp() override {
        UnitFixture::SetUp();
        Param32(kAxis, p::kJogSpeed, 1000);
        TakeMode();
        ServoOn(kAxis);
    }
    // Keeps servo ON in the word together with the JOG bits. Jog(0) therefore lets go of the JOG
    // only, and the axis can ramp down instead of losing its servo.
    void Jog(std::uint16_t bits) { Request(kAxis, rq::kServoOn | bits); }
    int ActiveTable() { return Monitor(kAxis, m::kActiveTable); }
    void ClearError() { Write(unitwords::kErrorClear, std::uint16_t(1u << kAxis)); }
};

struct JogCase {
    const char* name;
    bool sCurve;
};

class JogTest : public MotionTest, public ::testing::WithParamInterface<JogCase> {};

TEST_P(JogTest, AcceleratesHoldsAndDeceleratesExactly) {
    Param16(kAxis, p::kJogAccelTime, 100);
    Param16(kAxis, p::kJogDecelTime, 100);
    // Both shapes cover the same 50 steps over the whole 100 ms ramp, so the flag changes the
    // position inside the ramp but not the totals further down.
    Param16(kAxis, p::kJogPatternFlags, GetParam().sCurve ? 0x0002 : 0);
    Jog(rq::kJogPlus);
    Advance(60);
    // 60 % into the ramp: 36 % of its 50 steps when linear; the S-shape starts slower.
    if (GetParam().sCurve)
        EXPECT_EQ(Position(kAxis), 15);
    else
        EXPECT_EQ(Position(kAxis), 18);
    Advance(940);
    EXPECT_EQ(Position(kAxis), 950) << "50 while accelerating, then 900 at speed";
    // Letting go starts the ramp down: the axis still runs and takes 50 more steps in 100 ms, from
    // 950 to 1000. The last second shows that it stays there.
    Jog(0);
    EXPECT_TRUE(Running(kAxis));
    Advance(100);
    EXPECT_EQ(Position(kAxis), 1000);
    EXPECT_FALSE(Running(kAxis));
    Advance(1000);
    EXPECT_EQ(Position(kAxis), 1000);
}

INSTANTIATE_TEST_SUITE_P(Patterns, JogTest, ::testing::Values(JogCase{"linear", false}, JogCase{"s_curve", true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(MotionTest, JogNeedsTheServo) {
    Request(kAxis, rq::kJogMinus);
    Advance(500);
    EXPECT_EQ(Position(kAxis), 0);
    EXPECT_EQ(ErrorCode(kAxis), simalarm::kServoOff);
    // Servo OFF while moving: the axis stands at once.
    ClearError();
    // The refused request left its JOG bit set. The word goes to servo ON without JOG first, so
    // that the next line is a fresh JOG.
    Jog(0);
    Jog(rq::kJogMinus);
    Advance(300);
    // Only the servo bit is dropped while the JOG is still asked for. Another 300 ms would lead to
    // -600 if the axis went on.
    Request(kAxis, rq::kJogMinus);
    Advance(300);
    EXPECT_EQ(Position(kAxis), -300);
    EXPECT_FALSE(Running(kAxis));
}

TEST_F(MotionTest, HomeSearchCreepsOffTheDogAndSetsZero) {
    // Home speed 1000, creep 100, towards limit -; the dog lies between 0 and 100.
    unit->SetSwitches(kAxis, {.dogFrom = 0, .dogTo = 100});
    Param32(kAxis, p::kHomeSpeed, 1000);
    Param32(kAxis, p::kHomeCreepSpeed, 100);
    // Moves the axis out to 1000, beyond the dog, so that the search has a way to go at full speed
    // before it meets the dog's edge at 100.
    Jog(rq::kJogPlus);
    Advance(1000);
    Jog(0);
    Advance(1);
    ASSERT_EQ(Position(kAxis), 1000);
    // The start bit is added to the current request word, because a word with the start bit alone
    // would turn the servo off.
    Request(kAxis, RequestWord(kAxis) | rq::kHomeStart);
    Advance(500);
    EXPECT_EQ(Position(kAxis), 500);
    EXPECT_EQ(Monitor(kAxis, m::kInputs) & 0x04, 0);
    // The dog's edge at 100 is reached after 900 ms; the remaining 50 ms at creep speed take about
    // 5 steps, so the axis is near 95 and on the dog.
    Advance(450);
    EXPECT_EQ(Monitor(kAxis, m::kInputs) & 0x04, 0x04) << "on the dog";
    EXPECT_EQ(Monitor(kAxis, m::kActualSpeed), -6000) << "creeping: 100 pulses/s at 1 pulse a rotation";
    // The last 95 steps take about 950 ms at creep speed, well inside this time. Zero is set where
    // the axis leaves the dog, here at 0 in amplifier pulses too.
    Advance(1100);
    EXPECT_FALSE(Running(kAxis));
    EXPECT_EQ(Position(kAxis), 0);
    EXPECT_EQ(AmpPulses(kAxis), 0);
    EXPECT_EQ(Read(unitwords::MonitorBlock(kAxis)) & 0x01, 0x01) << "within the completion width";
}

TEST_F(MotionTest, HomeReturnStartsAndStopsAgainAndAgain) {
    unit->SetSwitches(kAxis, {.dogFrom = 0, .dogTo = 100});
    Param16(kAxis, p::kHomeDirection, 1);
    // Repeats start and stop on one unit, because a request that could not be made a second time
    // would pass a single round. With no ramp time the stop takes effect within 1 ms.
    for (int round = 1; round <= 3; ++round) {
        SCOPED_TRACE(round);
        Request(kAxis, RequestWord(kAxis) | rq::kHomeStart);
        Advance(10);
        EXPECT_TRUE(Running(kAxis));
        Request(kAxis, RequestWord(kAxis) | rq::kDecelerationStop);
        Advance(1);
        EXPECT_FALSE(Running(kAxis));
    }
    // The dog from 0 to 100 is under the axis at the start: it creeps off its far edge.
    Request(kAxis, RequestWord(kAxis) | rq::kHomeStart);
    Advance(2000);
    EXPECT_FALSE(Running(kAxis));
    EXPECT_EQ(Position(kAxis), 0);
    // Direction 1 leads to the dog's edge at 100. The position becomes 0 there while the
    // amplifier's count keeps the 100 pulses travelled.
    EXPECT_EQ(AmpPulses(kAxis), 100);
}

TEST_F(MotionTest, HomeLimitMethodReversesOffTheSwitch) {
    SimSwitches switches;
    switches.limitMinus = -300;
    unit->SetSwitches(kAxis, switches);
    Param16(kAxis, p::kHomeMode, 1);
    Param32(kAxis, p::kHomeSpeed, 1000);
    Param32(kAxis, p::kHomeCreepSpeed, 100);
    Request(kAxis, RequestWord(kAxis) | rq::kHomeStart);
    Advance(250);
    EXPECT_EQ(Position(kAxis), -250);
    // The switch at -300 is reached after 300 ms; the axis then turns and creeps off it within the
    // 100 ms left. The new zero is the place where the switch lets go, at -300 pulses.
    Advance(150);
    EXPECT_FALSE(Running(kAxis));
    EXPECT_EQ(ErrorCode(kAxis), 0u) << "the switch is where this method goes";
    EXPECT_EQ(Position(kAxis), 0);
    EXPECT_EQ(AmpPulses(kAxis), -300);
    // Without limit switches this method cannot work.
    Param16(kAxis, p::kLimitSwitchFlags, 1);
    Request(kAxis, RequestWord(kAxis) | rq::kHomeStart);
    // No time passes between the request and these checks: the start is refused as it is made, not
    // on the way.
    EXPECT_FALSE(Running(kAxis));
    EXPECT_EQ(ErrorCode(kAxis), simalarm::kNoLimitSwitch);
}

TEST_F(MotionTest, AbsoluteAndIncrementalTables) {
    PutRecord(kAxis, 5, {.absolute = true, .movement = 3000});
    PutRecord(kAxis, 6, {.absolute = false, .movement = -1000, .speed = 2000});
    StartTable(kAxis, 5);
    Advance(1000);
    EXPECT_EQ(ActiveTable(), 5);
    EXPECT_EQ(Position(kAxis), 1000);
    Advance(5000);
    EXPECT_EQ(Position(kAxis), 3000);
    EXPECT_EQ(ActiveTable(), 0);
    StartTable(kAxis, 6);
    // The table moves 1000 steps back from wherever the axis stands, at 2000 steps/s: 250 ms are
    // 500 steps, from 3000 to 2500.
    Advance(250);
    EXPECT_EQ(Position(kAxis), 2500);
    Advance(1000);
    EXPECT_EQ(Position(kAxis), 2000);
    // A is in current values: after a zero offset it goes where the table says.
    Write32(unitwords::ZeroOffset(kAxis), 0);
    // The offset value must be in place before the request bit that applies it. Position 2000 then
    // reads 0, and table 5 travels 3000 from there: the amplifier counts 2000 + 3000 = 5000.
    Write(unitwords::kZeroOffsetRequest, std::uint16_t(1u << kAxis));
    StartTable(kAxis, 5);
    Advance(4000);
    EXPECT_EQ(Position(kAxis), 3000);
    EXPECT_EQ(AmpPulses(kAxis), 5000);
}

// Control 2 stops, dwells and continues, 1 passes on without stopping and 0 ends the chain. Table
// 3 jumps to 10, so the 99999 steps of table 4 would show up if the jump were ignored.
TEST_F(MotionTest, ChainOfEndContinuePassWithDwellAndJump) {
    PutRecord(kAxis, 1, {.control = 2, .movement = 1000, .dwellMs = 200, .auxCode = 11});
    PutRecord(kAxis, 2, {.control = 1, .movement = 1000, .speed = 2000, .auxCode = 22});
    PutRecord(kAxis, 3, {.control = 2, .movement = 500, .auxCode = 33, .jump = 10});
    PutRecord(kAxis, 4, {.control = 0, .movement = 99999});
    PutRecord(kAxis, 10,
              {.absolute = true, .control = 0, .movement = 0, .speed = 2500, .dwellMs = 100, .auxCode = 100});
    // Table 1 moves until 1000 ms and dwells until 1200; table 2 covers 1000 steps by 1700, table
    // 3 reaches 2500 at 2200, table 10 is back at 0 at 3200 and its dwell ends at 3300.
    StartTable(kAxis, 1);
    // Times count from the start of the chain, so the loop advances by the difference to the row
    // before and the rows must stay in rising order. The last row shows that the auxiliary code
    // outlives the chain.
    struct Expect {
        std::int64_t at;
        int table;
        std::int32_t position;
        bool running;
        int auxCode;
    } const timeline[] = {
        {500, 1, 500, true, 11},     {1100, 1, 1000, true, 11},  // dwelling after C
        {1450, 2, 1500, true, 22},   {1900, 3, 2200, true, 33},  // passed into 3 at its speed
        {2700, 10, 1250, true, 100}, {3250, 10, 0, true, 100},   // jumped; dwelling after E
        {3300, 0, 0, false, 100},
    };
    std::int64_t now = 0;
    for (const Expect& e : timeline) {
        SCOPED_TRACE(e.at);
        Advance(e.at - now);
        now = e.at;
        EXPECT_EQ(ActiveTable(), e.table);
        EXPECT_EQ(Position(kAxis), e.position);
        EXPECT_EQ(Running(kAxis), e.running);
        EXPECT_EQ(Monitor(kAxis, m::kAuxiliaryCode), e.auxCode);
    }
}

TEST_F(MotionTest, PassPointKeepsTheSpeedAcrossTheBoundary) {
    PutRecord(kAxis, 1, {.control = 1, .movement = 1000, .accelMs = 100, .decelMs = 100});
    PutRecord(kAxis, 2, {.control = 0, .movement = 1000, .accelMs = 100, .decelMs = 100});
    StartTable(kAxis, 1);
    Advance(1050);
    // 50 steps of ramp and 950 at speed: table 1 ends at 1050 ms without slowing down.
    EXPECT_EQ(Position(kAxis), 1000);
    // 1000 pulses/s at one pulse a rotation are 60000 rpm, more than a signed 16-bit word holds,
    // so the monitor stays at its largest value and does not wrap to a negative speed.
    EXPECT_EQ(Monitor(kAxis, m::kActualSpeed), 32767) << "60000 rpm, as far as the word goes";
    // Table 2 begins at full speed: 950 steps in 950 ms, then 50 steps in the 100 ms ramp down. A
    // stop between the tables would make each take 1100 ms.
    Advance(1050);
    EXPECT_EQ(Position(kAxis), 2000);
    EXPECT_FALSE(Running(kAxis));
}

TEST_F(MotionTest, PassPointIntoAReversalStopsFirst) {
    PutRecord(kAxis, 1, {.control = 1, .movement = 1000, .accelMs = 100, .decelMs = 100});
    PutRecord(kAxis, 2, {.control = 0, .movement = -500, .accelMs = 100, .decelMs = 100});
    StartTable(kAxis, 1);
    // With a reversal ahead, table 1 needs its ramp down as well: 100 + 900 + 100 ms. At its end
    // the speed is 0 while table 2 is already the active one.
    Advance(1100);
    EXPECT_EQ(Position(kAxis), 1000);
    EXPECT_EQ(Monitor(kAxis, m::kActualSpeed), 0);
    EXPECT_EQ(Monitor(kAxis, m::kActiveTable), 2);
    Advance(600);
    EXPECT_EQ(Position(kAxis), 500);
}

TEST_F(MotionTest, SShapedTableRampsSlowerAtFirstAndEndsTheSame) {
    PutRecord(kAxis, 1, {.movement = 1000, .accelMs = 200, .decelMs = 200, .sCurve = true});
    PutRecord(kAxis, 2, {.movement = 1000, .accelMs = 200, .decelMs = 200});
    StartTable(kAxis, 1);
    Advance(50);
    const std::int32_t sShaped = Position(kAxis);
    Advance(1150);
    EXPECT_EQ(Position(kAxis), 1000);
    StartTable(kAxis, 2);
    Advance(50);
    // The second table starts from 1000, which is taken off to compare the same 50 ms of both
    // ramps. The linear one has covered about 6 steps by then.
    EXPECT_LT(sShaped, Position(kAxis) - 1000);
    Advance(1150);
    EXPECT_EQ(Position(kAxis), 2000);
}

TEST_F(MotionTest, SpeedRateHalvesThePositioningSpeed) {
    // With 60 pulses a rotation the speed in rpm equals the pulses per second, so 500 can be read
    // directly and stays inside the word.
    Param32(kAxis, p::kPulsesPerRotation, 60);
    PutRecord(kAxis, 1, {.movement = 2000});
    Write(unitwords::kSpeedRate, 50);
    StartTable(kAxis, 1);
    Advance(1000);
    EXPECT_EQ(Position(kAxis), 500);
    EXPECT_EQ(Monitor(kAxis, m::kActualSpeed), 500);
    Advance(3000);
    EXPECT_EQ(Position(kAxis), 2000);
}

TEST_F(MotionTest, SpeedRateChangedWhilePositioningReplansTheRest) {
    PutRecord(kAxis, 1, {.movement = 4000});
    StartTable(kAxis, 1);
    Advance(1000);
    Write(unitwords::kSpeedRate, 50);
    // 1000 steps are done at full speed; 2000 ms at half speed add another 1000. The 2000 steps
    // left then need 2000 ms at full speed, which is why the axis still runs at 1999.
    Advance(2000);
    EXPECT_EQ(Position(kAxis), 2000);
    Write(unitwords::kSpeedRate, 100);
    Advance(1999);
    EXPECT_TRUE(Running(kAxis));
    Advance(1);
    EXPECT_EQ(Position(kAxis), 4000);
    EXPECT_FALSE(Running(kAxis));
}

TEST_F(MotionTest, CompletionWidthCountsInPulsesBeforeTheEnd) {
    Param16(kAxis, p::kCompletionWidth, 50);
    PutRecord(kAxis, 1, {.movement = 1000});
    StartTable(kAxis, 1);
    // 60 pulses are left at 940 ms, outside the width of 50, and 40 at 960 ms, inside it. Bit 0
    // thus rises before bit 6, which waits for the axis to stand.
    Advance(940);
    EXPECT_EQ(Read(unitwords::MonitorBlock(kAxis)) & 0x01, 0);
    Advance(20);
    EXPECT_EQ(Read(unitwords::MonitorBlock(kAxis)) & 0x41, 0x01) << "40 pulses to go: within, still running";
    Advance(40);
    EXPECT_EQ(Read(unitwords::MonitorBlock(kAxis)) & 0x41, 0x41);
}

TEST_F(MotionTest, DecelerationStopEndsTheChain) {
    PutRecord(kAxis, 1, {.control = 2, .movement = 1000, .decelMs = 200});
    PutRecord(kAxis, 2, {.movement = 1000});
    StartTable(kAxis, 1);
    Advance(500);
    Request(kAxis, RequestWord(kAxis) | rq::kDecelerationStop);
    // 500 steps are done when the stop is asked for, and the table's own ramp of 200 ms adds 100.
    // The long wait after it shows that table 2 does not follow, although control 2 would lead
    // there.
    Advance(200);
    EXPECT_EQ(Position(kAxis), 600);
    Advance(2000);
    EXPECT_EQ(Position(kAxis), 600);
    EXPECT_EQ(ActiveTable(), 0);
    EXPECT_EQ(Read(unitwords::MonitorBlock(kAxis)) & 0x01, 0) << "stopped short of the target";
}

}  // namespace
