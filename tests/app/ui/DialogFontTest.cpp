/*
 * Checks how ApplyDialogFont() spreads the application's dialog font over a dialog and its
 * controls. The fixture holds a dialog with two numbered controls, and a test switches the font on
 * by pointing the application at it. Fonts are compared before and after, or by the point size 17.
 */
#include <QDialog>
#include <QFont>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>
#include <gtest/gtest.h>

#include "document/VelmoraApp.h"
#include "platform/ui/DialogFont.h"
#include "platform/ui/ControlId.h"

namespace {

struct DialogFontTest : ::testing::Test {
    CVelmoraApp app;
    QFont dialogFont{QStringLiteral("DejaVu Sans"), 17};
    QDialog dialog;
    QLineEdit* folder = new QLineEdit(&dialog);
    QLabel* label = new QLabel(QStringLiteral("x"), &dialog);

    void SetUp() override {
        SetControlId(folder, 1001);
        SetControlId(label, 1002);
    }
};

TEST_F(DialogFontTest, NothingWithoutDialogFont) {
    const QFont before = label->font();
    ApplyDialogFont(&dialog, false, {});
    EXPECT_EQ(label->font(), before);
}

TEST_F(DialogFontTest, ExcludedControlsAndKeptDialogFontStay) {
    app.m_pDialogFont = &dialogFont;
    const QFont dialogBefore = dialog.font();
    const QFont folderBefore = folder->font();
    ApplyDialogFont(&dialog, true, {1001});
    EXPECT_EQ(dialog.font(), dialogBefore);
    EXPECT_EQ(folder->font(), folderBefore);
    EXPECT_EQ(label->font().pointSize(), 17);
    // The application is destroyed after the font, as it is declared first, so it must not keep
    // the pointer.
    app.m_pDialogFont = nullptr;
}

TEST_F(DialogFontTest, WholeDialogWhenNotKept) {
    app.m_pDialogFont = &dialogFont;
    ApplyDialogFont(&dialog, false, {});
    EXPECT_EQ(dialog.font().pointSize(), 17);
    EXPECT_EQ(folder->font().pointSize(), 17);
    app.m_pDialogFont = nullptr;
}

}  // namespace
