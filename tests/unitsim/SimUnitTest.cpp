/*
 * Checks the simulated unit by itself, through the same word reads and writes a connected program
 * would make. The fixture pairs a unit with a hand-driven clock: tests write a request word, move
 * the clock where time matters, and read the answer back from the unit's words. Offsets are named
 * in bytes, and the helpers halve them because the unit takes word addresses. From the identity
 * words and the limits of the map, the tests go on to the handshake for downloads and FROM writes,
 * the image kept in a file, clearing alarms, the tool mode's time-out and injected faults.
 */
#include <gtest/gtest.h>
#include <QFile>
#include <QTemporaryDir>

#include "unitsim/ManualClock.h"
#include "unitsim/SimUnit.h"

namespace {

struct SimUnitTest : ::testing::Test {
    std::shared_ptr<ManualClock> clock = std::make_shared<ManualClock>();
    std::unique_ptr<CSimUnit> unit;

    // Making a unit again stands for a restart: working data go with the old unit, while the clock
    // runs on. The new unit is constructed before the old one is destroyed, so whatever it is to
    // find in the flash file must be there already.
    void Make(SimUnitConfig config = {}) { unit = std::make_unique<CSimUnit>(config, clock); }
    void SetUp() override { Make(); }

    std::uint16_t Read(std::uint32_t offset) {
        // The marker stays in the word if a read fails to fill it, so the failure also shows up in
        // the value the test compares.
        std::uint16_t word = 0xDEAD;
        EXPECT_EQ(unit->Read(0, 0, offset / 2, 1, &word), SimAccess::Ok);
        return word;
    }
    SimAccess Write(std::uint32_t offset, std::uint16_t value) { return unit->Write(0, 0, offset / 2, 1, &value); }
    void WriteMasks(std::array<std::uint16_t, 5> masks) {
        // The first four masks are the groups and the fifth holds the axes that run alone. A
        // failed ASSERT leaves only this helper; the test itself goes on.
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
    // Nothing sets the connected axes here, so the unit derives them from the model: two axes
    // clear the two lowest bits of the high byte, 0xFC.
    config.modelCode = 0x3400;  // two axes
    Make(config);
    EXPECT_EQ(Read(CSimUnit::kStatus), 0xFCFF);
}

TEST_F(SimUnitTest, WholeMapIsAddressableAndNothingBeyond) {
    const std::uint16_t value = 0x1234;
    // The 16th word of the last axis's last table is the last word of the map; one further is
    // refused below.
    const std::uint32_t lastWord = CSimUnit::RecordOffset(7, 599) / 2 + 15;
    EXPECT_EQ(unit->Write(0, 0, lastWord, 1, &value), SimAccess::Ok);
    EXPECT_EQ(Read(lastWord * 2), 0x1234);
    // Axis 8's parameter block lies beyond a 16-bit word address.
    EXPECT_EQ(Write(CSimUnit::ParamBlockOffset(7), 0x0101), SimAccess::Ok);
    // Byte offset 0x24000 is word 0x12000, so an address cut to 16 bits would read 0x2000 instead.
    EXPECT_EQ(Read(0x24000), 0x0101);
    std::uint16_t two[2];
    // A read that begins inside the map and ends outside is refused as a whole.
    EXPECT_EQ(unit->Read(0, 0, lastWord, 2, two), SimAccess::OutOfRange);
    // Start plus count wraps round to 1 in 32 bits, so a plain comparison of the sum would take
    // this for a valid range.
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
    // Confirm reads no words but checks station and slot in the same way: both must match.
    EXPECT_EQ(unit->Confirm(2, 4), SimAccess::NoUnit);
    EXPECT_EQ(unit->Confirm(2, 3), SimAccess::Ok);
}

TEST_F(SimUnitTest, OwnWordsIgnoreTheProgramsWrites) {
    // The writes are answered with Ok although they change nothing, so a program learns of it only
    // by reading back.
    EXPECT_EQ(Write(CSimUnit::kModelCode, 0x0000), SimAccess::Ok);
    EXPECT_EQ(Write(CSimUnit::kFromCount, 99), SimAccess::Ok);
    EXPECT_EQ(Write(CSimUnit::kStatus, 0), SimAccess::Ok);
    EXPECT_EQ(Read(CSimUnit::kModelCode), 0x1422);
    EXPECT_EQ(Read(CSimUnit::kFromCount), 0);
    EXPECT_EQ(Read(CSimUnit::kStatus), 0x00FF);
}

// A set of masks, the model it is sent to and the handshake's answer: 0x2222 accepts the download
// and 0xCCCC refuses it.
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
    // Writing 0x1111 asks for the check, so the masks must be written before it. The answer
    // replaces the request in the same word.
    Write(CSimUnit::kHandshake, 0x1111);
    EXPECT_EQ(Read(CSimUnit::kHandshake), GetParam().answer);
}

// A valid set uses at least one axis, names no axis twice, puts fewer than four in a group and
// stays within the model. In shared_axis, axis 1 is in the first group and also alone; in
// axis_beyond_model, mask 0x0004 asks for axis 3.
INSTANTIATE_TEST_SUITE_P(
    Masks, DownloadHandshakeTest,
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
    // These masks are valid and would be answered with 0x2222, so the value read back can only
    // come from the fault.
    WriteMasks({0, 0, 0, 0, 1});
    Write(CSimUnit::kHandshake, 0x1111);
    EXPECT_EQ(Read(CSimUnit::kHandshake), 0x1234);
}

TEST_F(SimUnitTest, FromWriteTakesItsTimeThenCounts) {
    // The FROM write takes two steps: 0x5555 is answered with 0x6666, and only then does 0xAAAA
    // start the writing. The word keeps 0xAAAA until the time is up and then turns to 0.
    Write(CSimUnit::kHandshake, 0x5555);
    EXPECT_EQ(Read(CSimUnit::kHandshake), 0x6666);
    Write(CSimUnit::kHandshake, 0xAAAA);
    EXPECT_EQ(Read(CSimUnit::kStatus) & 0x8, 0);
    // One millisecond short of the end nothing may be counted yet; the next millisecond completes
    // the write.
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
    // The injected answer equals the request itself, so the program never sees the 0x6666 that
    // would let it go on to 0xAAAA.
    faults.fromRequestAnswer = 0x5555;
    unit->SetFaults(faults);
    Write(CSimUnit::kHandshake, 0x5555);
    EXPECT_EQ(Read(CSimUnit::kHandshake), 0x5555);
    Write(CSimUnit::kHandshake, 0);
    clock->Advance(100000);
    EXPECT_EQ(Read(CSimUnit::kFromCount), 0);
    EXPECT_FALSE(unit->IsWritingFrom());
}

// Goes through the whole FROM write without checking it. The last read is an access after the time
// has run out; its value is not looked at, and callers read the handshake for the outcome, 0 for
// done or 0xCCCC for failed.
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
    // Byte 30 is the 16th word of the last table, so the image is checked up to its very end.
    Write(CSimUnit::RecordOffset(7, 599) + 30, 600);
    RunFromWrite(*unit, *clock);
    // An ASSERT, because the checks after the restart mean nothing unless the image was written.
    ASSERT_EQ(Read(CSimUnit::kHandshake), 0);
    // Written after the FROM write are working data only; a restart forgets them.
    Write(CSimUnit::ParamBlockOffset(4) + 0x40, 8);

