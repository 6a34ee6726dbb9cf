/*
 * Pins down where settings are stored and how they read back: file paths for user and machine
 * scope, key creation and deletion, kinds of values, failed writes and the recent file list.
 * TempConfig moves the settings folder to a temporary place, so it is constructed before the store
 * or application under test. The machine scope has two layers: the settings folder's own file
 * wins, and the installed file is read only while the folder has none.
 */
#include <gtest/gtest.h>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include "TempConfig.h"
#include "platform/ProfileStore.h"
#include "platform/RecentFileList.h"
#include "platform/WinApp.h"

namespace {

const QString kKey = QStringLiteral("TAVO\\Orvanel\\Vel");

TEST(ProfileStore, UserFileFollowsConfigFolder) {
    TempConfig config;
    // The backslashes of the key become folders and its last part names the file, so
    // TAVO\Orvanel\Vel gives TAVO/Orvanel/Vel.conf.
    EXPECT_EQ(ProfileStore::UserFile(kKey), config.path() + "/TAVO/Orvanel/Vel.conf");
    EXPECT_EQ(ProfileStore::MachineFile(), config.path() + "/machine.conf");
}

TEST(ProfileStore, WritingWithoutKeysCreatesNothingUnlessAsked) {
    TempConfig config;
    ProfileStore store(ProfileStore::Scope::User, kKey);
    EXPECT_FALSE(store.keyExists());
    // The last argument says whether missing keys may be created; with false the write is refused
    // and no file appears.
    EXPECT_FALSE(store.writeInt("Settings", "ToolOprTimes", 5, false));
    EXPECT_FALSE(QFileInfo::exists(store.filePath()));

    ASSERT_TRUE(store.writeInt("Settings", "ToolOprTimes", 5, true));
    EXPECT_TRUE(store.keyExists());
    EXPECT_TRUE(store.keyExists("Settings"));
    EXPECT_FALSE(store.keyExists("Other"));
    EXPECT_EQ(store.readInt("Settings", "ToolOprTimes"), 5);
    EXPECT_EQ(store.readInt("Settings", "Missing"), std::nullopt);
}

TEST(ProfileStore, EmptySectionKeyExistsAfterCreation) {
    TempConfig config;
    ProfileStore store(ProfileStore::Scope::User, kKey);
    ASSERT_TRUE(store.createKey());
    // A key without values must still exist, so the store has to record the key itself and keep
    // that record out of values().
    ASSERT_TRUE(store.createKey("Grid\\Widths"));
    EXPECT_TRUE(store.keyExists("Grid\\Widths"));
    EXPECT_TRUE(store.values("Grid\\Widths").isEmpty());
    EXPECT_TRUE(store.writeInt("Grid\\Widths", "W0", 80, false));
    EXPECT_EQ(store.values("Grid\\Widths"), QStringList{"W0"});
    EXPECT_TRUE(store.deleteKey("Grid"));
    EXPECT_FALSE(store.keyExists("Grid\\Widths"));
}

TEST(ProfileStore, ValuesOfEveryKindRoundTrip) {
    TempConfig config;
    ProfileStore store(ProfileStore::Scope::User, kKey);
    // The explicit length keeps the leading zero byte, and 0xff is not valid UTF-8, so the blob
    // comes back whole only if it is stored as bytes and not as text.
    const QByteArray blob("\x00\x01\xff\x7f", 4);
    ASSERT_TRUE(store.writeString("Settings", "CurrentPath", QStringLiteral("/tmp/ä b"), true));
    ASSERT_TRUE(store.writeBinary("Settings", "Blob", blob, true));
    ASSERT_TRUE(store.writeInt("Settings", "Negative", -7, true));
    EXPECT_EQ(store.readString("Settings", "CurrentPath"), QStringLiteral("/tmp/ä b"));
    EXPECT_EQ(store.readBinary("Settings", "Blob"), blob);
    EXPECT_EQ(store.readInt("Settings", "Negative"), -7);
    // A text that is no number does not read as an int.
    EXPECT_EQ(store.readInt("Settings", "CurrentPath"), std::nullopt);
    EXPECT_TRUE(store.deleteValue("Settings", "Blob"));
    EXPECT_FALSE(store.hasValue("Settings", "Blob"));
}

TEST(ProfileStore, UnwritableMachineFileMakesWritesFail) {
    TempConfig config;
    QFile::remove(ProfileStore::MachineFile());
    // A folder in the file's place cannot be written.
    QDir().mkpath(ProfileStore::MachineFile());
    ProfileStore store(ProfileStore::Scope::Machine, kKey);
    EXPECT_FALSE(store.writeString(QString(), "Language", "English", true));
}

// Whoever runs the program, the superuser included: a file marked read-only keeps its values,
// on disk and as read back.
TEST(ProfileStore, AReadOnlyFileIsNotRewritten) {
    TempConfig config;
    ProfileStore store(ProfileStore::Scope::Machine, kKey);
    ASSERT_TRUE(store.writeString(QString(), "Language", "English", true));
    const QString path = ProfileStore::MachineFile();
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray before = file.readAll();
    file.close();
    // The superuser can open such a file for writing anyway, so the refusal expected below cannot
    // rest on a failed open alone.
    ASSERT_TRUE(QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::ReadGroup));
    EXPECT_FALSE(store.writeString(QString(), "Language", "Japanese", false));
    EXPECT_EQ(store.readString(QString(), "Language"), QStringLiteral("English"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), before);
}

