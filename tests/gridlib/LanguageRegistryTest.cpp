/*
 * Checks how the language setting and the list of installed languages are kept in a machine-wide
 * INI file. The fixture tests work on a machine.conf in their own settings folder: they write it,
 * call the library functions, and read it back through QSettings where a write is under test. The
 * library needs both a live application object and that file; if one is missing, reads report -1
 * or FALSE. English is index 0 and Japanese 1, while Chinese is 2 as the current language but -1
 * in the enumeration.
 */
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <gtest/gtest.h>

#include <optional>

#include "TempConfig.h"
#include "platform/ProfileStore.h"
#include "platform/WinApp.h"
#include "velgrid/Utilities.h"

namespace {

// The machine-wide language values, written by each test into its own settings folder.
class LanguageRegistryTest : public ::testing::Test {
protected:
    LanguageRegistryTest() { m_app.SetRegistryKey(QStringLiteral("TAVO\\Orvanel")); }
    // The installed-file path is static state that outlives a test, so it is reset here; otherwise
    // the absent path set by one test would still apply in the next.
    ~LanguageRegistryTest() override { ProfileStore::SetInstalledMachineFile(QString()); }

    // WriteOnly truncates, so a loop can call this per case without leftovers. The bytes reach the
    // disk when the local QFile is destroyed, before the library reads them.
    void writeMachine(const QByteArray& ini) {
        QFile file(m_config.file(QStringLiteral("machine.conf")));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(ini);
    }
    QString machineValue(const QString& name) {
        return QSettings(m_config.file(QStringLiteral("machine.conf")), QSettings::IniFormat).value(name).toString();
    }

