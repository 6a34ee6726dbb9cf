// The positioning and teaching panels on the simulated unit and a manual clock, through mouse
// and key events on the panel window: tables run and stopped, a group run from its smallest axis,
// the starting table written for the group, Exit during a dwell, and teaching into the project
// (saved and read back by velmora-cli).
#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include "../../cli/CliRunner.h"
#include "../PositioningFixture.h"
#include "PanelFixture.h"
#include "online/ToolOprSession.h"
#include "online/ui/PositioningPanelDlg.h"
#include "online/ui/TeachingPanelDlg.h"
#include "online/ui/ToolOprConsoleDlg.h"
#include "online/ui/ValueInputDlg.h"
#include "platform/ui/ControlId.h"

namespace {

namespace rq = unitwords::request;

// Row numbers count from 1 with the header as row 1. The current value has the same row in both
// panels; rows 6 to 9 here belong to the positioning panel, 11 and 12 to the teaching panel.
constexpr int kRowCurrentValue = 2;
constexpr int kRowActiveTable = 6;
constexpr int kRowStartingTable = 7;
constexpr int kRowStartingTableChange = 8;
constexpr int kRowOperate = 9;
constexpr int kRowTeachTable = 11;
constexpr int kRowTeaching = 12;
#if defined(__SANITIZE_THREAD__)
constexpr bool kUnderThreadSanitizer = true;
#elif defined(__has_feature)
// GCC announces the thread sanitizer by the macro above, Clang through __has_feature.
constexpr bool kUnderThreadSanitizer = __has_feature(thread_sanitizer);
#else
constexpr bool kUnderThreadSanitizer = false;
#endif
// Group A's axes come first; axis 3 stands alone in the third column.
constexpr int kSingleColumn = 2;

struct PanelEvents : PanelFixture<PositioningFixture> {
    void Show() { PanelFixture::Show(*panel); }
    QString Text(int row, int column) const { return panel->CellText(row, column); }
    // Time passes on the unit, then the panel reads it.
    bool After(int ms) {
        Run(ms);
        return Cycle();
    }
    // The value input answered as a user would: each text typed in turn, then OK or Enter.
    void AnswerInput(const QStringList& texts, QString* title = nullptr, QString* shownFirst = nullptr) {
        // Everything is captured by value because the script runs after this function has
        // returned. The two pointers are copied as pointers, so the strings they name must live
        // until the click has come back.
        responder.answerDialog(IDD_VALUE_INPUT, [=](QObject* shown) {
            auto* input = dynamic_cast<CValueInputDlg*>(shown);
            EXPECT_TRUE(input);
            if (!input)
                return IDCANCEL;
            if (title)
                *title = input->windowTitle();
            if (shownFirst)
                *shownFirst = input->Edit()->text();
            // Each text is ended with Return. A refused one leaves the input open and the next
            // replaces it, so {"0", "601", "5"} ends with 5 accepted.
            for (const QString& text : texts)
                Type(*input, text);
            // An input still open at the end of the script counts as cancelled; an empty list is
            // thus a way to look at the input and leave it.
            return input->isVisible() ? IDCANCEL : input->result();
        });
    }
};


struct PositioningPanelTest : PanelEvents {
    void SetUp() override {
        PositioningFixture::SetUp();
        panel = std::make_unique<CPositioningPanelDlg>(unitLink, Axes(), nullptr, Options());
        Show();
        ASSERT_TRUE(Cycle());
    }
};

TEST_F(PositioningPanelTest, OperateRunsTableOneThenTwoAndEndsAt500) {
    EXPECT_EQ(panel->windowTitle(), Resources::LoadString(IDS_PANEL_POSITIONING_CAPTION));
    EXPECT_EQ(Text(kRowOperate, kSingleColumn), Resources::LoadString(IDS_PANEL_OPERATE));
    Click(kRowOperate, kSingleColumn);
    ASSERT_TRUE(After(500));
    EXPECT_EQ(Text(kRowActiveTable, kSingleColumn), "1");
    EXPECT_EQ(Text(kRowOperate, kSingleColumn), Resources::LoadString(IDS_PANEL_STOP));
    // Table 1 reaches 1000 after 1100 ms and dwells 200 ms; table 2 takes 600 ms back to 500.
    ASSERT_TRUE(After(1000));
    // At 1500 ms: table 1 ended at 1100 + 200 = 1300 ms, so table 2 is 200 ms into its 600. It
    // ends at 1900 ms, well before the next reading at 2500 ms.
    EXPECT_EQ(Text(kRowActiveTable, kSingleColumn), "2");
    ASSERT_TRUE(After(1000));
    EXPECT_EQ(Text(kRowActiveTable, kSingleColumn), "0");
    EXPECT_EQ(Text(kRowCurrentValue, kSingleColumn), "500");
    EXPECT_EQ(Text(kRowOperate, kSingleColumn), Resources::LoadString(IDS_PANEL_OPERATE));
    EXPECT_TRUE(responder.messages.empty());
    EXPECT_TRUE(WaitForWatch());
}

TEST_F(PositioningPanelTest, OperateAndStopWorkTwiceEach) {
    for (int round = 0; round < 2; ++round) {
        // Read anew in each round, as the second round starts from where the first one stopped and
        // not from the original position.
        const std::int64_t start = unit->AxisPosition(kSingleAxis);
        Click(kRowOperate, kSingleColumn);
        ASSERT_TRUE(After(300));
        ASSERT_TRUE(panel->Record().IsRunning(kSingleAxis)) << round;
        Click(kRowOperate, kSingleColumn);
        ASSERT_TRUE(After(300));
        EXPECT_FALSE(panel->Record().IsRunning(kSingleAxis)) << round;
        // Stopped on the way: short of table 1's target, further on than where it started.
        EXPECT_GT(unit->AxisPosition(kSingleAxis), start) << round;
        EXPECT_LT(unit->AxisPosition(kSingleAxis), 1000) << round;
        EXPECT_EQ(Text(kRowActiveTable, kSingleColumn), "0") << round;
    }
    EXPECT_TRUE(responder.messages.empty());
}

TEST_F(PositioningPanelTest, OperateInTheSecondMembersColumnRunsTheGroupFromAxisOneAndSaysSo) {
    responder.answerMessage(IDOK);
    ClearAccesses();
    Click(kRowOperate, 1);
    std::vector<SimAccessRecord> requests;
    // Writes to other words are left out by keeping the offsets between the request words of the
    // first and the eighth axis. Exactly one may remain: the group has one start, sent to its
    // smallest axis.
    for (const SimAccessRecord& r : Writes())
        if (r.byteOffset >= unitwords::AxisRequest(0) && r.byteOffset <= unitwords::AxisRequest(7))
            requests.push_back(r);
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].byteOffset, unitwords::AxisRequest(0));
    EXPECT_EQ(requests[0].words[0] & rq::kPositioningStart, rq::kPositioningStart);
    ASSERT_EQ(responder.messages.size(), 1u);
    EXPECT_EQ(responder.messages[0].text, Resources::LoadString(IDS_INTERP_REDIRECTED));
    EXPECT_EQ(responder.messages[0].flags, UINT(MB_OK));
    ASSERT_TRUE(After(2500));
    EXPECT_EQ(Text(kRowOperate, 1), Resources::LoadString(IDS_PANEL_STOP));
    // The targets 3000 and 4000 are reached on a straight line, so on the way the positions keep
    // the ratio 3 to 4; at 1500 and 2000, for example, both sides give 6000.
    EXPECT_EQ(unit->AxisPosition(0) * 4, unit->AxisPosition(1) * 3);
    ASSERT_TRUE(After(2600));
    EXPECT_EQ(Text(kRowCurrentValue, 0), "3000");
    EXPECT_EQ(Text(kRowCurrentValue, 1), "4000");
    EXPECT_FALSE(panel->Record().IsRunning(0));
    EXPECT_FALSE(panel->Record().IsRunning(1));
}

