// The unit's side of tool operation: the mode and its watch, the one-shot requests, zero
// offset and the speed rate.
#include "UnitFixture.h"
#include "unitsim/SimAlarms.h"

namespace {

namespace rq = unitwords::request;

struct ToolOperationTest : UnitFixture {
    static constexpr int kAxis = 2;
    void SetUp() override {
        UnitFixture::SetUp();
        Param32(kAxis, unitwords::param::kJogSpeed, 1000);
        TakeMode();
        ServoOn(kAxis);
    }
};

TEST_F(ToolOperationTest, ModeIsKeptWhileNobodyHasStartedAWatch) {
    Write(unitwords::kToolTimeout, 1);
    Advance(60000);
    EXPECT_EQ(Read(unitwords::kToolMode), unitwords::kToolModeHeld);
    EXPECT_EQ(Read(unitwords::MonitorBlock(kAxis)) & 0x80, 0x80) << "servo still locked";
}

TEST_F(ToolOperationTest, WatchLapseReleasesTheModeAndStopsAJog) {
    Param16(kAxis, unitwords::param::kJogDecelTime, 100);
    Write(unitwords::kToolTimeout, 1);
    Write(unitwords::kWatch, unitwords::kWatchAlive);
    Request(kAxis, rq::kServoOn | rq::kJogPlus);
    Advance(900);
    Write(unitwords::kWatch, unitwords::kWatchAlive);
    Advance(1000);
    EXPECT_EQ(Read(unitwords::kToolMode), unitwords::kToolModeHeld) << "exactly the time-out is not yet a lapse";
    EXPECT_EQ(Position(kAxis), 1900);
    Advance(1);
    // Released at 1900 ms: mode, requests and servo gone, the JOG decelerating with its own time.
    EXPECT_EQ(Read(unitwords::kToolMode), 0);
    EXPECT_EQ(Read(unitwords::kWatch), 0);
    EXPECT_EQ(RequestWord(kAxis), 0);
    EXPECT_EQ(Read(unitwords::MonitorBlock(kAxis)) & 0x80, 0);
    EXPECT_TRUE(Running(kAxis));
    Advance(200);
    EXPECT_FALSE(Running(kAxis));
    EXPECT_EQ(Position(kAxis), 1950);
    // A new session's servo ON does not bring the old JOG back.
    TakeMode();
    ServoOn(kAxis);
    Advance(500);
    EXPECT_EQ(Position(kAxis), 1950);
    EXPECT_FALSE(Running(kAxis));
}

TEST_F(ToolOperationTest, WatchZeroEndsTheSupervision) {
    Write(unitwords::kToolTimeout, 1);
    Write(unitwords::kWatch, unitwords::kWatchAlive);
    Advance(500);
    Write(unitwords::kWatch, 0);
    Advance(5000);
    EXPECT_EQ(Read(unitwords::kToolMode), unitwords::kToolModeHeld);
}

TEST_F(ToolOperationTest, CancellingTheModeDropsServoAndRequests) {
    Request(kAxis, rq::kServoOn | rq::kJogMinus);
    Advance(100);
    Write(unitwords::kWatch, 0);
    Write(unitwords::kToolMode, 0);
    EXPECT_EQ(RequestWord(kAxis), 0);
    Advance(100);
    EXPECT_FALSE(Running(kAxis));
    // Requests outside the mode are the ladder's business: the unit leaves them alone.
    Request(kAxis, rq::kServoOn | rq::kHomeStart);
    EXPECT_EQ(RequestWord(kAxis), rq::kServoOn | rq::kHomeStart);
    EXPECT_FALSE(Running(kAxis));
}

TEST_F(ToolOperationTest, OneShotRequestsAreConsumedSoTheyCanBeRepeated) {
    // The link sets a bit by read, OR, write: the unit must have cleared the last one.
    for (int round = 0; round < 3; ++round) {
        SCOPED_TRACE(round);
        Request(kAxis, RequestWord(kAxis) | rq::kHomeStart);
        EXPECT_EQ(RequestWord(kAxis), rq::kServoOn);
        Advance(200);
        EXPECT_TRUE(Running(kAxis));
        Request(kAxis, RequestWord(kAxis) | rq::kDecelerationStop);
        EXPECT_EQ(RequestWord(kAxis), rq::kServoOn);
        Advance(1);
        EXPECT_FALSE(Running(kAxis));
    }
}

TEST_F(ToolOperationTest, JogBitsAreLevels) {
    Request(kAxis, rq::kServoOn | rq::kJogPlus);
    EXPECT_EQ(RequestWord(kAxis), rq::kServoOn | rq::kJogPlus);
    Advance(100);
    EXPECT_TRUE(Running(kAxis));
    Request(kAxis, rq::kServoOn);
    Advance(1);
    EXPECT_FALSE(Running(kAxis));
}

TEST_F(ToolOperationTest, ZeroOffsetSetsTheCurrentValueAndKeepsThePulses) {
    Request(kAxis, rq::kServoOn | rq::kJogPlus);
    Advance(300);
    Request(kAxis, rq::kServoOn);
    Advance(1);
    ASSERT_EQ(Position(kAxis), 300);
    Write32(unitwords::ZeroOffset(kAxis), -1200);
    Write(unitwords::kZeroOffsetRequest, std::uint16_t(1u << kAxis));
    EXPECT_EQ(Read(unitwords::kZeroOffsetRequest), 0);
    EXPECT_EQ(Position(kAxis), -1200);
    EXPECT_EQ(AmpPulses(kAxis), 300);
    // Refused while the axis runs: a warning, and the request still cleared.
    Request(kAxis, rq::kServoOn | rq::kJogPlus);
    Advance(100);
    Write32(unitwords::ZeroOffset(kAxis), 5);
    Write(unitwords::kZeroOffsetRequest, std::uint16_t(1u << kAxis));
    EXPECT_EQ(Read(unitwords::kZeroOffsetRequest), 0);
    EXPECT_EQ(Position(kAxis), -1100);
    EXPECT_EQ(WarningCode(kAxis), simalarm::kZeroOffsetWhileRunning);
}

TEST_F(ToolOperationTest, SpeedRateStartsAtAHundredAndScalesARunningJog) {
    EXPECT_EQ(Read(unitwords::kSpeedRate), 100);
    Request(kAxis, rq::kServoOn | rq::kJogPlus);
    Advance(1000);
    EXPECT_EQ(Position(kAxis), 1000);
    Write(unitwords::kSpeedRate, 50);
    Advance(1000);
    EXPECT_EQ(Position(kAxis), 1500);
    Write(unitwords::kSpeedRate, 100);
    Advance(1000);
    EXPECT_EQ(Position(kAxis), 2500);
}

}  // namespace