    Make(config);
    EXPECT_EQ(Read(CSimUnit::kFromCount), 1);
    EXPECT_EQ(Read(CSimUnit::kAxisMasks), 0x0003);
    // Eight bytes on is the fifth mask, the one for axes that run alone.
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
    // Closing puts the bytes on disk before the unit opens the file.
    file.close();
    Make(config);
    // A file that is too short is dropped as a whole: the unit starts with zeros rather than with
    // part of an image.
    EXPECT_EQ(Read(CSimUnit::kFromCount), 0);
    EXPECT_EQ(Read(CSimUnit::kAxisMasks), 0);
}

TEST_F(SimUnitTest, FlashThatCannotBeWrittenFailsTheFromWrite) {
    QTemporaryDir dir;
    SimUnitConfig config;
    // The temporary folder has no such subfolder, so the file cannot be created when the FROM
    // write ends.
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
    // Axes 2 and 5 are bits 1 and 4, together 0x12.
    EXPECT_EQ(Read(CSimUnit::kErrorBits), 0x12);
    // A code takes two words with the low one first: 0x00020345 is read as 0x0345 and then 0x0002.
    EXPECT_EQ(Read(CSimUnit::ErrorCodeOffset(1)), 0x0345);
    EXPECT_EQ(Read(CSimUnit::ErrorCodeOffset(1) + 2), 0x0002);

    Write(CSimUnit::kErrorClear, 0x02);
    EXPECT_EQ(Read(CSimUnit::kErrorBits), 0x10);
    EXPECT_EQ(Read(CSimUnit::ErrorCodeOffset(1)), 0);
    EXPECT_EQ(Read(CSimUnit::ErrorCodeOffset(4)), 0x0001);
    // The unit takes the request and sets the word back to 0. Warnings have a clear word of their
    // own, so the warning on the same axis is still there.
    EXPECT_EQ(Read(CSimUnit::kErrorClear), 0);
    EXPECT_EQ(Read(CSimUnit::kWarningBits), 0x02);

    Write(CSimUnit::kWarningClear, 0x02);
    EXPECT_EQ(Read(CSimUnit::kWarningBits), 0);
    EXPECT_EQ(Read(CSimUnit::WarningCodeOffset(1)), 0);
}

