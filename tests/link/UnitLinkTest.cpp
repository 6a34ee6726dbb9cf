/*
 * Exercises CUnitLink through the fixture's simulated unit, its trace of library calls and its
 * scripted answers to dialogs and messages. A test sets up the unit, the faults or the answers,
 * drives the link, then compares return codes, the trace, the simulated memory and the messages
 * shown. TakeTrace hands over the calls so far and empties the list, so a call to it with the
 * result ignored marks the start of the part under test. Faults that should hit a read or write
 * are set after Open, so that opening is not disturbed by them.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "LinkFixture.h"
#include "linklib/LinkErrors.h"
#include "platform/Resources.h"

namespace {

using UnitLinkTest = LinkFixture;

// Builds the expected text apart from the link, for codes that the link words itself without
// asking the library.
QString SystemErrorText(int code) { return QStringLiteral("Communication system error[%1]").arg(code); }

TEST_F(UnitLinkTest, StartsEmptyAndDisconnected) {
    CUnitLink link;
    EXPECT_EQ(link.GetApplicationName(), QStringLiteral("Velmora"));
    EXPECT_FALSE(link.IsInitialised());
    EXPECT_FALSE(link.IsConnected());
    EXPECT_EQ(link.GetStation(), 0);
    EXPECT_EQ(link.GetSlot(), 0);
    EXPECT_TRUE(link.GetSettingsText().isEmpty());
    EXPECT_EQ(link.GetOwner(), nullptr);
    // The context stays zeroed until an open prepares it; making a link calls nothing in the
    // library.
    EXPECT_TRUE(std::all_of(std::begin(link.GetContext().bytes), std::end(link.GetContext().bytes),
                            [](unsigned char b) { return b == 0; }));
    EXPECT_TRUE(TakeTrace().empty());
}

// Open's flags after the owner are, in order: confirm the connection, report a failure in a
// message, and stop once initialised. Here the first two are set, so ConfirmConnection ends the
// trace.
TEST_F(UnitLinkTest, OpenInitialisesConnectsAndConfirmsInOrder) {
    CUnitLink link;
    ASSERT_EQ(link.Open(FakeWindow(1), 1, 1, 0), 0);
    EXPECT_TRUE(link.IsConnected());
    const std::vector<std::string> expected = {"PrepareContext", "Initialise", "SetMessageLanguage 1", "Connect",
                                               "SetApplicationName Velmora", "ConfirmConnection"};
    EXPECT_EQ(TakeTrace(), expected);
    // Close gives up the connection but keeps the initialised context, which is why the next open
    // can skip PrepareContext and Initialise.
    EXPECT_EQ(link.Close(), 0);
    EXPECT_FALSE(link.IsConnected());
    EXPECT_TRUE(link.IsInitialised());

    // The library is initialised once per run; a later open only sets the language again.
    ASSERT_EQ(link.Open(FakeWindow(1), 0, 1, 0), 0);
    // Disconnect belongs to the Close above, made after the trace was last taken.
    // ConfirmConnection is missing because this open passes 0 for the confirm flag.
    const std::vector<std::string> again = {"Disconnect", "SetMessageLanguage 1", "Connect", "SetApplicationName Velmora"};
    EXPECT_EQ(TakeTrace(), again);
}

TEST_F(UnitLinkTest, OpenOnAConnectedLinkOnlyTakesTheNewOwner) {
    CUnitLink link;
    ASSERT_EQ(link.Open(FakeWindow(1), 1, 1, 0), 0);
    TakeTrace();
    // An open link answers 0 without touching the library, yet the owner still changes from window
    // 1 to window 2.
    EXPECT_EQ(link.Open(FakeWindow(2), 1, 1, 0), 0);
    EXPECT_TRUE(TakeTrace().empty());
    EXPECT_EQ(link.GetOwner(), FakeWindow(2));
}

TEST_F(UnitLinkTest, InitOnlyStopsAfterTheLanguage) {
    for (int language : {0, 1, 2}) {
        SCOPED_TRACE(language);
        app.m_nLanguage = language;
        CUnitLink link;
        EXPECT_EQ(link.Open(nullptr, 1, 1, 1), 0);
        EXPECT_TRUE(link.IsInitialised());
        EXPECT_FALSE(link.IsConnected());
        // The program's language number is not passed on as it is: 1 becomes 0 for the library,
        // while 0 and 2 both become 1.
        const std::string expectedLanguage = language == 1 ? "SetMessageLanguage 0" : "SetMessageLanguage 1";
        // Initialise is expected in every turn because each turn makes a new link; a link skips it
        // only when it has been initialised itself.
        const std::vector<std::string> expected = {"PrepareContext", "Initialise", expectedLanguage};
        EXPECT_EQ(TakeTrace(), expected);
        // Only initialised: the name sits in the context from byte 2 on.
        EXPECT_STREQ(reinterpret_cast<const char*>(link.GetContext().bytes + 2), "Velmora");
    }
}

TEST_F(UnitLinkTest, ApplicationNameReachesTheLibraryCutTo79) {
    struct Case {
        QString name;
        std::string expected;
    };
    const Case cases[] = {
        {QString(100, u'n'), std::string(79, 'n')},
        // 79 characters whose last takes two bytes: cut to whole characters within 79 bytes.
        {QString(78, u'n') + QStringLiteral("\u00e9x"), std::string(78, 'n')},
    };
    for (const Case& c : cases) {
        app.m_pszAppName = c.name;
        CUnitLink link;
        // The first open stops after initialising and shows the cut name in the context. The
        // second goes on to connect with the same link and must send the same cut name.
        ASSERT_EQ(link.Open(nullptr, 0, 0, 1), 0);
        EXPECT_EQ(std::string(reinterpret_cast<const char*>(link.GetContext().bytes + 2)), c.expected);
        ASSERT_EQ(link.Open(nullptr, 0, 0, 0), 0);
        EXPECT_TRUE(Traced("SetApplicationName " + c.expected));
        TakeTrace();
    }
}

TEST_F(UnitLinkTest, CloseTwiceSecondCallsNothing) {
    CUnitLink link;
    // Closing a link that was never opened gives the same code as closing it twice.
    EXPECT_EQ(link.Close(), LINK_E_NOT_OPEN);
    ASSERT_EQ(link.Open(nullptr, 1, 1, 0), 0);
    TakeTrace();
    EXPECT_EQ(link.Close(), 0);
    EXPECT_EQ(TakeTrace(), std::vector<std::string>{"Disconnect"});
    EXPECT_EQ(link.Close(), LINK_E_NOT_OPEN);
    EXPECT_TRUE(TakeTrace().empty());
}

TEST_F(UnitLinkTest, ByteOffsetsBecomeWordAddresses) {
    CUnitLink link;
    ASSERT_EQ(link.Open(nullptr, 1, 1, 0), 0);
    WORD model = 0;
    ASSERT_EQ(link.ReadWords(0x004, 1, &model, ERR_SILENT), 0);
    EXPECT_EQ(model, 0x1422);
    const WORD values[3] = {0x1111, 0x2222, 0x3333};
    ASSERT_EQ(link.WriteWords(0x24000, 3, values, ERR_SILENT), 0);
    // Offsets count bytes while the data are 16-bit words, so word i lies at offset + 2 * i. The
    // second value, 0x2222, is therefore found at 0x24000 + 2 = 0x24002.
    EXPECT_EQ(unit->Peek(0x24002), 0x2222);
    WORD back[3] = {};
    ASSERT_EQ(link.ReadWords(0x24000, 3, back, ERR_SILENT), 0);
    EXPECT_EQ(back[2], 0x3333);
}

// The two closed states differ: a link never opened has no prepared context, while one opened and
// closed keeps its context and lacks just the connection.
TEST_F(UnitLinkTest, AccessWhileClosedFailsWithTheLibrarysCode) {
    CUnitLink link;
    WORD word = 0;
    EXPECT_EQ(link.ReadWords(0x004, 1, &word, ERR_SILENT), linklib::kErrContext);
    ASSERT_EQ(link.Open(nullptr, 1, 1, 0), 0);
    link.Close();
    EXPECT_EQ(link.ReadWords(0x004, 1, &word, ERR_SILENT), linklib::kErrNotConnected);
}

// One row for a failed read: the error style, the button pressed, the value ReadWords must return
// and how the message box must look. For ERR_SILENT the last two fields are not checked.
struct StyleCase {
    BYTE style;
    int answer;  // the scripted button
    int result;
    UINT flags;
    const char* caption;
};

TEST_F(UnitLinkTest, ErrorStylesDecideWhatAFailedReadReturns) {
    SimUnitConfig config;
    config.slot = 1;  // the link talks to slot 0: nothing answers there
    UseUnit(config);
    // ERR_SILENT returns the library's code, but the other styles return the answer to the
    // message: 1 for OK, 2 for Cancel. A caller using those styles can't tell the cause from the
    // result. A style outside the named ones, such as 7, behaves like ERR_NOTIFY.
    const StyleCase cases[] = {
        {ERR_SILENT, 0, linklib::kErrNoUnit, 0, ""},
        {ERR_ASK, IDOK, 1, MB_OKCANCEL | MB_ICONEXCLAMATION, "Communication error"},
        {ERR_ASK, IDCANCEL, 2, MB_OKCANCEL | MB_ICONEXCLAMATION, "Communication error"},
        {ERR_NOTIFY, IDOK, IDOK, MB_OK | MB_ICONEXCLAMATION, "Velmora"},
        {7, IDOK, IDOK, MB_OK | MB_ICONEXCLAMATION, "Velmora"},
    };
    CUnitLink link;
    // The confirm flag must be 0 here. Confirming would already fail with kErrNoUnit because of
    // the wrong slot, and no read could be tried.
    ASSERT_EQ(link.Open(nullptr, 0, 1, 0), 0);
    for (const StyleCase& c : cases) {
        // Marks a failing row by style and button, so style 7 with IDOK (1) shows as 71.
        SCOPED_TRACE(int(c.style) * 10 + c.answer);
        // Drops the previous row's message so that the count of one below belongs to this row.
        responder.messages.clear();
        if (c.style != ERR_SILENT)
            responder.answerMessage(c.answer);
        WORD word = 0;
        EXPECT_EQ(link.ReadWords(0x004, 1, &word, c.style), c.result);
        if (c.style == ERR_SILENT) {
            EXPECT_TRUE(responder.messages.empty());
            continue;
        }
        ASSERT_EQ(responder.messages.size(), 1u);
        EXPECT_EQ(responder.messages[0].text, linklib::ErrorMessage(linklib::kErrNoUnit));
        EXPECT_EQ(responder.messages[0].caption, QLatin1String(c.caption));
        EXPECT_EQ(responder.messages[0].flags, c.flags);
    }
}

// Answers a message only after checking from another thread whether the link's lock is taken.
class LockProbe : public ModalResponder {
public:
    explicit LockProbe(CUnitLink& link) : m_link(link) {}
    bool lockedWhileAsking = false;
    // The attempt has to come from another thread: the thread that holds a lock learns nothing
    // from try_lock, since a recursive lock would grant it and a plain mutex leaves the result
    // undefined. A lock obtained by the probe is given back at once.
    int message(const MessageRequest&) override {
        std::thread probe([this] {
            lockedWhileAsking = !m_link.CriticalSection().try_lock();
            if (!lockedWhileAsking)
                m_link.CriticalSection().unlock();
        });
        // Waiting here makes the result visible to the test before the message is answered.
        probe.join();
        return IDCANCEL;
    }

private:
    // Not owned; the link must outlive the probe, so tests declare the link first.
    CUnitLink& m_link;
};

TEST_F(UnitLinkTest, ReportsAreShownWithTheLockFree) {
    SimUnitConfig config;
    config.slot = 1;
    UseUnit(config);
    CUnitLink link;
    ASSERT_EQ(link.Open(nullptr, 0, 1, 0), 0);
    LockProbe probe(link);
    ScopedResponder scope(&probe);
    WORD word = 0;
    // The result 2 is the probe's IDCANCEL coming back, which also proves that the probe was
    // really asked.
    EXPECT_EQ(link.WriteWords(0x110, 1, &word, ERR_ASK), 2);
    EXPECT_FALSE(probe.lockedWhileAsking);
    EXPECT_NE(link.ReadWords(0x110, 1, &word, ERR_NOTIFY), 0);
    EXPECT_FALSE(probe.lockedWhileAsking);
    // A second thread can still use the link after both reports. If the lock had stayed with this
    // thread, the read would block and the join would never return.
    std::thread other([&] { EXPECT_EQ(link.ReadWords(0x004, 1, &word, ERR_SILENT), linklib::kErrNoUnit); });
    other.join();
}

TEST_F(UnitLinkTest, FormatErrorTexts) {
    CUnitLink link;
    EXPECT_EQ(link.FormatError(-300003), QStringLiteral("Waiting acknowledgement error in the request for writing to FROM"));
    // The codes -300000 and -300001 get the system text without a call to the library, as the
    // missing trace entry shows for -300001. The neighbouring -300002 does go to the library.
    EXPECT_EQ(link.FormatError(-300001), SystemErrorText(-300001));
    EXPECT_EQ(link.FormatError(-300000), SystemErrorText(-300000));
    EXPECT_FALSE(Traced("ErrorText -300001"));
    EXPECT_EQ(link.FormatError(-300002), QStringLiteral("Communication link error [-300002]"));
    EXPECT_TRUE(Traced("ErrorText -300002"));
    EXPECT_EQ(link.FormatError(linklib::kErrRefused), QStringLiteral("The connection to the unit was refused."));
    EXPECT_EQ(link.FormatError(linklib::kErrLost), QStringLiteral("The connection to the unit was lost."));
}

TEST_F(UnitLinkTest, InitialisationFailureIsReportedOnlyWhenAsked) {
    linklib::SetInitialiseFailure(-1);
    CUnitLink link;
    // With the report flag at 0 the failure is seen in the return value alone. The library's own
    // -1 is turned into LINK_E_INIT in both cases.
    EXPECT_EQ(link.Open(nullptr, 1, 0, 0), LINK_E_INIT);
    EXPECT_TRUE(responder.messages.empty());
    responder.answerMessage(IDOK);
    EXPECT_EQ(link.Open(nullptr, 1, 1, 0), LINK_E_INIT);
    ASSERT_EQ(responder.messages.size(), 1u);
    EXPECT_EQ(responder.messages[0].text, SystemErrorText(LINK_E_INIT));
    EXPECT_FALSE(link.IsInitialised());
    // Once it can be initialised, the same link opens.
    linklib::SetInitialiseFailure(0);
    EXPECT_EQ(link.Open(nullptr, 1, 1, 0), 0);
}

TEST_F(UnitLinkTest, RefusedConnectionLeavesTheLinkClosed) {
    SimFaults faults;
    faults.refuseConnect = true;
    unit->SetFaults(faults);
    CUnitLink link;
    responder.answerMessage(IDOK);
    // Unlike a read with a reporting style, Open returns the error code and not the button pressed
    // in the message.
    EXPECT_EQ(link.Open(nullptr, 1, 1, 0), linklib::kErrRefused);
    EXPECT_FALSE(link.IsConnected());
    EXPECT_EQ(responder.messageTexts(), QStringList{linklib::ErrorMessage(linklib::kErrRefused)});
}

TEST_F(UnitLinkTest, FailedConfirmationDisconnects) {
    SimUnitConfig config;
    config.slot = 3;
    UseUnit(config);
    CUnitLink link;
    responder.answerMessage(IDOK);
    // Connecting succeeds, but the confirmation finds nothing at slot 0 because the unit sits at
    // slot 3. Open then undoes its own connection, so a failed open leaves nothing to close.
    EXPECT_EQ(link.Open(nullptr, 1, 1, 0), linklib::kErrNoUnit);
    EXPECT_FALSE(link.IsConnected());
    EXPECT_TRUE(Traced("Disconnect"));
    // The same slot is accepted once the link names it.
    link.SetSlot(3);
    EXPECT_EQ(link.Open(nullptr, 1, 1, 0), 0);
}

TEST_F(UnitLinkTest, ADroppedConnectionGivesTheLostCodeUntilReopened) {
    CUnitLink link;
    ASSERT_EQ(link.Open(nullptr, 0, 1, 0), 0);
    SimFaults faults;
    // One access goes through and the next one loses the connection.
    faults.dropAfterAccesses = 1;
    unit->SetFaults(faults);
    WORD word = 0;
    EXPECT_EQ(link.ReadWords(0x004, 1, &word, ERR_SILENT), 0);
    EXPECT_EQ(link.ReadWords(0x004, 1, &word, ERR_SILENT), linklib::kErrLost);
    // A repeated read does not reconnect by itself; it takes Close and a new Open to get answers
    // again.
    EXPECT_EQ(link.ReadWords(0x004, 1, &word, ERR_SILENT), linklib::kErrLost);
    link.Close();
    ASSERT_EQ(link.Open(nullptr, 0, 1, 0), 0);
    EXPECT_EQ(link.ReadWords(0x004, 1, &word, ERR_SILENT), 0);
}

TEST_F(UnitLinkTest, AUnitThatStopsAnsweringTimesOut) {
    CUnitLink link;
    ASSERT_EQ(link.Open(nullptr, 0, 1, 0), 0);
    SimFaults faults;
    // With 0 the very first access goes unanswered. That gives kErrTimeout, a different code from
    // the one for a lost connection.
    faults.silentAfterAccesses = 0;
    unit->SetFaults(faults);
    WORD word = 0;
    EXPECT_EQ(link.ReadWords(0x004, 1, &word, ERR_SILENT), linklib::kErrTimeout);
}

TEST_F(UnitLinkTest, ClearRequestsGoToTheirWords) {
    unit->RaiseError(0, 0x10001);
    unit->RaiseError(3, 0x10002);
    unit->RaiseWarning(3, 0x10003);
    CUnitLink link;
    ASSERT_EQ(link.Open(nullptr, 1, 1, 0), 0);
    // The first argument is a bit mask, the second picks errors (1) or warnings (0). Errors 0 and
    // 3 set the bits 0x01 and 0x08, together 0x09; clearing 0x08 leaves 0x01 and does not touch
    // the warning with the same bit.
    EXPECT_EQ(link.WriteClearRequest(0x08, 1), 0);
    EXPECT_EQ(unit->Peek(CSimUnit::kErrorBits), 0x01);
    EXPECT_EQ(unit->Peek(CSimUnit::kWarningBits), 0x08);
    EXPECT_EQ(link.WriteClearRequest(0x08, 0), 0);
    EXPECT_EQ(unit->Peek(CSimUnit::kWarningBits), 0x00);
    link.Close();
    EXPECT_EQ(link.WriteClearRequest(0x01, 1), linklib::kErrNotConnected);
}

TEST_F(UnitLinkTest, ThreadsShareTheLinkThroughTheLock) {
    CUnitLink link;
    ASSERT_EQ(link.Open(nullptr, 1, 1, 0), 0);
    constexpr int kThreads = 4;
    constexpr int kRounds = 300;
    std::atomic<int> failures{0};
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        // The thread number is captured by value because the loop changes it while threads run.
        // The rest can be captured by reference, since all threads are joined before those
        // variables go away.
        threads.emplace_back([&, t] {
            // Threads 0 to 3 get the words at 0x200, 0x202, 0x204 and 0x206, so a value that reads
            // back wrong points to mixed-up accesses, not to another thread's proper write.
            const UINT offset = 0x200 + 2 * UINT(t);
            for (int i = 0; i < kRounds; ++i) {
                // Values of different threads can't coincide: 300 rounds stay below the step of
                // 1000, and the largest, 3299, fits a WORD.
                const WORD value = WORD(t * 1000 + i);
                WORD back = 0;
                if (link.WriteWords(offset, 1, &value, ERR_SILENT) != 0 ||
                    link.ReadWords(offset, 1, &back, ERR_SILENT) != 0 || back != value)
                    ++failures;
                // An empty mask clears nothing; it mixes another kind of access in among the reads
                // and writes.
                if (t == 0 && link.WriteClearRequest(0, 1) != 0)
                    ++failures;
            }
        });
    }
    for (std::thread& thread : threads)
        thread.join();
    EXPECT_EQ(failures.load(), 0);
    // The last thread's final value must be left in its word: 3 * 1000 + 299 = 3299.
    EXPECT_EQ(unit->Peek(0x206), WORD(3 * 1000 + kRounds - 1));
}

TEST_F(UnitLinkTest, CommunicationSettingsTakesAcceptedSettings) {
    CUnitLink link;
    ShowDialogs(link);
    dialogs.settingsResult = 1;
    dialogs.newSettings = "sim:model=ORB-N4;station=5;slot=0";
    dialogs.newStation = 5;
    // Accepting the dialog (1) stores the settings and station in the link but does not connect
    // it. The dialog gets a context although Open was never called, so the link prepares one
    // first.
    EXPECT_EQ(link.CommunicationSettings(FakeWindow(1)), 1);
    EXPECT_EQ(link.GetSettingsText(), QStringLiteral("sim:model=ORB-N4;station=5;slot=0"));
    EXPECT_EQ(link.GetStation(), 5);
    ASSERT_EQ(dialogs.settingsSeen.size(), 1u);
    EXPECT_TRUE(dialogs.settingsSeen[0].hasContext);
    EXPECT_EQ(dialogs.settingsSeen[0].owner, FakeWindow(1));
    EXPECT_FALSE(link.IsConnected());

    // The context connects where the dialog said: a 4-axis model at station 5.
    ASSERT_EQ(link.Open(nullptr, 1, 1, 0), 0);
    WORD model = 0;
    ASSERT_EQ(link.ReadWords(0x004, 1, &model, ERR_SILENT), 0);
    // The default unit reports 0x1422 at this offset, so 0x1421 proves that the new settings were
    // used.
    EXPECT_EQ(model, 0x1421);
}

TEST_F(UnitLinkTest, CancelledSettingsChangeNothing) {
    CUnitLink link;
    ShowDialogs(link);
    dialogs.settingsResult = 2;
    EXPECT_EQ(link.CommunicationSettings(nullptr), 2);
    EXPECT_TRUE(link.GetSettingsText().isEmpty());
    EXPECT_EQ(link.GetStation(), 0);
}

TEST_F(UnitLinkTest, SettingsWithoutALibraryAreShownButNotKept) {
    linklib::SetInitialiseFailure(-1);
    CUnitLink link;
    ShowDialogs(link);
    dialogs.settingsResult = 1;
    dialogs.newSettings = "tcp:127.0.0.1:5020";
    dialogs.newStation = 4;
    // The return value is still the dialog's 1, so it does not tell the caller that the settings
    // were kept. Without a context both text and station stay as they were, and no message
    // appears.
    EXPECT_EQ(link.CommunicationSettings(nullptr), 1);
    ASSERT_EQ(dialogs.settingsSeen.size(), 1u);
    EXPECT_FALSE(dialogs.settingsSeen[0].hasContext);
    EXPECT_TRUE(Traced("CommunicationSettingsDialog null"));
    EXPECT_TRUE(link.GetSettingsText().isEmpty());
    EXPECT_EQ(link.GetStation(), 0);
    EXPECT_TRUE(responder.messages.empty());
}

TEST_F(UnitLinkTest, SpecifyStation) {
    CUnitLink link;
    ShowDialogs(link);
    // Without an owner window the call ends as if cancelled, before anything in the library is
    // called.
    EXPECT_EQ(link.SpecifyStation(nullptr), 2);
    EXPECT_TRUE(TakeTrace().empty());

    dialogs.settingsResult = 1;
    dialogs.newStation = 7;
    EXPECT_EQ(link.SpecifyStation(FakeWindow(3)), 1);
    EXPECT_EQ(link.GetStation(), 7);
    EXPECT_FALSE(link.IsConnected());
    const std::vector<std::string> trace = TakeTrace();
    EXPECT_NE(std::find(trace.begin(), trace.end(), "StationDialog"), trace.end());
    // The link is connected just for choosing the station, and disconnecting is the last step.
    EXPECT_EQ(trace.back(), "Disconnect");
    ASSERT_EQ(dialogs.stationSeen.size(), 1u);
    // The dialog starts from the station the link had before, 0, and the chosen 7 is stored
    // afterwards.
    EXPECT_EQ(dialogs.stationSeen[0].station, 0);
}

TEST_F(UnitLinkTest, SpecifyStationWhenTheLinkCannotOpen) {
    linklib::SetInitialiseFailure(-1);
    CUnitLink link;
    ShowDialogs(link);
    responder.answerMessage(IDOK);
    // A link that can't open gives the same 2 as a cancelled dialog; the message is what tells the
    // user the difference.
    EXPECT_EQ(link.SpecifyStation(FakeWindow(3)), 2);
    EXPECT_TRUE(dialogs.stationSeen.empty());
    EXPECT_EQ(responder.messageTexts(), QStringList{SystemErrorText(LINK_E_INIT)});
}

TEST_F(UnitLinkTest, DestinationTextNamesTheDestinationAndSlot) {
    CUnitLink link;
    ShowDialogs(link);
    link.SetSlot(3);
    // Initialising is enough here, because the text is made from the context and needs no
    // connection.
    ASSERT_EQ(link.Open(nullptr, 0, 0, 1), 0);
    const QString slot = QStringLiteral("Slot No. 3");
    EXPECT_EQ(link.GetDestinationText(), QStringLiteral("Simulated unit ORB-N8, station 0 - ") + slot);

    dialogs.settingsResult = 1;
    dialogs.newSettings = "tcp:127.0.0.1:5020";
    dialogs.newStation = 2;
    ASSERT_EQ(link.CommunicationSettings(nullptr), 1);
    // New settings replace the destination and station, while the slot set on the link stays 3.
    EXPECT_EQ(link.GetDestinationText(), QStringLiteral("TCP 127.0.0.1:5020, station 2 - ") + slot);
}

}  // namespace
