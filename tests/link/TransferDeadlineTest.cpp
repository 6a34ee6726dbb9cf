// The whole-transfer deadline: a unit that answers every request, but each only just in time,
// must not hold the user for the sum of all those waits.
#include <gtest/gtest.h>

#include <atomic>

#include "TransferFixture.h"
#include "linklib/LinkErrors.h"

namespace {

// Each look at the clock is a further minute: every request seems to take about one.
std::atomic<std::int64_t> g_now{0};
std::int64_t SlowUnitClock() { return g_now += 60000; }

struct TransferDeadlineTest : TransferFixture {
    void SetUp() override {
        TransferFixture::SetUp();
        g_now = 0;
        SetTransferClock(SlowUnitClock);
    }
    void TearDown() override {
        SetTransferClock(nullptr);
        TransferFixture::TearDown();
    }
};

TEST_F(TransferDeadlineTest, AnUploadEndsAsATimeOutOnceTheWholeTimeIsUsed) {
    Connect();
    CVelmoraDoc doc;
    FillDocument(doc);
    SetTransferClock(nullptr);
    CountingProgress down;
    ASSERT_EQ(DownloadToUnit(link, doc, down), 0);
    SetTransferClock(SlowUnitClock);

    ConfigDataSet set;
    CountingProgress up;
    EXPECT_EQ(UploadFromUnit(link, set, up), linklib::kErrTimeout);
    EXPECT_TRUE(set.m_posList.empty());
    // About one request a minute until the five minutes are up, far short of the whole upload.
    EXPECT_LT(up.steps, kUploadStepCount);
    EXPECT_EQ(UploadFailureText(link, linklib::kErrTimeout), linklib::ErrorMessage(linklib::kErrTimeout));
}

TEST_F(TransferDeadlineTest, ADownloadEndsTheSameWay) {
    Connect();
    CVelmoraDoc doc;
    FillDocument(doc, true);
    CountingProgress progress;
    EXPECT_EQ(DownloadToUnit(link, doc, progress), linklib::kErrTimeout);
    EXPECT_LT(progress.steps, DownloadStepCount(DOWNLOAD_WITH_TABLES, 1, 600));
    EXPECT_EQ(DownloadFailureText(link, linklib::kErrTimeout), linklib::ErrorMessage(linklib::kErrTimeout));
}

TEST_F(TransferDeadlineTest, APromptUnitFinishesWellInsideIt) {
    SetTransferClock(nullptr);
    Connect();
    CVelmoraDoc doc;
    FillDocument(doc, true);
    CountingProgress progress;
    ASSERT_EQ(DownloadToUnit(link, doc, progress), 0);
    ConfigDataSet set;
    ASSERT_EQ(UploadFromUnit(link, set, progress), 0);
    EXPECT_EQ(set.m_posList.size(), 600u);
}

}  // namespace
