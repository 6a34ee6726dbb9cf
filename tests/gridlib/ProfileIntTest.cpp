/*
 * Checks the free functions that read and write integers in the user's profile, and the one that
 * names the application key and tells whether it exists. Writes never create keys on their own, so
 * the tests add the application key and then the section step by step through ProfileStore and
 * watch when a write starts to succeed. Reads need no preparation and return the caller's default
 * when there is no usable number.
 */
#include <QFileInfo>
#include <gtest/gtest.h>

#include "TempConfig.h"
#include "platform/ProfileStore.h"
#include "platform/WinApp.h"
#include "velgrid/Utilities.h"

namespace {

class ProfileIntTest : public ::testing::Test {
protected:
    ProfileIntTest() { m_app.SetRegistryKey(QStringLiteral("TAVO\\Orvanel")); }
    // Opens the same application key as the functions under test, so keys can be prepared and
    // results checked without them.
    ProfileStore user() const { return ProfileStore(ProfileStore::Scope::User, m_app.ApplicationKey()); }

    TempConfig m_config;
    CWinApp m_app{QStringLiteral("Vel")};
};

TEST_F(ProfileIntTest, CanOpenRegistoryNamesTheKeyAndReportsWhetherItExists) {
    QString key;
    // The path is filled in even when the result is FALSE; the result only tells whether the key
    // exists.
    EXPECT_FALSE(CanOpenRegistory(key));
    EXPECT_EQ(key, "Software\\TAVO\\Orvanel\\Vel");
    ASSERT_TRUE(user().createKey());
    EXPECT_TRUE(CanOpenRegistory(key));
    EXPECT_EQ(key, "Software\\TAVO\\Orvanel\\Vel");
}

TEST_F(ProfileIntTest, WritingNeedsTheApplicationKeyAndTheSection) {
    // Two refusals come first: without the application key no file appears, and with the key but
    // no section the section is not created.
    EXPECT_FALSE(TAVOExWriteProfileInt("Grid", "Width", 5));
    EXPECT_FALSE(QFileInfo::exists(user().filePath()));

    ASSERT_TRUE(user().createKey());
    EXPECT_FALSE(TAVOExWriteProfileInt("Grid", "Width", 5));
    EXPECT_FALSE(user().keyExists(QStringLiteral("Grid")));

    ASSERT_TRUE(user().createKey(QStringLiteral("Grid")));
    EXPECT_TRUE(TAVOExWriteProfileInt("Grid", "Width", -7));
    EXPECT_EQ(TAVOExReadProfileInt("Grid", "Width", 3), -7);
    EXPECT_EQ(user().readInt(QStringLiteral("Grid"), QStringLiteral("Width")), -7);

    // No section: the value sits in the application key itself.
    EXPECT_TRUE(TAVOExWriteProfileInt(nullptr, "Top", 11));
    // A null and an empty section mean the same place, so 12 overwrites 11.
    EXPECT_TRUE(TAVOExWriteProfileInt("", "Top", 12));
    EXPECT_EQ(TAVOExReadProfileInt(nullptr, "Top", 0), 12);
    EXPECT_FALSE(TAVOExWriteProfileInt("Grid", nullptr, 1));
}

TEST_F(ProfileIntTest, ReadingFallsBackToTheDefault) {
    EXPECT_EQ(TAVOExReadProfileInt("Grid", "Width", 42), 42);
    // With true as last argument the store accepts the write although no key was created before.
    // The value exists but is text, so the integer read returns the default.
    ASSERT_TRUE(user().writeString(QStringLiteral("Grid"), QStringLiteral("Name"), QStringLiteral("wide"), true));
    EXPECT_EQ(TAVOExReadProfileInt("Grid", "Name", 42), 42);
    EXPECT_EQ(TAVOExReadProfileInt("Grid", "Missing", 42), 42);
    EXPECT_EQ(TAVOExReadProfileInt("Grid", nullptr, 42), 42);
}

TEST(ProfileIntWithoutApp, KeyIsEmptiedAndNothingIsStored) {
    TempConfig config;
    ASSERT_EQ(AfxGetApp(), nullptr);
    // Starts with old text to show that the path is emptied, not left alone, when there is no
    // application object.
    QString key = QStringLiteral("old");
    EXPECT_FALSE(CanOpenRegistory(key));
    EXPECT_TRUE(key.isEmpty());
    EXPECT_FALSE(TAVOExWriteProfileInt("Grid", "Width", 5));
    EXPECT_EQ(TAVOExReadProfileInt("Grid", "Width", 9), 9);
}

}  // namespace
