// Help: the page of a context, the contents, and pages for every dialog's help button.
#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>
#include <QToolBar>
#include <QToolButton>

#include "ShellFixture.h"
#include "document/AppHelpers.h"
#include "document/VelmoraApp.h"
#include "app/ui/HelpViewer.h"
#include "app/ui/Wiring.h"
#include "platform/Resources.h"
#include "platform/ui/HelpContext.h"
#include "resources/ids.h"

namespace {

// The viewer is given the path of a .chm file, and PageFor() turns it into an HTML page in the
// help folder beside it: VelmoraEnu.chm leads to help/en, VelmoraJpn.chm to help/ja.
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
    // A known context gives the page named after its number, such as 6600.html. The number 123456
    // has no page and falls back to index.html, the same page that HH_DISPLAY_TOC asks for.
    const Case cases[] = {
        {kEnglish, HH_HELP_CONTEXT, IDH_CONFIGURATION, en + QStringLiteral("6600.html")},
        {kEnglish, HH_HELP_CONTEXT, IDH_FILE_PROPERTY, en + QStringLiteral("2500.html")},
        {kEnglish, HH_HELP_CONTEXT, IDH_PARAMETER_SETTINGS, en + QStringLiteral("4000.html")},
        {kEnglish, HH_HELP_CONTEXT, IDH_VERIFY_RESULT, en + QStringLiteral("7200.html")},
        {kEnglish, HH_HELP_CONTEXT, 123456, en + QStringLiteral("index.html")},
        {kEnglish, HH_DISPLAY_TOC, 0, en + QStringLiteral("index.html")},
        {kJapanese, HH_DISPLAY_TOC, 0, ja + QStringLiteral("index.html")},
        {kJapanese, HH_HELP_CONTEXT, IDH_CONFIGURATION, ja + QStringLiteral("6600.html")},
        {kJapanese, HH_HELP_CONTEXT, IDH_VERIFY_RESULT, ja + QStringLiteral("7200.html")},
        {kJapanese, HH_HELP_CONTEXT, IDH_DATA_MONITOR, ja + QStringLiteral("9000.html")},
        {kJapanese, HH_HELP_CONTEXT, IDH_STATUS_DISPLAY, ja + QStringLiteral("9100.html")},
    };
    for (const Case& c : cases) {
        const QString page = CHelpViewer::PageFor(c.helpPath, c.command, c.context);
        // Both sides are made absolute, so a relative and an absolute path to the same page
        // compare equal.
        EXPECT_EQ(QFileInfo(page).absoluteFilePath(), QFileInfo(c.page).absoluteFilePath()) << c.context;
        // The path may be right and the page still not be there, so the file itself is looked for
        // as well.
        EXPECT_TRUE(QFileInfo::exists(page)) << page.toStdString();
    }
}

// Shows the order of the search: the page in the chosen language, then the same page in English,
// then the contents in the chosen language. Page 5 exists only in English and is taken from there;
// page 6 exists nowhere, so the Japanese index.html comes.
TEST(HelpViewer, APageNotTranslatedYetComesInEnglish) {
    QTemporaryDir dir;
    ASSERT_TRUE(QDir(dir.path()).mkpath(QStringLiteral("help/en")));
    ASSERT_TRUE(QDir(dir.path()).mkpath(QStringLiteral("help/ja")));
    // Empty files are enough, since PageFor() only picks a path and nothing here reads the pages.
    for (const char* name : {"help/en/index.html", "help/en/5.html", "help/ja/index.html"}) {
        QFile page(dir.filePath(QString::fromLatin1(name)));
        ASSERT_TRUE(page.open(QIODevice::WriteOnly));
    }
    // The .chm file is never created; only its folder and name matter for the search.
    const QString japanese = dir.filePath(QStringLiteral("VelmoraJpn.chm"));
    EXPECT_EQ(CHelpViewer::PageFor(japanese, HH_HELP_CONTEXT, 5), dir.filePath(QStringLiteral("help/en/5.html")));
    EXPECT_EQ(CHelpViewer::PageFor(japanese, HH_HELP_CONTEXT, 6), dir.filePath(QStringLiteral("help/ja/index.html")));
}

TEST(HelpViewer, EveryContextHasItsPageInBothLanguages) {
    for (const char* language : {"en", "ja"})
        for (UINT context : {IDH_FILE_PROPERTY, IDH_PARAMETER_SETTINGS, IDH_CONFIGURATION, IDH_VERIFY_RESULT}) {
            // The first arg() fills %1 with the language and the second %2 with the number, which
            // gives help/ja/6600.html for the configuration in Japanese.
            const QString page = QStringLiteral(VELMORA_BIN_DIR "/help/%1/%2.html").arg(QLatin1String(language)).arg(context);
            EXPECT_TRUE(QFileInfo::exists(page)) << page.toStdString();
        }
}

