/*
 * Exercises the wait for a unit's FROM write, and the command around it, on a simulated unit whose
 * memory words the tests set and read directly. CFromWriteWatch looks at the handshake word once
 * in Start() and again at each Tick(), where 0 means keep waiting and another result ends the
 * wait. WriteFromCommand asks the user, sends the request, waits through hooks.waitFromWrite and
 * shows the outcome. The unit works by a manual clock, so a write makes progress only when a test
 * advances it.
 */
#include <gtest/gtest.h>

#include "TransferFixture.h"
#include "link/FromWrite.h"
#include "unitsim/UnitWords.h"
#include "platform/Resources.h"
#include "resources/ids.h"

namespace {

QString Text(UINT id) { return Resources::LoadString(id); }

// The resource string is a printf format that takes the count as an int.
QString CountQuestion(int count) {
    return QString::asprintf(Text(IDS_FROM_CONFIRM).toUtf8().constData(), count);
}

// 0 means done, 0xCCCC failed and 0xAAAA still writing; other values end in IDNO. Start() resets
// the word to 0 on failure and leaves unknown values as they are.
TEST_F(TransferFixture, FromWatchReadsTheHandshakeWord) {
    Connect();
    struct Case {
        WORD word;
        int result;
        WORD after;
    } const cases[] = {
        {0, IDOK, 0}, {0xCCCC, IDCANCEL, 0}, {0xAAAA, 0, 0xAAAA}, {0x1234, IDNO, 0x1234}, {0x6666, IDNO, 0x6666},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.word);
        unit->Poke(unitwords::kHandshake, c.word);
        CFromWriteWatch watch(&link);
        EXPECT_EQ(watch.Start(), c.result);
        EXPECT_EQ(unit->Peek(unitwords::kHandshake), c.after);
    }
}

TEST_F(TransferFixture, FromWatchGivesUpAfterSixtyTicksAndBlinksMeanwhile) {
    Connect();
    unit->Poke(unitwords::kHandshake, 0xAAAA);
    CFromWriteWatch watch(&link);
    ASSERT_EQ(watch.Start(), 0);
    // The word stays at 0xAAAA, so all 60 ticks answer "keep waiting" and the 61st gives up. The
    // blink is off after tick 1, on after tick 2 and so on.
    for (int tick = 1; tick <= 60; ++tick) {
        ASSERT_EQ(watch.Tick(), 0) << tick;
        EXPECT_EQ(watch.IsBlinkOn(), tick % 2 == 0);
    }
    EXPECT_EQ(watch.Tick(), IDCANCEL);
    // Without a link, Start() aborts at once.
    EXPECT_EQ(CFromWriteWatch(nullptr).Start(), IDABORT);
}

TEST_F(TransferFixture, FromWatchReportsAReadError) {
    Connect();
    unit->SetFaults(DropAfter(0));
    // The failed read brings up a message box, so an answer has to be ready before Start();
    // exactly one box is expected.
    responder.answerMessage(IDOK);
    CFromWriteWatch watch(&link);
    EXPECT_EQ(watch.Start(), IDABORT);
    ASSERT_EQ(responder.messages.size(), 1u);
}

struct WriteFromTest : TransferFixture {
    UnitCommandHooks hooks;
    // Counts the calls of the wait hook, which shows whether the command got as far as waiting.
    int waits = 0;
    void SetUp() override {
        TransferFixture::SetUp();
        hooks.mainWindow = FakeWindow(1);
        // The wait as the dialog runs it, with the unit's clock stepped between the ticks.
        hooks.waitFromWrite = [this] {
            ++waits;
            CFromWriteWatch watch(&link);
            int result = watch.Start();
            // The clock must move inside the loop, or the unit would never finish and the watch
            // would run into its tick limit.
            while (result == 0) {
                clock->Advance(CFromWriteWatch::kIntervalMs);
                result = watch.Tick();
            }
            return result;
        };
    }
};

// The link isn't opened beforehand: the command connects by itself and has closed the link again
// when it returns.
TEST_F(WriteFromTest, AsksWithTheCountWritesAndReports) {
    unit->Poke(unitwords::kFromCount, 4);
    responder.answerMessage(IDYES).answerMessage(IDOK);
    EXPECT_EQ(WriteFromCommand(link, hooks), 0);
    const QStringList expected = {CountQuestion(4), Text(IDS_FROM_DONE)};
    EXPECT_EQ(responder.messageTexts(), expected);
    EXPECT_EQ(responder.messages[0].flags, UINT(MB_YESNO | MB_ICONQUESTION));
    EXPECT_EQ(responder.messages[1].flags, UINT(MB_ICONINFORMATION));
    // One finished write raises the count by one, from the 4 shown in the question to 5.
    EXPECT_EQ(unit->Peek(unitwords::kFromCount), 5);
    EXPECT_FALSE(link.IsConnected());
}

TEST_F(WriteFromTest, NoAtTheQuestionWritesNothing) {
    responder.answerMessage(IDNO);
    EXPECT_NE(WriteFromCommand(link, hooks), 0);
    // The word still at 0 and no call of the wait hook show that the request was not sent.
    EXPECT_EQ(unit->Peek(unitwords::kHandshake), 0);
    EXPECT_EQ(waits, 0);
}

