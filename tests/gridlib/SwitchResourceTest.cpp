/*
 * Checks which resource module is current while grid code and application code call each other.
 * The current handle is shared by the whole process: CSwitchResource saves it when constructed,
 * Switch makes the library (0) or the Japanese module (1) current, and CSwitchAppRes goes back to
 * the application's module for the length of a scope. Scopes must therefore close in reverse
 * order. The fixture puts its own application module in place for each test and restores handle,
 * module folder and language afterwards.
 */
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <memory>

#include "platform/WinApp.h"
#include "velgrid/SwitchAppRes.h"
#include "velgrid/SwitchResource.h"
#include "velgrid/Utilities.h"
#include "velgrid/ids.h"

namespace {

constexpr UINT kCantBePasted = IDS_PASTE_REFUSED;
constexpr UINT kNotFound = IDS_FIND_NO_MORE;

// An application with resources of its own current, as the program runs between grid calls.
class SwitchResourceTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_app.m_hInstance = m_appModule.get();
        // Saved before the next line replaces it; the other order would make TearDown restore the
        // test's own module.
        m_previous = Resources::CurrentHandle();
        Resources::SetCurrentHandle(m_appModule.get());
        m_language = GetTAVOExLanguage();
    }
    // Runs before the members are destroyed, so the current handle no longer refers to m_appModule
    // when that module goes away. The folder is reset because one test points it at an empty
    // directory.
    void TearDown() override {
        Resources::SetCurrentHandle(m_previous);
        Resources::SetModuleFolder(QStringLiteral(VELMORA_BIN_DIR));
        TAVOExSetLanguage(m_language);
    }
    HINSTANCE app() const { return m_appModule.get(); }

    CWinApp m_app{QStringLiteral("Velmora")};
    // The first entry has the same number as kCantBePasted, so one LoadString call shows whose
    // resources are current. Number 1 exists to prove that the library's own lookup does not reach
    // the application's strings.
    std::unique_ptr<ResourceModule> m_appModule =
        ResourceModule::fromTable(QStringLiteral("app"), "30008\tthe program's own text\n1\tapp one\n");
    HINSTANCE m_previous = nullptr;
    int m_language = 1;
};

TEST_F(SwitchResourceTest, LanguageZeroSelectsTheLibraryAndAppResSelectsTheApplication) {
    ASSERT_NE(GetDLLModuleHandle(), nullptr);
    {
        CSwitchResource grid;
        // Construction just records the current handle; nothing is switched until Switch is
        // called.
        EXPECT_EQ(grid.m_hSaved, app());
        EXPECT_EQ(grid.m_hResource, nullptr);
        ASSERT_TRUE(grid.Switch(0));
        EXPECT_EQ(Resources::CurrentHandle(), GetDLLModuleHandle());
        EXPECT_EQ(grid.m_hResource, GetDLLModuleHandle());
        EXPECT_EQ(grid.m_nResLanguage, 0);
        EXPECT_TRUE(grid.m_bSwitched);
        EXPECT_EQ(Resources::LoadString(kCantBePasted), "Can't be pasted.");
        {
            // Opened inside the grid scope, as when the grid calls back into the application. Its
            // end must give the library back, not leave the application current.
            CSwitchAppRes back;
            EXPECT_TRUE(back.m_bSwitched);
            EXPECT_EQ(Resources::CurrentHandle(), app());
        }
        EXPECT_EQ(Resources::CurrentHandle(), GetDLLModuleHandle());
    }
    EXPECT_EQ(Resources::CurrentHandle(), app());
}

TEST_F(SwitchResourceTest, NestedScopesRestoreInReverseOrder) {
    CSwitchResource outer;
    ASSERT_TRUE(outer.Switch(1));
    const HINSTANCE japanese = Resources::CurrentHandle();
    ASSERT_NE(japanese, nullptr);
    EXPECT_EQ(japanese->name(), kGridJapaneseModule);
    {
        CSwitchResource inner;
        // The inner scope saves the module it finds, which is the Japanese one and not the
        // application's. That is why its end leads back to Japanese.
        EXPECT_EQ(inner.m_hSaved, japanese);
        ASSERT_TRUE(inner.Switch(0));
        {
            CSwitchAppRes back;
            EXPECT_EQ(Resources::CurrentHandle(), app());
            {
                // Application code needs no switch while its own resources are current.
                CSwitchAppRes again;
                EXPECT_FALSE(again.m_bSwitched);
            }
            // The scope that switched nothing must also restore nothing, so the application is
            // still current here.
            EXPECT_EQ(Resources::CurrentHandle(), app());
        }
        EXPECT_EQ(Resources::CurrentHandle(), GetDLLModuleHandle());
    }
    EXPECT_EQ(Resources::CurrentHandle(), japanese);
    // An explicit Restore clears m_bSwitched ahead of the destructor, which runs later when the
    // application is already current.
    EXPECT_TRUE(outer.Restore());
    EXPECT_FALSE(outer.m_bSwitched);
    EXPECT_EQ(Resources::CurrentHandle(), app());
}