// A help window has no parent that would delete it, so it would live on into the next test. The
// destructor removes the windows left over and clears the loader, which is set through a free
// function and not kept in the fixture.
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

// The second ShowHelp() has to reuse the window of the first: one visible viewer is left, and it
// shows the later page. A call for the contents then turns the page in that same window.
TEST_F(ShowHelpTest, ShowHelpOpensOneWindowOnTheContextsPage) {
    WireProgram();
    ShowHelp(IDH_CONFIGURATION, true);
    ShowHelp(IDH_FILE_PROPERTY, true);
    std::vector<CHelpViewer*> windows;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* v = qobject_cast<CHelpViewer*>(w); v && v->isVisible())
            windows.push_back(v);
    // Ends the test unless there is exactly one window, because the lines below use the first
    // entry.
    ASSERT_EQ(windows.size(), 1u);
    EXPECT_TRUE(windows[0]->CurrentPage().endsWith(QStringLiteral("/help/en/2500.html")));
    EXPECT_TRUE(windows[0]->Browser()->toPlainText().contains(QStringLiteral("File property")));
    ShowHelp(0, false);
    EXPECT_TRUE(windows[0]->CurrentPage().endsWith(QStringLiteral("/help/en/index.html")));
}

// The window in front of the others, and its Contents button.
CHelpViewer* ShownViewer() {
    for (QWidget* w : QApplication::allWidgets())
        if (auto* v = qobject_cast<CHelpViewer*>(w); v && v->isVisible())
            return v;
    return nullptr;
}

// Finds the button by its text from the resources, not by its place in the bar. The bar holds
// actions, so widgetForAction() is needed to get the button that can be clicked; null means that
// no action has this text.
QToolButton* ContentsButton(CHelpViewer* viewer) {
    QToolBar* bar = viewer->findChild<QToolBar*>();
    for (QAction* action : bar->actions())
        if (action->text() == Resources::LoadString(IDS_HELP_CONTENTS))
            return qobject_cast<QToolButton*>(bar->widgetForAction(action));
    return nullptr;
}

// Whether the help window was last told that a modal dialog blocks it.
class BlockWatch : public QObject {
public:
    // Installed on the application, the filter sees the events of every object and picks out those
    // of a help window. It returns false in all cases, so the events still reach their receivers.
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (qobject_cast<CHelpViewer*>(watched)) {
            if (event->type() == QEvent::WindowBlocked)
                blocked = true;
            if (event->type() == QEvent::WindowUnblocked)
                blocked = false;
        }
        return false;
    }
    bool blocked = false;
};

TEST_F(ShowHelpTest, TheHelpOfAModalDialogCanBeUsedWhileTheDialogIsOpen) {
    WireProgram();
    BlockWatch watch;
    // Installed before the dialog and the help window open, so that no blocking event is missed.
    qApp->installEventFilter(&watch);
    QDialog dialog;
    dialog.setWindowModality(Qt::ApplicationModal);
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    ShowHelp(IDH_CONFIGURATION, true);
    CHelpViewer* viewer = ShownViewer();
    ASSERT_NE(viewer, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(viewer));
    // Qt blocks the other windows when an application-modal dialog opens. The help window must be
    // exempt, or its button below could not be used.
    EXPECT_FALSE(watch.blocked);
    QToolButton* contents = ContentsButton(viewer);
    ASSERT_NE(contents, nullptr);
    EXPECT_FALSE(contents->text().isEmpty());
    EXPECT_FALSE(contents->toolTip().isEmpty());
    QTest::mouseClick(contents, Qt::LeftButton);
    EXPECT_TRUE(viewer->Browser()->source().toLocalFile().endsWith(QStringLiteral("index.html")));
    // The dialog's end does not take the help window along.
    dialog.hide();
    EXPECT_TRUE(viewer->isVisible());
    // Without a parent the window is not tied to the dialog, neither when the dialog hides nor
    // when it is destroyed.
    EXPECT_EQ(viewer->parentWidget(), nullptr);
    EXPECT_FALSE(watch.blocked);
    qApp->removeEventFilter(&watch);
}

TEST_F(ShowHelpTest, F1OpensTheHelpOfTheDialogInFront) {
    WireProgram();
    QDialog dialog;
    // The context is attached to the dialog, and F1 alone has to lead from there to page 2500.
    SetHelpContext(&dialog, IDH_FILE_PROPERTY);
    dialog.setWindowModality(Qt::ApplicationModal);
    dialog.show();
    dialog.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
    // The key goes to the widget with the focus, as it would from a keyboard, and to the dialog
    // itself when nothing has the focus.
    QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : &dialog, Qt::Key_F1);
    CHelpViewer* viewer = ShownViewer();
    ASSERT_NE(viewer, nullptr);
    EXPECT_TRUE(viewer->CurrentPage().endsWith(QStringLiteral("/help/en/2500.html")));
}

}  // namespace
