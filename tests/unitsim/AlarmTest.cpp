// Each error of the unit's catalogue: raised by what causes it, shown in the error words,
// refusing starts until it is cleared.
#include "UnitFixture.h"
#include "unitsim/SimAlarms.h"

namespace {

namespace p = unitwords::param;
namespace rq = unitwords::request;

// Third argument of SetInput: true holds the input on wherever the axis stands, false lets the
// placed switch decide again. Axis 1 has no minus switch here, so false turns that input off.
constexpr bool kForcedOn = true;
constexpr bool kFollowsItsSwitch = false;

// One row of the catalogue. The name is also the key by which Cause picks the trigger, so a row
// whose name has no branch there raises nothing and fails. stopAtLeast is compared with the
// distance from zero, and 0 skips that check.
struct AlarmCase {
    const char* name;
    std::uint32_t code;
    int axis;                  // the axis that gets the error
    int table;                 // the table the error names (0 = none)
    std::int32_t stopAtLeast;  // for the limits: where the axis stands at the least
};

void PrintTo(const AlarmCase& c, std::ostream* os) { *os << c.name; }

class AlarmTest : public UnitFixture, public ::testing::WithParamInterface<AlarmCase> {
protected:
    void SetUp() override {
        SimUnitConfig config;
        config.switches[0].limitPlus = 500;
        Make(config);
        WriteMasks({0x0006, 0, 0, 0, 0x0001});  // group A: axes 2 and 3; axis 1 alone
        for (int a = 0; a < 3; ++a)
            Param32(a, p::kJogSpeed, 1000);
        // Software limits -1000..1000 for positioning and JOG on axis 1.
        Param16(0, p::kSoftLimitFlags, 0x05);
        // Both limits lie outside the plus switch at 500, so a plus JOG meets the switch first
        // unless the switches are turned off.
        Param32(0, p::kSoftLimitUpper, 1000);
        Param32(0, p::kSoftLimitLower, -1000);
        PutRecord(0, 7, {.absolute = true, .movement = 2000});
        // Control 2 runs on into table 9, where 400 - 2000 = -1600 is below -1000. The error
        // therefore names table 9 and not the started table 8.
        PutRecord(0, 8, {.control = 2, .movement = 400});
        PutRecord(0, 9, {.movement = -2000});
        PutRecord(1, 1, {.interpolation = 0x50, .movement = 100});
        TakeMode();
        for (int a = 0; a < 3; ++a)
            ServoOn(a);
    }
    void Cause(const std::string& name) {
        if (name == "limit_plus")
            return Request(0, rq::kServoOn | rq::kJogPlus);
        if (name == "limit_minus") {
            // At 1000 steps/s, 100 ms of JOG bring the axis to -100 before the input is forced on;
            // that is the 100 its row expects.
            Request(0, rq::kServoOn | rq::kJogMinus);
            Advance(100);
            return unit->SetInput(0, SimInput::LimitMinus, kForcedOn);
        }
        if (name == "soft_limit_at_start")
            return StartTable(0, 7);
        if (name == "soft_limit_on_the_way")
            return StartTable(0, 8);  // table 9 would leave the limits
        // With the switches off the axis runs on past 500. The row expects 1001, one step beyond
        // the limit of 1000, because the error comes when the limit is passed and not when it is
        // reached.
        if (name == "jog_soft_limit") {
            Param16(0, p::kLimitSwitchFlags, 1);  // past the switch at 500
            return Request(0, rq::kServoOn | rq::kJogPlus);
        }
        if (name == "servo_off") {
            Request(0, 0);
            return StartTable(0, 8);
        }
        if (name == "table_zero")
            return StartTable(0, 0);
        if (name == "table_601")
            return StartTable(0, 601);
        if (name == "interpolation_code")
            return StartTable(1, 1);
        // Axis 3 is in group A, whose smallest axis is axis 2. The error falls on the axis that
        // was asked and names table 0, although table 1 was requested.
        if (name == "not_smallest_axis")
            return StartTable(2, 1);
    }
};

TEST_P(AlarmTest, RaisedShownRefusingAndCleared) {
    const AlarmCase& c = GetParam();
    Cause(c.name);
    Advance(3000);
    EXPECT_FALSE(Running(c.axis));
    // The whole word is compared, so an error that spread to another axis fails here too. Axis 3
    // gives 1 << 2 = 0x04.
    EXPECT_EQ(Read(unitwords::kErrorBits), 1u << c.axis);
    EXPECT_EQ(ErrorCode(c.axis), c.code);
    EXPECT_EQ(unit->ErrorTable(c.axis), c.table);
    if (c.stopAtLeast != 0) {
        EXPECT_GE(std::abs(Position(c.axis)), c.stopAtLeast);
    }
    // In error, the axis takes no start.
    const std::int32_t before = Position(c.axis);
    // The servo_off case left the servo off; with it on again, the error is the one reason left
    // for a refusal.
    ServoOn(c.axis);
    Request(c.axis, rq::kServoOn | rq::kJogMinus);
    Advance(100);
    EXPECT_EQ(Position(c.axis), before);
    EXPECT_EQ(WarningCode(c.axis), simalarm::kStartWhileInError);
    // Cleared, it does.
    unit->SetInput(c.axis, SimInput::LimitMinus, kFollowsItsSwitch);
    // The JOG bit goes down before the error is cleared, so that the JOG below is a new request
    // and not a leftover.
    Request(c.axis, rq::kServoOn);
    Write(unitwords::kErrorClear, std::uint16_t(1u << c.axis));
    EXPECT_EQ(Read(unitwords::kErrorBits), 0);
    EXPECT_EQ(ErrorCode(c.axis), 0u);
    Request(c.axis, rq::kServoOn | rq::kJogMinus);
    Advance(100);
    EXPECT_EQ(Position(c.axis), before - 100);
}

INSTANTIATE_TEST_SUITE_P(Catalogue, AlarmTest,
                         ::testing::Values(AlarmCase{"limit_plus", simalarm::kLimitPlus, 0, 0, 500},
                                           AlarmCase{"limit_minus", simalarm::kLimitMinus, 0, 0, 100},
                                           AlarmCase{"soft_limit_at_start", simalarm::kSoftLimitUpper, 0, 7, 0},
                                           AlarmCase{"soft_limit_on_the_way", simalarm::kSoftLimitLower, 0, 9, 0},
                                           AlarmCase{"jog_soft_limit", simalarm::kSoftLimitUpper, 0, 0, 1001},
                                           AlarmCase{"servo_off", simalarm::kServoOff, 0, 0, 0},
                                           AlarmCase{"table_zero", simalarm::kTableNumber, 0, 0, 0},
                                           AlarmCase{"table_601", simalarm::kTableNumber, 0, 601, 0},
                                           AlarmCase{"interpolation_code", simalarm::kInterpolationCode, 1, 1, 0},
                                           AlarmCase{"not_smallest_axis", simalarm::kNotSmallestAxis, 2, 0, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

// No JOG speed is written, so the default applies: 1000 ms give 1000 steps, and a linear stop over
// 200 ms adds half of 200, which makes 1100. An axis that stood at once would show 1000.
TEST(SimAlarmErrorStop, AnInjectedErrorStopsAMovingAxisWithItsErrorDeceleration) {
    auto clock = std::make_shared<ManualClock>();
    CSimUnit unit({}, clock);
    const auto write = [&](std::uint32_t offset, std::uint16_t value) { unit.Write(0, 0, offset / 2, 1, &value); };
    write(unitwords::ParamBlock(0) + p::kErrorDecelTime, 200);
    write(unitwords::kToolMode, unitwords::kToolModeHeld);
    write(unitwords::AxisRequest(0), rq::kServoOn | rq::kJogPlus);
    clock->Advance(1000);
    unit.RaiseError(0, 0x00050005);
    clock->Advance(1000);
    EXPECT_EQ(unit.AxisPosition(0), 1100);
}

}  // namespace
