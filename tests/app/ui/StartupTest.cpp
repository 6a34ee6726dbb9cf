// The program's start-up and the application's commands, driven through CVelmoraGuiApp.
#include <QDialog>
#include <QDir>
#include <QMenuBar>
#include <QGuiApplication>
#include <QScreen>
#include <QTemporaryDir>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QWindow>
#include <atomic>
#include <thread>

#include "ShellFixture.h"
#include "app/ui/MainFrame.h"
#include "app/ui/ParamStatusBar.h"
#include "app/ui/SingleInstance.h"
#include "app/ui/VelmoraGuiApp.h"
#include "velgrid/Utilities.h"
#include "editors/ui/AxisResourceIds.h"
#include "link/UnitSelection.h"
#include "document/VelmoraDoc.h"
#include "platform/DocTemplate.h"
#include "platform/ProfileStore.h"
#include "platform/ui/ControlId.h"
#include "platform/RecentFileList.h"
#include "platform/Resources.h"
#include "resources/ids.h"
#include "view/ui/VelmoraView.h"

namespace {

// The title as the window system shows it, with the unsaved-changes mark in place.
QString ShownTitle(const QWidget* window) {
    // A widget without a native window has no such title yet and gives an empty string.
    // QWidget::windowTitle would return the text with its [*] placeholder still in it, which says
    // nothing about the mark being shown.
    return window->windowHandle() ? window->windowHandle()->title() : QString();
}

// The comment field of the "File property" dialog.
constexpr int kPropertyComment = 1454;

// Starts a complete CVelmoraGuiApp in each test through InitInstance and takes it down through
// ExitInstance. Dialogs, file choosers and message boxes are answered by the responder, so an
// answer has to be queued before the call that asks for it. Projects come from project(), which
// uses a document of its own and therefore leaves the application's recent-file list alone.
class StartupTest : public ShellTest {
protected:
    ~StartupTest() override {
        // The application goes first, then the resource folder and handle are put back. Both are
        // shared by the whole process, so a test that ran in Japanese or with an empty module
        // folder would otherwise pass them on to the next one.
        stop();
        Resources::SetModuleFolder(QStringLiteral(VELMORA_BIN_DIR));
        Resources::SetCurrentHandle(ProgramResourceHandle());
    }

    // A saved project, written before any application object exists.
    QString project(const QString& name) {
        CVelmoraDoc doc;
        EXPECT_TRUE(doc.OnNewDocument());
        const QString path = config.file(name);
        EXPECT_TRUE(doc.OnSaveDocument(path));
        return path;
    }

    // Arguments and instance key are set before InitInstance so that it finds them. A test that
    // starts twice calls stop() in between: the assignment to app builds the new application
    // before it destroys the old one, and ExitInstance would not be called for the old one.
    bool start(const QStringList& args) {
        app = std::make_unique<CVelmoraGuiApp>();
        app->SetArguments(args);
        app->SetInstanceKey(instanceKey());
        return app->InitInstance() != 0;
    }

    // The process number keeps test programs that run side by side from reaching each other's
    // instance.
    static QString instanceKey() { return QStringLiteral("VelmoraTest-%1").arg(QCoreApplication::applicationPid()); }

    // A second start's request, made from another thread while this one serves.
    static void handOver(const QString& path) {
        std::atomic<bool> done = false;
        std::thread asking([&] {
            CSingleInstance::AskRunningToOpen(instanceKey(), {path}, 2000);
            done = true;
        });
        // The running instance is served by this thread, so it has to go on handling events while
        // the other thread asks. Calling join() at once would block the very side that should
        // reply. The loop ends when the request is done, or after 300 turns of 10 ms, about three
        // seconds.
        for (int turn = 0; turn < 300 && !done; ++turn)
            QTest::qWait(10);
        // The lambda refers to done and path on this stack frame, so the thread must have ended
        // before the function returns.
        asking.join();
    }

    // Does nothing when no application is there, so a test may stop early and the destructor can
    // still call it. It is also used after a refused InitInstance, because the application object
    // exists then as well.
    void stop() {
        if (!app)
            return;
        app->ExitInstance();
        app.reset();
    }

    // The result is returned without touching the dialog. A number that belongs to no button, such
    // as 0, lets start-up go on with an untitled document and asks nothing further.
    void answerStart(int result) {
        responder.answerDialog(IDD_START, [result](QObject*) { return result; });
    }

