// The headless parts of start-up: the language choice, the command line and the placement record.
#include <gtest/gtest.h>

#include <set>

#include "TempConfig.h"
#include "document/CommandLineInfo.h"
#include "document/LanguageResolution.h"
#include "document/VelmoraApp.h"
#include "document/WindowPlacement.h"
#include "platform/ProfileStore.h"

namespace {

// Language 0 needs no module, while language 1 is usable only if it is installed and its module
// loads. The fallback flag tells that the result differs from the request: a stored 1 whose module
// is missing ends as 0 with fallback set, and so does -1, which stands for nothing stored.
TEST(ResolveLanguage, TriesUpToThreeCandidatesFromTheStoredOne) {
    static ResourceModule japanese(QStringLiteral("ja"), {});
    struct Case {
        const char* name;
        int requested;
        std::set<int> installed;
        bool moduleLoads;
        bool ok;
        int language;
        bool fallback;
    };
    const Case cases[] = {
        {"English stored and installed", 0, {0, 1}, true, true, 0, false},
        {"Japanese stored, module loads", 1, {0, 1}, true, true, 1, false},
        {"Japanese stored, module missing", 1, {0, 1}, false, true, 0, true},
        {"nothing stored, English installed", -1, {0}, true, true, 0, true},
        {"Chinese stored", 2, {0, 1}, true, true, 0, true},
        {"English stored but only Japanese installed", 0, {1}, true, true, 1, true},
        {"nothing installed", 0, {}, true, false, 0, false},
        {"only Japanese installed, module missing", 1, {1}, false, false, 0, false},
    };
    for (const Case& c : cases) {
        int loads = 0;
        const LanguageResolution r = ResolveLanguage(
            c.requested, [&](int language) { return c.installed.count(language) > 0; },
            [&]() -> HINSTANCE {
                ++loads;
                return c.moduleLoads ? &japanese : nullptr;
            });
        EXPECT_EQ(r.ok, c.ok) << c.name;
        // When no language is found only the ok flag counts; the language and fallback columns of
        // those rows are fillers.
        if (!c.ok)
            continue;
        EXPECT_EQ(r.language, c.language) << c.name;
        EXPECT_EQ(r.fallback, c.fallback) << c.name;
        // A module is handed back exactly when the language is 1, so a null module alongside ok is
        // a normal result for language 0.
        EXPECT_EQ(r.module != nullptr, c.language == 1) << c.name;
        EXPECT_LE(loads, 3) << c.name;
    }
}

// The first argument that is not a switch becomes the file and turns the command into FileOpen;
// later names are ignored, as d.vlm shows. A leading slash is ambiguous: "/root.vlm" is a path,
// but "/p" is a switch and leaves the command at FileNew. The splash switch works with either
// prefix and in any letter case, "/Embedding" also hides the splash, and an unknown switch such as
// "-x" changes nothing.
TEST(CommandLineInfo, NamesAFileAndTheSplashSwitch) {
    struct Case {
        QStringList args;
        CCommandLineInfo::ShellCommand command;
        const char* file;
        bool splash;
    };
    const Case cases[] = {
        {{}, CCommandLineInfo::FileNew, "", true},
        {{QStringLiteral("/tmp/a.vlm")}, CCommandLineInfo::FileOpen, "/tmp/a.vlm", true},
        {{QStringLiteral("/nosplash"), QStringLiteral("b.vlm")}, CCommandLineInfo::FileOpen, "b.vlm", false},
        {{QStringLiteral("--nosplash")}, CCommandLineInfo::FileNew, "", false},
        {{QStringLiteral("-x"), QStringLiteral("c.vlm"), QStringLiteral("d.vlm")}, CCommandLineInfo::FileOpen, "c.vlm", true},
        {{QStringLiteral("/root.vlm")}, CCommandLineInfo::FileOpen, "/root.vlm", true},
        {{QStringLiteral("/Embedding")}, CCommandLineInfo::FileNew, "", false},
        {{QStringLiteral("/NOSPLASH"), QStringLiteral("/p")}, CCommandLineInfo::FileNew, "", false},
    };
    for (const Case& c : cases) {
        CCommandLineInfo info;
        info.ParseCommandLine(c.args);
        EXPECT_EQ(info.m_nShellCommand, c.command) << c.args.join(u' ').toStdString();
        EXPECT_EQ(info.m_strFileName, QString::fromLatin1(c.file));
        EXPECT_EQ(info.m_bShowSplash, c.splash);
    }
}

// Gives each test an application with its registry key and profile name set, which together decide
// where the placement is stored. The key itself is not created here, because its absence is one of
// the tested cases.
class PlacementTest : public ::testing::Test {
protected:
    void SetUp() override {
        app.SetRegistryKey(QStringLiteral("TAVO\\Orvanel"));
        app.m_pszProfileName = QStringLiteral("Vel");
    }
    // Reading and writing a placement both fail until this key exists, so tests that expect
    // success call this first.
    void openKey() { ProfileStore(ProfileStore::Scope::User, app.ApplicationKey()).createKey(); }

