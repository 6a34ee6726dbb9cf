// Stopping what a panel set moving, against the simulated unit on a manual clock: a JOG released
// by the guard stops, a running home return gets a deceleration stop and an axis at rest none, and
// a refused JOG stop is tried again and then followed by a deceleration stop.
#include "MonitorFixture.h"
#include "online/PanelAxisGuard.h"

namespace {

namespace rq = unitwords::request;

struct PanelAxisGuardTest : MonitorFixture {
    CPanelAxisGuard guard{unitLink};
    std::vector<SimAccessRecord> accesses;

    void SetUp() override {
        MonitorFixture::SetUp();
        unit->SetToolMode(unitwords::kToolModeHeld);
        ASSERT_EQ(unitLink.SetServo(0, 1), 0);
        unit->SetAccessLog([this](const SimAccessRecord& r) { accesses.push_back(r); });
    }
    void TearDown() override {
        unit->SetAccessLog({});
        MonitorFixture::TearDown();
    }
    void Run(int ms) {
        clock->Advance(ms);
        unit->CatchUpWithClock();
    }
    int Count(bool write, UINT offset) const {
        int n = 0;
        for (const SimAccessRecord& r : accesses)
            n += r.write == write && r.byteOffset == offset;
        return n;
    }
    std::vector<WORD> RequestWrites() const {
        std::vector<WORD> words;
        for (const SimAccessRecord& r : accesses)
            if (r.write && r.byteOffset == unitwords::AxisRequest(0))
                words.push_back(r.words.front());
        return words;
    }
};

TEST_F(PanelAxisGuardTest, AJogLeftPressedIsReleasedByStopAllAndTheAxisComesToRest) {
    ASSERT_EQ(unitLink.StartJog(0, 1), 0);
    guard.NoteJog(0, true);
    Run(500);
    ASSERT_GT(unit->AxisSpeed(0), 0.0);
    EXPECT_FALSE(guard.StopAll().Failed());
    EXPECT_FALSE(guard.HoldsJog());
    EXPECT_EQ(unit->Peek(unitwords::AxisRequest(0)) & rq::kJogPlus, 0);
    Run(5000);
    EXPECT_EQ(unit->AxisSpeed(0), 0.0);
}

TEST_F(PanelAxisGuardTest, ARunningHomeReturnGetsADecelerationStopAndAnAxisAtRestNone) {
    ASSERT_EQ(unitLink.StartHomeReturn(0), 0);
    guard.NoteStarted(0);
    Run(200);
    accesses.clear();
    EXPECT_FALSE(guard.StopAll().Failed());
    ASSERT_EQ(RequestWrites().size(), 1u);
    EXPECT_NE(RequestWrites().front() & rq::kDecelerationStop, 0);
    Run(10000);
    EXPECT_EQ(unit->AxisSpeed(0), 0.0);
    // Started again and finished: nothing more to stop.
    accesses.clear();
    guard.NoteStarted(1);
    EXPECT_FALSE(guard.StopAll().Failed());
    EXPECT_TRUE(RequestWrites().empty());
    EXPECT_EQ(Count(true, unitwords::AxisRequest(1)), 0);
}

TEST_F(PanelAxisGuardTest, ARefusedJogStopIsTriedTwiceThenADecelerationStopAndTheFirstRefusalReturned) {
    ASSERT_EQ(unitLink.StartJog(0, 0), 0);
    guard.NoteJog(0, false);
    // The unit writing its FROM refuses every request, the stops too.
    ASSERT_EQ(unitLink.RequestFromWrite(), 0);
    accesses.clear();
    const CPanelAxisGuard::Failure failure = guard.StopJog(0, false);
    ASSERT_TRUE(failure.refusal.has_value());
    EXPECT_EQ(failure.refusal->GetRequestCode(), TOOL_REQ_JOG);
    EXPECT_TRUE(failure.refusal->IsFromWriteInProgress());
    // Two JOG stops and the deceleration stop, each refused by its check of the status word.
    EXPECT_EQ(Count(false, unitwords::kStatus), 3);
    EXPECT_TRUE(RequestWrites().empty());
    EXPECT_FALSE(guard.HoldsJog());
}

}  // namespace