    std::unique_ptr<CVelmoraGuiApp> app;
};

TEST_F(StartupTest, AProjectOnTheCommandLineIsOpenedWithoutTheStartDialog) {
    const QString path = project(QStringLiteral("named.vlm"));
    ASSERT_TRUE(start({path}));
    // No answer was queued for the start dialog, and the empty list shows that none was asked for.
    EXPECT_TRUE(responder.dialogs.empty());
    EXPECT_TRUE(responder.messages.empty());
    ASSERT_NE(app->GetDocument(), nullptr);
    EXPECT_EQ(app->GetDocument()->GetPathName(), QFileInfo(path).absoluteFilePath());
    CMainFrame* frame = app->GetMainFrame();
    ASSERT_NE(frame, nullptr);
    EXPECT_TRUE(frame->isVisible());
    EXPECT_EQ(frame->property("Velmora").toInt(), 1);
    EXPECT_EQ(ShownTitle(frame), QStringLiteral("named.vlm - Velmora"));
    EXPECT_TRUE(app->IsStartupComplete());
    EXPECT_FALSE(app->IsCreatingInitialDocument());
    // The recent-file list has it.
    EXPECT_EQ((*app->RecentFileList())[0], QFileInfo(path).absoluteFilePath());
}

TEST_F(StartupTest, AnUnreadableProjectOnTheCommandLineEndsStartUp) {
    // Which messages the failed read brings is left open; only the refusal by InitInstance is
    // checked.
    responder.acceptAllMessages();
    EXPECT_FALSE(start({config.file(QStringLiteral("missing.vlm"))}));
}

TEST_F(StartupTest, StartDialogResults) {
    const QString path = project(QStringLiteral("chosen.vlm"));
    struct Case {
        const char* name;
        int result;
        bool started;
    };
    // Only Exit ends the program. The other choices keep it running even when their next step is
    // declined: Upload gets No to its question, New has its axis setup cancelled, and 0 matches no
    // button.
    const Case cases[] = {
        {"Exit", IDCANCEL, false},
        {"Upload, declined at its question", IDC_START_UPLOAD, true},
        {"Open", IDC_START_OPEN, true},
        {"New, axis setup cancelled", IDC_START_NEW, true},
        {"other", 0, true},
    };
    for (const Case& c : cases) {
        answerStart(c.result);
        // The follow-up answer is queued only for the choice that asks for it. The allAnswersUsed
        // check after the start then proves that the question really came.
        if (c.result == IDC_START_OPEN)
            responder.answerFile(path);
        if (c.result == IDC_START_NEW)
            responder.answerDialog(IDD_USED_AXIS, [](QObject*) { return IDCANCEL; });
        if (c.result == IDC_START_UPLOAD)
            responder.answerMessage(IDNO);
        EXPECT_EQ(start({QStringLiteral("/nosplash")}), c.started) << c.name;
        EXPECT_TRUE(responder.allAnswersUsed()) << c.name;
        if (c.result == IDC_START_OPEN) {
            EXPECT_EQ(app->GetDocument()->GetPathName(), QFileInfo(path).absoluteFilePath()) << c.name;
        }
        if (c.started) {
            EXPECT_EQ(app->GetMainFrame()->property("Velmora").toInt(), 1) << c.name;
        }
        stop();
    }
}

TEST_F(StartupTest, ExitFromTheStartDialogStillStoresThePlacementAsTheWindowGoes) {
    answerStart(IDCANCEL);
    EXPECT_FALSE(start({}));
    // The store is read only after this call, because the window writes its placement as it goes,
    // even though InitInstance has refused the start.
    stop();
    const ProfileStore store(ProfileStore::Scope::User, QStringLiteral("TAVO\\Orvanel\\Vel"));
    EXPECT_EQ(store.readInt(QStringLiteral("WindowPlacement"), QStringLiteral("showCmd")), std::optional<int>(SW_SHOWNORMAL));
    EXPECT_TRUE(store.readBinary(QStringLiteral("Vel-Bar"), QStringLiteral("State")).has_value());
}

TEST_F(StartupTest, InitialDocumentHasDefaultsAndTheWindowOpensAtTheDefaultPlacement) {
    answerStart(0);
    ASSERT_TRUE(start({}));
    CVelmoraDoc* doc = app->GetDocument();
    EXPECT_EQ(doc->m_axisConfig, AxisConfig::Default());
    EXPECT_EQ(doc->GetRowCount(), kPosRowCount);
    EXPECT_EQ(doc->GetTitle(), QStringLiteral("Untitled"));
    CMainFrame* frame = app->GetMainFrame();
    EXPECT_FALSE(frame->isMaximized());
    const QRect desktop = QGuiApplication::primaryScreen()->geometry();
    const RECT def = DefaultNormalRect(desktop);
    // RECT holds edges and QRect takes a width and a height, hence the subtractions: a left of 100
    // and a right of 740 would give a width of 640.
    EXPECT_EQ(frame->geometry(), QRect(def.left, def.top, def.right - def.left, def.bottom - def.top));
}

TEST_F(StartupTest, MaximisedAtCloseIsMaximisedAtTheNextStart) {
    answerStart(0);
    ASSERT_TRUE(start({}));
    // Sets the normal rectangle before the window is maximised. The second start has to bring back
    // both: the maximised state, and these numbers as the geometry to which the window would
    // return.
    app->GetMainFrame()->setGeometry(50, 60, 640, 480);
    app->GetMainFrame()->showMaximized();
    // Lets the change of state arrive before the window is closed and its placement stored.
    QTest::qWait(20);
    app->GetMainFrame()->close();
    stop();
    answerStart(0);
    ASSERT_TRUE(start({}));
    EXPECT_TRUE(app->GetMainFrame()->isMaximized());
    EXPECT_EQ(app->GetMainFrame()->normalGeometry(), QRect(50, 60, 640, 480));
}

TEST_F(StartupTest, LanguageResolutionMessages) {
    struct Case {
        const char* name;
        const char* machine;
        bool emptyModuleFolder;
        bool started;
        int language;
        QStringList messages;
    };
    const QString fallback = QStringLiteral("Can't find resource file for specified language.");
    // Falling back to English brings one message and the start goes on; that happens when no
    // language is stored, and when Japanese is stored but its module is not in the folder. With
    // LangMax=0 there is nothing to fall back to, so the message differs and InitInstance refuses.
    const Case cases[] = {
        {"English", kTwoLanguages, false, true, 0, {}},
        {"no language stored", "[General]\nLangMax=1\nLang1=English\n", false, true, 0, {fallback}},
        {"Japanese without its module", "[General]\nLanguage=Japanese\nLangMax=2\nLang1=English\nLang2=Japanese\n", true, true, 0,
         {fallback}},
        {"nothing installed", "[General]\nLanguage=English\nLangMax=0\n", false, false, 0,
         {QStringLiteral("Resource file cannot be found.")}},
    };
    for (const Case& c : cases) {
        WriteMachine(c.machine);
        QTemporaryDir empty;
        // Set in every case, not only where the folder is to be empty, since the setting stays for
        // the process. The last case would otherwise still point at the temporary folder of the
        // case before, which is deleted at the end of its turn.
        Resources::SetModuleFolder(c.emptyModuleFolder ? empty.path() : QStringLiteral(VELMORA_BIN_DIR));
        responder.messages.clear();
        // One OK for each expected message. The texts are compared as a complete list afterwards,
        // so a message too many fails as well as one too few.
        for (int i = 0; i < c.messages.size(); ++i)
            responder.answerMessage(IDOK);
        // A start that is refused for want of a resource file does not get as far as the start
        // dialog.
        if (c.started)
            answerStart(0);
        EXPECT_EQ(start({}), c.started) << c.name;
        EXPECT_EQ(responder.messageTexts(), c.messages) << c.name;
        for (const MessageRequest& m : responder.messages)
            EXPECT_EQ(m.flags & MB_ICONMASK, MB_ICONEXCLAMATION) << c.name;
        if (c.started) {
            EXPECT_EQ(app->m_nLanguage, c.language) << c.name;
        }
        stop();
    }
}

// A language in the user's own settings, where it goes when the machine's file cannot be
// written, decides the start; one that names no language leaves the decision to the machine.
TEST_F(StartupTest, TheUsersOwnLanguageOutranksTheMachines) {
    struct Case {
        const char* machine;
        const char* user;
        int language;
    };
    // The number is the place in the machine's list counted from 0: Lang1, English, is 0 and
    // Lang2, Japanese, is 1. The lower-case "english" still matches. "Chinese" is not in the list,
    // so the machine's Japanese decides and gives 1. A null user means that no value is stored.
    const Case cases[] = {
        {"English", "Japanese", 1},
        {"Japanese", "english", 0},
        {"Japanese", "Chinese", 1},
        {"English", nullptr, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.machine) + " / " + (c.user ? c.user : "none"));
        WriteMachine(QStringLiteral("[General]\nLanguage=%1\nLangMax=2\nLang1=English\nLang2=Japanese\n")
                         .arg(QString::fromLatin1(c.machine))
                         .toLatin1()
                         .constData());
        ProfileStore user(ProfileStore::Scope::User, QStringLiteral("TAVO\\Orvanel\\Vel"));
        // The user's store keeps its value from one turn to the next, so the case without one has
        // to delete the "Chinese" written just before.
        if (c.user)
            ASSERT_TRUE(user.writeString(QStringLiteral("Settings"), QStringLiteral("Language"), QString::fromLatin1(c.user), true));
        else
            user.deleteValue(QStringLiteral("Settings"), QStringLiteral("Language"));
        answerStart(0);
        ASSERT_TRUE(start({}));
        EXPECT_EQ(app->m_nLanguage, c.language);
        EXPECT_TRUE(responder.messageTexts().isEmpty()) << responder.messageTexts().join(u'|').toStdString();
        stop();
        // A start in Japanese leaves its module as the current resource handle. The next turn
        // begins with the program's own again, as a new process would.
        Resources::SetCurrentHandle(ProgramResourceHandle());
    }
}