TEST_F(PositioningPanelTest, TheStartingTableIsAskedFrom1To600AndWrittenForTheWholeGroup) {
    QString title;
    AnswerInput({"0", "601", "5"}, &title);
    // One answer for each refused value: 0 and 601 lie just outside the range.
    responder.answerMessage(IDOK).answerMessage(IDOK);
    ClearAccesses();
    Click(kRowStartingTableChange, 1);
    EXPECT_EQ(title, Resources::LoadString(IDS_INPUT_TITLE_START_TABLE) + " - " + Axes().AxisCaption(1));
    const QString outOfRange = Resources::LoadString(IDS_INPUT_OUT_OF_RANGE);
    EXPECT_EQ(responder.messageTexts(), (QStringList{outOfRange, outOfRange}));
    std::vector<UINT> tableWrites;
    for (const SimAccessRecord& r : Writes()) {
        EXPECT_EQ(r.words, std::vector<std::uint16_t>{5});
        tableWrites.push_back(r.byteOffset);
    }
    // Byte offsets of two neighbouring 16 bit words. Both members get the value and the order is
    // part of the check, the higher offset first.
    EXPECT_EQ(tableWrites, (std::vector<UINT>{0x202, 0x200}));
    ASSERT_TRUE(Cycle());
    EXPECT_EQ(Text(kRowStartingTable, 0), "5");
    EXPECT_EQ(Text(kRowStartingTable, 1), "5");
    EXPECT_EQ(Text(kRowStartingTable, kSingleColumn), "1");
}

