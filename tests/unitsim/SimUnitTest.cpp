#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "unitsim/ManualClock.h"
#include "unitsim/SimUnit.h"

namespace {

struct SimUnitTest : ::testing::Test {
    std::shared_ptr<ManualClock> clock = std::make_shared<ManualClock>();
    std::unique_ptr<CSimUnit> unit;

    void Make(SimUnitConfig config = {}) { unit = std::make_unique<CSimUnit>(config, clock); }
    void SetUp() override { Make(); }

    std::uint16_t Read(std::uint32_t offset) {
        std::uint16_t word = 0xDEAD;
        EXPECT_EQ(unit->Read(0, 0, offset / 2, 1, &word), SimAccess::Ok);
        return word;
    }
    SimAccess Write(std::uint32_t offset, std::uint16_t value) { return unit->Write(0, 0, offset / 2, 1, &value); }
    void WriteMasks(std::array<std::uint16_t, 5> masks) {
        ASSERT_EQ(unit->Write(0, 0, CSimUnit::kAxisMasks / 2, 5, masks.data()), SimAccess::Ok);
    }
};

TEST_F(SimUnitTest, IdentityAndStatusFollowTheConfiguration) {
    SimUnitConfig config;
    config.modelCode = 0x1421;
    config.version = 0x0207;
    config.connectedAxes = 0x05;
    Make(config);
    EXPECT_EQ(Read(CSimUnit::kModelCode), 0x1421);
    EXPECT_EQ(Read(CSimUnit::kVersion), 0x0207);
    // Active low: axes 1 and 3 connected, bit 3 high while no FROM write runs.
    EXPECT_EQ(Read(CSimUnit::kStatus), 0xFAFF);
    EXPECT_EQ(Read(CSimUnit::kBusy), 0xFFFF);
    EXPECT_EQ(Read(CSimUnit::MonitorBlockOffset(0)) & 0x40, 0x40);
    EXPECT_EQ(Read(CSimUnit::MonitorBlockOffset(1)), 0);
}

TEST_F(SimUnitTest, UnconfiguredConnectionFollowsTheModel) {
    SimUnitConfig config;
    config.modelCode = 0x3400;  // two axes
    Make(config);
    EXPECT_EQ(Read(CSimUnit::kStatus), 0xFCFF);
}

TEST_F(SimUnitTest, WholeMapIsAddressableAndNothingBeyond) {
    const std::uint16_t value = 0x1234;
    const std::uint32_t lastWord = CSimUnit::RecordOffset(7, 599) / 2 + 15;
    EXPECT_EQ(unit->Write(0, 0, lastWord, 1, &value), SimAccess::Ok);
    EXPECT_EQ(Read(lastWord * 2), 0x1234);
    // Axis 8's parameter block lies beyond a 16-bit word address.
    EXPECT_EQ(Write(CSimUnit::ParamBlockOffset(7), 0x0101), SimAccess::Ok);
    EXPECT_EQ(Read(0x24000), 0x0101);
    std::uint16_t two[2];
    EXPECT_EQ(unit->Read(0, 0, lastWord, 2, two), SimAccess::OutOfRange);
    EXPECT_EQ(unit->Read(0, 0, 0xFFFFFFFF, 2, two), SimAccess::OutOfRange);
}

TEST_F(SimUnitTest, AnswersOnlyOnItsOwnStationAndSlot) {
    SimUnitConfig config;
    config.station = 2;
    config.slot = 3;
    Make(config);
    std::uint16_t word;
    EXPECT_EQ(unit->Read(2, 3, 2, 1, &word), SimAccess::Ok);
    EXPECT_EQ(unit->Read(0, 3, 2, 1, &word), SimAccess::NoUnit);
    EXPECT_EQ(unit->Read(2, 0, 2, 1, &word), SimAccess::NoUnit);
    EXPECT_EQ(unit->Confirm(2, 4), SimAccess::NoUnit);
    EXPECT_EQ(unit->Confirm(2, 3), SimAccess::Ok);
}

TEST_F(SimUnitTest, OwnWordsIgnoreTheProgramsWrites) {
    EXPECT_EQ(Write(CSimUnit::kModelCode, 0x0000), SimAccess::Ok);
    EXPECT_EQ(Write(CSimUnit::kFromCount, 99), SimAccess::Ok);
    EXPECT_EQ(Write(CSimUnit::kStatus, 0), SimAccess::Ok);
    EXPECT_EQ(Read(CSimUnit::kModelCode), 0x1422);
    EXPECT_EQ(Read(CSimUnit::kFromCount), 0);
    EXPECT_EQ(Read(CSimUnit::kStatus), 0x00FF);
}

struct DownloadCase {
    const char* name;
    std::uint16_t model;
    std::array<std::uint16_t, 5> masks;
    std::uint16_t answer;
};

void PrintTo(const DownloadCase& c, std::ostream* os) { *os << c.name; }

class DownloadHandshakeTest : public SimUnitTest, public ::testing::WithParamInterface<DownloadCase> {};

TEST_P(DownloadHandshakeTest, AnswersAfterCheckingTheMasks) {
    SimUnitConfig config;
    config.modelCode = GetParam().model;
    Make(config);
    WriteMasks(GetParam().masks);
    Write(CSimUnit::kHandshake, 0x1111);
    EXPECT_EQ(Read(CSimUnit::kHandshake), GetParam().answer);
}

INSTANTIATE_TEST_SUITE_P(Masks, DownloadHandshakeTest,
                         ::testing::Values(DownloadCase{"group_and_independent", 0x1422, {0x0003, 0, 0, 0, 0x0004}, 0x2222},
                                           DownloadCase{"eight_independent", 0x1422, {0, 0, 0, 0, 0x00FF}, 0x2222},
                                           DownloadCase{"shared_axis", 0x1422, {0x0003, 0, 0, 0, 0x0001}, 0xCCCC},
                                           DownloadCase{"four_in_a_group", 0x1422, {0x000F, 0, 0, 0, 0}, 0xCCCC},
                                           DownloadCase{"nothing_used", 0x1422, {0, 0, 0, 0, 0}, 0xCCCC},
                                           DownloadCase{"axis_beyond_model", 0x1420, {0, 0, 0, 0, 0x0004}, 0xCCCC}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(SimUnitTest, InjectedDownloadAnswer) {
    SimFaults faults;
    faults.downloadAnswer = 0x1234;
    unit->SetFaults(faults);
    WriteMasks({0, 0, 0, 0, 1});
    Write(CSimUnit::kHandshake, 0x1111);
    EXPECT_EQ(Read(CSimUnit::kHandshake), 0x1234);
}

TEST_F(SimUnitTest, FromWriteTakesItsTimeThenCounts) {
    Write(CSimUnit::kHandshake, 0x5555);
    EXPECT_EQ(Read(CSimUnit::kHandshake), 0x6666);
    Write(CSimUnit::kHandshake, 0xAAAA);
    EXPECT_EQ(Read(CSimUnit::kStatus) & 0x8, 0);
    clock->Advance(unit->Config().fromWriteMs - 1);
    EXPECT_EQ(Read(CSimUnit::kHandshake), 0xAAAA);
    EXPECT_EQ(Read(CSimUnit::kFromCount), 0);
    clock->Advance(1);
    EXPECT_EQ(Read(CSimUnit::kHandshake), 0);
    EXPECT_EQ(Read(CSimUnit::kFromCount), 1);
    EXPECT_EQ(Read(CSimUnit::kStatus) & 0x8, 0x8);
}

TEST_F(SimUnitTest, FromRequestWithoutExecuteWritesNothing) {
    SimFaults faults;
    faults.fromRequestAnswer = 0x5555;
    unit->SetFaults(faults);
    Write(CSimUnit::kHandshake, 0x5555);
    EXPECT_EQ(Read(CSimUnit::kHandshake), 0x5555);
    Write(CSimUnit::kHandshake, 0);
    clock->Advance(100000);
    EXPECT_EQ(Read(CSimUnit::kFromCount), 0);
    EXPECT_FALSE(unit->IsWritingFrom());
}

void RunFromWrite(CSimUnit& unit, ManualClock& clock) {
    std::uint16_t request = 0x5555, execute = 0xAAAA;
    unit.Write(0, 0, CSimUnit::kHandshake / 2, 1, &request);
    unit.Write(0, 0, CSimUnit::kHandshake / 2, 1, &execute);
    clock.Advance(unit.Config().fromWriteMs);
    std::uint16_t word;
    unit.Read(0, 0, CSimUnit::kHandshake / 2, 1, &word);
}

TEST_F(SimUnitTest, FlashImageSurvivesARestart) {
    QTemporaryDir dir;
    SimUnitConfig config;
    config.flashFile = dir.filePath(QStringLiteral("flash.bin"));
    Make(config);
    WriteMasks({0x0003, 0, 0, 0, 0x0010});
    Write(CSimUnit::ParamBlockOffset(4) + 0x40, 7);
    Write(CSimUnit::RecordOffset(7, 599) + 30, 600);
    RunFromWrite(*unit, *clock);
    ASSERT_EQ(Read(CSimUnit::kHandshake), 0);
    // Written after the FROM write are working data only; a restart forgets them.
    Write(CSimUnit::ParamBlockOffset(4) + 0x40, 8);

    Make(config);
    EXPECT_EQ(Read(CSimUnit::kFromCount), 1);
    EXPECT_EQ(Read(CSimUnit::kAxisMasks), 0x0003);
    EXPECT_EQ(Read(CSimUnit::kAxisMasks + 8), 0x0010);
    EXPECT_EQ(Read(CSimUnit::ParamBlockOffset(4) + 0x40), 7);
    EXPECT_EQ(Read(CSimUnit::RecordOffset(7, 599) + 30), 600);
}

TEST_F(SimUnitTest, BrokenFlashImageStartsEmpty) {
    QTemporaryDir dir;
    SimUnitConfig config;
    config.flashFile = dir.filePath(QStringLiteral("flash.bin"));
    QFile file(config.flashFile);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("VLMFLSH1 but far too short");
    file.close();
    Make(config);
    EXPECT_EQ(Read(CSimUnit::kFromCount), 0);
    EXPECT_EQ(Read(CSimUnit::kAxisMasks), 0);
}

TEST_F(SimUnitTest, FlashThatCannotBeWrittenFailsTheFromWrite) {
    QTemporaryDir dir;
    SimUnitConfig config;
    config.flashFile = dir.filePath(QStringLiteral("missing-folder/flash.bin"));
    Make(config);
    RunFromWrite(*unit, *clock);
    EXPECT_EQ(Read(CSimUnit::kHandshake), 0xCCCC);
    EXPECT_EQ(Read(CSimUnit::kFromCount), 0);
}

TEST_F(SimUnitTest, ClearRequestsClearOnlyTheNamedAxes) {
    unit->RaiseError(1, 0x00020345);
    unit->RaiseError(4, 0x00010001);
    unit->RaiseWarning(1, 0x00010777);
    EXPECT_EQ(Read(CSimUnit::kErrorBits), 0x12);
    EXPECT_EQ(Read(CSimUnit::ErrorCodeOffset(1)), 0x0345);
    EXPECT_EQ(Read(CSimUnit::ErrorCodeOffset(1) + 2), 0x0002);

    Write(CSimUnit::kErrorClear, 0x02);
    EXPECT_EQ(Read(CSimUnit::kErrorBits), 0x10);
    EXPECT_EQ(Read(CSimUnit::ErrorCodeOffset(1)), 0);
    EXPECT_EQ(Read(CSimUnit::ErrorCodeOffset(4)), 0x0001);
    EXPECT_EQ(Read(CSimUnit::kErrorClear), 0);
    EXPECT_EQ(Read(CSimUnit::kWarningBits), 0x02);

    Write(CSimUnit::kWarningClear, 0x02);
    EXPECT_EQ(Read(CSimUnit::kWarningBits), 0);
    EXPECT_EQ(Read(CSimUnit::WarningCodeOffset(1)), 0);
}

TEST_F(SimUnitTest, ToolOperationModeEndsWhenTheWatchStops) {
    Write(CSimUnit::kToolTimeout, 2);
    Write(CSimUnit::kToolMode, 0xAA55);
    for (int i = 0; i < 5; ++i) {
        clock->Advance(1500);
        Write(CSimUnit::kToolWatch, 0xAAAA);
    }
    EXPECT_EQ(Read(CSimUnit::kToolMode), 0xAA55);
    clock->Advance(2001);
    EXPECT_EQ(Read(CSimUnit::kToolMode), 0);

    // Without a time-out the mode stays however long the watch is silent.
    Write(CSimUnit::kToolTimeout, 0);
    Write(CSimUnit::kToolMode, 0xAA55);
    clock->Advance(1000000);
    EXPECT_EQ(Read(CSimUnit::kToolMode), 0xAA55);
}

struct SimAxisTest : SimUnitTest {
    static constexpr int kAxis = 1;
    void SetUp() override {
        SimUnitTest::SetUp();
        Write(CSimUnit::kToolMode, 0xAA55);
        SetJogSpeed(500);
    }
    void SetJogSpeed(std::int32_t speed) {
        const std::uint16_t words[2] = {std::uint16_t(speed), std::uint16_t(std::uint32_t(speed) >> 16)};
        unit->Write(0, 0, (CSimUnit::ParamBlockOffset(kAxis) + 0x58) / 2, 2, words);
    }
    void Request(std::uint16_t bits) { Write(CSimUnit::AxisRequestOffset(kAxis), bits); }
    std::int32_t Position() {
        const std::uint32_t at = CSimUnit::MonitorBlockOffset(kAxis) + 28;
        return std::int32_t(Read(at) | std::uint32_t(Read(at + 2)) << 16);
    }
    bool Running() { return (Read(CSimUnit::kBusy) & (0x100 << kAxis)) == 0; }
    std::uint16_t State() { return Read(CSimUnit::MonitorBlockOffset(kAxis)); }
    void PutRecord(int table, std::uint16_t flags, std::int32_t speed, std::int32_t amount) {
        const std::uint32_t at = CSimUnit::RecordOffset(kAxis, table - 1);
        Write(at, flags);
        Write(at + 12, std::uint16_t(speed));
        Write(at + 14, std::uint16_t(std::uint32_t(speed) >> 16));
        Write(at + 16, std::uint16_t(amount));
        Write(at + 18, std::uint16_t(std::uint32_t(amount) >> 16));
    }
};

TEST_F(SimAxisTest, ServoFollowsItsBitOnlyInToolOperationMode) {
    EXPECT_EQ(State() & 0xC1, 0x41);
    Request(0x0001);
    EXPECT_EQ(State() & 0x80, 0x80);
    Request(0);
    Write(CSimUnit::kToolMode, 0);
    Request(0x0001);
    EXPECT_EQ(State() & 0x80, 0);
}

TEST_F(SimAxisTest, JogMovesWhileItsBitIsSet) {
    Request(0x0001 | 0x0002);
    EXPECT_TRUE(Running());
    clock->Advance(2000);
    EXPECT_EQ(Position(), 1000);
    EXPECT_EQ(std::int16_t(Read(CSimUnit::MonitorBlockOffset(kAxis) + 6)), 500);
    Request(0x0001);
    EXPECT_FALSE(Running());
    Request(0x0001 | 0x0004);
    clock->Advance(500);
    EXPECT_EQ(Position(), 750);
    EXPECT_EQ(std::int16_t(Read(CSimUnit::MonitorBlockOffset(kAxis) + 6)), -500);
    // Without the servo nothing moves.
    Request(0x0004);
    clock->Advance(1000);
    EXPECT_EQ(Position(), 750);
    EXPECT_FALSE(Running());
}

TEST_F(SimAxisTest, HomeReturnGoesToZeroAndStops) {
    Request(0x0003);
    clock->Advance(2000);
    Request(0x0001);
    Request(0x0009);
    clock->Advance(1000);
    EXPECT_EQ(Position(), 500);
    EXPECT_TRUE(Running());
    clock->Advance(5000);
    EXPECT_EQ(Position(), 0);
    EXPECT_FALSE(Running());
    EXPECT_EQ(State() & 0x01, 0x01) << "within the completion width";
}

TEST_F(SimAxisTest, PositioningRunsTheStartingTable) {
    PutRecord(5, 0x0000, 1000, 3000);  // absolute
    PutRecord(6, 0x0001, 2000, -1000);  // incremental
    Write(0x200 + 2 * kAxis, 5);
    Request(0x0001);
    Request(0x0011);
    clock->Advance(1000);
    EXPECT_EQ(Read(CSimUnit::MonitorBlockOffset(kAxis) + 16), 5);
    EXPECT_EQ(Position(), 1000);
    clock->Advance(5000);
    EXPECT_EQ(Position(), 3000);
    EXPECT_FALSE(Running());
    EXPECT_EQ(Read(CSimUnit::MonitorBlockOffset(kAxis) + 16), 0);

    Write(0x200 + 2 * kAxis, 6);
    Request(0x0001);
    Request(0x0011);
    clock->Advance(250);
    EXPECT_EQ(Position(), 2500);
    Request(0x0111);  // deceleration stop
    clock->Advance(1000);
    EXPECT_EQ(Position(), 2500);
    EXPECT_FALSE(Running());
}

TEST_F(SimAxisTest, LosingToolOperationModeStopsTheAxes) {
    Write(CSimUnit::kToolTimeout, 1);
    Request(0x0003);
    clock->Advance(900);
    EXPECT_TRUE(Running());
    clock->Advance(200);
    EXPECT_FALSE(Running());
    EXPECT_EQ(Read(CSimUnit::kToolMode), 0);
    EXPECT_EQ(Position(), 500);
}

TEST_F(SimUnitTest, InjectedConnectionFaults) {
    std::uint16_t word;
    SimFaults faults;
    faults.refuseConnect = true;
    unit->SetFaults(faults);
    EXPECT_FALSE(unit->AcceptConnection());

    faults = {};
    faults.dropAfterAccesses = 2;
    unit->SetFaults(faults);
    EXPECT_EQ(unit->Read(0, 0, 2, 1, &word), SimAccess::Ok);
    EXPECT_EQ(unit->Read(0, 0, 2, 1, &word), SimAccess::Ok);
    EXPECT_EQ(unit->Read(0, 0, 2, 1, &word), SimAccess::Dropped);
    EXPECT_EQ(unit->Read(0, 0, 2, 1, &word), SimAccess::Ok) << "a drop happens once";

    faults = {};
    faults.silentAfterAccesses = 1;
    unit->SetFaults(faults);
    EXPECT_EQ(unit->Read(0, 0, 2, 1, &word), SimAccess::Ok);
    EXPECT_EQ(unit->Read(0, 0, 2, 1, &word), SimAccess::Silent);
    EXPECT_EQ(unit->Confirm(0, 0), SimAccess::Silent);
    unit->SetFaults({});
    EXPECT_EQ(unit->Read(0, 0, 2, 1, &word), SimAccess::Ok);
}

}  // namespace
