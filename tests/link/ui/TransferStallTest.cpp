// A unit that stops answering in the middle of a transfer: the progress window stays alive while
// a request waits, and Cancel gives the waiting request up at once instead of after its time-out.
#include <gtest/gtest.h>
#include <QElapsedTimer>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include "../../linklib/UnitSimProcess.h"
#include "ScriptedResponder.h"
#include "document/DocTransfer.h"
#include "document/UnitCommands.h"
#include "document/VelmoraApp.h"
#include "document/VelmoraDoc.h"
#include "link/Transfer.h"
#include "link/UnitLink.h"
#include "link/ui/TransferProgressDlg.h"
#include "linklib/LinkDialogs.h"
#include "linklib/LinkErrors.h"
#include "platform/ui/ControlId.h"
#include "resources/ProgramResources.h"

namespace {

constexpr int kRequestTimeoutMs = 8000;

class ChooseSettings : public LinkDialogProvider {
public:
    explicit ChooseSettings(QString settings) : m_settings(std::move(settings)) {}
    int SettingsDialog(LinkSettingsRequest& request) override {
        request.settings = m_settings.toStdString();
        return 1;
    }
    int StationDialog(LinkStationRequest&) override { return 2; }

private:
    QString m_settings;
};

struct TransferStallTest : ::testing::Test {
    CVelmoraApp app;
    UnitSimProcess server;
    std::unique_ptr<ChooseSettings> dialogs;
    ScriptedResponder responder;
    ScopedResponder scoped{&responder};
    CVelmoraDoc doc;

    void SetUp() override {
        InstallProgramResources();
        ASSERT_NE(server.Port(), 0);
        dialogs = std::make_unique<ChooseSettings>(server.Settings(kRequestTimeoutMs));
        doc.OnNewDocument();
        HandDialogs();
        ASSERT_EQ(doc.m_link.CommunicationSettings(nullptr), 1);
        ASSERT_EQ(doc.m_link.Open(nullptr, 1, 1, 0), 0);
        // The unit stops answering: the link's requests now wait.
        server.Signal(SIGSTOP);
    }
    void HandDialogs() {
        UnitLinkWindows windows;
        windows.libraryDialogs = dialogs.get();
        doc.m_link.SetWindows(windows);
    }
    void TearDown() override {
        server.Signal(SIGCONT);
        doc.m_link.Close();
    }
};

TEST_F(TransferStallTest, CancelGivesUpAStalledUploadAtOnce) {
    ConfigDataSet target;
    CTransferProgressDlg dlg(&doc, &doc.m_link, TRANSFER_MODE_VERIFY, &target);
    dlg.show();
    auto* cancel = FindControlAs<QPushButton>(&dlg, IDCANCEL);
    ASSERT_NE(cancel, nullptr);
    QTimer::singleShot(300, cancel, [cancel] { QTest::mouseClick(cancel, Qt::LeftButton); });
    QElapsedTimer clock;
    clock.start();
    EXPECT_EQ(dlg.RunWork(), TRANSFER_E_CANCELLED);
    EXPECT_LT(clock.elapsed(), kRequestTimeoutMs / 2);
    EXPECT_TRUE(target.m_posList.empty());
}

// The download cannot be cancelled, but its window is still painted while a request waits.
TEST_F(TransferStallTest, AStalledDownloadKeepsItsWindowAliveUntilTheTimeOut) {
    doc.m_link.Close();
    server.Signal(SIGCONT);
    dialogs = std::make_unique<ChooseSettings>(server.Settings(1000));
    HandDialogs();
    ASSERT_EQ(doc.m_link.CommunicationSettings(nullptr), 1);
    ASSERT_EQ(doc.m_link.Open(nullptr, 1, 1, 0), 0);
    server.Signal(SIGSTOP);

    struct CountingProgress : TransferProgress {
        int waits = 0;
        bool Wait() override {
            ++waits;
            return true;  // a cancel the download does not take
        }
    } progress;
    QElapsedTimer clock;
    clock.start();
    EXPECT_EQ(DownloadToUnit(doc.m_link, doc, progress), linklib::kErrTimeout);
    EXPECT_GE(clock.elapsed(), 900);
    EXPECT_GE(progress.waits, 10);
}

}  // namespace
