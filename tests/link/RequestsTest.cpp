/*
 * Makes requests through an open link to a simulated unit and checks both the result the caller
 * gets and the words left in the unit's memory. A test arranges the unit with Poke, SetAxisRunning
 * or SetFaults, makes the request, and looks at the request, mode or handshake words with Peek. A
 * request ends in one of three ways: 0, a non-zero link error code, or a thrown CToolOprException,
 * which RefusalOf turns into its error code. Time comes from a counter that moves on each look, so
 * waits run out without sleeping.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <thread>

#include "LinkFixture.h"
#include "SimSetups.h"
#include "link/LinkTicks.h"
#include "link/ToolOprException.h"
#include "link/ToolOprReport.h"
#include "unitsim/UnitWords.h"
#include "linklib/LinkErrors.h"
#include "platform/Resources.h"

namespace {

struct RequestsTest : LinkFixture {
    CUnitLink link;
    std::int64_t ticks = 0;
    void SetUp() override {
        LinkFixture::SetUp();
        SetLinkTickSource([this] { return ticks += 100; });
        // The base SetUp has to install the unit before this. A failed ASSERT here keeps the test
        // body from running on a closed link.
        ASSERT_EQ(link.Open(FakeWindow(1), 1, 1, 0), 0);
    }
    void TearDown() override {
        // The source captures this fixture, so it has to go while the fixture still lives.
        SetLinkTickSource(nullptr);
        LinkFixture::TearDown();
    }
    // The unit starts writing its FROM (and keeps at it: its clock stands still).
    void StartUnitFromWrite() {
        // The request word must come first and the execute word second. Written raw, they bring
        // the unit into this state without relying on RequestFromWrite, which has tests of its
        // own.
        const WORD request = 0x5555, execute = 0xAAAA;
        ASSERT_EQ(link.WriteWords(unitwords::kHandshake, 1, &request, ERR_SILENT), 0);
        ASSERT_EQ(link.WriteWords(unitwords::kHandshake, 1, &execute, ERR_SILENT), 0);
        ASSERT_TRUE(unit->IsWritingFrom());
    }
    // The error code of the refusal, or -1 when the request went through with result rc.
    template <typename F>
    int RefusalOf(F request, int* rc = nullptr) {
        // A link error code is a returned result too, so it also gives -1 here. A test that must
        // know the request succeeded passes rc and checks it for 0.
        try {
            const int result = request();
            if (rc)
                *rc = result;
            return -1;
        } catch (const CToolOprException& e) {
            lastRequest = e.GetRequestCode();
            return e.GetErrorCode();
        }
    }
    // Changed by a refusal only: after a granted request it still holds the code of the refusal
    // before.
    int lastRequest = -1;
};

// The rows fix the order of the checks: 0xAA55 gives 1 even with an axis running, then a running
// axis gives 3 even when the word is 0x1234, and only then does a foreign non-zero word give 2.
TEST_F(RequestsTest, ToolOperationModeRequestFollowsTheModeWordAndTheRunningAxes) {
    struct Case {
        WORD mode;
        bool running;
        int refusal;  // -1: granted
    } const cases[] = {
        {0xAA55, true, 1}, {0xAA55, false, 1}, {0x1234, true, 3}, {0x1234, false, 2}, {0, true, 3}, {0, false, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << std::hex << c.mode << " running " << c.running);
        unit->Poke(unitwords::kToolMode, c.mode);
        // The request names no axis, so a single running one, here axis index 5, is enough to
        // refuse it.
        unit->SetAxisRunning(5, c.running);
        int rc = -1;
        EXPECT_EQ(RefusalOf([&] { return link.RequestToolOperationMode(); }, &rc), c.refusal);
        EXPECT_EQ(unit->Peek(unitwords::kToolMode), c.refusal < 0 ? 0xAA55 : c.mode);
        if (c.refusal < 0)
            EXPECT_EQ(rc, 0);
        else
            EXPECT_EQ(lastRequest, 0x00);
    }
}

TEST_F(RequestsTest, IsToolOperationModeSetsTheFlagOnlyOnASuccessfulRead) {
    // 7 is neither TRUE nor FALSE, so a flag left alone can be told from one that was written.
    BOOL mode = 7;
    unit->Poke(unitwords::kToolMode, 0xAA55);
    EXPECT_EQ(link.IsToolOperationMode(&mode), 0);
    EXPECT_EQ(mode, 1);
    unit->SetFaults(DropAfter(0));
    mode = 7;
    EXPECT_NE(link.IsToolOperationMode(&mode), 0);
    EXPECT_EQ(mode, 7);
}

TEST_F(RequestsTest, RunningCheckAppliesOnlyToTheRequestsThatAskForIt) {
    unit->SetAxisRunning(2, true);
    EXPECT_EQ(RefusalOf([&] { return link.StartPositioning(2); }), 3);
    EXPECT_EQ(lastRequest, 0x14);
    EXPECT_EQ(RefusalOf([&] { return link.StartHomeReturn(2); }), 3);
    EXPECT_EQ(RefusalOf([&] { return link.SetServo(2, 1); }), 3);
    EXPECT_EQ(RefusalOf([&] { return link.WriteZeroOffset(2, 5); }), 3);
    // The four refusals above must not have left a request bit behind.
    EXPECT_EQ(unit->Peek(unitwords::AxisRequest(2)), 0);
    // JOG and deceleration stop check only the FROM write, and another axis is not running.
    EXPECT_EQ(RefusalOf([&] { return link.StartJog(2, 1); }), -1);
    EXPECT_EQ(RefusalOf([&] { return link.DecelerationStop(2); }), -1);
    EXPECT_EQ(RefusalOf([&] { return link.StartPositioning(3); }), -1);
    // 0x0100 from the deceleration stop plus 0x0002 from JOG in direction 1. Positioning on axis
    // index 3 sets 0x0010 in that axis's own word.
    EXPECT_EQ(unit->Peek(unitwords::AxisRequest(2)), 0x0102);
    EXPECT_EQ(unit->Peek(unitwords::AxisRequest(3)), 0x0010);
}

TEST_F(RequestsTest, EveryRequestIsRefusedWhileTheUnitWritesItsFrom) {
    StartUnitFromWrite();
    // JOG and the deceleration stop pass while their axis runs, but a FROM write stops them like
    // the others.
    EXPECT_EQ(RefusalOf([&] { return link.StartJog(0, 0); }), 5);
    EXPECT_EQ(lastRequest, 0x15);
    EXPECT_EQ(RefusalOf([&] { return link.DecelerationStop(0); }), 5);
    EXPECT_EQ(RefusalOf([&] { return link.SetServo(0, 0); }), 5);
    EXPECT_EQ(lastRequest, 0x13);
    EXPECT_EQ(RefusalOf([&] { return link.RequestFromWrite(); }), 5);
    EXPECT_EQ(lastRequest, 0x05);
    EXPECT_EQ(unit->Peek(unitwords::AxisRequest(0)), 0);
}

TEST_F(RequestsTest, ServoChangeNeedsBitSixOfTheMonitorWord) {
    EXPECT_EQ(RefusalOf([&] { return link.SetServo(1, 1); }), -1);
    EXPECT_EQ(unit->Peek(unitwords::AxisRequest(1)) & 1, 1);
    // An axis that is not connected never says its servo may be changed.
    link.Close();
    // The mask 0x01 connects axis index 0 alone, so index 1 stays unconnected. The link is closed
    // and opened again around the change of unit.
    UseUnit(ConnectedAxesUnit(0x01));
    ASSERT_EQ(link.Open(FakeWindow(1), 1, 1, 0), 0);
    ASSERT_EQ(unit->Peek(unitwords::MonitorBlock(1)) & 0x40, 0);
    EXPECT_EQ(RefusalOf([&] { return link.SetServo(1, 0); }), 4);
    EXPECT_EQ(lastRequest, 0x13);
    EXPECT_EQ(RefusalOf([&] { return link.SetServo(1, 1); }), 4);
    EXPECT_EQ(lastRequest, 0x12);
    EXPECT_EQ(unit->Peek(unitwords::AxisRequest(1)), 0);
}

// Each request changes its own bit and keeps the rest of the word: JOG 1 and JOG 0 give 0x0002 +
// 0x0004 = 0x0006, stopping JOG 1 leaves 0x0004, and home return adds 0x0008 for 0x000C.
TEST_F(RequestsTest, RequestBitsAreSetAndClearedOneAtATime) {
    ASSERT_EQ(link.StartJog(4, 1), 0);
    ASSERT_EQ(link.StartJog(4, 0), 0);
    EXPECT_EQ(unit->Peek(unitwords::AxisRequest(4)), 0x0006);
    ASSERT_EQ(link.StopJog(4, 1), 0);
    EXPECT_EQ(unit->Peek(unitwords::AxisRequest(4)), 0x0004);
    ASSERT_EQ(link.StartHomeReturn(4), 0);
    EXPECT_EQ(unit->Peek(unitwords::AxisRequest(4)), 0x000C);
}

TEST_F(RequestsTest, ZeroOffsetIsWrittenLowWordFirstAndThenRequested) {
    // Bit 0 stands for an earlier request of axis index 0 and must survive: index 3 adds 1 << 3,
    // so 0x0001 becomes 0x0009. The offset -2 is 0xFFFFFFFE, split into 0xFFFE and, two bytes on,
    // 0xFFFF.
    unit->Poke(unitwords::kZeroOffsetRequest, 0x0001);
    ASSERT_EQ(link.WriteZeroOffset(3, -2), 0);
    EXPECT_EQ(unit->Peek(unitwords::ZeroOffset(3)), 0xFFFE);
    EXPECT_EQ(unit->Peek(unitwords::ZeroOffset(3) + 2), 0xFFFF);
    EXPECT_EQ(unit->Peek(unitwords::kZeroOffsetRequest), 0x0009);
}

TEST_F(RequestsTest, AFailedReadEndsARequestBeforeAnythingIsWritten) {
    unit->SetFaults(DropAfter(1));  // the status read passes, the busy read fails
    // A link error comes back as a return code and not as an exception, so the call needs no
    // RefusalOf.
    const int rc = link.StartPositioning(0);
    EXPECT_NE(rc, 0);
    EXPECT_EQ(unit->Peek(unitwords::AxisRequest(0)), 0);
}

TEST_F(RequestsTest, AnAxisOutsideTheUnitIsRefusedAsAnArgument) {
    // Axis 8's request word would be the unit's status word.
    const int accesses = unit->AccessCount();
    for (int axis : {-1, 8}) {
        EXPECT_EQ(link.StartJog(axis, 1), linklib::kErrArgument);
        EXPECT_EQ(link.SetServo(axis, 1), linklib::kErrArgument);
    }
    // An equal count shows that the axis is checked before the unit is touched at all, even for
    // the reads.
    EXPECT_EQ(unit->AccessCount(), accesses);
}

TEST_F(RequestsTest, WatchAndCancelOfTheToolOperationMode) {
    BYTE status = 0;
    ASSERT_EQ(link.RefreshToolOperationWatch(&status, 1), 0);
    EXPECT_EQ(status, 0x10);
    // Outside the tool operation mode the watch word is left alone; inside it, below, the refresh
    // writes 0xAAAA.
    EXPECT_EQ(unit->Peek(unitwords::kWatch), 0);

    unit->Poke(unitwords::kToolMode, 0xAA55);
    status = 0;
    ASSERT_EQ(link.RefreshToolOperationWatch(&status, 1), 0);
    EXPECT_EQ(status, 0x01);
    EXPECT_EQ(unit->Peek(unitwords::kWatch), 0xAAAA);

    ASSERT_EQ(link.WriteToolOperationTimeout(7), 0);
    EXPECT_EQ(unit->Peek(unitwords::kToolTimeout), 7);
    ASSERT_EQ(link.CancelToolOperationMode(), 0);
    EXPECT_EQ(unit->Peek(unitwords::kWatch), 0);
    EXPECT_EQ(unit->Peek(unitwords::kToolMode), 0);
}

TEST_F(RequestsTest, FromRequestAcknowledgedAtOnceGoesStraightToExecute) {
    ASSERT_EQ(link.RequestFromWrite(), 0);
    EXPECT_TRUE(unit->IsWritingFrom());
    EXPECT_EQ(unit->Peek(unitwords::kHandshake), 0xAAAA);
}

TEST_F(RequestsTest, FromRequestNotAcknowledgedIsWithdrawn) {
    struct Case {
        WORD answer;
        bool waitsForTheTimeOut;
    } const cases[] = {{0x1234, false}, {0x5555, true}};
    // 0x1234 is a wrong answer and ends the request at once. 0x5555 is the request word itself,
    // still standing as if the unit had not looked yet, so the link waits until its time is up.
    // Both must put the handshake word back to 0.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.answer);
        unit->SetFaults(FromAnswer(c.answer));
        // The counter has moved since the link was opened, and in the second case since the first.
        // From 0, passing 5000 takes more than 50 looks of 100 each.
        ticks = 0;
        EXPECT_EQ(link.RequestFromWrite(), LINK_E_FROM_ACK);
        EXPECT_EQ(unit->Peek(unitwords::kHandshake), 0);
        EXPECT_FALSE(unit->IsWritingFrom());
        EXPECT_EQ(ticks > 5000, c.waitsForTheTimeOut);
    }
}

TEST_F(RequestsTest, FromRequestHoldsTheLockForTheWholeHandshake) {
    unit->SetFaults(FromAnswer(0x5555));
    int looks = 0, othersLockedOut = 0;
    // The wait looks at the clock from inside the handshake, which makes this source a probe of
    // the lock. The try must come from another thread, because the thread that holds the lock
    // cannot tell by its own try whether others are kept out.
    SetLinkTickSource([&] {
        ++looks;
        bool locked = false;
        std::thread other([&] {
            locked = link.CriticalSection().try_lock();
            if (locked)
                link.CriticalSection().unlock();
        });
        other.join();
        othersLockedOut += locked ? 0 : 1;
        return ticks += 1000;
    });
    EXPECT_EQ(link.RequestFromWrite(), LINK_E_FROM_ACK);
    // More than one look proves that the wait was entered; with no looks the comparison below
    // would hold for nothing.
    EXPECT_GT(looks, 1);
    EXPECT_EQ(othersLockedOut, looks);
}

TEST(ToolOprExceptionTest, TextsOfRequestsAndErrors) {
    InstallProgramResources();
    EXPECT_EQ(CToolOprException(0x12, 3).GetRequestText(), QStringLiteral("Request servo ON"));
    EXPECT_EQ(CToolOprException(0x02, 3).GetRequestText(), QString());
    EXPECT_EQ(CToolOprException(0x05, 5).GetErrorText(), QStringLiteral("Writing to FROM"));
    // An error code without a text of its own is shown in hex, while a request code without one,
    // 0x02 above, gives an empty string.
    EXPECT_EQ(CToolOprException(0x05, 0x7F).GetErrorText(), QStringLiteral("Undefined  Tool operation error [7F]"));
    EXPECT_TRUE(CToolOprException(0, 1).IsToolOperationActive());
    EXPECT_TRUE(CToolOprException(0, 5).IsFromWriteInProgress());
    EXPECT_FALSE(CToolOprException(0, 4).IsFromWriteInProgress());
}

TEST(ToolOprExceptionTest, ErrorMessageFillsTheBufferAndCutsTheText) {
    InstallProgramResources();
    char buffer[10];
    // The filler makes a missing terminator show. Ten bytes take nine characters and the zero,
    // which cuts the text after "Axis is r". The help number keeps its 99, as it is not written.
    std::memset(buffer, 'x', sizeof(buffer));
    UINT help = 99;
    EXPECT_EQ(CToolOprException(0x14, 3).GetErrorMessage(buffer, sizeof(buffer), &help), 1);
    EXPECT_STREQ(buffer, "Axis is r");
    EXPECT_EQ(help, 99u);
    try {
        ThrowToolOprException(0x16, 2);
        FAIL();
    } catch (const CToolOprException& e) {
        EXPECT_EQ(e.GetRequestCode(), 0x16);
        EXPECT_EQ(e.GetErrorCode(), 2);
    }
}

}  // namespace

namespace {

TEST_F(RequestsTest, FailureReportsBuildOneMessageInTheirStyle) {
    unit->SetAxisRunning(0, true);
    struct Case {
        ToolOprReportStyle style;
        std::function<int()> request;
        QString expected;
    };
    // The text of error 3: axis 0 runs, so the three cases below are refused for that reason. Only
    // the servo style puts the request's text on a line before it.
    const QString running = Resources::LoadString(9002);
    const Case cases[] = {
        {toolopr::kServo, [&] { return link.SetServo(0, 1); },
         Resources::LoadString(21353) + QStringLiteral("\n\nRequest servo ON\n") + running},
        {toolopr::kHomeReturn, [&] { return link.StartHomeReturn(0); },
         Resources::LoadString(23107) + QStringLiteral("\n\n") + running},
        {toolopr::kPositioning, [&] { return link.StartPositioning(0); },
         Resources::LoadString(23112) + QStringLiteral("\n\n") + running},
    };
    for (const Case& c : cases) {
        responder.answerMessage(IDOK);
        EXPECT_EQ(RunToolRequest(link, c.style, c.request), -1);
        EXPECT_EQ(responder.messageTexts().back(), c.expected);
        EXPECT_EQ(responder.messages.back().flags, UINT(MB_OK | MB_ICONEXCLAMATION));
    }
    // A link error: the text alone, or the link's report; both one OK box.
    unit->SetFaults(DropAfter(0));
    responder.answerMessage(IDOK);
    const int rc = RunToolRequest(link, toolopr::kJog, [&] { return link.StartJog(0, 1); });
    EXPECT_LT(rc, 0);
    EXPECT_EQ(responder.messageTexts().back(), link.FormatError(rc));
    responder.answerMessage(IDOK);
    // Axis 0 still runs, but the read that would show it fails first, so this is the link error
    // again and not a refusal.
    EXPECT_EQ(RunToolRequest(link, toolopr::kPositioning, [&] { return link.StartPositioning(0); }), rc);
    EXPECT_EQ(responder.messageTexts().back(), link.FormatError(rc));
    EXPECT_EQ(responder.messages.size(), 5u);
}

}  // namespace
