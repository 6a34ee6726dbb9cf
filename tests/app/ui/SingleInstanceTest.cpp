// One instance per user: a second process brings the first forward and ends.
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocalSocket>
#include <QProcess>
#include <QSysInfo>
#include <QSignalSpy>
#include <QTest>
#include <QWidget>
#include <QtEndian>
#include <thread>

#include "ShellFixture.h"
#include "app/ui/SingleInstance.h"
#include "app/ui/SingleInstanceMessage.h"

#include <sys/stat.h>
#include <unistd.h>

namespace {

// Checks that one holder per key owns the instance, and that a later process can reach that holder
// to raise its window or hand it files. Some tests hold several CSingleInstance objects in this
// process, some launch the real program, and the hand-over tests ask from a second thread. The
// serving side runs on the test's own event loop, so waits on this side have to keep that loop
// turning. TryAcquire comes before any asking, and SetWindow before a window can be raised.
class SingleInstanceTest : public ShellTest {
protected:
    // Runs the program as a second instance would be started, keeping this one's events going.
    int runSecondProgram(QProcess& process, const QStringList& arguments = {}) {
        process.setProgram(QStringLiteral(VELMORA_BIN_DIR "/velmora"));
        process.setArguments(QStringList{QStringLiteral("/nosplash")} + arguments);
        process.start();
        EXPECT_TRUE(process.waitForStarted(5000));
        // Polls for about 10 seconds at most (1000 turns of 10 ms). qWait runs the event loop,
        // which lets the first instance answer; a blocking wait for the process would leave its
        // request unserved.
        for (int i = 0; i < 1000 && process.state() != QProcess::NotRunning; ++i)
            QTest::qWait(10);
        return process.exitCode();
    }
};

TEST_F(SingleInstanceTest, OnlyTheFirstHoldsTheInstanceAndItIsFreedOnRelease) {
    const QString key = QStringLiteral("VelmoraSingle-%1").arg(QCoreApplication::applicationPid());
    CSingleInstance first(key);
    ASSERT_TRUE(first.TryAcquire());
    // The same key is refused even within one process, so the exclusion holds between objects and
    // not just between processes.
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
    // Gives the loop time to handle the request, so that a count of 0 means it was ignored and not
    // that it was still waiting.
    QTest::qWait(50);
    EXPECT_EQ(activated.count(), 0);

    first.SetWindow(&window);
    EXPECT_TRUE(CSingleInstance::AskRunningToActivate(key, 300));
    QTRY_COMPARE_WITH_TIMEOUT(activated.count(), 1, 2000);
    // The window was shown minimized, so this proves that activation restores it as well as
    // emitting the signal.
    EXPECT_FALSE(window.isMinimized());
    EXPECT_TRUE(window.isVisible());

    first.Release();
    // With the holder released nobody answers under this key, and asking reports that as false.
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

TEST_F(SingleInstanceTest, ASecondProgramNamingAProjectHandsItsFullPathToTheFirst) {
    CSingleInstance first;
    ASSERT_TRUE(first.TryAcquire());
    QSignalSpy opened(&first, &CSingleInstance::openRequested);
    QSignalSpy activated(&first, &CSingleInstance::activated);
    QWidget window;
    window.show();
    first.SetWindow(&window);
    QFile project(config.file(QStringLiteral("handed.vlm")));
    ASSERT_TRUE(project.open(QIODevice::WriteOnly));
    project.close();

    // Named as a file manager would from the project's folder: relative to the second program.
    QProcess second;
    second.setWorkingDirectory(config.path());
    EXPECT_EQ(runSecondProgram(second, {QStringLiteral("handed.vlm")}), 0);
    EXPECT_EQ(second.exitStatus(), QProcess::NormalExit);
    ASSERT_EQ(opened.count(), 1);
    // The relative name has to be resolved in the second process, against its own working
    // directory; the first instance receives an absolute path and needs to know nothing about that
    // directory.
    EXPECT_EQ(opened[0][0].toStringList(), QStringList{QFileInfo(project.fileName()).absoluteFilePath()});
    EXPECT_EQ(activated.count(), 1);
}

// The running side of a hand-over, served on this thread while another asks.
class HandOverTest : public SingleInstanceTest {
protected:
    HandOverTest() : first(key) {}
    void SetUp() override {
        ASSERT_TRUE(first.TryAcquire());
        window.show();
        first.SetWindow(&window);
    }
    // Sends raw bytes as a peer of this user may, and waits for the server to end the connection.
    void sendRaw(const QByteArray& bytes) {
        // Bypasses the asking functions of CSingleInstance so that bytes they would not produce
        // can be sent. The QTRY wait keeps the event loop running, which the server on this same
        // thread needs in order to read and to hang up.
        QLocalSocket peer;
        peer.connectToServer(CSingleInstance::ServerPath(key));
        ASSERT_TRUE(peer.waitForConnected(1000));
        peer.write(bytes);
        peer.flush();
        QTRY_COMPARE_WITH_TIMEOUT(peer.state(), QLocalSocket::UnconnectedState, 5000);
    }
    // Asks from another thread, as a second program would, while this one serves.
    bool askToOpen(const QStringList& paths) {
        const int before = opened.count() + activated.count();
        bool answered = false;
        std::thread asking([&] { answered = CSingleInstance::AskRunningToOpen(key, paths, 2000); });
        // Stops at the first new signal of either kind, or after about 3 seconds, which is longer
        // than the 2000 ms given to the asking thread. A caller that expects a particular signal
        // still has to wait for it, since the other one may have ended the loop.
        for (int turn = 0; turn < 300 && opened.count() + activated.count() == before; ++turn)
            QTest::qWait(10);
        // Joining before the return is what makes reading answered sound, as the other thread
        // writes it without a lock.
        asking.join();
        return answered;
    }
    // Creates an empty file, closed when f goes out of scope, and returns its absolute path, the
    // form in which the hand-over reports it.
    QString file(const QString& name) {
        QFile f(config.file(name));
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        return QFileInfo(f.fileName()).absoluteFilePath();
    }

    // The declaration order matters: key must be built before first, which takes it in the
    // constructor, and first before the two spies that attach to it.
    const QString key = QStringLiteral("VelmoraHandOver-%1").arg(QCoreApplication::applicationPid());
    CSingleInstance first;
    QWidget window;
    QSignalSpy opened{&first, &CSingleInstance::openRequested};
    QSignalSpy activated{&first, &CSingleInstance::activated};
};

TEST_F(HandOverTest, OnlyRegularFilesNamedByACleanAbsolutePathAreHandedOn) {
    const QString project = file(QStringLiteral("a.vlm"));
    const QString fifo = config.file(QStringLiteral("pipe.vlm"));
    // A pipe exists under its name like a file, but opening one for reading can block until a
    // writer appears, so existence alone must not be enough to hand a path on.
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    const QString link = config.file(QStringLiteral("link.vlm"));
    ASSERT_TRUE(QFile::link(project, link));
    // In order: a regular file, a folder, a pipe, a name that does not exist, a relative name, a
    // path with a ".." step and a link. The ".." path leads back to the same a.vlm, so it is
    // refused for its form and not for its target.
    const QStringList asked{project,
                            config.path(),
                            fifo,
                            config.file(QStringLiteral("missing.vlm")),
                            QStringLiteral("a.vlm"),
                            config.path() + QStringLiteral("/../") + QFileInfo(config.path()).fileName() + QStringLiteral("/a.vlm"),
                            link};
    EXPECT_TRUE(askToOpen(asked));
    QTRY_COMPARE_WITH_TIMEOUT(opened.count(), 1, 2000);
    // The link passes because it leads to a regular file, and it is handed on under its own name,
    // not its target's. The accepted paths keep the order in which they were asked.
    EXPECT_EQ(opened[0][0].toStringList(), (QStringList{project, link}));
    EXPECT_EQ(activated.count(), 1);

    // Nothing that may be opened: the window still comes forward, and nothing is handed on.
    EXPECT_TRUE(askToOpen({config.path()}));
    QTRY_COMPARE_WITH_TIMEOUT(activated.count(), 2, 2000);
    EXPECT_EQ(opened.count(), 1);
}

TEST_F(HandOverTest, MalformedOrStalledRequestsAreDroppedAndTheServerGoesOn) {
    const QString project = file(QStringLiteral("b.vlm"));
    QByteArray tooLong = QByteArrayLiteral("VLMOPEN1");
    tooLong += QByteArray::fromHex("00100001");  // one byte over the limit; nothing follows
    const QByteArray good = instancemsg::OpenRequest({project});
    // Four ways to go wrong: a declared length that is too large, another protocol, a request one
    // byte short that never completes, and a complete request with one byte too many. The short
    // one can only end by the server giving up on it, which is why sendRaw allows 5 seconds.
    for (const QByteArray& bytes : {tooLong, QByteArrayLiteral("GET / HTTP/1.0\r\n\r\n"), good.left(good.size() - 1),
                                    good + QByteArrayLiteral("x")}) {
        sendRaw(bytes);
        EXPECT_EQ(opened.count(), 0) << bytes.toHex().toStdString();
        EXPECT_EQ(activated.count(), 0) << bytes.toHex().toStdString();
    }
    // A valid request after the four bad ones shows that none of them left the server stuck.
    EXPECT_TRUE(askToOpen({project}));
    QTRY_COMPARE_WITH_TIMEOUT(opened.count(), 1, 2000);
    EXPECT_EQ(opened[0][0].toStringList(), QStringList{project});
}

TEST(InstanceRequest, DecodesOnlyWholeWellFormedRequests) {
    const QByteArray open = instancemsg::OpenRequest({QStringLiteral("/p/a.vlm"), QString::fromUtf8("/p/\u00e9.vlm")});
    ASSERT_FALSE(open.isEmpty());
    // Builds a request by hand: eight magic bytes, a four-byte big-endian payload length, then the
    // payload. For "/p/a.vlm" without its closing NUL the length bytes are 00 00 00 08 and the
    // whole is 20 bytes.
    const auto frame = [](const QByteArray& payload) {
        QByteArray length(4, 0);
        qToBigEndian(quint32(payload.size()), length.data());
        return QByteArrayLiteral("VLMOPEN1") + length + payload;
    };
    using R = instancemsg::Request;
    struct Case {
        const char* name;
        QByteArray bytes;
        R expected;
    };
    QByteArray manyPaths;
    // The <= is deliberate: it yields kMaxPaths + 1 paths, one more than allowed. The explicit
    // size of 3 keeps the NUL that ends each path.
    for (int i = 0; i <= instancemsg::kMaxPaths; ++i)
        manyPaths += QByteArray("/p\0", 3);
    // Incomplete is for a beginning that more bytes could still turn into a valid request;
    // Malformed is for input that no further bytes can repair. Hence "activ" is Incomplete, while
    // a whole request followed by anything is Malformed. A length over the limit is rejected from
    // the header alone, without waiting for the payload.
    const Case cases[] = {
        {"activation", "activate\n", R::Activate},
        {"activation in part", "activ", R::Incomplete},
        {"activation and more", "activate\nactivate\n", R::Malformed},
        {"open", open, R::Open},
        {"open, header in part", open.left(10), R::Incomplete},
        {"open, payload in part", open.left(open.size() - 3), R::Incomplete},
        {"open and more", open + "x", R::Malformed},
        {"length over the limit", frame(QByteArray()).left(8) + QByteArray::fromHex("00010001"), R::Malformed},
        {"no final NUL", frame("/p/a.vlm"), R::Malformed},
        {"an empty path", frame(QByteArray("/p/a.vlm\0\0", 10)), R::Malformed},
        {"not UTF-8", frame(QByteArray("/p/\xff.vlm\0", 9)), R::Malformed},
        {"too many paths", frame(manyPaths), R::Malformed},
        {"nothing", frame(QByteArray()), R::Malformed},
        {"another magic", "VLMOPEN2\0\0\0\0", R::Malformed},
        {"anything else", "hello", R::Malformed},
    };
    for (const Case& c : cases) {
        QStringList paths;
        EXPECT_EQ(instancemsg::Decode(c.bytes, paths), c.expected) << c.name;
        if (c.expected == R::Open) {
            EXPECT_EQ(paths, (QStringList{QStringLiteral("/p/a.vlm"), QString::fromUtf8("/p/\u00e9.vlm")})) << c.name;
        }
    }
    // What cannot go in one request is not sent as one.
    EXPECT_TRUE(instancemsg::OpenRequest({}).isEmpty());
    // The slash plus kMaxPayload letters makes kMaxPayload + 1 characters, so this single path is
    // already too big.
    EXPECT_TRUE(instancemsg::OpenRequest({u'/' + QString(instancemsg::kMaxPayload, u'a')}).isEmpty());
}

}  // namespace

namespace {

// Uses lstat, so a symbolic link is reported as itself and not as the folder it points to. On
// failure it returns 0 and leaves owner and isFolder untouched, so callers must set them
// beforehand.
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
        // Masks the group and other bits: 0700 gives 0, while 0750 would give 050. A failed lookup
        // also gives 0 here, and the isFolder check below is what catches that.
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
    // The inner folder x keeps the planted one from being empty, so a plain removal of it fails.
    ASSERT_TRUE(QDir().mkpath(plantedLock + QStringLiteral("/x")));
    ASSERT_TRUE(QDir().mkpath(plantedSocket + QStringLiteral("/x")));
    CSingleInstance first(key);
    EXPECT_TRUE(first.TryAcquire());
    first.SetWindow(nullptr);
    // Even with a null window the request is answered, which shows that the server is listening
    // despite the planted names.
    EXPECT_TRUE(CSingleInstance::AskRunningToActivate(key, 300));
    first.Release();
    QDir(plantedLock).removeRecursively();
    QDir(plantedSocket).removeRecursively();
}

TEST_F(SingleInstanceTest, ALockLeftByADeadProcessIsTakenOver) {
    const QString key = QStringLiteral("VelmoraStale-%1").arg(QCoreApplication::applicationPid());
    QProcess gone;
    gone.start(QStringLiteral("true"), QStringList());
    // Waiting also collects the ended child; until then its process id would still count as in
    // use.
    ASSERT_TRUE(gone.waitForFinished(5000));
    const qint64 deadPid = gone.processId() > 0 ? gone.processId() : 999999;
    QFile stale(CSingleInstance::LockFilePath(key));
    ASSERT_TRUE(stale.open(QIODevice::WriteOnly));
    // Writes the lock file's three lines: process id, application name and host name. The host has
    // to be this machine, since a process id says nothing about whether a process on another host
    // is alive.
    stale.write(QByteArray::number(deadPid) + '\n' + QCoreApplication::applicationName().toUtf8() + '\n' +
                QSysInfo::machineHostName().toUtf8() + '\n');
    stale.close();
    CSingleInstance first(key);
    EXPECT_TRUE(first.TryAcquire());
}

}  // namespace