TEST_F(PositioningPanelTest, EndInTheStartingTablesQuestionEndsThePanelWithThree) {
    AnswerLinkQuestions([this](int) {
        unit->SetFaults({});
        return 2;
    });
    responder.answerDialog(IDD_VALUE_INPUT, [this](QObject* shown) {
        auto* input = dynamic_cast<CValueInputDlg*>(shown);
        // The link fails only once the input is open, so it is the write of the accepted 7 that
        // meets the fault. The unit therefore keeps table 1.
        GoSilent();
        Type(*input, "7");
        return input->result();
    });
    Click(kRowStartingTableChange, kSingleColumn);
    EXPECT_FALSE(panel->isVisible());
    EXPECT_EQ(panel->result(), kToolOprCommFailed);
    EXPECT_EQ(questions, 1);
    EXPECT_EQ(unit->Peek(unitwords::StartingTable(kSingleAxis)), 1);
}

TEST_F(PositioningPanelTest, ExitDuringADwellIsRefusedWith23101) {
    Click(kRowOperate, kSingleColumn);
    // 1100 ms to the target of table 1, then its 200 ms dwell.
    ASSERT_TRUE(After(1200));
    // The axis stands still but its table is still active, so standing still is not enough to let
    // the panel close.
    ASSERT_EQ(unit->AxisSpeed(kSingleAxis), 0.0);
    ASSERT_EQ(Text(kRowActiveTable, kSingleColumn), "1");
    responder.answerMessage(IDOK);
    Key(Qt::Key_Escape);
    EXPECT_TRUE(panel->isVisible());
    EXPECT_EQ(responder.messageTexts(), QStringList{Resources::LoadString(IDS_PANEL_AXIS_RUNNING)});
    // The run of both tables takes 1900 ms; at 2200 ms it is over and Escape is accepted.
    ASSERT_TRUE(After(1000));
    Key(Qt::Key_Escape);
    EXPECT_FALSE(panel->isVisible());
    EXPECT_EQ(panel->result(), kToolOprEnded);
}

// Axis 1 alone and group B of axes 2 and 3: the columns show axes 2, 3 and then 1.
struct TeachingPanelTest : PanelEvents {
    static constexpr int kTaught = 2;  // axis 3, in the second column
    static constexpr int kColumn = 1;

    void SetUp() override {
        PositioningFixture::SetUp();
        doc.m_axisConfig.m_entries = {};
        doc.m_axisConfig.m_entries[0] = MakeIndependentEntry(0);
        // The mask 0b110 has bits 1 and 2 set, which are axes 2 and 3.
        doc.m_axisConfig.m_entries[1] = MakeGroupEntry(2, 2, 0b110);
        // Cleared after the changes above, so a flag found set later comes from teaching.
        doc.SetModifiedFlag(false);
        // Makes the unit report -1200 as the axis's current value, a number that can be told apart
        // from an untouched 0.
        ASSERT_EQ(unitLink.WriteZeroOffset(kTaught, -1200), 0);
    }
    // Not part of SetUp, since a test may first shorten the project the panel is given.
    void Open() {
        panel = std::make_unique<CTeachingPanelDlg>(unitLink, Axes(), doc, nullptr, Options());
        Show();
        ASSERT_TRUE(After(10));
    }
};

