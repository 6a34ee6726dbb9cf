// The axis dialogs, the file properties, and the axis icons and drag cursors.
#include <QPainter>

#include "Shots.h"
#include "editors/ui/AxisArt.h"
#include "editors/ui/AxisResourceIds.h"
#include "editors/ui/ChangeGroupDlg.h"
#include "editors/ui/GroupSettingsDlg.h"
#include "editors/ui/UsedAxisDlg.h"
#include "model/ui/FilePropertyDlg.h"
#include "resources/ProgramResources.h"

// Puts each axis dialog and the file properties into a fixed state and saves a picture of it, then
// does the same for the icons and cursors. Each block builds its own dialog, so no state carries
// over from one picture to the next. The resources are installed first, before a dialog is built.
// Only the saving of icons and cursors is checked here.
TEST(DialogShots, Write) {
    InstallShotResources();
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
        // The numbers added, 0, 1, 2 and 6, were all marked as used above; 3 and 4 are used but
        // added to no group.
        d.AddToGroup(0, 0);
        d.AddToGroup(0, 1);
        d.AddToGroup(0, 2);
        d.AddToGroup(3, 6);
        Shoot(&d, QStringLiteral("group_settings"));
        d.activateWindow();
        // Clicked after the first picture, so the second shows the same dialog with the focus
        // changed.
        QTest::mouseClick(&d, Qt::LeftButton, {}, d.TileRect(3).center());
        Grab(&d, QStringLiteral("group_settings_focus"));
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
        EXPECT_TRUE(AxisIconPixmap(id, 64, 1.0).save(ShotPath(QStringLiteral("icon_%1").arg(id))));
    for (int id : {IDC_CURSOR_DROP_ALLOWED, IDC_CURSOR_DROP_REFUSED}) {
        QPixmap shown(QSize(64, 64));
        shown.fill(Qt::lightGray);
        // The painter is a temporary that ends with this statement, so the drawing is finished
        // before the pixmap is saved.
        QPainter(&shown).drawPixmap(QRect(0, 0, 64, 64), AxisCursor(id, 2.0).pixmap());
        EXPECT_TRUE(shown.save(ShotPath(QStringLiteral("cursor_%1").arg(id))));
    }
}
