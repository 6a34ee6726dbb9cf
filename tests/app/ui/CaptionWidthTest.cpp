// Dialogs with a long caption and little in them are as wide as the caption, so that a window
// manager does not shorten it ("Communi... error").
#include <QFontMetrics>
#include <QLayout>
#include <QTest>

#include "ShellFixture.h"
#include "link/ui/CommErrorDlg.h"
#include "link/ui/FromWriteWaitDlg.h"
#include "link/ui/SelectSlotDlg.h"
#include "linklib/ui/LinkSettingsDlg.h"
#include "linklib/ui/StationDlg.h"

namespace {

class CaptionWidthTest : public ShellTest {};

int CaptionAdvance(const QWidget& w) {
    QFont bold = w.font();
    bold.setBold(true);
    return QFontMetrics(bold).horizontalAdvance(w.windowTitle());
}

void ExpectCaptionFits(QWidget& w, const char* name) {
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    EXPECT_GT(w.width(), CaptionAdvance(w) + 80) << name << ": " << w.windowTitle().toStdString();
}

TEST_F(CaptionWidthTest, ShortDialogsWithLongCaptions) {
    CCommErrorDlg error;
    ExpectCaptionFits(error, "communication error");
    CLinkSettingsDlg settings(nullptr, QStringLiteral("sim"), 0);
    ExpectCaptionFits(settings, "communication settings");
    CStationDlg station(nullptr, 0);
    ExpectCaptionFits(station, "station");
    CSelectSlotDlg slot(nullptr, 0, nullptr);
    ExpectCaptionFits(slot, "select slot");
    // Not shown: it starts watching the unit as it shows. Its fixed size is that of its layout.
    CFromWriteWaitDlg wait(nullptr);
    wait.layout()->activate();
    EXPECT_GT(wait.width(), CaptionAdvance(wait) + 80) << wait.windowTitle().toStdString();
}

}  // namespace
