// Pictures of the positioning and teaching panels for a person to look at, with a table running
// on the group and an error on the axis alone. VELMORA_SHOT_LANG=ja takes the Japanese texts.
#include <QFile>

#include "PositioningFixture.h"
#include "Shots.h"
#include "online/ui/PositioningPanelDlg.h"
#include "online/ui/TeachingPanelDlg.h"

namespace {

// Grabs both panels while the unit holds a live state: a table started and run on, then an error
// raised on the single axis. SetUp chooses the texts before a panel is built, ShootCycles shows a
// panel and has the host run one cycle before the grab, and TearDown takes the Japanese texts out
// again. A set japanese pointer marks the Japanese run, both for TearDown and for the file names.
struct PanelShotsTest : PositioningFixture {
    std::unique_ptr<ResourceModule> japanese;

    void SetUp() override {
        PositioningFixture::SetUp();
        if (qEnvironmentVariable("VELMORA_SHOT_LANG") != QLatin1String("ja"))
            return;
        QFile table(QStringLiteral(VELMORA_SOURCE_DIR "/resources/strings/ja.tsv"));
        ASSERT_TRUE(table.open(QIODevice::ReadOnly));
        japanese = ResourceModule::fromTable(QStringLiteral("ja"), table.readAll());
        Resources::SetCurrentHandle(japanese.get());
        Resources::AddToChain(ProgramResourceHandle());
    }
    void TearDown() override {
        // The module dies with the fixture, so the program's resources go back in while it still
        // exists.
        if (japanese) {
            Resources::RemoveFromChain(ProgramResourceHandle());
            InstallProgramResources();
        }
        PositioningFixture::TearDown();
    }
    void ShootCycles(QWidget* w, const QString& name) {
        w->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(w));
        // A failed ASSERT leaves only this helper; the test goes on to the next panel.
        ASSERT_TRUE(host.RunCycle());
        QTest::qWait(300);
        Grab(w, name);
    }
};

TEST_F(PanelShotsTest, Write) {
    const QString suffix = japanese ? QStringLiteral("_ja") : QString();
    const PanelSetup setup{&host, link.get(), {200, 50}};
    ASSERT_EQ(unitLink.StartPositioning(0), 0);
    Run(1500);
    unit->RaiseError(kSingleAxis, 0x00020202);
    {
        CPositioningPanelDlg panel(unitLink, Axes(), nullptr, setup);
        ShootCycles(&panel, QStringLiteral("positioning_panel") + suffix);
    }
    {
        CTeachingPanelDlg panel(unitLink, Axes(), doc, nullptr, setup);
        ShootCycles(&panel, QStringLiteral("teaching_panel") + suffix);
    }
}

}  // namespace
