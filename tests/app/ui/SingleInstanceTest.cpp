// One instance per user: a second process brings the first forward and ends.
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSysInfo>
#include <QSignalSpy>
#include <QTest>
#include <QWidget>

#include "ShellFixture.h"
#include "app/ui/SingleInstance.h"

#include <sys/stat.h>
#include <unistd.h>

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

namespace {

mode_t FolderMode(const QString& path, uid_t& owner, bool& isFolder) {
    struct stat st {};
    if (::lstat(QFile::encodeName(path).constData(), &st) != 0)
        return 0;
    owner = st.st_uid;
    isFolder = S_ISDIR(st.st_mode);
    return st.st_mode & 07777;
}

TEST_F(SingleInstanceTest, TheLockAndTheSocketLieInAFolderOnlyTheUserMayEnter) {
    const QString key = QStringLiteral("VelmoraPrivate-%1").arg(QCoreApplication::applicationPid());
    CSingleInstance first(key);
    ASSERT_TRUE(first.TryAcquire());
    for (const QString& path : {CSingleInstance::LockFilePath(key), CSingleInstance::ServerPath(key)}) {
        ASSERT_TRUE(QFileInfo::exists(path)) << path.toStdString();
        uid_t owner = 0;
        bool isFolder = false;
        const QString folder = QFileInfo(path).absolutePath();
        EXPECT_EQ(FolderMode(folder, owner, isFolder) & 077, 0u) << folder.toStdString();
        EXPECT_EQ(owner, ::geteuid());
        EXPECT_TRUE(isFolder);
        EXPECT_NE(folder, QDir::tempPath());
    }
}

TEST_F(SingleInstanceTest, NamesPlantedInTheSharedTemporaryFolderDoNotStopTheStart) {
    const QString key = QStringLiteral("VelmoraPlanted-%1").arg(QCoreApplication::applicationPid());
    // What another local user could create under the predictable names: folders that can be
    // neither locked nor removed.
    const QString plantedLock = QDir::temp().filePath(key + QStringLiteral(".lock"));
    const QString plantedSocket = QDir::temp().filePath(key);
    ASSERT_TRUE(QDir().mkpath(plantedLock + QStringLiteral("/x")));
    ASSERT_TRUE(QDir().mkpath(plantedSocket + QStringLiteral("/x")));
    CSingleInstance first(key);
    EXPECT_TRUE(first.TryAcquire());
    first.SetWindow(nullptr);
    EXPECT_TRUE(CSingleInstance::AskRunningToActivate(key, 300));
    first.Release();
    QDir(plantedLock).removeRecursively();
    QDir(plantedSocket).removeRecursively();
}

TEST_F(SingleInstanceTest, ALockLeftByADeadProcessIsTakenOver) {
    const QString key = QStringLiteral("VelmoraStale-%1").arg(QCoreApplication::applicationPid());
    QProcess gone;
    gone.start(QStringLiteral("true"), QStringList());
    ASSERT_TRUE(gone.waitForFinished(5000));
    const qint64 deadPid = gone.processId() > 0 ? gone.processId() : 999999;
    QFile stale(CSingleInstance::LockFilePath(key));
    ASSERT_TRUE(stale.open(QIODevice::WriteOnly));
    stale.write(QByteArray::number(deadPid) + '\n' + QCoreApplication::applicationName().toUtf8() + '\n' +
                QSysInfo::machineHostName().toUtf8() + '\n');
    stale.close();
    CSingleInstance first(key);
    EXPECT_TRUE(first.TryAcquire());
}

}  // namespace
