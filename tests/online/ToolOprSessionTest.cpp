// Taking tool-operation mode and giving it back, against the simulated unit: what each answer of
// the user writes to the unit (the unit's access log) and which message comes when.
#include "MonitorFixture.h"
#include "online/ToolOprSession.h"
#include "platform/Resources.h"
#include "resources/ids.h"

namespace {

using unitwords::kToolMode;
using unitwords::kToolTimeout;
using unitwords::kWatch;

// One word written to the unit, at its byte offset. The defaulted comparison lets a test compare a
// whole vector in one EXPECT_EQ, so the number, order and values of the writes are all checked
// together.
struct Written {
    UINT offset;
    WORD value;
    friend bool operator==(const Written&, const Written&) = default;
};

// Used by the test library when a comparison fails. The stream goes back to decimal at the end, or
// numbers printed after it would come out in hex.
std::ostream& operator<<(std::ostream& os, const Written& w) {
    return os << "0x" << std::hex << w.offset << "=0x" << w.value << std::dec;
}

struct ToolOprSessionTest : MonitorFixture {
    std::vector<Written> writes;
    CToolOprSession session{unitLink};

    void SetUp() override {
        MonitorFixture::SetUp();
        // The log is set after the base SetUp and writes into this object through the captured
        // pointer.
        unit->SetAccessLog([this](const SimAccessRecord& r) {
            // Reads are passed over by the loop condition. A block write becomes one entry per
            // word, two bytes apart: two words written at 0x10 are recorded as 0x10 and 0x12.
            for (std::size_t i = 0; r.write && i < r.words.size(); ++i)
                writes.push_back({r.byteOffset + UINT(2 * i), r.words[i]});
        });
    }
    void TearDown() override {
        // The log goes first, because it points into this object. The members declared here are
        // destroyed before the inherited ones, so a log left on the unit could reach a vector that
        // is gone.
        unit->SetAccessLog({});
        MonitorFixture::TearDown();
    }
    QString Text(UINT id) { return Resources::LoadString(id); }
};

TEST_F(ToolOprSessionTest, NoToTheFirstQuestionWritesNothing) {
    // Answers are queued before the call, since the question is asked from inside Start.
    responder.answerMessage(IDNO);
    EXPECT_EQ(session.Start(1), kToolOprEnded);
    EXPECT_EQ(responder.messageTexts(), QStringList{Text(IDS_TOOL_START_CONFIRM)});
    EXPECT_EQ(responder.messages[0].flags, UINT(MB_YESNO | MB_ICONQUESTION));
    EXPECT_TRUE(writes.empty());
    EXPECT_FALSE(session.HoldsMode());
}

TEST_F(ToolOprSessionTest, AFreeUnitIsTakenAndOnlyThenGivenTheTimeout) {
    responder.answerMessage(IDYES);
    EXPECT_EQ(session.Start(3), 0);
    // The order matters here: the mode word comes first, and the time-out, Start's argument 3,
    // follows once the mode is taken.
    EXPECT_EQ(writes, (std::vector<Written>{{kToolMode, 0xAA55}, {kToolTimeout, 3}}));
    EXPECT_TRUE(session.HoldsMode());
    EXPECT_EQ(unit->Peek(kToolMode), 0xAA55);
}

TEST_F(ToolOprSessionTest, AModeLeftFromEarlierIsCancelledAndTakenAgainAfterYes) {
    // This is the same word that Start writes, so the session offers to restart. Another value,
    // such as 0x1234, counts as another holder and gets the busy message.
    unit->SetToolMode(0xAA55);
    responder.answerMessage(IDYES).answerMessage(IDYES);
    EXPECT_EQ(session.Start(1), 0);
    EXPECT_EQ(responder.messageTexts(), (QStringList{Text(IDS_TOOL_START_CONFIRM), Text(IDS_TOOL_RESTART_CONFIRM)}));
    // The old mode is given back completely, watch word and then mode word, before it is requested
    // again.
    EXPECT_EQ(writes, (std::vector<Written>{{kWatch, 0}, {kToolMode, 0}, {kToolMode, 0xAA55}, {kToolTimeout, 1}}));
}

TEST_F(ToolOprSessionTest, NoToTheRestartLeavesTheEarlierModeAlone) {
    unit->SetToolMode(0xAA55);
    responder.answerMessage(IDYES).answerMessage(IDNO);
    EXPECT_EQ(session.Start(1), kToolOprEnded);
    EXPECT_TRUE(writes.empty());
}

TEST_F(ToolOprSessionTest, ASecondRefusalCannotStart) {
    unit->SetToolMode(0xAA55);
    // Once the earlier mode is gone an axis runs, so the second request is refused too.
    unit->SetAxisRunning(2, true);
    // The three answers are for the start question, the restart question and the message that the
    // mode cannot be had.
    responder.answerMessage(IDYES).answerMessage(IDYES).answerMessage(IDOK);
    EXPECT_EQ(session.Start(1), kToolOprCommFailed);
    ASSERT_EQ(responder.messages.size(), 3u);
    EXPECT_EQ(responder.messages[2].text, Text(IDS_TOOL_CANNOT_START));
    EXPECT_EQ(responder.messages[2].flags, UINT(MB_OK | MB_ICONHAND));
    EXPECT_FALSE(session.HoldsMode());
}

// A mode of 0 means that nobody holds the unit, so the refusal then comes from the running axis
// alone.
struct Refusal {
    const char* name;
    WORD mode;
    bool axisRunning;
};

class ToolOprRefusedStartTest : public ToolOprSessionTest, public ::testing::WithParamInterface<Refusal> {};

TEST_P(ToolOprRefusedStartTest, AnotherHolderOrARunningAxisGivesTheBusyMessageAndNoTimeout) {
    if (GetParam().mode)
        unit->SetToolMode(GetParam().mode);
    unit->SetAxisRunning(0, GetParam().axisRunning);
    responder.answerMessage(IDYES).answerMessage(IDOK);
    EXPECT_EQ(session.Start(1), kToolOprEnded);
    EXPECT_EQ(responder.messageTexts(), (QStringList{Text(IDS_TOOL_START_CONFIRM), Text(IDS_TOOL_AXIS_BUSY)}));
    EXPECT_TRUE(writes.empty());
    // The mode word is as it was before: the other holder's 0x1234, or 0 where the unit was free.
    EXPECT_EQ(unit->Peek(kToolMode), GetParam().mode);
}

// The suite needs no prefix. The names become part of the test names, so they must be unique and
// made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(, ToolOprRefusedStartTest,
                         ::testing::Values(Refusal{"ForeignMode", 0x1234, false}, Refusal{"ForeignModeRunning", 0x1234, true},
                                           Refusal{"FreeButRunning", 0, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ToolOprSessionTest, EndingAskedNoStaysAndWritesNothing) {
    responder.answerMessage(IDYES);
    ASSERT_EQ(session.Start(1), 0);
    // Drops what Start wrote, so that the checks below see the writes of ConfirmEnd alone.
    writes.clear();
    responder.answerMessage(IDNO);
    EXPECT_FALSE(session.ConfirmEnd());
    EXPECT_TRUE(writes.empty());
    EXPECT_EQ(responder.messages.back().text, Text(IDS_TOOL_QUIT_CONFIRM));
}

TEST_F(ToolOprSessionTest, EndingGivesTheModeBackWatchFirst) {
    responder.answerMessage(IDYES);
    ASSERT_EQ(session.Start(1), 0);
    writes.clear();
    responder.answerMessage(IDYES);
    EXPECT_TRUE(session.ConfirmEnd());
    EXPECT_EQ(writes, (std::vector<Written>{{kWatch, 0}, {kToolMode, 0}}));
    EXPECT_FALSE(session.HoldsMode());
}

TEST_F(ToolOprSessionTest, ASessionThatNeverTookTheModeLeavesAnotherHoldersWordAlone) {
    unit->SetToolMode(0x1234);
    responder.answerMessage(IDYES);
    // The user is still asked and the session may end, but giving back depends on having taken the
    // mode, so 0x1234 stays.
    EXPECT_TRUE(session.ConfirmEnd());
    EXPECT_TRUE(writes.empty());
    EXPECT_EQ(unit->Peek(kToolMode), 0x1234);
}

TEST_F(ToolOprSessionTest, AFailedCancelAsksWithTheLinkErrorAndNoAsDefault) {
    responder.answerMessage(IDYES);
    ASSERT_EQ(session.Start(1), 0);
    SimFaults faults;
    // With 0 the link fails at the next access. It is set after Start, which needs a working link
    // to take the mode.
    faults.dropAfterAccesses = 0;
    unit->SetFaults(faults);
    // Yes answers the quit question, No the second one, which asks what to do after the failed
    // cancel.
    responder.answerMessage(IDYES).answerMessage(IDNO);
    EXPECT_FALSE(session.ConfirmEnd());
    const MessageRequest& question = responder.messages.back();
    EXPECT_TRUE(question.text.endsWith(QStringLiteral("\n\n") + Text(IDS_TOOL_CANCEL_FAILED))) << question.text.toStdString();
    // The 2 is the length of the blank line between the parts, so this demands some link error
    // text ahead of it.
    EXPECT_GT(question.text.size(), Text(IDS_TOOL_CANCEL_FAILED).size() + 2);
    EXPECT_EQ(question.flags, UINT(MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2));
    // The mode was not given back, so the session goes on counting as its holder.
    EXPECT_TRUE(session.HoldsMode());
}

}  // namespace