TEST_F(StartupTest, AFreshSettingsFolderStartsOnTheInstalledMachineFile) {
    // Without the fixture's own file the language has to come from the installed one. No message
    // may appear, since that would mean the fallback was used.
    QFile::remove(config.file(QStringLiteral("machine.conf")));
    answerStart(0);
    ASSERT_TRUE(start({}));
    EXPECT_TRUE(responder.messageTexts().isEmpty()) << responder.messageTexts().join(u'|').toStdString();
    EXPECT_EQ(app->m_nLanguage, 0);
    stop();
    // The installed file is read where it is; a start does not copy it into the settings folder.
    EXPECT_FALSE(QFile::exists(config.file(QStringLiteral("machine.conf"))));
}

TEST_F(StartupTest, JapaneseComesFromTheRunTimeModule) {
    WriteMachine("[General]\nLanguage=Japanese\nLangMax=2\nLang1=English\nLang2=Japanese\n");
    answerStart(0);
    ASSERT_TRUE(start({}));
    EXPECT_EQ(app->m_nLanguage, 1);
    // Japanese texts live in a module of their own, so the current handle can no longer be the
    // program's.
    EXPECT_NE(Resources::CurrentHandle(), ProgramResourceHandle());
    // Only the English start creates a dialog font; in Japanese the pointer stays null, so code
    // that uses it has to allow for that.
    EXPECT_EQ(app->m_pDialogFont, nullptr);
    EXPECT_TRUE(app->m_pszHelpFilePath.endsWith(QStringLiteral("VelmoraJpn.chm")));
    // This language is kept apart from m_nLanguage, and start-up has to bring both to the same
    // number.
    EXPECT_EQ(GetTAVOExLanguage(), 1);
    const QString fileMenu = app->GetMainFrame()->menuBar()->actions()[0]->text();
    EXPECT_EQ(fileMenu, QString::fromUtf8("ファイル(&F)"));
    // The program's own texts, even where the grid library has a string of the same number.
    EXPECT_EQ(Resources::LoadString(IDS_REPLACE_OPEN_DOCUMENT), QString::fromUtf8("指定した [%s] で置き換えてよろしいですか?"));
    EXPECT_EQ(Resources::LoadString(IDS_COL_PATTERN), QString::fromUtf8("パターン"));
    // Qt's own buttons and choosers speak Japanese too.
    EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", "Cancel"), QString::fromUtf8("キャンセル"));
}

