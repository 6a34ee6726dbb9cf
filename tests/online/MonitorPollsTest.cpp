// The three polls against the simulated unit: the reads of one cycle in order, what they store,
// and what a failed cycle or an axis that is not connected leaves in the record.
#include "MonitorFixture.h"
#include "linklib/LinkErrors.h"
#include "online/MonitorPolls.h"

namespace {

using namespace unitwords;

// Adds nothing to the fixture and only gives the suite its name. The tests lean on link->Take(),
// which hands over the accesses recorded since the last call and empties the list, so a test that
// polls twice first takes the earlier reads away.
struct MonitorPollsTest : MonitorFixture {};

// Parameter words are numbered from the start of the axis's block while the link counts in bytes,
// hence the factor 2: word 32 lies 64 bytes into the block.
UINT Param(int axis, UINT word) { return ParamBlock(axis) + 2 * word; }

// The column order of EightAxes(): group A (axes 1, 2), then axes 3 to 8.
const int kOrder[8] = {0, 1, 2, 3, 4, 5, 6, 7};

// One status read, four reads for each of the eight axes and three closing reads make 1 + 8 * 4 +
// 3 = 36.
TEST_F(MonitorPollsTest, ADataMonitorCycleOfEightConnectedAxesIsThirtySixReadsInOrder) {
    DataMonitorRecord record;
    ASSERT_EQ(PollDataMonitor(*link, EightAxes(), record), 0);
    // The status word comes first because its connection bits decide which of an axis's reads
    // follow.
    std::vector<Access> expected = {Read(kStatus)};
    for (int a : kOrder) {
        expected.push_back(Read(MonitorBlock(a), 16));
        expected.push_back(Read(Param(a, kParamUnitCodeWord)));
        expected.push_back(Read(ErrorCode(a), 2));
        expected.push_back(Read(WarningCode(a), 2));
    }
    expected.push_back(Read(kErrorBits));
    expected.push_back(Read(kWarningBits));
    expected.push_back(Read(kBusy));
    EXPECT_EQ(link->Take(), expected);
    EXPECT_EQ(expected.size(), 36u);
}

TEST_F(MonitorPollsTest, AStatusCycleOfEightConnectedAxesIsThirtySevenReadsInOrder) {
    StatusRecord record;
    ASSERT_EQ(PollStatusDisplay(*link, EightAxes(), record), 0);
    std::vector<Access> expected = {Read(kModelCode), Read(kStatus), Read(kBusy, 3)};
    for (int a : kOrder) {
        expected.push_back(Read(AxisText(a, 0), 8));
        expected.push_back(Read(AxisText(a, 1), 8));
        expected.push_back(Read(AxisText(a, 2), 8));
        expected.push_back(Read(MonitorBlock(a), 2));
    }
    expected.push_back(Read(kFromCount));
    expected.push_back(Read(kVersion));
    EXPECT_EQ(link->Take(), expected);
    EXPECT_EQ(expected.size(), 37u);
}

TEST_F(MonitorPollsTest, TheAxesAreWalkedInTheSetsColumnOrder) {
    CAxisGroupSet set;
    set.Add(0, 0);  // axis 1 alone comes after group B's axes
    // Axis index 5 is added before index 3, yet the column order within the group goes by axis, so
    // block 3 is expected before block 5.
    set.Add(2, 5);
    set.Add(2, 3);
    DataMonitorRecord record;
    ASSERT_EQ(PollDataMonitor(*link, set, record), 0);
    std::vector<UINT> blocks;
    for (const Access& a : link->Take())
        if (a.count == 16)
            blocks.push_back(a.offset);
    EXPECT_EQ(blocks, (std::vector<UINT>{MonitorBlock(3), MonitorBlock(5), MonitorBlock(0)}));
}

TEST_F(MonitorPollsTest, TheDataMonitorStoresWhatTheUnitShows) {
    ShowMonitor(1, monitor::kTorque, WORD(-123));
    ShowMonitor(1, monitor::kAuxiliaryCode, 42);
    ShowWord(Param(1, kParamUnitCodeWord), 0x100);
    unit->RaiseError(1, 0x00031A2B);
    unit->RaiseWarning(2, 0x00020007);
    unit->SetAxisRunning(2, true);
    DataMonitorRecord record;
    ASSERT_EQ(PollDataMonitor(*link, IndependentAxes(3), record), 0);
    EXPECT_EQ(record.axes[1].torque, -123);
    EXPECT_EQ(record.axes[1].auxiliaryCode, 42);
    EXPECT_EQ(record.axes[1].unitCode, 0x100);
    EXPECT_EQ(record.axes[1].errorCode, 0x00031A2Bu);
    EXPECT_EQ(record.axes[2].warningCode, 0x00020007u);
    EXPECT_TRUE(AlarmHasError(record.alarm, 1));
    EXPECT_FALSE(AlarmHasError(record.alarm, 2));
    EXPECT_TRUE(AlarmHasWarning(record.alarm, 2));
    EXPECT_TRUE(record.IsRunning(2));
    EXPECT_FALSE(record.IsRunning(1));
    EXPECT_TRUE(record.IsConnected(0));
}

TEST_F(MonitorPollsTest, TheCurrentValuesAre32BitsLowWordFirst) {
    // Low word 0xFFFE and high word 0xFFFF make 0xFFFFFFFE, which is -2 as a signed value. With
    // the words swapped the result would be 0xFFFEFFFF, or -65537.
    ShowMonitor(0, monitor::kAmpPosition, 0xFFFE);
    ShowMonitor(0, monitor::kAmpPosition + 1, 0xFFFF);
    DataMonitorRecord record;
    ASSERT_EQ(PollDataMonitor(*link, IndependentAxes(1), record), 0);
    EXPECT_EQ(record.axes[0].ampCurrentValue, -2);
}

TEST_F(MonitorPollsTest, ADropOnTheThirdStatusReadLeavesTheRecordUnchanged) {
    StatusRecord record;
    ShowMonitor(0, monitor::kInputs, 0x0001);
    ASSERT_EQ(PollStatusDisplay(*link, EightAxes(), record), 0);
    const StatusRecord before = record;
    ASSERT_TRUE(before.Has(0, statusbit::kLimitPlus));
    ShowMonitor(0, monitor::kInputs, 0x0002);
    SimFaults faults;
    // The count runs from SetFaults and leaves out the 37 reads already made: the model code and
    // status reads succeed, and the third read, the busy words, fails.
    faults.dropAfterAccesses = 2;
    unit->SetFaults(faults);
    link->Take();
    EXPECT_EQ(PollStatusDisplay(*link, EightAxes(), record), linklib::kErrLost);
    EXPECT_EQ(link->Take().size(), 3u);
    EXPECT_EQ(record, before);
}

TEST_F(MonitorPollsTest, AFailedDataMonitorCycleLeavesNoValuesOfTwoCycles) {
    DataMonitorRecord record;
    ASSERT_EQ(PollDataMonitor(*link, EightAxes(), record), 0);
    const DataMonitorRecord before = record;
    ShowMonitor(0, monitor::kTorque, 500);
    SimFaults faults;
    // Ten accesses are the status read, four each for axes 1 and 2 and the first for axis 3. The
    // new torque of 500 has therefore been read when the link drops, and it would show up in the
    // record if the poll stored values as they came in.
    faults.dropAfterAccesses = 10;  // after axis 1's reads
    unit->SetFaults(faults);
    EXPECT_NE(PollDataMonitor(*link, EightAxes(), record), 0);
    EXPECT_EQ(record, before);
}

TEST_F(MonitorPollsTest, AnUnconnectedAxisKeepsItsValuesWhileItsCodesAreStillRead) {
    ShowMonitor(1, monitor::kTorque, 77);
    DataMonitorRecord record;
    ASSERT_EQ(PollDataMonitor(*link, IndependentAxes(3), record), 0);
    ASSERT_EQ(record.axes[1].torque, 77);
    // Axis 2 goes away (its bit reads 1, active low); its block changes and it gets an error.
    link->alter = [](UINT offset, UINT, WORD* words) {
        // The change is made to the words as they come back over the link, so the simulated unit
        // itself still has the axis. Bit 9, 0x0200, is the connection bit of axis index 1.
        if (offset == kStatus)
            words[0] |= 0x0200;
    };
    ShowMonitor(1, monitor::kTorque, 99);
    unit->RaiseError(1, 0x00050001);
    link->Take();
    ASSERT_EQ(PollDataMonitor(*link, IndependentAxes(3), record), 0);
    EXPECT_FALSE(record.IsConnected(1));
    EXPECT_EQ(record.axes[1].torque, 77);
    EXPECT_EQ(record.axes[1].errorCode, 0x00050001u);
    const std::vector<Access> reads = link->Take();
    EXPECT_EQ(std::count(reads.begin(), reads.end(), Read(MonitorBlock(1), 16)), 0);
    EXPECT_EQ(std::count(reads.begin(), reads.end(), Read(ErrorCode(1), 2)), 1);
    EXPECT_EQ(std::count(reads.begin(), reads.end(), Read(WarningCode(1), 2)), 1);
    // Four reads go out whatever is connected, the status word and the three closing ones. All
    // three axes add their error and warning codes, 2 * 3, but only the two connected ones add the
    // monitor block and the unit code, 2 * 2, which makes 14.
    EXPECT_EQ(reads.size(), 4u + 2 * 3 + 2 * 2);
}

TEST_F(MonitorPollsTest, AxesThatWereNeverConnectedShowZeros) {
    // UseUnit takes a finished configuration, so a lambda called on the spot fills one in and
    // returns it. Mask 0x01 connects axis index 0 alone.
    UseUnit([] {
        SimUnitConfig c;
        c.connectedAxes = 0x01;
        return c;
    }());
    ShowMonitor(1, monitor::kTorque, 5);
    DataMonitorRecord record;
    ASSERT_EQ(PollDataMonitor(*link, IndependentAxes(2), record), 0);
    EXPECT_TRUE(record.IsConnected(0));
    EXPECT_FALSE(record.IsConnected(1));
    // The torque of 5 is in the unit but was never taken over, so the whole axis entry still
    // equals a fresh one, its codes included.
    EXPECT_EQ(record.axes[1], DataMonitorAxis{});
}

TEST_F(MonitorPollsTest, TheStatusDisplayUnpacksTextsAndStateBits) {
    // The literal is split after \xB0 because a hex escape takes in every hex digit that follows,
    // and the C would become part of it.
    ShowText(2, 0, QByteArray("AB\xB0" "C"));
    ShowMonitor(2, monitor::kState, 0x0001);   // within the completion width, servo free
    ShowMonitor(2, monitor::kInputs, 0x0005);  // limit + and home proximity
    unit->SetAxisRunning(2, true);
    StatusRecord record;
    ASSERT_EQ(PollStatusDisplay(*link, IndependentAxes(3), record), 0);
    EXPECT_EQ(record.modelCode, unit->Config().modelCode);
    EXPECT_EQ(record.version, 0x0102);
    EXPECT_EQ(record.texts[2][0][0], 'A');
    EXPECT_EQ(record.texts[2][0][2], 0xB0);
    EXPECT_EQ(record.texts[2][0][4], 0);
    EXPECT_TRUE(record.Has(2, statusbit::kConnected));
    EXPECT_TRUE(record.Has(2, statusbit::kRunning));
    EXPECT_TRUE(record.Has(2, statusbit::kLimitPlus));
    EXPECT_FALSE(record.Has(2, statusbit::kLimitMinus));
    EXPECT_TRUE(record.Has(2, statusbit::kHomeProximity));
    EXPECT_TRUE(record.Has(2, statusbit::kInPosition));
    EXPECT_FALSE(record.Has(2, statusbit::kServoLocked));
    EXPECT_FALSE(record.Has(1, statusbit::kRunning));
}

TEST_F(MonitorPollsTest, ThePanelPollReadsItsValuesThenWhatItsKindAdds) {
    ShowWord(Param(0, kParamHomeModeWord), 1);
    ShowWord(Param(1, kParamJogSpeedWord), 0x5678);
    ShowWord(Param(1, kParamJogSpeedWord + 1), 0x0001);
    ShowWord(StartingTable(2), 17);
    ShowWord(kSpeedRate, 100);
    PanelMonitorRecord record;
    const CAxisGroupSet axes = IndependentAxes(3);
    ASSERT_EQ(PollPanelMonitor(*link, axes, record), 0);
    std::vector<Access> expected = {Read(kStatus)};
    for (int a = 0; a < 3; ++a) {
        expected.push_back(Read(CurrentValue(a), 2));
        expected.push_back(Read(Param(a, kParamUnitCodeWord)));
        expected.push_back(Read(ErrorCode(a), 2));
        expected.push_back(Read(WarningCode(a), 2));
    }
    expected.insert(expected.end(), {Read(kErrorBits), Read(kWarningBits), Read(kBusy), Read(kSpeedRate)});
    EXPECT_EQ(link->Take(), expected);
    EXPECT_EQ(record.speedRate, 100);

    // The extras go into the record that the main poll has filled. The number argument is where
    // the reading starts: Jog with 1 leaves axis index 0 out and reads the other two.
    ASSERT_EQ(PollPanelExtras(*link, axes, PanelKind::Homing, 0, record), 0);
    EXPECT_EQ(link->Take(), (std::vector<Access>{Read(Param(0, 32)), Read(Param(1, 32)), Read(Param(2, 32))}));
    EXPECT_EQ(record.axes[0].homeReturnMode, 1);
    ASSERT_EQ(PollPanelExtras(*link, axes, PanelKind::Jog, 1, record), 0);
    EXPECT_EQ(link->Take(), (std::vector<Access>{Read(Param(1, 44), 2), Read(Param(2, 44), 2)}));
    EXPECT_EQ(record.axes[1].jogSpeed, 0x00015678u);
    ASSERT_EQ(PollPanelExtras(*link, axes, PanelKind::Positioning, 0, record), 0);
    const std::vector<Access> positioning = link->Take();
    // Each axis has its starting table read and then its active table, so axis index 2 has entries
    // 4 and 5.
    ASSERT_EQ(positioning.size(), 6u);
    EXPECT_EQ(positioning[4], Read(StartingTable(2)));
    EXPECT_EQ(positioning[5], Read(ActiveTable(2)));
    EXPECT_EQ(record.axes[2].startingTable, 17);
}

}  // namespace
