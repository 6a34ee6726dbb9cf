// One instance per user: a second process brings the first forward and ends.
#include <QProcess>
#include <QSignalSpy>
#include <QTest>
#include <QWidget>

#include "ShellFixture.h"
#include "app/ui/SingleInstance.h"

namespace {

class SingleInstanceTest : public ShellTest {
protected:
    // Runs the program as a second instance would be started, keeping this one's events going.
    int runSecondProgram(QProcess& process) {
        process.setProgram(QStringLiteral(VELMORA_BIN_DIR "/velmora"));
        process.setArguments({QStringLiteral("/nosplash")});
        process.start();
        EXPECT_TRUE(process.waitForStarted(5000));
        for (int i = 0; i < 1000 && process.state() != QProcess::NotRunning; ++i)
            QTest::qWait(10);
        return process.exitCode();
    }
};

TEST_F(SingleInstanceTest, OnlyTheFirstHoldsTheInstanceAndItIsFreedOnRelease) {
    const QString key = QStringLiteral("VelmoraSingle-%1").arg(QCoreApplication::applicationPid());
    CSingleInstance first(key);
    ASSERT_TRUE(first.TryAcquire());
    CSingleInstance second(key);
    EXPECT_FALSE(second.TryAcquire());
    first.Release();
    EXPECT_TRUE(second.TryAcquire());
}

TEST_F(SingleInstanceTest, AskingActivatesOnlyOnceTheWindowIsThere) {
    const QString key = QStringLiteral("VelmoraAsk-%1").arg(QCoreApplication::applicationPid());
    CSingleInstance first(key);
    ASSERT_TRUE(first.TryAcquire());
    QSignalSpy activated(&first, &CSingleInstance::activated);
    QWidget window;
    window.showMinimized();

    // The asking side blocks while this thread serves, so each request is answered on the next
    // turn of the event loop.
    // Still starting (the start dialog is up): nothing is brought forward.
    EXPECT_TRUE(CSingleInstance::AskRunningToActivate(key, 300));
    QTest::qWait(50);
    EXPECT_EQ(activated.count(), 0);

    first.SetWindow(&window);
    EXPECT_TRUE(CSingleInstance::AskRunningToActivate(key, 300));
    QTRY_COMPARE_WITH_TIMEOUT(activated.count(), 1, 2000);
    EXPECT_FALSE(window.isMinimized());
    EXPECT_TRUE(window.isVisible());

    first.Release();
    EXPECT_FALSE(CSingleInstance::AskRunningToActivate(key, 200));
}

TEST_F(SingleInstanceTest, ASecondProgramRaisesTheFirstAndEndsWithoutShowingAnything) {
    CSingleInstance first;  // this user's key, as the program computes it
    ASSERT_TRUE(first.TryAcquire());
    QSignalSpy activated(&first, &CSingleInstance::activated);
    QWidget window;
    window.show();
    first.SetWindow(&window);

    QProcess second;
    EXPECT_EQ(runSecondProgram(second), 0);
    EXPECT_EQ(second.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(activated.count(), 1);
}

}  // namespace
