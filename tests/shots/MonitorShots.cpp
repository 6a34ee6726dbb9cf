// Pictures of the monitor windows with eight axes for a person to look at (run under a display
// with a window manager to see the frames too).
#include <QDir>
#include <QGuiApplication>
#include <QScreen>
#include <QScrollBar>
#include <QTest>

#include "MonitorFixture.h"
#include "Shots.h"
#include "online/ui/DataMonitorDlg.h"
#include "online/ui/StatusDisplayDlg.h"

namespace {

struct MonitorShotsTest : MonitorFixture {
    void Busy() {
        using namespace unitwords;
        unit->RaiseError(1, 0x00031A2B);
        unit->RaiseWarning(2, 0x00020007);
        unit->SetAxisRunning(0, true);
        ShowMonitor(0, monitor::kTorque, 123);
        ShowMonitor(0, monitor::kActualSpeed, 3000);
        ShowMonitor(0, monitor::kAuxiliaryCode, 7);
        ShowMonitor(0, monitor::kAmpPosition, 0x2345);
        ShowMonitor(0, monitor::kAmpPosition + 1, 0x0001);
        ShowWord(ParamBlock(0), 0x100);
        ShowMonitor(0, monitor::kInputs, 0x0005);
        ShowMonitor(3, monitor::kInputs, 0x0002);
        ShowText(3, 2, QByteArray("MTR-\xB0" "400W"));
    }
    void ShootCycle(QWidget* w, const QString& name) {
        w->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(w));
        ASSERT_TRUE(host.RunCycle());
        QTest::qWait(300);
        const QDir dir(ShotDir());
        EXPECT_TRUE(w->grab().save(dir.filePath(name + QStringLiteral(".png"))));
        // The whole screen, with the window manager's frame, where there is one.
        if (QGuiApplication::platformName() == QLatin1String("xcb"))
            QGuiApplication::primaryScreen()->grabWindow(0).save(dir.filePath(name + QStringLiteral("_screen.png")));
    }
};

TEST_F(MonitorShotsTest, Write) {
    Busy();
    {
        CDataMonitorDlg dlg(EightAxes(), *link, nullptr, &host);
        ShootCycle(&dlg, QStringLiteral("data_monitor"));
        dlg.ScrollBar()->setValue(4);
        QTest::qWait(100);
        dlg.grab().save(QDir(ShotDir()).filePath(QStringLiteral("data_monitor_scrolled.png")));
    }
    {
        CStatusDisplayDlg dlg(EightAxes(), *link, nullptr, &host);
        ShootCycle(&dlg, QStringLiteral("status_display"));
    }
}

}  // namespace
