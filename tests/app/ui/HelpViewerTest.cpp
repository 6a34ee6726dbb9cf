// Help: the page of a context, the contents, and pages for every dialog's help button.
#include <QApplication>
#include <QFileInfo>

#include "ShellFixture.h"
#include "document/AppHelpers.h"
#include "document/VelmoraApp.h"
#include "app/ui/HelpViewer.h"
#include "app/ui/Wiring.h"
#include "resources/ids.h"

namespace {

const QString kEnglish = QStringLiteral(VELMORA_BIN_DIR "/VelmoraEnu.chm");
const QString kJapanese = QStringLiteral(VELMORA_BIN_DIR "/VelmoraJpn.chm");

TEST(HelpViewer, PagesByContextWithTheContentsAsFallback) {
    const QString en = QStringLiteral(VELMORA_BIN_DIR "/help/en/");
    const QString ja = QStringLiteral(VELMORA_BIN_DIR "/help/ja/");
    struct Case {
        QString helpPath;
        UINT command;
        UINT context;
        QString page;
    };
    const Case cases[] = {
        {kEnglish, HH_HELP_CONTEXT, IDH_CONFIGURATION, en + QStringLiteral("6600.html")},
        {kEnglish, HH_HELP_CONTEXT, IDH_FILE_PROPERTY, en + QStringLiteral("2500.html")},
        {kEnglish, HH_HELP_CONTEXT, IDH_PARAMETER_SETTINGS, en + QStringLiteral("4000.html")},
        {kEnglish, HH_HELP_CONTEXT, IDH_VERIFY_RESULT, en + QStringLiteral("7200.html")},
        {kEnglish, HH_HELP_CONTEXT, 123456, en + QStringLiteral("index.html")},
        {kEnglish, HH_DISPLAY_TOC, 0, en + QStringLiteral("index.html")},
        {kJapanese, HH_DISPLAY_TOC, 0, ja + QStringLiteral("index.html")},
        // Pages not translated yet come in English.
        {kJapanese, HH_HELP_CONTEXT, IDH_CONFIGURATION, en + QStringLiteral("6600.html")},
    };
    for (const Case& c : cases) {
        const QString page = CHelpViewer::PageFor(c.helpPath, c.command, c.context);
        EXPECT_EQ(QFileInfo(page).absoluteFilePath(), QFileInfo(c.page).absoluteFilePath()) << c.context;
        EXPECT_TRUE(QFileInfo::exists(page)) << page.toStdString();
    }
}

class ShowHelpTest : public ShellTest {
protected:
    ~ShowHelpTest() override {
        // Found first, deleted after: a deleted window takes its own top-level children along.
        std::vector<CHelpViewer*> viewers;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* v = qobject_cast<CHelpViewer*>(w))
                viewers.push_back(v);
        for (CHelpViewer* v : viewers)
            delete v;
        SetHelpViewerLoader(nullptr);
    }
    CVelmoraApp app;
};

TEST_F(ShowHelpTest, ShowHelpOpensOneWindowOnTheContextsPage) {
    WireProgram();
    ShowHelp(IDH_CONFIGURATION, true);
    ShowHelp(IDH_FILE_PROPERTY, true);
    std::vector<CHelpViewer*> windows;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* v = qobject_cast<CHelpViewer*>(w); v && v->isVisible())
            windows.push_back(v);
    ASSERT_EQ(windows.size(), 1u);
    EXPECT_TRUE(windows[0]->CurrentPage().endsWith(QStringLiteral("/help/en/2500.html")));
    EXPECT_TRUE(windows[0]->Browser()->toPlainText().contains(QStringLiteral("File property")));
    ShowHelp(0, false);
    EXPECT_TRUE(windows[0]->CurrentPage().endsWith(QStringLiteral("/help/en/index.html")));
}

}  // namespace