TEST_F(StartupTest, EnglishHasTheDialogFontAndTheEnglishHelpFile) {
    answerStart(0);
    ASSERT_TRUE(start({}));
    ASSERT_NE(app->m_pDialogFont, nullptr);
    EXPECT_DOUBLE_EQ(app->m_pDialogFont->pointSizeF(), 9.0);
    EXPECT_TRUE(app->m_pszHelpFilePath.endsWith(QStringLiteral("VelmoraEnu.chm")));
    EXPECT_EQ(app->m_bResourcesReady, 1);
    EXPECT_EQ(GetTAVOExLanguage(), 0);
    // With no translator installed, translate() hands back its source text, so a Japanese
    // translator still in place would show up here.
    EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", "Cancel"), QStringLiteral("Cancel"));
}

TEST_F(StartupTest, ReopeningTheOpenProjectAsksOnlyWhenItHasChanges) {
    const QString path = project(QStringLiteral("same.vlm"));
    ASSERT_TRUE(start({path}));
    CVelmoraDoc* doc = app->GetDocument();

    // Unchanged: reused without a question.
    EXPECT_EQ(app->OpenDocumentFile(path), doc);
    EXPECT_TRUE(responder.messages.empty());

    // Changed, No: the changes stay.
    doc->SetCreator("edited");
    doc->SetModifiedFlag(true);
    responder.answerMessage(IDNO);
    EXPECT_EQ(app->OpenDocumentFile(path), doc);
    ASSERT_EQ(responder.messages.size(), 1u);
    EXPECT_EQ(responder.messages[0].text, QStringLiteral("Is it OK to replace with the specified [same.vlm] ?"));
    EXPECT_EQ(responder.messages[0].flags & MB_TYPEMASK, MB_YESNO);
    // All three calls return the same document object, so the pointer can't tell whether the file
    // was read. The creator can: "edited" was never saved, so it survives only if the document is
    // kept, while the file's own empty creator returns once it is read again.
    EXPECT_EQ(doc->GetCreator(), "edited");
    EXPECT_TRUE(doc->IsModified());

    // Changed, Yes: read again from the file.
    responder.answerMessage(IDYES);
    EXPECT_EQ(app->OpenDocumentFile(path), doc);
    EXPECT_EQ(doc->GetCreator(), "");
    EXPECT_FALSE(doc->IsModified());
}

