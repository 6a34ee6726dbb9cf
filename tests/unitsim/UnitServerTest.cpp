// velmora-unitsim as a client and a user meet it: the control channel on its standard input,
// the manual clock, and the access log.
#include <gtest/gtest.h>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include "document/VelmoraApp.h"
#include "link/UnitLink.h"
#include "linklib/LinkDialogs.h"
#include "linklib/LinkLibrary.h"
#include "unitsim/UnitWords.h"

namespace {

// Answers the link library's dialogs without a window: the settings request is filled in and
// accepted with 1, the station request is left as it came and answered with 2.
class ChooseSettings : public LinkDialogProvider {
public:
    std::string settings;
    int SettingsDialog(LinkSettingsRequest& request) override {
        request.settings = settings;
        return 1;
    }
    int StationDialog(LinkStationRequest&) override { return 2; }
};

// Runs the server as a separate process and talks to it in two ways: text commands over its
// standard input and output, and word access through the link. The tests use the first to set a
// state or move the clock and the second to see what a client gets.
struct UnitServerTest : ::testing::Test {
    CVelmoraApp app;
    QTemporaryDir dir;
    QProcess server;
    CUnitLink link;

    // Port 0 lets the system pick a free port, so runs side by side do not collide. The server's
    // first line ends with the port it got, and that has to be read before the link can be set up.
    void SetUp() override {
        server.start(QStringLiteral(VELMORA_BIN_DIR "/velmora-unitsim"),
                     {QStringLiteral("--listen"), QStringLiteral("127.0.0.1:0"), QStringLiteral("--manual-clock"),
                      QStringLiteral("--log"), LogPath()});
        const QString port = ReadLine().section(u':', -1);
        // Empty when no line came from the server within the wait; without a port there is nothing
        // to open.
        ASSERT_FALSE(port.isEmpty());
        ChooseSettings dialog;
        dialog.settings = "tcp:127.0.0.1:" + port.toStdString();
        UnitLinkWindows windows;
        windows.libraryDialogs = &dialog;
        link.SetWindows(windows);
        link.CommunicationSettings(nullptr);
        // dialog is local to this function, so the link must not keep windows that point to it.
        link.SetWindows({});
        ASSERT_EQ(link.Open(nullptr, 1, 0, 0), 0);
    }
    // The link is closed while the server still runs, and only then is the server ended.
    void TearDown() override {
        link.Close();
        server.terminate();
        server.waitForFinished(5000);
    }
    QString LogPath() const { return dir.filePath(QStringLiteral("access.log")); }
    QString ReadLine() {
        // Data may arrive in pieces, so this waits until a whole line is there. It gives up after
        // 5 seconds without new data, and the result is then empty or a partial line.
        while (!server.canReadLine() && server.waitForReadyRead(5000)) {
        }
        return QString::fromUtf8(server.readLine()).trimmed();
    }
    // Each command is answered with one line. Reading it here keeps commands and answers in step
    // and shows that the server has handled the command.
    QString Command(const char* line) {
        server.write(QByteArray(line) + '\n');
        return ReadLine();
    }
    WORD Word(UINT offset) {
        WORD word = 0xDEAD;
        EXPECT_EQ(link.ReadWords(offset, 1, &word, ERR_SILENT), 0);
        return word;
    }
    void Put(UINT offset, WORD value) { EXPECT_EQ(link.WriteWords(offset, 1, &value, ERR_SILENT), 0); }
};

TEST_F(UnitServerTest, ControlChannelAndManualClockReachTheClient) {
    // The control channel counts axes from 1, the word addresses from 0: axis 2 is bit 1, 0x02,
    // and ErrorCode(1). Word reads 16 bits, so the next check sees only the low half of
    // 0x00031A2B.
    EXPECT_EQ(Command("error 2 0x00031A2B"), QStringLiteral("ok"));
    EXPECT_EQ(Word(unitwords::kErrorBits), 0x02);
    EXPECT_EQ(Word(unitwords::ErrorCode(1)), 0x1A2B);
    EXPECT_EQ(Command("busy 1 on"), QStringLiteral("ok"));
    EXPECT_EQ(Word(unitwords::kBusy) & 0x0100, 0);
    EXPECT_EQ(Command("input 3 limit+ on"), QStringLiteral("ok"));
    EXPECT_EQ(Word(unitwords::MonitorBlock(2) + 2), 0x01);
    // A JOG moves only when the clock is told to.
    Put(unitwords::kToolMode, unitwords::kToolModeHeld);
    Put(unitwords::AxisRequest(4), unitwords::request::kServoOn | unitwords::request::kJogPlus);
    // The request is in, but no time has passed yet. The 500 ms that follow give 500, one unit per
    // millisecond.
    EXPECT_EQ(Word(unitwords::CurrentValue(4)), 0);
    EXPECT_EQ(Command("advance 500"), QStringLiteral("ok"));
    EXPECT_EQ(Word(unitwords::CurrentValue(4)), 500);
    EXPECT_EQ(Command("frobnicate"), QStringLiteral("error: unknown command"));
}

TEST_F(UnitServerTest, LogHasOneLinePerAccess) {
    // Moves the clock off zero so that the 42 in front of the log lines can be recognised.
    EXPECT_EQ(Command("advance 42"), QStringLiteral("ok"));
    // The value is not checked here; the read is made for its log line, which shows it as 00FF.
    Word(unitwords::kStatus);
    Put(unitwords::kWarningClear, 0x0010);
    EXPECT_EQ(Command("advance 0"), QStringLiteral("ok"));  // the server has handled both by now
    QFile log(LogPath());
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    const QStringList lines = QString::fromUtf8(log.readAll()).split(u'\n', Qt::SkipEmptyParts);
    // Guards the index two lines down. The log may begin with accesses made while the link was
    // opened, so only its last two lines are compared.
    ASSERT_GE(lines.size(), 2);
    EXPECT_EQ(lines[lines.size() - 2], QStringLiteral("42 R 0x0140 00FF"));
    EXPECT_EQ(lines.last(), QStringLiteral("42 W 0x0352 0010"));
}

}  // namespace
