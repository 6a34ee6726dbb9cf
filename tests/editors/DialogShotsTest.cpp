// Pictures of the dialogs for a person to look at: written only when VELMORA_SHOT_DIR is set.
#include <QCheckBox>
#include <QDir>
#include <QPainter>
#include <QTest>
#include <gtest/gtest.h>

#include "editors/ui/AxisArt.h"
#include "editors/ui/AxisResourceIds.h"
#include "editors/ui/ChangeGroupDlg.h"
#include "editors/ui/GroupSettingsDlg.h"
#include "editors/ui/UsedAxisDlg.h"
#include "model/ui/FilePropertyDlg.h"
#include "platform/ui/ControlId.h"
#include "resources/ProgramResources.h"

namespace {

// An unset variable gives an empty string, which is what makes the test below skip itself.
QString ShotDir() { return qEnvironmentVariable("VELMORA_SHOT_DIR"); }

// A failed ASSERT_TRUE leaves only this function. The calling test is marked as failed but goes on
// to its next picture.
void Shoot(QWidget* w, const QString& name) {
    w->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(w));
    // Runs the event loop for a moment so that pending paint events are handled before the grab.
    QTest::qWait(50);
    // filePath only joins the names and creates nothing, so the directory must exist or save
    // fails.
    EXPECT_TRUE(w->grab().save(QDir(ShotDir()).filePath(name + QStringLiteral(".png"))));
}

// Each dialog lives in a block of its own and is destroyed before the next one is shown.
TEST(DialogShots, Write) {
    if (ShotDir().isEmpty())
        GTEST_SKIP() << "VELMORA_SHOT_DIR not set";
    InstallProgramResources();
    {
        CUsedAxisDlg d;
        for (int k : {0, 1, 2, 4})
            d.SetAxis(k, true);
        Shoot(&d, QStringLiteral("used_axis"));
    }
    {
        CUsedAxisDlg d;
        d.SetMode(1);
        for (int k : {0, 1, 4})
            d.SetAxis(k, true);
        Shoot(&d, QStringLiteral("used_axis_initialize"));
    }
    {
        CGroupSettingsDlg d;
        for (int k : {0, 1, 2, 3, 4, 6})
            d.SetAxisUsed(k, true);
        // Group A is filled with its three axes, which the refused drop at the end of this block
        // depends on; axes 3 and 4 stay independent.
        d.AddToGroup(0, 0);
        d.AddToGroup(0, 1);
        d.AddToGroup(0, 2);
        d.AddToGroup(3, 6);
        Shoot(&d, QStringLiteral("group_settings"));
        d.activateWindow();
        QTest::mouseClick(&d, Qt::LeftButton, {}, d.TileRect(3).center());
        QTest::qWait(50);
        EXPECT_TRUE(d.grab().save(QDir(ShotDir()).filePath(QStringLiteral("group_settings_focus.png"))));
        QTest::mousePress(&d, Qt::LeftButton, {}, d.TileRect(3).center());
        QTest::mouseMove(&d, d.GroupRect(0).center());
        // Read while the button is still down, because the release ends the drag.
        EXPECT_EQ(d.DragCursorId(), IDC_CURSOR_DROP_REFUSED);
        QTest::mouseRelease(&d, Qt::LeftButton, {}, d.GroupRect(0).center());
    }
    {
        CChangeGroupDlg d;
        d.SetGroup(1);
        Shoot(&d, QStringLiteral("change_group"));
    }
    {
        CFilePropertyDlg d;
        d.SetFilePath(QStringLiteral("/home/kato/projects/line1.vlm"));
        d.SetCreator(QStringLiteral("Kato"));
        d.SetComment(QStringLiteral("Press line, station 2"));
        d.SetDate(QStringLiteral("2026/12/20"));
        Shoot(&d, QStringLiteral("file_property"));
    }
    for (int id : {IDI_AXIS_USED, IDI_AXIS_UNUSED})
        AxisIconPixmap(id, 64, 1.0).save(QDir(ShotDir()).filePath(QStringLiteral("icon_%1.png").arg(id)));
    for (int id : {IDC_CURSOR_DROP_ALLOWED, IDC_CURSOR_DROP_REFUSED}) {
        QPixmap shown(QSize(64, 64));
        shown.fill(Qt::lightGray);
        // The temporary QPainter is gone at the end of this statement, so painting has finished
        // before the pixmap is saved. The target rectangle scales the cursor to 64 by 64, whatever
        // size it comes in.
        QPainter(&shown).drawPixmap(QRect(0, 0, 64, 64), AxisCursor(id, 2.0).pixmap());
        shown.save(QDir(ShotDir()).filePath(QStringLiteral("cursor_%1.png").arg(id)));
    }
}

}  // namespace