TEST_F(TeachingPanelTest, TeachingTableFiveTakesTheCurrentValueIntoTheProject) {
    Open();
    EXPECT_EQ(panel->windowTitle(), Resources::LoadString(IDS_PANEL_TEACHING_CAPTION));
    EXPECT_EQ(Text(kRowCurrentValue, kColumn), "-1200");
    EXPECT_EQ(Text(kRowTeachTable, kColumn), "");
    // A text the input would not show, so an empty string found later proves that the script ran
    // and saw an empty field.
    QString shownFirst = QStringLiteral("unset");
    AnswerInput({"5"}, nullptr, &shownFirst);
    Click(kRowTeaching, kColumn);
    EXPECT_EQ(shownFirst, "");
    EXPECT_EQ(Text(kRowTeachTable, kColumn), "5");
    // Rows count from 0, so row 4 is table 5. Only axis 3 is taught, yet both members of its
    // group, axes 2 and 3, become 1, while axis 1 outside the group stays 0.
    const CPosData& row = *doc.GetRow(4);
    EXPECT_EQ(row.GetMovement(kTaught), -1200);
    EXPECT_EQ(row.GetAbsInc(1), 1);
    EXPECT_EQ(row.GetAbsInc(kTaught), 1);
    EXPECT_EQ(row.GetAbsInc(0), 0);
    EXPECT_TRUE(doc.IsModified());
    // The next teaching of this axis proposes the same table.
    AnswerInput({}, nullptr, &shownFirst);
    Click(kRowTeaching, kColumn);
    EXPECT_EQ(shownFirst, "5");
    EXPECT_TRUE(responder.messages.empty());
}

TEST_F(TeachingPanelTest, AfterSaveVelmoraCliDumpShowsTheTaughtTable) {
    if (kUnderThreadSanitizer)
        GTEST_SKIP() << "the sanitizer stops a process that starts threads after it has forked";
    Open();
    AnswerInput({"5"});
    Click(kRowTeaching, kColumn);
    QTemporaryDir dir;
    const QString path = dir.filePath("taught.vlm");
    ASSERT_TRUE(doc.OnSaveDocument(path));
    const clitest::CliRun run = clitest::RunCli({"dump", path});
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    const QJsonArray rows = QJsonDocument::fromJson(run.out.toUtf8()).object()["rows"].toArray();
    ASSERT_GE(rows.size(), 5);
    const QJsonObject table5 = rows[4].toObject();
    EXPECT_EQ(table5["table"].toInt(), 5);
    const QJsonArray slotList = table5["slots"].toArray();
    // The slots are indexed by the axis counted from 0, so kTaught is axis 3 and slot 1 the other
    // member of the group, which the file must also carry as 1.
    EXPECT_EQ(slotList[kTaught].toObject()["move"].toInt(), -1200);
    EXPECT_EQ(slotList[kTaught].toObject()["ai"].toInt(), 1);
    EXPECT_EQ(slotList[1].toObject()["ai"].toInt(), 1);
}

TEST_F(TeachingPanelTest, AThreeRowProjectRefusesTableFive) {
    // Shortened before Open and straight in the list, which leaves the modified flag clear for the
    // check at the end.
    while (doc.GetRowCount() > 3)
        doc.m_posList.pop_back();
    Open();
    AnswerInput({"5"});
    responder.answerMessage(IDOK);
    Click(kRowTeaching, kColumn);
    EXPECT_EQ(responder.messageTexts(), QStringList{Resources::LoadString(IDS_TEACH_NO_ROW).arg(5).arg(3)});
    EXPECT_EQ(doc.GetRowCount(), 3);
    EXPECT_FALSE(doc.IsModified());
    EXPECT_TRUE(panel->isVisible());
}

