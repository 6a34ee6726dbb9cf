// Interpolation groups: a start on the group's smallest axis moves every member along one path
// and ends exactly on the target.
#include <cmath>
#include <numbers>

#include "UnitFixture.h"
#include "unitsim/SimAlarms.h"

namespace {

struct InterpolationTest : UnitFixture {
    void SetUp() override {
        UnitFixture::SetUp();
        WriteMasks({0x0003, 0x001C, 0, 0, 0x0020});  // A: axes 1, 2; B: axes 3, 4, 5; axis 6 alone
        TakeMode();
        for (int a = 0; a < 6; ++a)
            ServoOn(a);
    }
    // One table of a group: the shared settings in the first member's slot, each member's amount
    // and auxiliary point in its own.
    void PutGroupTable(const std::vector<int>& members, int table, TestRecord shared,
                       const std::vector<std::int32_t>& amounts, const std::vector<std::int32_t>& aux = {}) {
        for (std::size_t i = 0; i < members.size(); ++i) {
            TestRecord r = shared;
            r.movement = amounts[i];
            r.auxPoint = aux.empty() ? 0 : aux[i];
            PutRecord(members[i], table, r);
        }
    }
};

TEST_F(InterpolationTest, LinearAtCompositeSpeedEndsOnTarget) {
    PutGroupTable({0, 1}, 1, {.absolute = true, .interpolation = 0x00, .speed = 1000}, {3000, 4000});
    StartTable(0, 1);
    EXPECT_TRUE(Running(0));
    EXPECT_TRUE(Running(1));
    Advance(2500);
    EXPECT_EQ(Position(0), 1500);
    EXPECT_EQ(Position(1), 2000);
    EXPECT_EQ(Monitor(1, unitwords::monitor::kActiveTable), 1);
    Advance(2500);
    EXPECT_EQ(Position(0), 3000);
    EXPECT_EQ(Position(1), 4000);
    EXPECT_FALSE(Running(0));
    EXPECT_FALSE(Running(1));
}

TEST_F(InterpolationTest, LinearAtLongAxisSpeed) {
    PutGroupTable({0, 1}, 1, {.interpolation = 0x01, .speed = 1000}, {-1000, 4000});
    StartTable(0, 1);
    Advance(2000);
    EXPECT_EQ(Position(0), -500);
    EXPECT_EQ(Position(1), 2000);
    Advance(2001);
    EXPECT_EQ(Position(1), 4000);
}

struct ArcCase {
    const char* name;
    int code;
    std::int32_t auxX, auxY;
    int halfwaySign;  // where the second axis is halfway: above (+1) or below (-1) the chord
};

void PrintTo(const ArcCase& c, std::ostream* os) { *os << c.name; }

class ArcTest : public InterpolationTest, public ::testing::WithParamInterface<ArcCase> {};

TEST_P(ArcTest, HalfCircleEndsExactlyOnTarget) {
    const ArcCase& c = GetParam();
    // From (0, 0) to (2000, 0) round the centre (1000, 0), or through a pass point on that circle.
    PutGroupTable({0, 1}, 1, {.absolute = true, .interpolation = c.code, .speed = 1000}, {2000, 0}, {c.auxX, c.auxY});
    StartTable(0, 1);
    const std::int64_t half = std::llround(std::numbers::pi * 1000 / 2);  // ms to the top of the arc
    Advance(half);
    EXPECT_NEAR(Position(0), 1000, 2);
    EXPECT_NEAR(Position(1), 1000 * c.halfwaySign, 2);
    Advance(half + 5);
    EXPECT_FALSE(Running(0));
    EXPECT_EQ(Position(0), 2000);
    EXPECT_EQ(Position(1), 0);
}

INSTANTIATE_TEST_SUITE_P(Codes, ArcTest,
                         ::testing::Values(ArcCase{"centre_cw", 0x10, 1000, 0, 1},
                                           ArcCase{"centre_ccw", 0x11, 1000, 0, -1},
                                           ArcCase{"pass_point_above", 0x20, 1000, 1000, 1},
                                           ArcCase{"pass_point_below", 0x20, 1000, -1000, -1}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(InterpolationTest, ArcWhoseEndIsOffTheCircleStillEndsOnIt) {
    // The radius grows from 1000 to 1010 on the way.
    PutGroupTable({0, 1}, 1, {.absolute = true, .interpolation = 0x11, .speed = 1000}, {2010, 0}, {1000, 0});
    StartTable(0, 1);
    Advance(10000);
    EXPECT_EQ(Position(0), 2010);
    EXPECT_EQ(Position(1), 0);
}

TEST_F(InterpolationTest, SpiralTurnsTwoAxesAndMovesTheThird) {
    // Group B: a full turn of axes 4 and 5 round (0, 1000) while axis 3 (X) moves 500.
    PutGroupTable({2, 3, 4}, 1, {.interpolation = 0x51, .speed = 1000}, {500, 0, 0}, {0, 0, 1000});
    StartTable(2, 1);
    const double turn = 2 * std::numbers::pi * 1000;
    const std::int64_t total = std::llround(std::hypot(turn, 500.0));
    Advance(total / 2);
    EXPECT_NEAR(Position(2), 250, 2);
    EXPECT_NEAR(Position(3), 0, 2);
    EXPECT_NEAR(Position(4), 2000, 2);
    Advance(total / 2 + 5);
    EXPECT_FALSE(Running(2));
    EXPECT_EQ(Position(2), 500);
    EXPECT_EQ(Position(3), 0);
    EXPECT_EQ(Position(4), 0);
}

TEST_F(InterpolationTest, ChainedGroupTablesAndAStartOnAnotherMember) {
    PutGroupTable({0, 1}, 1, {.control = 2, .interpolation = 0x00, .speed = 1000}, {1000, 0});
    PutGroupTable({0, 1}, 2, {.control = 0, .interpolation = 0x00, .speed = 1000}, {0, 1000});
    StartTable(1, 1);
    Advance(100);
    EXPECT_FALSE(Running(0));
    EXPECT_EQ(ErrorCode(1), simalarm::kNotSmallestAxis);
    StartTable(0, 1);
    Advance(100);
    EXPECT_FALSE(Running(0)) << "a member in error holds the whole group";
    Write(unitwords::kErrorClear, 0x0002);
    StartTable(0, 1);
    Advance(2000);
    EXPECT_EQ(Position(0), 1000);
    EXPECT_EQ(Position(1), 1000);
    EXPECT_FALSE(Running(1));
}

TEST_F(InterpolationTest, ServoOffOnAMemberRefusesTheGroup) {
    Request(1, 0);
    PutGroupTable({0, 1}, 1, {.interpolation = 0x00}, {1000, 1000});
    StartTable(0, 1);
    Advance(100);
    EXPECT_EQ(Position(0), 0);
    EXPECT_EQ(ErrorCode(0), simalarm::kServoOff);
}

}  // namespace