    // Declared before m_app, so it is built first and destroyed last: the settings folder outlives
    // the application object.
    TempConfig m_config;
    CWinApp m_app{QStringLiteral("Vel")};
};

TEST_F(LanguageRegistryTest, LanguageNamesMapToIndexesWithoutRegardToCase) {
    struct Case {
        QByteArray value;
        int index;
    };
    // Case is ignored but blanks count. The inner quotes make the INI reader keep the trailing
    // space, so "Japanese " matches nothing and gives -1.
    const Case cases[] = {
        {"English", 0},  {"japanese", 1}, {"JAPANESE", 1}, {"Chinese", 2},
        {"French", -1},  {"", -1},        {"\"Japanese \"", -1},
    };
    for (const Case& c : cases) {
        writeMachine("[General]\nLanguage=" + c.value + "\n");
        EXPECT_EQ(GetLanguageRegistry(), c.index) << c.value.constData();
    }
    writeMachine("[General]\nLangMax=2\n");
    EXPECT_EQ(GetLanguageRegistry(), -1);
}

TEST_F(LanguageRegistryTest, SetWritesJapaneseForOneAndEnglishOtherwise) {
    writeMachine("[General]\nLangMax=2\n");
    // Just 1 is stored as Japanese. Index 2, which GetLanguageRegistry returns for Chinese, is
    // stored as English and so does not survive a round trip.
    for (const auto& [language, name] : {std::pair{1, "Japanese"}, {2, "English"}, {0, "English"}, {-1, "English"}}) {
        SetLanguageRegistry(language);
        EXPECT_EQ(machineValue(QStringLiteral("Language")), name) << language;
    }
    // Setting the language replaces one value and leaves the rest of the file as it was.
    EXPECT_EQ(machineValue(QStringLiteral("LangMax")), "2");
}

TEST_F(LanguageRegistryTest, NothingIsReadOrCreatedWithoutTheKey) {
    // Neither in the settings folder nor installed.
    ProfileStore::SetInstalledMachineFile(m_config.file(QStringLiteral("absent/machine.conf")));
    SetLanguageRegistry(1);
    EXPECT_FALSE(QFileInfo::exists(m_config.file(QStringLiteral("machine.conf"))));
    EXPECT_EQ(GetLanguageRegistry(), -1);
    EXPECT_EQ(GetLanguageListRegistry(nullptr, 1), -1);
    // A cursor in mid-enumeration: two languages in the high word, entry 1 last read in the low
    // word. Failure must reset it to 0xFFFFFFFF, so that a caller's loop ends.
    DWORD cursor = 0x00020001;
    EXPECT_EQ(GetLanguageListRegistry(&cursor, 0), -1);
    EXPECT_EQ(cursor, 0xFFFFFFFFu);
    EXPECT_FALSE(IsLanguageListRegistry(0));
}

TEST_F(LanguageRegistryTest, EnumerationWalksTheInstalledLanguages) {
    writeMachine("[General]\nLangMax=3\nLang1=English\nLang2=Chinese\nLang3=japanese\n");
    // A nonzero second argument asks for the count alone, so even a meaningless cursor comes back
    // untouched.
    DWORD cursor = 0x1234;
    EXPECT_EQ(GetLanguageListRegistry(&cursor, 1), 3);
    EXPECT_EQ(cursor, 0x1234u);

    // 0xFFFFFFFF means both "start" and "finished". The first call reads Lang1 and leaves
    // 0x00030001: count 3 above, entry 1 below. The call that reads the last entry returns its
    // index and resets the cursor together, so a caller must use the result before testing the
    // cursor. A result of -1 alone does not mean the end, as Lang2 shows.
    cursor = 0xFFFFFFFF;
    EXPECT_EQ(GetLanguageListRegistry(&cursor, 0), 0);
    EXPECT_EQ(cursor, 0x00030001u);
    EXPECT_EQ(GetLanguageListRegistry(&cursor, 0), -1);  // Chinese is not listed by index
    EXPECT_EQ(cursor, 0x00030002u);
    EXPECT_EQ(GetLanguageListRegistry(&cursor, 0), 1);
    EXPECT_EQ(cursor, 0xFFFFFFFFu);

    EXPECT_TRUE(IsLanguageListRegistry(0));
    EXPECT_TRUE(IsLanguageListRegistry(1));
    EXPECT_FALSE(IsLanguageListRegistry(2));
    // A name the list cannot map is no match for a caller asking about -1.
    EXPECT_FALSE(IsLanguageListRegistry(-1));
}

TEST_F(LanguageRegistryTest, BrokenListsEndTheEnumeration) {
    struct Case {
        QByteArray ini;
        bool english;
        bool japanese;
    };
    // A gap does not stop the search: Japanese in Lang3 is found although Lang2 is missing. A
    // count that is zero, negative, not a number or absent yields no languages, and neither does
    // 70000, which would not fit the cursor's 16-bit high word.
    const Case cases[] = {
        {"LangMax=3\nLang1=French\nLang3=Japanese\n", false, true},  // Lang2 missing
        {"LangMax=0\nLang1=English\n", false, false},
        {"LangMax=-5\nLang1=English\n", false, false},
        {"LangMax=many\nLang1=English\n", false, false},
        {"Lang1=English\n", false, false},
        {"LangMax=70000\nLang1=English\n", false, false},
    };
    for (const Case& c : cases) {
        writeMachine("[General]\n" + c.ini);
        EXPECT_EQ(bool(IsLanguageListRegistry(0)), c.english) << c.ini.constData();
        EXPECT_EQ(bool(IsLanguageListRegistry(1)), c.japanese) << c.ini.constData();
    }
}

TEST_F(LanguageRegistryTest, TheInstalledMachineFileListsEnglishAndJapanese) {
    QFile::copy(QStringLiteral(VELMORA_BIN_DIR "/machine.conf"), m_config.file(QStringLiteral("machine.conf")));
    EXPECT_EQ(GetLanguageListRegistry(nullptr, 1), 2);
    EXPECT_TRUE(IsLanguageListRegistry(0));
    EXPECT_TRUE(IsLanguageListRegistry(1));
}

// The file holds valid values, so the results can only come from the missing application object.
// The explicit close matters because the QFile is still in scope when the library reads.
TEST(LanguageRegistryWithoutApp, ReportsNothing) {
    TempConfig config;
    QFile file(config.file(QStringLiteral("machine.conf")));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("[General]\nLanguage=Japanese\nLangMax=1\nLang1=Japanese\n");
    file.close();
    ASSERT_EQ(AfxGetApp(), nullptr);
    EXPECT_EQ(GetLanguageRegistry(), -1);
    EXPECT_FALSE(IsLanguageListRegistry(1));
}

}  // namespace
