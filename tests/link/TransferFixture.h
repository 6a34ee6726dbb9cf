#pragma once
// A connected link to the test's simulated unit, a tick count that moves 100 ms per look (so the
// timed waits end at once), and a document with a few tables filled in.
#include "LinkFixture.h"
#include "SimSetups.h"
#include "link/LinkTicks.h"
#include "document/DocTransfer.h"
#include "link/Transfer.h"
#include "document/UnitCommands.h"
#include "document/VelmoraDoc.h"

// Counts the bar and answers the waiting step: cancels from the given step on.
class CountingProgress : public TransferProgress {
public:
    int range = -1;
    int steps = 0;
    int waits = 0;
    int cancelAtWait = -1;
    void SetRange(int total) override { range = total; }
    void Step() override { ++steps; }
    bool Wait() override { return cancelAtWait >= 0 && ++waits > cancelAtWait; }
};

struct TransferFixture : LinkFixture {
    CUnitLink link;
    std::atomic<std::int64_t> ticks{0};

    void SetUp() override {
        LinkFixture::SetUp();
        SetLinkTickSource([this] { return ticks += 100; });
    }
    void TearDown() override {
        SetLinkTickSource(nullptr);
        LinkFixture::TearDown();
    }
    void Connect() { ASSERT_EQ(link.Open(FakeWindow(1), 1, 1, 0), 0); }

    // Axes 1 and 2 independent, axis 3 too when asked; tables 1..3 with values of their own.
    static void FillDocument(CVelmoraDoc& doc, bool threeAxes = false) {
        doc.OnNewDocument();
        doc.m_axisConfig.m_nCount = threeAxes ? 3 : 2;
        doc.m_axisConfig.m_entries = {};
        for (int a = 0; a < doc.m_axisConfig.m_nCount; ++a)
            doc.m_axisConfig.m_entries[std::size_t(a)] = MakeIndependentEntry(a);
        for (int i = 0; i < 3; ++i) {
            CPosData* row = doc.GetRow(i);
            for (int k = 0; k < 3; ++k) {
                row->SetControlMethod(k, 1);
                row->SetMovement(k, 1000 * (i + 1) + k);
                row->SetSpeed(k, 500 + i);
                row->SetAuxCode(k, 40000);
            }
        }
    }

    // The hooks a test of the commands needs: transfers run directly, dialogs answered.
    UnitCommandHooks Hooks(CVelmoraDoc& doc, CountingProgress& progress) {
        UnitCommandHooks hooks;
        hooks.mainWindow = FakeWindow(1);
        hooks.checkData = [](CVelmoraDoc&) { return true; };
        hooks.chooseDownload = [](DownloadChoice&) { return IDOK; };
        hooks.runTransfer = [this, &doc, &progress](int mode, ConfigDataSet* target) {
            ++transfersRun;
            if (mode == TRANSFER_MODE_DOWNLOAD)
                return DownloadToUnit(link, doc, progress);
            if (mode == TRANSFER_MODE_UPLOAD)
                return UploadIntoDocument(link, doc, progress);
            return UploadFromUnit(link, *target, progress);
        };
        hooks.followWithWriteFrom = [this] { ++writeFromFollowed; };
        hooks.showVerifyResult = [this](const QString& target, int mode, int mask, const QStringList& details) {
            verifyDetails = details;
            verifyTarget = target;
            verifyMode = mode;
            verifyMask = mask;
        };
        return hooks;
    }
    int transfersRun = 0;
    int writeFromFollowed = 0;
    QString verifyTarget;
    QStringList verifyDetails;
    int verifyMode = -1;
    int verifyMask = -1;
};