    // Declared before the application so that it is constructed first and destroyed last.
    TempConfig config;
    CVelmoraApp app;
};

// The key exists but holds no values, so every field comes from its default. The odd desktop size
// shows that fractions are cut off, not rounded.
TEST_F(PlacementTest, DefaultsAreEightyPercentOfTheDesktopCentred) {
    openKey();
    WINDOWPLACEMENT wp;
    ASSERT_TRUE(ReadWindowPlacement(wp, QRect(0, 0, 1281, 801)));
    EXPECT_EQ(wp.flags, 0u);
    EXPECT_EQ(wp.showCmd, SW_SHOWNORMAL);
    EXPECT_EQ(wp.ptMinPosition.x, -1);
    EXPECT_EQ(wp.ptMaxPosition.y, -1);
    // 1281 * 0.8 = 1024.8 -> 1024; 801 * 0.8 = 640.8 -> 640; centre (640, 400).
    EXPECT_EQ(wp.rcNormalPosition.left, 640 - 512);
    EXPECT_EQ(wp.rcNormalPosition.top, 400 - 320);
    EXPECT_EQ(wp.rcNormalPosition.right - wp.rcNormalPosition.left, 1024);
    EXPECT_EQ(wp.rcNormalPosition.bottom - wp.rcNormalPosition.top, 640);
}

TEST_F(PlacementTest, WithoutTheApplicationKeyReadFailsWithAZeroedRecord) {
    WINDOWPLACEMENT wp;
    // A non-zero start value proves that a failed read still clears the record, leaving only its
    // length set.
    wp.showCmd = 7;
    EXPECT_FALSE(ReadWindowPlacement(wp, QRect(0, 0, 1000, 800)));
    EXPECT_EQ(wp.length, sizeof(WINDOWPLACEMENT));
    EXPECT_EQ(wp.showCmd, 0u);
    EXPECT_EQ(wp.rcNormalPosition.right, 0);
    // Writing does not create the missing key; it reports failure.
    EXPECT_FALSE(WriteWindowPlacement(wp));
}

TEST_F(PlacementTest, WrittenValuesComeBack) {
    openKey();
    WINDOWPLACEMENT wp;
    // These values differ from the defaults, so a read that ignored the store could not pass.
    wp.flags = 2;
    wp.showCmd = SW_SHOWMAXIMIZED;
    wp.ptMinPosition = {-32000, -32000};
    wp.ptMaxPosition = {-8, -8};
    wp.rcNormalPosition = {10, 20, 810, 620};
    ASSERT_TRUE(WriteWindowPlacement(wp));
    // The right edge is stored as a coordinate, not as a width: 810, where the width would be 800.
    EXPECT_EQ(app.GetProfileInt(QStringLiteral("WindowPlacement"), QStringLiteral("NormalPositionRight"), 0), 810u);
    WINDOWPLACEMENT back;
    ASSERT_TRUE(ReadWindowPlacement(back, QRect(0, 0, 1000, 800)));
    EXPECT_EQ(back.flags, 2u);
    EXPECT_EQ(back.showCmd, SW_SHOWMAXIMIZED);
    EXPECT_EQ(back.ptMinPosition.x, -32000);
    EXPECT_EQ(back.ptMaxPosition.y, -8);
    EXPECT_EQ(back.rcNormalPosition.left, 10);
    EXPECT_EQ(back.rcNormalPosition.top, 20);
    EXPECT_EQ(back.rcNormalPosition.right, 810);
    EXPECT_EQ(back.rcNormalPosition.bottom, 620);
}

// A stored rectangle is kept only if a large enough part of it shows on some screen. A piece of 64
// by 32 is enough, while a strip 40 wide, from -760 to 40, is not. The second screen spans x from
// 1920 to 3200 and starts at y = 30, so a window at x = 3300 or one lying wholly in the top 30
// rows counts as unseen. Empty and inverted rectangles are replaced as well.
TEST_F(PlacementTest, ARectangleNoScreenShowsFallsBackToTheDefault) {
    openKey();
    // Two screens side by side, the right one with a panel along its top.
    const QList<QRect> screens{QRect(0, 0, 1920, 1080), QRect(1920, 30, 1280, 994)};
    const QRect desktop(0, 0, 1920, 1080);
    // The fallback depends on the desktop rectangle alone, not on the list of screens.
    const RECT def = DefaultNormalRect(desktop);
    struct Case {
        const char* what;
        RECT stored;
        bool kept;
    } const cases[] = {
        {"on the first screen", {100, 100, 900, 700}, true},
        {"on the second screen", {2000, 100, 3000, 800}, true},
        {"across both", {1500, 100, 2500, 800}, true},
        {"mostly off the left edge", {-760, 100, 40, 700}, false},
        {"a corner of 64 by 32 left", {-736, -568, 64, 32}, true},
        {"on a third monitor, unplugged", {3300, 100, 4100, 700}, false},
        {"below every screen", {100, 1200, 900, 1800}, false},
        {"on the second screen's panel only", {2000, 0, 3000, 30}, false},
        {"empty", {500, 500, 500, 500}, false},
        {"inside out", {900, 700, 100, 100}, false},
    };
    for (const Case& c : cases) {
        WINDOWPLACEMENT wp;
        wp.rcNormalPosition = c.stored;
        // Writing accepts even empty or inverted rectangles; the check is made on reading, when
        // the present screens are known. Each row overwrites the one before.
        ASSERT_TRUE(WriteWindowPlacement(wp));
        WINDOWPLACEMENT back;
        ASSERT_TRUE(ReadWindowPlacement(back, desktop, screens));
        const RECT expected = c.kept ? c.stored : def;
        EXPECT_EQ(back.rcNormalPosition.left, expected.left) << c.what;
        EXPECT_EQ(back.rcNormalPosition.top, expected.top) << c.what;
        EXPECT_EQ(back.rcNormalPosition.right, expected.right) << c.what;
        EXPECT_EQ(back.rcNormalPosition.bottom, expected.bottom) << c.what;
    }
}

}  // namespace