TEST_F(SwitchResourceTest, JapaneseModuleLivesOnlyWhileItsScopeIsOpen) {
    // Declared outside the block so that the handle can still be compared after the module has
    // been released.
    HINSTANCE japanese = nullptr;
    {
        CSwitchResource scope;
        ASSERT_TRUE(scope.Switch(1));
        japanese = scope.m_hResource;
        EXPECT_TRUE(IsGridResourceHandle(japanese));
        EXPECT_EQ(Resources::LoadString(kCantBePasted), QString::fromUtf8("貼り付けできません。"));
        // Application code called back from here finds the application's resources.
        CSwitchAppRes back;
        EXPECT_TRUE(back.m_bSwitched);
        EXPECT_EQ(Resources::LoadString(kCantBePasted), "the program's own text");
    }
    EXPECT_FALSE(IsGridResourceHandle(japanese));
    EXPECT_EQ(Resources::CurrentHandle(), app());
}

TEST_F(SwitchResourceTest, SwitchingTwiceInOneScopeGivesBackTheFirstModule) {
    CSwitchResource scope;
    ASSERT_TRUE(scope.Switch(1));
    const HINSTANCE first = scope.m_hResource;
    ASSERT_TRUE(scope.Switch(0));
    // The second Switch releases the Japanese module at once. The saved handle stays the one from
    // construction, so Restore leads to the application and not to the released module.
    EXPECT_FALSE(IsGridResourceHandle(first));
    EXPECT_EQ(Resources::CurrentHandle(), GetDLLModuleHandle());
    scope.Restore();
    EXPECT_EQ(Resources::CurrentHandle(), app());
}

TEST_F(SwitchResourceTest, MissingJapaneseModuleChangesNothing) {
    QTemporaryDir empty;
    Resources::SetModuleFolder(empty.path());
    {
        CSwitchResource scope;
        // A failed Switch must leave the scope as constructed, so that its end restores nothing
        // and a later Switch on it can still succeed.
        EXPECT_FALSE(scope.Switch(1));
        EXPECT_FALSE(scope.m_bOK);
        EXPECT_FALSE(scope.m_bSwitched);
        EXPECT_EQ(scope.m_hResource, nullptr);
        EXPECT_EQ(Resources::CurrentHandle(), app());
        // The library itself needs no module file.
        EXPECT_TRUE(scope.Switch(0));
    }
    EXPECT_EQ(Resources::CurrentHandle(), app());

    TAVOExSetLanguage(1);
    QString text = QStringLiteral("stale");
    GetTAVOExDLLString(kCantBePasted, text);
    // A string that cannot be loaded empties the output, so a caller never goes on with the old
    // text.
    EXPECT_TRUE(text.isEmpty());
    TAVOExSetLanguage(0);
    GetTAVOExDLLString(kCantBePasted, text);
    EXPECT_EQ(text, "Can't be pasted.");
}

TEST_F(SwitchResourceTest, AppResOutsideAGridScopeDoesNothing) {
    CSwitchAppRes back;
    EXPECT_FALSE(back.m_bSwitched);
    EXPECT_EQ(Resources::CurrentHandle(), app());
}

TEST_F(SwitchResourceTest, LibraryStringsComeFromTheLanguageOfTheLibrary) {
    struct Case {
        int language;
        UINT id;
        QString text;
    };
    const Case cases[] = {
        {0, kCantBePasted, QStringLiteral("Can't be pasted.")},
        {1, kCantBePasted, QString::fromUtf8("貼り付けできません。")},
        {1, kNotFound, QString::fromUtf8("指定したセルの中に、検索する文字列はこれ以上見つかりません。")},
        {0, 1, QString()},  // the application's string is not the library's
        {1, 1, QString()},
    };
    for (const Case& c : cases) {
        TAVOExSetLanguage(c.language);
        // Filled beforehand so that a lookup that leaves its output alone is noticed.
        QString text = QStringLiteral("stale");
        GetTAVOExDLLString(c.id, text);
        EXPECT_EQ(text, c.text) << c.language << " " << c.id;
        EXPECT_EQ(Resources::CurrentHandle(), app());
    }
}

// The registration belongs to the process, so the test must attach again before it ends or later
// tests would lose the library's strings. After the detach it uses EXPECT and no ASSERT, because
// an ASSERT that fails would return before the attach.
TEST(LibraryAttach, DetachEndsTheRegistrationAndAttachRenewsIt) {
    const HINSTANCE own = GetDLLModuleHandle();
    ASSERT_NE(own, nullptr);
    EXPECT_EQ(Resources::LoadString(kCantBePasted), "Can't be pasted.");  // through the chain
    EXPECT_TRUE(DllMain(nullptr, DLL_PROCESS_DETACH, nullptr));
    EXPECT_EQ(GetDLLModuleHandle(), nullptr);
    EXPECT_TRUE(Resources::LoadString(kCantBePasted).isEmpty());
    {
        CSwitchResource scope;
        EXPECT_FALSE(scope.Switch(0));
    }
    EXPECT_TRUE(DllMain(nullptr, DLL_PROCESS_ATTACH, nullptr));
    EXPECT_EQ(GetDLLModuleHandle(), own);
    EXPECT_EQ(Resources::LoadString(kCantBePasted), "Can't be pasted.");
}

}  // namespace