TEST_F(SimUnitTest, ToolOperationModeEndsWhenTheWatchStops) {
    Write(CSimUnit::kToolTimeout, 2);
    Write(CSimUnit::kToolMode, 0xAA55);
    // The time-out is 2 seconds. The five rounds take 7.5 seconds in all, so the mode survives
    // only because each write to the watch word starts the time again.
    for (int i = 0; i < 5; ++i) {
        clock->Advance(1500);
        Write(CSimUnit::kToolWatch, 0xAAAA);
    }
    EXPECT_EQ(Read(CSimUnit::kToolMode), 0xAA55);
    // Counted from the last watch write, one millisecond more than the time-out.
    clock->Advance(2001);
    EXPECT_EQ(Read(CSimUnit::kToolMode), 0);

    // Without a time-out the mode stays however long the watch is silent.
    Write(CSimUnit::kToolTimeout, 0);
    Write(CSimUnit::kToolMode, 0xAA55);
    clock->Advance(1000000);
    EXPECT_EQ(Read(CSimUnit::kToolMode), 0xAA55);
}

TEST_F(SimUnitTest, InjectedConnectionFaults) {
    std::uint16_t word;
    SimFaults faults;
    faults.refuseConnect = true;
    unit->SetFaults(faults);
    EXPECT_FALSE(unit->AcceptConnection());

    // Starts from an empty set of faults each time, so that a fault from the step before cannot
    // hide the one being tested.
    faults = {};
    faults.dropAfterAccesses = 2;
    unit->SetFaults(faults);
    EXPECT_EQ(unit->Read(0, 0, 2, 1, &word), SimAccess::Ok);
    EXPECT_EQ(unit->Read(0, 0, 2, 1, &word), SimAccess::Ok);
    EXPECT_EQ(unit->Read(0, 0, 2, 1, &word), SimAccess::Dropped);
    EXPECT_EQ(unit->Read(0, 0, 2, 1, &word), SimAccess::Ok) << "a drop happens once";

    faults = {};
    // Unlike a drop, silence lasts: it covers Confirm as well as reads and ends only when the
    // faults are replaced.
    faults.silentAfterAccesses = 1;
    unit->SetFaults(faults);
    EXPECT_EQ(unit->Read(0, 0, 2, 1, &word), SimAccess::Ok);
    EXPECT_EQ(unit->Read(0, 0, 2, 1, &word), SimAccess::Silent);
    EXPECT_EQ(unit->Confirm(0, 0), SimAccess::Silent);
    unit->SetFaults({});
    EXPECT_EQ(unit->Read(0, 0, 2, 1, &word), SimAccess::Ok);
}

}  // namespace