TEST_F(TeachingPanelTest, TheJogRowsMoveTheAxisBeforeItIsTaught) {
    Open();
    constexpr int kRowPlus = 8;
    QTest::mousePress(panel.get(), Qt::LeftButton, {}, Cell(kRowPlus, kColumn));
    EXPECT_TRUE(unit->Peek(unitwords::AxisRequest(kTaught)) & rq::kJogPlus);
    // Run moves only the unit's time: the button stays held without a monitor cycle in between.
    Run(500);
    QTest::mouseRelease(panel.get(), Qt::LeftButton, {}, Cell(kRowPlus, kColumn));
    EXPECT_FALSE(unit->Peek(unitwords::AxisRequest(kTaught)) & rq::kJogPlus);
    // Gives the axis time to come to rest and then reads it, so the value taught below is the one
    // in the panel's record.
    ASSERT_TRUE(After(1000));
    const std::int32_t reached = panel->Record().axes[kTaught].currentValue;
    EXPECT_GT(reached, -1200);
    AnswerInput({"600"});
    Click(kRowTeaching, kColumn);
    EXPECT_EQ(doc.GetRow(599)->GetMovement(kTaught), reached);
}

// The console's two buttons open the panels; teaching writes into the console's project.
struct ConsoleButtonsTest : PanelEvents {
    std::unique_ptr<CToolOprConsoleDlg> console;
    void SetUp() override {
        PositioningFixture::SetUp();
        // Starts the unit without the tool mode, so that the console itself takes it in MakeReady.
        unit->SetToolMode(0);
        console = std::make_unique<CToolOprConsoleDlg>(unitLink, Axes(), 1, nullptr, &host);
        console->SetDocument(&doc);
        MakeReady(*console);
    }
    void TearDown() override {
        // The console was given the link, the host and the project, so it goes before the base
        // fixture takes them down.
        console.reset();
        PanelEvents::TearDown();
    }
    int Open(int buttonId, int dialogId, QString* title) {
        return RunFromConsole(*console, buttonId, dialogId, [&](COperationPanelDlg& opened) {
            *title = opened.windowTitle();
            EXPECT_TRUE(host.RunCycle());
            QTest::keyClick(&opened, Qt::Key_Escape);
        });
    }
};

TEST_F(ConsoleButtonsTest, PositioningAndTeachingOpenTheirPanels) {
    QString title;
    EXPECT_EQ(Open(IDC_TOOL_POSITIONING, IDD_POSITIONING_PANEL, &title), kToolOprEnded);
    EXPECT_EQ(title, Resources::LoadString(IDS_PANEL_POSITIONING_CAPTION));
    // The teaching panel opens under the jog panel's dialog id, so the title is what tells the two
    // apart.
    EXPECT_EQ(Open(IDC_TOOL_TEACHING, IDD_JOG_PANEL, &title), kToolOprEnded);
    EXPECT_EQ(title, Resources::LoadString(IDS_PANEL_TEACHING_CAPTION));
    EXPECT_TRUE(console->isVisible());
    // Without a project to write into, Teaching stays off.
    CToolOprConsoleDlg bare(unitLink, Axes(), 1, nullptr, &host);
    EXPECT_FALSE(FindControlAs<QPushButton>(&bare, IDC_TOOL_TEACHING)->isEnabled());
}

// The panels' Help buttons open pages that are there in both languages, under the panel's title.
TEST(PositioningPanelsHelp, BothPagesAreThereInEachLanguageUnderThePanelsCaption) {
    const struct {
        UINT context;
        const char* en;
        const char* ja;
    } pages[] = {
        {IDH_POSITIONING_PANEL, "Tool operation - Positioning", "ツール操作 - 位置決め"},
        {IDH_TEACHING_PANEL, "Tool operation - Teaching", "ツール操作 - ティーチング"},
    };
    for (const auto& p : pages) {
        for (const auto& [language, title] : {std::pair{"en", p.en}, std::pair{"ja", p.ja}}) {
            // The help context number is the page's file name, in a folder for each language.
            // ASSERT ends the test at the first page that cannot be opened, while a wrong title
            // lets the remaining pages be checked.
            QFile page(QStringLiteral(VELMORA_BIN_DIR "/help/%1/%2.html").arg(QLatin1String(language)).arg(p.context));
            ASSERT_TRUE(page.open(QIODevice::ReadOnly)) << page.fileName().toStdString();
            EXPECT_TRUE(
                QString::fromUtf8(page.readAll()).contains(QStringLiteral("<h1>%1</h1>").arg(QString::fromUtf8(title))))
                << page.fileName().toStdString();
        }
    }
}

}  // namespace
