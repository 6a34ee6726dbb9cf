/*
 * Verifies that a profile batch gathers writes in memory and rewrites the settings file once, when
 * the outermost batch ends. Two probes look past the store: the inode shows whether the file was
 * replaced, and a copy read under a new name shows what is really on disk. Forked children stand
 * in for a crash and for a fresh process. The last test covers Setting, which reads and writes
 * through the current application's key.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <functional>

#include "TempConfig.h"
#include "platform/ProfileBatch.h"
#include "platform/ProfileStore.h"
#include "platform/Setting.h"
#include "platform/WinApp.h"

namespace {

const QString kKey = QStringLiteral("TAVO\\Orvanel\\Vel");

// The file's identity on disk: every rewrite replaces it with a new one.
ino_t inodeOf(const QString& path) {
    struct stat st {};
    return ::stat(QFile::encodeName(path).constData(), &st) == 0 ? st.st_ino : 0;
}

// What the file itself holds: QSettings shares one image per path within a process, so the file
// is read under another name.
QVariant onDisk(const QString& path, const QString& key) {
    // The counter gives each copy a new name, so a cached image of an earlier copy cannot answer
    // for this one.
    static int copies = 0;
    const QString copy = path + QStringLiteral(".copy%1").arg(++copies);
    if (!QFile::copy(path, copy))
        return QVariant();
    const QVariant v = QSettings(copy, QSettings::IniFormat).value(key);
    QFile::remove(copy);
    return v;
}

class ProfileBatchTest : public ::testing::Test {
protected:
    TempConfig config;
    ProfileStore store{ProfileStore::Scope::User, kKey};
    // Each test of the fixture starts from an existing file with one value, so an inode taken
    // before a batch belongs to a real file.
    void SetUp() override { ASSERT_TRUE(store.writeInt("Settings", "ToolOprTimes", 1, true)); }
};

TEST_F(ProfileBatchTest, ABatchRewritesTheFileOnceWhenItEnds) {
    const ino_t before = inodeOf(store.filePath());
    {
        ProfileBatch batch;
        for (int n = 0; n < 50; ++n)
            ASSERT_TRUE(store.writeInt("Widths", QStringLiteral("W%1").arg(n), n, true));
        EXPECT_EQ(inodeOf(store.filePath()), before);
        EXPECT_FALSE(onDisk(store.filePath(), "Widths/W3").isValid());
        // Reads see the batch before it is written.
        EXPECT_EQ(store.readInt("Widths", "W3"), 3);
        EXPECT_EQ(store.values("Widths").size(), 50);
    }
    EXPECT_NE(inodeOf(store.filePath()), before);
    EXPECT_EQ(onDisk(store.filePath(), "Widths/W49").toInt(), 49);
}

TEST_F(ProfileBatchTest, NestedBatchesWriteWhenTheOutermostEnds) {
    ProfileBatch outer;
    {
        ProfileBatch inner;
        store.writeString("Settings", "CurrentPath", "/p", true);
        // The inner commit reports success though nothing reaches the disk yet: the value stays
        // pending until the outer batch commits.
        EXPECT_TRUE(inner.commit());
    }
    EXPECT_FALSE(onDisk(store.filePath(), "Settings/CurrentPath").isValid());
    EXPECT_TRUE(outer.commit());
    EXPECT_EQ(onDisk(store.filePath(), "Settings/CurrentPath").toString(), "/p");
}

TEST_F(ProfileBatchTest, WritingTheStoredValueAgainLeavesTheFileAlone) {
    store.writeString("Settings", "CurrentPath", "/p", true);
    // Taken after both values are stored, so a rewrite by one of the cases below would show as a
    // different inode.
    const ino_t before = inodeOf(store.filePath());
    struct Case {
        const char* name;
        std::function<bool()> write;
    };
    const Case cases[] = {
        {"same int", [&] { return store.writeInt("Settings", "ToolOprTimes", 1, true); }},
        {"same text", [&] { return store.writeString("Settings", "CurrentPath", "/p", true); }},
        {"same section",
         [&] {
             return store.replaceValues("Settings", {{"ToolOprTimes", 1}, {"CurrentPath", QStringLiteral("/p")}});
         }},
    };
    for (const Case& c : cases) {
        EXPECT_TRUE(c.write()) << c.name;
        EXPECT_EQ(inodeOf(store.filePath()), before) << c.name;
    }
}

TEST_F(ProfileBatchTest, ACrashInsideABatchKeepsThePreviousBatch) {
    {
        ProfileBatch batch;
        store.writeInt("Settings", "ToolOprTimes", 2, true);
        store.writeString("Settings", "CurrentPath", "/kept", true);
    }
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // The child's batch lives in its own copy of the memory, so its pending writes vanish with
        // it; the parent then judges by the file alone.
        ProfileBatch batch;
        store.writeInt("Settings", "ToolOprTimes", 9, true);
        store.writeString("Settings", "CurrentPath", "/lost", true);
        _exit(0);  // no batch end, no destructor: as a crash leaves it
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    EXPECT_EQ(onDisk(store.filePath(), "Settings/ToolOprTimes").toInt(), 2);
    EXPECT_EQ(onDisk(store.filePath(), "Settings/CurrentPath").toString(), "/kept");
}

TEST_F(ProfileBatchTest, ValuesSurviveARestart) {
    {
        ProfileBatch batch;
        store.writeBinary("Vel-Bar", "State", QByteArray("\x01\x00\x02", 3), true);
        store.writeInt("Vel-Bar", "StatusBar", 0, true);
    }
    // Another process starts from the file alone.
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        const bool same = onDisk(store.filePath(), "Vel-Bar/State").toByteArray() == QByteArray("\x01\x00\x02", 3) &&
                          onDisk(store.filePath(), "Vel-Bar/StatusBar").toInt() == 0;
        // _exit ends the child without running destructors or the test framework's cleanup, and
        // the exit code carries the result of the comparison back to the parent.
        _exit(same ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
}

TEST_F(ProfileBatchTest, AChangeMadeByAnotherWriterIsReadIn) {
    EXPECT_EQ(store.readInt("Settings", "ToolOprTimes"), 1);
    {
        // The scope ends this writer, whose destructor flushes the file before the store reads
        // again.
        QSettings other(store.filePath(), QSettings::IniFormat);
        other.setValue("Settings/ToolOprTimes", 7);
        other.setValue("Settings/CurrentPath", "/elsewhere/and/longer");
    }
    EXPECT_EQ(store.readInt("Settings", "ToolOprTimes"), 7);
    QFile::remove(store.filePath());
    EXPECT_FALSE(store.keyExists());
    // With the file gone the store must forget what it had read: 7 was the last value seen, and
    // now there is none.
    EXPECT_EQ(store.readInt("Settings", "ToolOprTimes"), std::nullopt);
}

TEST_F(ProfileBatchTest, ReplacedSectionHoldsExactlyTheGivenValues) {
    store.writeInt("Grid", "W1", 10, true);
    store.writeInt("Grid", "W9", 90, true);
    // A subsection is present too, to show that replacing Grid drops the keys below it along with
    // W9.
    store.writeInt("Grid\\Sub", "X", 1, true);
    ASSERT_TRUE(store.replaceValues("Grid", {{"W1", 11}, {"W2", 20}}));
    EXPECT_EQ(store.values("Grid"), (QStringList{"W1", "W2"}));
    EXPECT_TRUE(store.subKeys("Grid").isEmpty());
    EXPECT_EQ(onDisk(store.filePath(), "Grid/W1").toInt(), 11);
    // As a section created afresh, it carries the marker of a key.
    EXPECT_TRUE(onDisk(store.filePath(), "Grid/.key").toBool());
    // An empty set of values removes the section altogether instead of leaving an empty one.
    ASSERT_TRUE(store.replaceValues("Grid", {}));
    EXPECT_FALSE(store.keyExists("Grid"));
}

TEST_F(ProfileBatchTest, AFailedBatchReportsItAndLeavesNothingPending) {
    ProfileStore machine(ProfileStore::Scope::Machine, kKey);
    QFile::remove(ProfileStore::MachineFile());
    // A folder at the file's path makes the write fail whoever runs the test, the superuser
    // included.
    QDir().mkpath(ProfileStore::MachineFile());
    ProfileBatch batch;
    machine.writeString(QString(), "Language", "English", true);
    EXPECT_FALSE(batch.commit());
    // The failed commit must also drop the pending value, or reads would go on showing something
    // that never reached the disk.
    EXPECT_FALSE(machine.hasValue(QString(), "Language"));
}

TEST(Setting, DeclaredOnceReadsItsDefaultAndKeepsWhatIsSet) {
    TempConfig config;
    const Setting<int> times{"Settings", "ToolOprTimes", 1};
    const Setting<QString> path{"Settings", "CurrentPath"};
    const Setting<QByteArray> state{"Vel-Bar", "State"};
    EXPECT_EQ(times.Get(), 1);
    EXPECT_FALSE(times.Set(4)) << "no application, no key";
    CWinApp app(QStringLiteral("Velmora"));
    app.SetRegistryKey(QStringLiteral("TAVO\\Orvanel"));
    app.m_pszProfileName = QStringLiteral("Vel");
    EXPECT_EQ(times.Get(), 1);
    // Read tells an unset value from a stored one by returning nullopt, while Get fills in the
    // default.
    EXPECT_EQ(path.Read(), std::nullopt);
    EXPECT_TRUE(times.Set(4));
    EXPECT_TRUE(path.Set("/p"));
    EXPECT_TRUE(state.Set(QByteArray("\xff", 1)));
    EXPECT_EQ(times.Get(), 4);
    EXPECT_EQ(path.Get(), "/p");
    EXPECT_EQ(state.Read(), QByteArray("\xff", 1));
    // The application's own profile call reads the same place: the default passed is 1, yet the
    // stored 4 comes back, as an unsigned value.
    EXPECT_EQ(app.GetProfileInt("Settings", "ToolOprTimes", 1), 4u);
}

}  // namespace
