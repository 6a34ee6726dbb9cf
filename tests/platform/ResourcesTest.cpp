/*
 * Tests string lookup by id across resource modules: parsing a text table, the search order, and
 * loading and freeing module files. The current handle, the chain and the module folder are shared
 * by the whole process, so the fixture resets them after each test.
 */
#include <QDir>
#include <gtest/gtest.h>

#include "platform/Resources.h"

namespace {

class ResourcesTest : public ::testing::Test {
protected:
    void TearDown() override {
        Resources::ResetForTests();
        Resources::SetModuleFolder(QStringLiteral(VELMORA_BIN_DIR));
    }
};

TEST_F(ResourcesTest, TableParsesIdsTextsAndEscapes) {
    // Ids may be decimal or hexadecimal, 0x10 being 16. The comment, the blank line and the line
    // with the id bad are skipped, while id 7 with no text still counts, which leaves three
    // strings.
    auto m = ResourceModule::fromTable("t", "# comment\n128\tVelmora\\nUntitled\r\n0x10\ta\\tb\\\\c\nbad\tx\n\n7\t\n");
    EXPECT_EQ(m->string(128), "Velmora\nUntitled");
    EXPECT_EQ(m->string(16), "a\tb\\c");
    EXPECT_TRUE(m->hasString(7));
    EXPECT_EQ(m->string(7), "");
    EXPECT_EQ(m->stringCount(), 3);
}

TEST_F(ResourcesTest, CurrentHandleComesBeforeTheChain) {
    auto app = ResourceModule::fromTable("app", "1\tapp one\n2\tapp two\n");
    auto lib = ResourceModule::fromTable("lib", "1\tlib one\n3\tlib three\n");
    Resources::AddToChain(app.get());
    Resources::AddToChain(lib.get());
    EXPECT_EQ(Resources::LoadString(1), "app one");
    Resources::SetCurrentHandle(lib.get());
    EXPECT_EQ(Resources::LoadString(1), "lib one");
    EXPECT_EQ(Resources::LoadString(2), "app two");
    EXPECT_EQ(Resources::LoadString(3), "lib three");
    QString text = "x";
    EXPECT_FALSE(Resources::TryLoadString(99, text));
    EXPECT_TRUE(text.isEmpty());
}

TEST_F(ResourcesTest, ModulesLoadByFileNameBesideTheProgramOnly) {
    HINSTANCE ja = Resources::LoadModule(QStringLiteral("VelResJpn.so"));
    ASSERT_NE(ja, nullptr);
    EXPECT_EQ(ja->name(), "VelResJpn.so");
    Resources::FreeModule(ja);

    EXPECT_EQ(Resources::LoadModule(QStringLiteral("Missing.so")), nullptr);
    // A path is refused even where it could lead to the module; only a bare file name is accepted.
    EXPECT_EQ(Resources::LoadModule(QStringLiteral("../bin/VelResJpn.so")), nullptr);
    Resources::SetModuleFolder(QDir::tempPath());
    EXPECT_EQ(Resources::LoadModule(QStringLiteral("VelResJpn.so")), nullptr);
}

TEST_F(ResourcesTest, FreeingTheCurrentModuleClearsTheHandle) {
    HINSTANCE ja = Resources::LoadModule(QStringLiteral("VelResJpn.so"));
    ASSERT_NE(ja, nullptr);
    Resources::SetCurrentHandle(ja);
    Resources::FreeModule(ja);
    EXPECT_EQ(Resources::CurrentHandle(), nullptr);
}

}  // namespace
