// The positioning panel's requests against the simulated unit on a manual clock: where a request
// goes, start or stop by the last cycle's busy bit, the group notice, and the starting table
// written for the whole group with its Continue/End question asked while the link is free.
#include <future>

#include "PositioningFixture.h"
#include "online/PositioningRequest.h"
#include "online/StartingTableWrite.h"

namespace {

namespace rq = unitwords::request;

struct TargetCase {
    const char* name;
    int axis;
    int target;
    bool redirected;
};

void PrintTo(const TargetCase& c, std::ostream* os) { *os << c.name; }

class PositioningTargetTest : public ::testing::TestWithParam<TargetCase> {};

TEST_P(PositioningTargetTest, AGroupMemberAsksForTheGroupsSmallestAxis) {
    // Group A of axes 2 and 3, group C of axes 5, 6 and 8, axes 1 and 4 alone.
    CAxisGroupSet axes;
    // Group 1 gets axis index 2 first and group 3 gets index 7 first, so the target has to be the
    // smallest member and not the one added first. Group 0 holds the axes that run alone.
    axes.Add(1, 2);
    axes.Add(1, 1);
    axes.Add(3, 7);
    axes.Add(3, 4);
    axes.Add(3, 5);
    axes.Add(0, 0);
    axes.Add(0, 3);
    const TargetCase& c = GetParam();
    const PositioningTarget target = PositioningTargetOf(axes, c.axis);
    EXPECT_EQ(target.axis, c.target);
    EXPECT_EQ(target.redirected, c.redirected);
}

INSTANTIATE_TEST_SUITE_P(Axes, PositioningTargetTest,
                         ::testing::Values(TargetCase{"smallest_of_A", 1, 1, false},
                                           TargetCase{"second_of_A", 2, 1, true}, TargetCase{"last_of_C", 7, 4, true},
                                           TargetCase{"middle_of_C", 5, 4, true},
                                           TargetCase{"independent", 3, 3, false},
                                           TargetCase{"not_in_use", 6, 6, false}),
                         [](const auto& info) { return std::string(info.param.name); });

using PositioningRequestTest = PositioningFixture;

TEST_F(PositioningRequestTest, OperateInTheSecondMembersColumnStartsTheGroupFromItsSmallestAxis) {
    responder.answerMessage(IDOK);
    ClearAccesses();
    const PositioningOutcome outcome = RunPositioningRequest(unitLink, Axes(), Polled(), 1);
    EXPECT_TRUE(outcome.Started());
    EXPECT_TRUE(outcome.target.redirected);
    // The request shows no message of its own when it succeeds; the notice comes from the separate
    // call that follows.
    EXPECT_TRUE(responder.messages.empty());
    EXPECT_TRUE(NotifyGroupPositioning(unitLink, outcome));
    // Only axis 1's request word is written, with its positioning bit.
    const std::vector<SimAccessRecord> writes = Writes();
    ASSERT_EQ(writes.size(), 1u);
    EXPECT_EQ(writes[0].byteOffset, unitwords::AxisRequest(0));
    EXPECT_NE(writes[0].words[0] & rq::kPositioningStart, 0);
    ASSERT_EQ(responder.messages.size(), 1u);
    EXPECT_EQ(responder.messages[0].text, Resources::LoadString(IDS_INTERP_REDIRECTED));
    EXPECT_EQ(responder.messages[0].flags & MB_ICONMASK, 0u);
    // Both members move along one path and arrive together.
    Run(2500);
    EXPECT_GT(unit->AxisPosition(0), 1000);
    // Both axes start at 0 and go to 3000 and 4000, so along a straight path their positions keep
    // the ratio 3 to 4: with one at 1500 the other is at 2000, and 1500 * 4 = 2000 * 3.
    EXPECT_EQ(unit->AxisPosition(0) * 4, unit->AxisPosition(1) * 3);
    Run(2600);
    EXPECT_EQ(unit->AxisPosition(0), 3000);
    EXPECT_EQ(unit->AxisPosition(1), 4000);
}

TEST_F(PositioningRequestTest, NoGroupNoticeForTheSmallestAxisAnIndependentAxisOrAModeAlreadyGone) {
    for (const int axis : {0, kSingleAxis}) {
        const PositioningOutcome outcome = RunPositioningRequest(unitLink, Axes(), Polled(), axis);
        EXPECT_TRUE(outcome.Started());
        EXPECT_FALSE(NotifyGroupPositioning(unitLink, outcome));
        // Lets the movement end, so that the next polled record shows the axis at rest and the
        // next request is a start and not a stop.
        Run(6000);
    }
    // The unit let the mode go: the request word is written, but the watch tells the user.
    unit->SetToolMode(0);
    // The request is redirected as in the test above and its result is 0, so only the lost tool
    // mode can hold the notice back.
    const PositioningOutcome outcome = RunPositioningRequest(unitLink, Axes(), Polled(), 1);
    EXPECT_EQ(outcome.result, 0);
    EXPECT_TRUE(outcome.target.redirected);
    EXPECT_FALSE(NotifyGroupPositioning(unitLink, outcome));
    EXPECT_TRUE(responder.messages.empty());
}

TEST_F(PositioningRequestTest, ARunningTargetGetsADecelerationStopAndStopsEarly) {
    ASSERT_EQ(unitLink.StartPositioning(0), 0);
    Run(1000);
    // The request goes by this record and not by a fresh read: the busy bit of axis index 0, the
    // target, turns a press in the second member's column into a stop.
    const PanelMonitorRecord record = Polled();
    ASSERT_TRUE(record.IsRunning(0));
    ClearAccesses();
    responder.answerMessage(IDOK);
    const PositioningOutcome outcome = RunPositioningRequest(unitLink, Axes(), record, 1);
    EXPECT_TRUE(outcome.stop);
    EXPECT_EQ(outcome.result, 0);
    ASSERT_EQ(Writes().size(), 1u);
    EXPECT_NE(Writes()[0].words[0] & rq::kDecelerationStop, 0);
    EXPECT_TRUE(NotifyGroupPositioning(unitLink, outcome));  // the stop was redirected too
    Run(3000);
    EXPECT_FALSE(Polled().IsRunning(0));
    EXPECT_LT(unit->AxisPosition(0), 3000);
}

TEST_F(PositioningRequestTest, AStartTheUnitRefusesIsShownUnder23112AndNoNoticeFollows) {
    // The last cycle saw the axis at rest, but it runs now: the start's check refuses it.
    const PanelMonitorRecord atRest = Polled();
    // Moves the axis behind the record's back. The request still chooses a start, and the check
    // against the unit refuses it before the request word is written, which is why no write is
    // logged.
    ASSERT_EQ(unitLink.StartPositioning(kSingleAxis), 0);
    Run(100);
    responder.answerMessage(IDOK);
    ClearAccesses();
    const PositioningOutcome outcome = RunPositioningRequest(unitLink, Axes(), atRest, kSingleAxis);
    EXPECT_EQ(outcome.result, -1);
    EXPECT_FALSE(outcome.Started());
    EXPECT_FALSE(NotifyGroupPositioning(unitLink, outcome));
    EXPECT_TRUE(Writes().empty());
    ASSERT_EQ(responder.messages.size(), 1u);
    EXPECT_TRUE(responder.messages[0].text.startsWith(Resources::LoadString(IDS_POSITIONING_ERROR) + "\n\n"));
}

TEST_F(PositioningRequestTest, ALinkErrorGoesThroughTheLinksReportAndNoNoticeFollows) {
    const PanelMonitorRecord record = Polled();
    GoSilent();
    responder.answerMessage(IDOK);
    const PositioningOutcome outcome = RunPositioningRequest(unitLink, Axes(), record, 1);
    EXPECT_NE(outcome.result, 0);
    // The unit answers again before the notice is asked for, so the failed outcome alone has to
    // hold it back.
    unit->SetFaults({});
    EXPECT_FALSE(NotifyGroupPositioning(unitLink, outcome));
    ASSERT_EQ(responder.messages.size(), 1u);
    EXPECT_EQ(responder.messages[0].text, unitLink.FormatError(outcome.result));
}

TEST_F(PositioningRequestTest, TheStartingTableGoesToTheAxisAndEveryOtherMemberOfItsGroup) {
    ClearAccesses();
    ASSERT_TRUE(WriteStartingTables(unitLink, Axes(), 1, 5));
    // The axis asked for comes first and the other member follows. Starting table words are two
    // bytes apart, so 0x202 belongs to axis index 1 and 0x200 to index 0.
    EXPECT_EQ(WriteOffsets(), (std::vector<UINT>{0x202, 0x200}));
    EXPECT_EQ(unit->Peek(0x200), 5);
    EXPECT_EQ(unit->Peek(0x202), 5);
    ClearAccesses();
    ASSERT_TRUE(WriteStartingTables(unitLink, Axes(), kSingleAxis, 7));
    EXPECT_EQ(WriteOffsets(), (std::vector<UINT>{0x204}));
    EXPECT_EQ(Polled().axes[kSingleAxis].startingTable, 7);
}

struct AskedWhileFree {
    CUnitLink& link;
    std::vector<bool> lockFree;
    // Another thread tries the lock, as the watch would.
    bool LockFree() {
        // The try has to come from another thread, since a thread that already holds the lock may
        // be let in again and would report it as free. get() waits for the result before the
        // question is answered.
        return std::async(std::launch::async,
                          [this] {
                              const bool taken = link.CriticalSection().try_lock();
                              // Given back at once, or the repeated write would wait for a lock
                              // that no one releases.
                              if (taken)
                                  link.CriticalSection().unlock();
                              return taken;
                          })
            .get();
    }
};

TEST_F(PositioningRequestTest, AFailedStartingTableWriteAsksWithTheLinkFreeContinueWritesTheSameAxisAgain) {
    AskedWhileFree asked{unitLink, {}};
    AnswerLinkQuestions([&](int question) {
        asked.lockFree.push_back(asked.LockFree());
        // The first Continue meets a unit that is still silent and leads to a second question. The
        // second comes with the faults cleared, so the third try of axis index 0 gets through and
        // axis index 1 follows without a question.
        if (question == 2)
            unit->SetFaults({});
        return 1;
    });
    GoSilent();
    ClearAccesses();
    ASSERT_TRUE(WriteStartingTables(unitLink, Axes(), 0, 5));
    EXPECT_EQ(questions, 2);
    EXPECT_EQ(asked.lockFree, (std::vector<bool>{true, true}));
    // The two unanswered tries do not appear in the access log.
    EXPECT_EQ(WriteOffsets(), (std::vector<UINT>{0x200, 0x202}));
    EXPECT_EQ(unit->Peek(0x200), 5);
    EXPECT_EQ(unit->Peek(0x202), 5);
}

TEST_F(PositioningRequestTest, EndGivesUpAtOnceAndWritesNoOtherMember) {
    AnswerLinkQuestions([this](int) {
        // With the unit answering again, a further write would succeed and be logged, so the empty
        // list below shows that End made none.
        unit->SetFaults({});
        return 2;
    });
    GoSilent();
    ClearAccesses();
    EXPECT_FALSE(WriteStartingTables(unitLink, Axes(), 1, 9));
    EXPECT_EQ(questions, 1);
    EXPECT_TRUE(Writes().empty());
    EXPECT_EQ(unit->Peek(0x200), 1);
}

}  // namespace