TEST(ProfileStore, ForAppUsesApplicationKeyAndNeedsAnApplication) {
    TempConfig config;
    EXPECT_FALSE(ProfileStore::ForApp(ProfileStore::Scope::User).isValid());
    CWinApp app(QStringLiteral("Velmora"));
    // Registry key and profile name together form the store's key: TAVO\Orvanel plus Vel gives the
    // same file as kKey.
    app.SetRegistryKey(QStringLiteral("TAVO\\Orvanel"));
    app.m_pszProfileName = QStringLiteral("Vel");
    EXPECT_EQ(ProfileStore::ForApp(ProfileStore::Scope::User).filePath(), config.path() + "/TAVO/Orvanel/Vel.conf");
    EXPECT_TRUE(app.WriteProfileInt("Settings", "ToolOprTimes", 3));
    EXPECT_EQ(app.GetProfileInt("Settings", "ToolOprTimes", 1), 3u);
    EXPECT_EQ(app.GetProfileInt("Settings", "Absent", 1), 1u);
    EXPECT_EQ(app.GetProfileString("Settings", "CurrentPath", "def"), "def");
}

// A settings folder without a machine file of its own: the installed one is read, and the first
// write makes the folder's own copy, leaving the installed file as it was.
class MachineFallbackTest : public ::testing::Test {
protected:
    MachineFallbackTest() {
        QFile file(m_installed.filePath(QStringLiteral("machine.conf")));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(kInstalled);
        file.close();
        ProfileStore::SetInstalledMachineFile(file.fileName());
    }
    // The installed file's path is shared by the whole process, so it is reset here; otherwise
    // later tests would be pointed at a file in a deleted folder.
    ~MachineFallbackTest() override { ProfileStore::SetInstalledMachineFile(QString()); }
    QByteArray installed() const {
        QFile file(ProfileStore::InstalledMachineFile());
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    static constexpr const char* kInstalled = "[General]\nLanguage=Japanese\nLangMax=2\n";
    QTemporaryDir m_installed;
    TempConfig m_config;
};

TEST_F(MachineFallbackTest, TheInstalledFileIsReadWhileTheFolderHasNone) {
    ProfileStore store(ProfileStore::Scope::Machine, kKey);
    EXPECT_EQ(store.filePath(), m_config.file(QStringLiteral("machine.conf")));
    EXPECT_TRUE(store.keyExists());
    EXPECT_EQ(store.readString(QString(), "Language"), QStringLiteral("Japanese"));
    EXPECT_EQ(store.values(QString()), (QStringList{"LangMax", "Language"}));
    EXPECT_FALSE(QFileInfo::exists(store.filePath()));
}

TEST_F(MachineFallbackTest, TheFirstWriteStartsTheFoldersOwnCopy) {
    ProfileStore store(ProfileStore::Scope::Machine, kKey);
    // This write may not create keys, yet it succeeds because the key is found through the
    // installed file, whose other values are carried into the new copy.
    ASSERT_TRUE(store.writeString(QString(), "Language", "English", false));
    EXPECT_TRUE(QFileInfo::exists(store.filePath()));
    EXPECT_EQ(store.readString(QString(), "Language"), QStringLiteral("English"));
    EXPECT_EQ(store.readInt(QString(), "LangMax"), 2);
    EXPECT_EQ(installed(), QByteArray(kInstalled));
    // From now on the folder's own file holds, also for a value deleted there.
    ASSERT_TRUE(store.deleteValue(QString(), "LangMax"));
    // If a deleted value fell back to the installed file, LangMax would come back as 2; even a
    // newly built store must not see it.
    EXPECT_FALSE(ProfileStore(ProfileStore::Scope::Machine, kKey).hasValue(QString(), "LangMax"));
}

TEST_F(MachineFallbackTest, AFolderWithItsOwnFileIgnoresTheInstalledOne) {
    QFile own(m_config.file(QStringLiteral("machine.conf")));
    ASSERT_TRUE(own.open(QIODevice::WriteOnly));
    own.write("[General]\nLanguage=English\n");
    own.close();
    ProfileStore store(ProfileStore::Scope::Machine, kKey);
    EXPECT_EQ(store.readString(QString(), "Language"), QStringLiteral("English"));
    // The two files are not merged: LangMax stands only in the installed one, so it is not found.
    EXPECT_FALSE(store.hasValue(QString(), "LangMax"));
}

TEST(ProfileStore, WithoutAConfigFolderTheMachineFileIsTheInstalledOne) {
    // Kept so that the environment, shared by the whole process, can be put back at the end. The
    // checks in between are EXPECT, which carry on after a failure and so still reach that line.
    const QByteArray previous = qgetenv("VELMORA_CONFIG_DIR");
    qunsetenv("VELMORA_CONFIG_DIR");
    EXPECT_EQ(ProfileStore::MachineFile(), ProfileStore::InstalledMachineFile());
    EXPECT_EQ(ProfileStore::InstalledMachineFile(), QStringLiteral(VELMORA_BIN_DIR "/machine.conf"));
    qputenv("VELMORA_CONFIG_DIR", previous);
}

TEST(RecentFileList, NewestFirstBoundedAndPersisted) {
    TempConfig config;
    CWinApp app(QStringLiteral("Velmora"));
    app.SetRegistryKey(QStringLiteral("TAVO\\Orvanel"));
    app.LoadStdProfileSettings(3);
    for (const char* name : {"/p/a.vlm", "/p/b.vlm", "/p/c.vlm", "/p/d.vlm", "/p/b.vlm"})
        app.AddToRecentFileList(name);
    // With room for three, adding a, b, c, d leaves d, c, b and drops a. Adding b again moves it
    // to the front instead of listing it twice, which gives b, d, c.
    EXPECT_EQ(app.RecentFileList()->Files(), (QStringList{"/p/b.vlm", "/p/d.vlm", "/p/c.vlm"}));
    app.SaveStdProfileSettings();

    // The section and the entry format have to match those the application saves under. The higher
    // limit of 10 shows that no more than three entries were stored.
    CRecentFileList reread(QStringLiteral("Recent File List"), QStringLiteral("File%1"), 10);
    reread.ReadList(app);
    EXPECT_EQ(reread.Files(), (QStringList{"/p/b.vlm", "/p/d.vlm", "/p/c.vlm"}));
}

}  // namespace