TEST_F(StartupTest, FileOpenStartsInTheCurrentFolderAndOpensTheChoice) {
    const QString path = project(QStringLiteral("other.vlm"));
    answerStart(0);
    ASSERT_TRUE(start({}));
    // Queued first, because the chooser runs inside SendCommand and is over when that call
    // returns.
    responder.answerFile(path);
    app->GetMainFrame()->SendCommand(ID_FILE_OPEN);
    ASSERT_EQ(responder.files.size(), 1u);
    EXPECT_TRUE(responder.files[0].open);
    EXPECT_EQ(responder.files[0].initialFolder, QDir::currentPath());
    // The filter is made of pairs, the text to show and then the pattern, each ended by a bar.
    EXPECT_EQ(responder.files[0].filter, QStringLiteral("Velmora file(*.vlm)|*.vlm|"));
    EXPECT_EQ(app->GetDocument()->GetPathName(), QFileInfo(path).absoluteFilePath());
}

TEST_F(StartupTest, CurrentPathAbsentUsesTheWorkingFolderAndWritesNothing) {
    answerStart(0);
    ASSERT_TRUE(start({}));
    EXPECT_EQ(app->m_strCurrentPath, QDir::currentPath());
    EXPECT_EQ(app->m_nToolOprTimes, 1);
    // Opened under the application's own key after the start. The members hold usable defaults,
    // the working folder and 1, but reading a missing setting must not write it, so both values
    // still have to be absent here.
    const ProfileStore store(ProfileStore::Scope::User, app->ApplicationKey());
    EXPECT_FALSE(store.hasValue(QStringLiteral("Settings"), QStringLiteral("CurrentPath")));
    EXPECT_FALSE(store.hasValue(QStringLiteral("Settings"), QStringLiteral("ToolOprTimes")));
}

TEST_F(StartupTest, SaveAsWritesTheProjectAndRecentFilesReopenIt) {
    answerStart(0);
    ASSERT_TRUE(start({}));
    CMainFrame* frame = app->GetMainFrame();
    const QString path = config.file(QStringLiteral("saved.vlm"));
    responder.answerFile(path);
    frame->SendCommand(ID_FILE_SAVE_AS);
    ASSERT_TRUE(QFileInfo::exists(path));
    EXPECT_EQ(ShownTitle(frame), QStringLiteral("saved.vlm - Velmora"));
    // Another project with changes, then the recent entry brings the saved one back.
    const QString other = project(QStringLiteral("other.vlm"));
    // Opening this project puts it at the head of the recent-file list and moves saved.vlm down by
    // one.
    ASSERT_NE(app->OpenDocumentFile(other), nullptr);
    app->GetDocument()->SetCreator("x");
    app->GetDocument()->SetModifiedFlag(true);
    responder.answerMessage(IDNO);  // don't save the changes
    frame->UpdateCommandUI();
    // The newest entry has the command ID_FILE_MRU_FILE1, which is other.vlm now, so saved.vlm is
    // reached with one more.
    EXPECT_TRUE(frame->SendCommand(ID_FILE_MRU_FILE1 + 1));
    EXPECT_TRUE(responder.allAnswersUsed());
    EXPECT_EQ(app->GetDocument()->GetCreator(), "");
    EXPECT_EQ(app->GetDocument()->GetPathName(), QFileInfo(path).absoluteFilePath());
}

