// The watch thread against the simulated unit: it keeps writing while the mode is ours, writes 0
// as its last act when stopped, leaves by itself when the unit lets the mode go or the link fails,
// and a stop ends its pause at once.
#include <future>

#include "MonitorFixture.h"
#include "online/ToolOprWatch.h"

namespace {

struct ToolOprWatchTest : MonitorFixture {
    std::mutex mutex;
    std::vector<WORD> watchWrites;
    std::promise<void> endedPromise;
    std::future<void> ended = endedPromise.get_future();

    void SetUp() override {
        MonitorFixture::SetUp();
        unit->SetToolMode(unitwords::kToolModeHeld);
        unit->SetAccessLog([this](const SimAccessRecord& r) {
            if (r.write && r.byteOffset == unitwords::kWatch) {
                std::lock_guard lock(mutex);
                watchWrites.push_back(r.words.front());
            }
        });
    }
    void TearDown() override {
        unit->SetAccessLog({});
        MonitorFixture::TearDown();
    }
    std::function<void()> OnEnded() {
        return [this] { endedPromise.set_value(); };
    }
    // Waits for the thread's first writes (a real thread: it is given its time, nothing is measured).
    bool WaitForWrites(std::size_t count) {
        for (int i = 0; i < 10000; ++i) {
            {
                std::lock_guard lock(mutex);
                if (watchWrites.size() >= count)
                    return true;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return false;
    }
    std::vector<WORD> Writes() {
        std::lock_guard lock(mutex);
        return watchWrites;
    }
};

TEST_F(ToolOprWatchTest, WritesWhileTheModeIsOursAndZeroLastWhenStopped) {
    CToolOprWatch watch(unitLink, 1);
    watch.Start(OnEnded());
    ASSERT_TRUE(WaitForWrites(3));
    EXPECT_TRUE(watch.Written());
    watch.Stop();
    const std::vector<WORD> writes = Writes();
    EXPECT_EQ(writes.back(), 0);
    for (std::size_t i = 0; i + 1 < writes.size(); ++i)
        EXPECT_EQ(writes[i], unitwords::kWatchAlive) << i;
    EXPECT_EQ(watch.RecordedError(), 0);
    EXPECT_EQ(unit->Peek(unitwords::kToolMode), unitwords::kToolModeHeld);
    EXPECT_EQ(ended.wait_for(std::chrono::seconds(0)), std::future_status::timeout);
}

TEST_F(ToolOprWatchTest, AStopEndsALongPauseAtOnce) {
    CToolOprWatch watch(unitLink, 3600 * 1000);
    watch.Start(OnEnded());
    ASSERT_TRUE(WaitForWrites(1));
    watch.Stop();
    EXPECT_FALSE(watch.Running());
    EXPECT_EQ(Writes(), (std::vector<WORD>{unitwords::kWatchAlive, 0}));
}

TEST_F(ToolOprWatchTest, TheUnitLettingTheModeGoEndsTheWatchByItself) {
    CToolOprWatch watch(unitLink, 1);
    watch.Start(OnEnded());
    ASSERT_TRUE(WaitForWrites(1));
    unit->ReleaseToolMode();
    ASSERT_EQ(ended.wait_for(std::chrono::seconds(30)), std::future_status::ready);
    EXPECT_TRUE(watch.Released());
    EXPECT_EQ(watch.RecordedError(), 0);
    EXPECT_FALSE(watch.Running());
    // A watch that left by itself may be started again.
    unit->SetToolMode(unitwords::kToolModeHeld);
    const std::size_t before = Writes().size();
    watch.Start(nullptr);
    ASSERT_TRUE(WaitForWrites(before + 1));
    watch.Stop();
    EXPECT_EQ(Writes().back(), 0);
}

TEST_F(ToolOprWatchTest, AFailedWriteIsRecordedAndNothingIsWrittenOnStop) {
    CToolOprWatch watch(unitLink, 1);
    SimFaults faults;
    faults.dropAfterAccesses = 0;
    unit->SetFaults(faults);
    watch.Start(OnEnded());
    ASSERT_EQ(ended.wait_for(std::chrono::seconds(30)), std::future_status::ready);
    EXPECT_NE(watch.RecordedError(), 0);
    const std::size_t before = Writes().size();
    watch.Stop();
    EXPECT_EQ(Writes().size(), before);
}

}  // namespace