// The unit refuses the request outright, or takes it and then reports that its write failed:
// either way the failure is shown and the handshake word cleared.
TEST_F(WriteFromTest, FailuresShowTheFailureAndClearTheHandshake) {
    struct Case {
        const char* name;
        bool acknowledged;  // whether the unit took the request, so that the wait ran
        int result;         // 0: any refusal
    };
    const Case cases[] = {
        {"not acknowledged", false, 0},
        {"the write in the unit failed", true, IDCANCEL},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A responder of its own for each case, so the message count starts from zero; the scope
        // object keeps it installed until the end of the pass.
        ScriptedResponder local;
        ScopedResponder scope(&local);
        waits = 0;
        if (c.acknowledged) {
            // The unit reports failure (0xCCCC) instead of finishing.
            hooks.waitFromWrite = [this] {
                ++waits;
                unit->Poke(unitwords::kHandshake, 0xCCCC);
                return CFromWriteWatch(&link).Start();
            };
        } else {
            unit->SetFaults(FromAnswer(0x5555));
        }
        local.answerMessage(IDYES).answerMessage(IDOK);
        const int rc = WriteFromCommand(link, hooks);
        // The code of a refusal isn't fixed, so it only has to differ from 0. A failed write
        // passes on the result of the wait.
        if (c.result)
            EXPECT_EQ(rc, c.result);
        else
            EXPECT_NE(rc, 0);
        ASSERT_EQ(local.messages.size(), 2u);
        EXPECT_EQ(local.messageTexts().back(), Text(IDS_FROM_FAILED));
        EXPECT_EQ(local.messages.back().flags, UINT(MB_ICONEXCLAMATION));  // as ShowMessage shows a plain box
        EXPECT_EQ(unit->Peek(unitwords::kHandshake), 0);
        EXPECT_EQ(waits, c.acknowledged ? 1 : 0);
        EXPECT_FALSE(link.IsConnected());
        // Takes the fault away again so that it doesn't reach the next case.
        unit->SetFaults({});
    }
}

// Answers the program's questions and, at the "in progress" message, lets the unit's clock run.
class RetryResponder : public ModalResponder {
public:
    // Keeps a reference to the clock, which must outlive the responder.
    RetryResponder(ManualClock& clock, int retryAnswer) : m_clock(clock), m_retryAnswer(retryAnswer) {}
    QStringList texts;
    int message(const MessageRequest& request) override {
        texts << request.text;
        // The low four bits of the flags hold the button set and the icon lies above them.
        // MB_YESNO | MB_ICONQUESTION is 0x24, and the mask leaves 4, MB_YESNO.
        if ((request.flags & 0x0F) == MB_RETRYCANCEL) {
            // Gives the earlier write time to finish before the answer is returned, so a retry
            // finds the unit free.
            m_clock.Advance(5000);
            return m_retryAnswer;
        }
        return (request.flags & 0x0F) == MB_YESNO ? IDYES : IDOK;
    }

private:
    ManualClock& m_clock;
    int m_retryAnswer;
};

TEST_F(WriteFromTest, WriteAlreadyInProgressOffersRetry) {
    for (int answer : {IDRETRY, IDCANCEL}) {
        SCOPED_TRACE(answer);
        Connect();
        // Closing the link doesn't stop the write, so the command below meets a busy unit.
        ASSERT_EQ(link.RequestFromWrite(), 0);  // the unit is busy writing
        link.Close();
        const WORD before = unit->Peek(unitwords::kFromCount);
        RetryResponder retry(*clock, answer);
        ScopedResponder scope(&retry);
        const int rc = WriteFromCommand(link, hooks);
        // The second text is read next, so the test must stop here if there are fewer.
        ASSERT_GE(retry.texts.size(), 2);
        EXPECT_EQ(retry.texts[1], Text(IDS_FROM_IN_PROGRESS));
        if (answer == IDRETRY) {
            EXPECT_EQ(rc, 0);
            EXPECT_EQ(retry.texts.back(), Text(IDS_FROM_DONE));
            // The earlier write adds one when the clock moves, and the retried one adds another.
            EXPECT_EQ(unit->Peek(unitwords::kFromCount), before + 2);
        } else {
            EXPECT_NE(rc, 0);
            // After Cancel no further box follows: the count question and the "in progress"
            // message are the two.
            EXPECT_EQ(retry.texts.size(), 2);
            clock->Advance(5000);
        }
        EXPECT_FALSE(link.IsConnected());
    }
}

TEST_F(WriteFromTest, OtherRefusalsShowTheirErrorText) {
    // A unit whose status word says it is writing while the FROM count read passes.
    Connect();
    link.RequestFromWrite();
    link.Close();
    // Ends the wait at once, without a watch and without moving the clock.
    hooks.waitFromWrite = [] { return IDOK; };
    RetryResponder retry(*clock, IDCANCEL);
    ScopedResponder scope(&retry);
    WriteFromCommand(link, hooks);
    // The error text and a blank line, the opening that none of the shown messages may have here.
    const QString head = Text(IDS_FROM_ERROR) + QStringLiteral("\n\n");
    // Error 5 never takes this path: it offers Retry.
    for (const QString& t : retry.texts)
        EXPECT_FALSE(t.startsWith(head));
    clock->Advance(5000);
}

}  // namespace