TEST_F(StartupTest, UnitSelectionCommandsHaveHandlersAndHelpContentsShowsTheContents) {
    answerStart(0);
    ASSERT_TRUE(start({}));
    CMainFrame* frame = app->GetMainFrame();
    frame->UpdateCommandUI();
    for (UINT id : {ID_COMM_SETTINGS, ID_SELECT_SLOT, ID_SPECIFY_STATION, ID_CONFIGURATION, ID_HELP_CONTENTS, ID_FILE_SAVE,
                    ID_FILE_SAVE_AS, ID_APP_EXIT})
        EXPECT_TRUE(frame->Action(id)->isEnabled()) << id;
    EXPECT_TRUE(frame->GetParamStatusBar()->GetPaneText(0).startsWith(QStringLiteral("Destination of communication : ")));
    // The pane names the document's own link and follows the document's refresh.
    CVelmoraDoc* doc = app->GetDocument();
    EXPECT_EQ(doc->Hooks().mainWindow, frame);
    // The slot is changed on the link directly, so the pane is brought up to date through the hook
    // before it is read.
    doc->m_link.SetSlot(3);
    ASSERT_TRUE(doc->Hooks().refreshDestinationPane);
    doc->Hooks().refreshDestinationPane();
    // The expected text is built by the same functions that the program uses, so this comparison
    // alone would not notice a slot missing from it. The search for "3" on the next line does.
    EXPECT_EQ(frame->GetParamStatusBar()->GetPaneText(0), DestinationPaneText(GetDocumentDestinationText(doc->m_link, frame, 0)));
    EXPECT_TRUE(frame->GetParamStatusBar()->GetPaneText(0).contains(QStringLiteral("3")));
}

TEST_F(StartupTest, TheTitleMarksUnsavedChangesFromEveryKindOfChangeUntilSavedOrReplaced) {
    const QString path = project(QStringLiteral("marked.vlm"));
    ASSERT_TRUE(start({path}));
    CMainFrame* frame = app->GetMainFrame();
    CVelmoraDoc* doc = app->GetDocument();
    EXPECT_EQ(ShownTitle(frame), QStringLiteral("marked.vlm - Velmora"));

    // Typed into the grid where the keys arrive.
    auto* view = dynamic_cast<CVelmoraView*>(frame->GetActiveView());
    ASSERT_NE(view, nullptr);
    frame->activateWindow();
    // Until the window is active QApplication::focusWidget() may be null, and the keys below are
    // sent to whatever it returns.
    ASSERT_TRUE(QTest::qWaitForWindowActive(frame));
    view->setFocus();
    int column = 0;
    // Looks the comment column up by its data number instead of relying on the order of the
    // columns. Without such a column the loop stops at the column count.
    while (column < view->GetColumnCount(0) && view->GetColumnData(0, column) != POS_COMMENT)
        ++column;
    // One cell: x is the column and y the row, and both corners of the rectangle are the same.
    view->SetSel(CRect(column, 2, column, 2), CPoint(column, 2));
    QTest::keyClick(QApplication::focusWidget(), 'x');
    // The focus widget is asked for again, since the first key can open a cell editor that takes
    // the focus, and Return has to end the entry there.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    ASSERT_TRUE(doc->IsModified());
    EXPECT_TRUE(frame->isWindowModified());
    EXPECT_EQ(ShownTitle(frame), QStringLiteral("marked.vlm* - Velmora"));

    // Saved: the mark goes.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_S, Qt::ControlModifier);
    // The project already has a path, so Ctrl+S saves without a file chooser and no answer was
    // queued for one.
    EXPECT_FALSE(doc->IsModified());
    EXPECT_EQ(ShownTitle(frame), QStringLiteral("marked.vlm - Velmora"));

    // A change made in another command's dialog marks it as well.
    responder.answerDialog(IDD_FILE_PROPERTY, [](QObject* d) {
        auto* dialog = static_cast<QDialog*>(d);
        FindControlAs<QLineEdit>(dialog, kPropertyComment)->setText(QStringLiteral("changed"));
        // OK is clicked and the dialog not simply accepted, so that its own handling carries the
        // comment into the document.
        FindControlAs<QPushButton>(dialog, IDOK)->click();
        return dialog->result();
    });
    frame->SendCommand(ID_FILE_PROPERTIES);
    ASSERT_EQ(doc->GetComment(), "changed");
    EXPECT_EQ(ShownTitle(frame), QStringLiteral("marked.vlm* - Velmora"));

    // Another project in its place, its changes not kept: unmarked, and a mark-like name stays as it is.
    const QString odd = project(QStringLiteral("odd[*].vlm"));
    responder.answerMessage(IDNO);
    ASSERT_NE(app->OpenDocumentFile(odd), nullptr);
    EXPECT_TRUE(responder.allAnswersUsed());
    EXPECT_EQ(ShownTitle(frame), QStringLiteral("odd[*].vlm - Velmora"));
    // The document object stays the same when another project is opened, so doc now stands for
    // odd[*].vlm.
    doc->SetModifiedFlag(true);
    EXPECT_EQ(ShownTitle(frame), QStringLiteral("odd[*].vlm* - Velmora"));
}

TEST_F(StartupTest, AProjectHandedOverBySecondStartOpensAsFileOpenWouldOnceNoDialogIsUp) {
    const QString first = project(QStringLiteral("first.vlm"));
    const QString handed = project(QStringLiteral("handed.vlm"));
    ASSERT_TRUE(start({first}));
    CVelmoraDoc* doc = app->GetDocument();
    // Only a project with changes brings a question, and the checks below tell by it how far the
    // opening has got.
    doc->SetModifiedFlag(true);

    // A dialog of the running program is up: the project waits for it to close.
    QDialog busy(app->GetMainFrame());
    busy.setModal(true);
    busy.show();
    handOver(handed);
    // Gives the program time to open the project too early; the path and the empty message list
    // then show that it did not.
    QTest::qWait(300);
    EXPECT_EQ(doc->GetPathName(), QFileInfo(first).absoluteFilePath());
    EXPECT_TRUE(responder.messages.empty());
    // This only ends the hold. The project is opened while the wait below handles events, which
    // leaves room to queue the answer first.
    busy.accept();

    // Then the save question of the changed project, No, and the handed project is open.
    responder.answerMessage(IDNO);
    QTRY_COMPARE_WITH_TIMEOUT(doc->GetPathName(), QFileInfo(handed).absoluteFilePath(), 3000);
    ASSERT_EQ(responder.messages.size(), 1u);
    // Yes, No and Cancel mark the save question. The question about replacing the open project has
    // only Yes and No.
    EXPECT_EQ(responder.messages[0].flags & MB_TYPEMASK, MB_YESNOCANCEL);
    EXPECT_FALSE(doc->IsModified());

    // The same project handed over again while it has changes: the replace question; No keeps them.
    doc->SetCreator("edited");
    doc->SetModifiedFlag(true);
    // Queued before the request, because handOver handles events itself and the question may come
    // up before it returns.
    responder.answerMessage(IDNO);
    handOver(handed);
    // Waits for the second message and not for the path, which is the same before and after.
    QTRY_COMPARE_WITH_TIMEOUT(int(responder.messages.size()), 2, 3000);
    EXPECT_EQ(responder.messages[1].text, QStringLiteral("Is it OK to replace with the specified [handed.vlm] ?"));
    EXPECT_EQ(doc->GetCreator(), "edited");
}

TEST_F(StartupTest, AProjectHandedOverWhileTheStartDialogIsUpOpensWhenStartUpHasFinished) {
    const QString handed = project(QStringLiteral("later.vlm"));
    // The request arrives while InitInstance is still inside the start dialog. The result 0 then
    // leads to an untitled document, and the handed project takes its place once events are
    // handled after the start.
    responder.answerDialog(IDD_START, [&](QObject*) {
        handOver(handed);
        return 0;
    });
    ASSERT_TRUE(start({}));
    QTRY_COMPARE_WITH_TIMEOUT(app->GetDocument()->GetPathName(), QFileInfo(handed).absoluteFilePath(), 3000);
}

}  // namespace
