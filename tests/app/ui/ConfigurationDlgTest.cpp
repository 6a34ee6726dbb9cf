// The Configuration dialog and the command that runs it.
#include <QComboBox>
#include <QDir>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "ShellFixture.h"
#include "app/ui/ConfigurationDlg.h"
#include "app/ui/VelmoraGuiApp.h"
#include "document/LanguageChoice.h"
#include "platform/Resources.h"
#include "platform/ProfileStore.h"
#include "platform/ui/ControlId.h"
#include "resources/ids.h"
#include "velgrid/Utilities.h"

namespace {

// Handlers of the scripted responder get the dialog as a plain QObject. The cast is unchecked, so
// these helpers may only be given an object that really is a widget.
QWidget* W(QObject* d) { return static_cast<QWidget*>(d); }
QComboBox* Combo(QObject* d, int id) { return FindControlAs<QComboBox>(W(d), id); }
// Clicks the button and returns the dialog's result, so that a handler can pass it on as its own
// answer. click() runs the connected slots before it returns, so the result already shows what the
// button did; a button that leaves the dialog open leaves the result without IDOK.
int Press(QObject* d, int id) {
    FindControlAs<QPushButton>(W(d), id)->click();
    return static_cast<QDialog*>(d)->result();
}

// Gives each test an application object with a registry key and a profile name of its own. The
// members of the application and the user's Settings section are the two places where the tests
// look for what the dialog left behind.
class ConfigurationDlgTest : public ShellTest {
protected:
    ConfigurationDlgTest() {
        app.SetRegistryKey(QStringLiteral("TAVO\\Orvanel"));
        app.m_pszProfileName = QStringLiteral("Vel");
        // The key is created only after both names are set, since ApplicationKey() is asked for at
        // this point.
        ProfileStore(ProfileStore::Scope::User, app.ApplicationKey()).createKey();
    }
    CVelmoraGuiApp app;
};

// The handler runs inside DoModal(), so the members set on the dialog before that call are what it
// finds in the controls. Nothing is pressed; the handler only looks and then answers with
// IDCANCEL.
TEST_F(ConfigurationDlgTest, ListsAreFilledAndTheCurrentValuesSelected) {
    responder.answerDialog(IDD_CONFIGURATION, [](QObject* d) {
        QComboBox* timeout = Combo(d, IDC_CONFIG_TIMEOUT);
        EXPECT_EQ(timeout->count(), 30);
        EXPECT_EQ(timeout->itemText(0), QStringLiteral("1"));
        EXPECT_EQ(timeout->itemText(29), QStringLiteral("30"));
        // The list starts at 1, so index i holds the value i + 1: index 29 shows "30" and carries
        // 30 as its data.
        EXPECT_EQ(timeout->itemData(29).toInt(), 30);
        EXPECT_EQ(timeout->currentText(), QStringLiteral("7"));
        QComboBox* language = Combo(d, IDC_CONFIG_LANGUAGE);
        EXPECT_EQ(language->count(), 2);
        // Each language in its own name, whatever the language of the dialog.
        EXPECT_EQ(language->itemText(0), QStringLiteral("English"));
        EXPECT_EQ(language->itemText(1), QString::fromUtf8("日本語"));
        // With two entries the valid indexes are 0 and 1. The unknown value 5 ends on 1, not on an
        // empty selection.
        EXPECT_EQ(language->currentIndex(), 1);  // no entry for language 5
        // isVisibleTo() tells whether the group would show once the dialog does, so the check does
        // not depend on the dialog being on the screen.
        EXPECT_TRUE(FindControl(W(d), IDC_CONFIG_LANGUAGE_GROUP)->isVisibleTo(W(d)));
        EXPECT_EQ(FindControlAs<QLineEdit>(W(d), IDC_CONFIG_FOLDER)->text(), QStringLiteral("/data/projects"));
        return IDCANCEL;
    });
    CConfigurationDlg dlg;
    dlg.m_strFolder = QStringLiteral("/data/projects");
    dlg.m_nToolOprTimes = 7;
    dlg.m_nLanguage = 5;
    // The value returned by the handler comes back as the result of DoModal().
    EXPECT_EQ(dlg.DoModal(), IDCANCEL);
}

TEST_F(ConfigurationDlgTest, WithOneInstalledLanguageThereIsNoLanguageChoice) {
    // The machine's file must be in place before the dialog is built below. LangMax=1 with the
    // single entry Lang1 leaves nothing to choose from.
    WriteMachine("[General]\nLanguage=English\nLangMax=1\nLang1=English\n");
    responder.answerDialog(IDD_CONFIGURATION, [](QObject* d) {
        QWidget* group = FindControl(W(d), IDC_CONFIG_LANGUAGE_GROUP);
        EXPECT_FALSE(group->isVisibleTo(W(d)));
        // Checked apart from the visibility, because hiding a widget in Qt does not disable it.
        EXPECT_FALSE(group->isEnabled());
        return IDCANCEL;
    });
    CConfigurationDlg dlg;
    dlg.DoModal();
}

// Runs the whole command through OnCmdMsg() instead of the dialog alone, because it is the command
// that carries the dialog's values into the application's members and the profile.
TEST_F(ConfigurationDlgTest, OkStoresFolderTimeOutAndLanguage) {
    responder.answerDialog(IDD_CONFIGURATION, [](QObject* d) {
        FindControlAs<QLineEdit>(W(d), IDC_CONFIG_FOLDER)->setText(QStringLiteral("/work/vlm"));
        // Index 11 is the entry "12", as the list starts at 1; 12 is therefore the value expected
        // below, both in the member and in the profile.
        Combo(d, IDC_CONFIG_TIMEOUT)->setCurrentIndex(11);
        Combo(d, IDC_CONFIG_LANGUAGE)->setCurrentIndex(1);
        return Press(d, IDOK);
    });
    app.OnCmdMsg(ID_CONFIGURATION);
    EXPECT_EQ(app.m_strCurrentPath, QStringLiteral("/work/vlm"));
    EXPECT_EQ(app.m_nToolOprTimes, 12);
    EXPECT_EQ(app.GetProfileString(QStringLiteral("Settings"), QStringLiteral("CurrentPath")),
              QStringLiteral("/work/vlm"));
    // The default of 0 differs from the expected 12, so a value that was never written fails the
    // test.
    EXPECT_EQ(app.GetProfileInt(QStringLiteral("Settings"), QStringLiteral("ToolOprTimes"), 0), 12u);
    EXPECT_EQ(GetLanguageRegistry(), 1);
    // The language of this run stays; the new one is for the next start.
    EXPECT_EQ(app.m_nLanguage, 0);
}

// Reads the language from the user's own settings only, apart from the machine's file. The table
// below expects an empty text where the user has no value.
QString UserLanguage(CVelmoraGuiApp& app) { return app.GetProfileString(QStringLiteral("Settings"), QStringLiteral("Language")); }

// Leaves only the read permissions, the owner's write permission being dropped too. The assertion
// needs a function that returns void, and a failure ends this helper alone, not the test that
// called it.
void MakeReadOnly(const QString& path) {
    ASSERT_TRUE(QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::ReadGroup | QFileDevice::ReadOther));
}

// Where a chosen language goes: the machine's file when it can be written, else the user's own
// settings (said so), and never a choice that is lost without a word.
TEST_F(ConfigurationDlgTest, TheChosenLanguageIsKeptWhereItCanBeWrittenAndTheUserIsTold) {
    // One starting state, one choice and the three places looked at afterwards. storedAfter is the
    // language that counts in the end: the user's own value where there is one, else the
    // machine's.
    struct Case {
        const char* name;
        bool machineReadOnly;
        bool userReadOnly;
        const char* userBefore;  // null: none
        int chosen;
        UINT message;  // 0: none
        int machineAfter;
        const char* userAfter;
        int storedAfter;
    };
    // In the second row the machine's file cannot be written, so it stays at 0, the user's
    // settings get "Japanese", the stored language is 1 and a message says so. In the fifth row
    // the user's "Japanese" goes back to "English"; the machine's file already says 0, so nothing
    // had to be diverted and no message comes, although that file is read-only.
    const Case cases[] = {
        {"machine writable", false, false, nullptr, 1, 0, 1, "", 1},
        {"machine read-only", true, false, nullptr, 1, IDS_LANGUAGE_STORED_FOR_USER, 0, "Japanese", 1},
        {"the user's own value follows", false, false, "Japanese", 0, 0, 0, "English", 0},
        {"the user's own value, machine read-only", true, false, "English", 1, IDS_LANGUAGE_STORED_FOR_USER, 0,
         "Japanese", 1},
        {"back to the machine's value, machine read-only", true, false, "Japanese", 0, 0, 0, "English", 0},
        {"nothing writable", true, true, nullptr, 1, IDS_LANGUAGE_NOT_STORED, 0, "", 0},
        {"no change is no message", true, false, nullptr, 0, 0, 0, "", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets a configuration folder of its own, because the read-only files and stored
        // values of one case would otherwise change the outcome of the next.
        TempConfig own;
        QFile machine(own.file(QStringLiteral("machine.conf")));
        ASSERT_TRUE(machine.open(QIODevice::WriteOnly));
        machine.write(kTwoLanguages);
        // Closing flushes the text to the disk before anything reads the file.
        machine.close();
        // The key made by the fixture belongs to an earlier configuration. It is made again here
        // because the user's file has to exist before its permissions can be changed.
        ASSERT_TRUE(ProfileStore(ProfileStore::Scope::User, app.ApplicationKey()).createKey());
        // The earlier value is written before the files are made read-only, as it could not be
        // stored afterwards.
        if (c.userBefore)
            app.WriteProfileString(QStringLiteral("Settings"), QStringLiteral("Language"), QString::fromLatin1(c.userBefore));
        if (c.machineReadOnly)
            MakeReadOnly(ProfileStore::MachineFile());
        if (c.userReadOnly)
            MakeReadOnly(ProfileStore::UserFile(app.ApplicationKey()));
        // The responder lives through all the cases, so its list is emptied for the count below to
        // cover this case alone.
        responder.messages.clear();
        // An answer is scripted only where a message is expected, so that no unused answer is left
        // over for a later case.
        if (c.message)
            responder.answerMessage(IDOK);
        // The case is captured by reference, which holds because the handler runs inside the
        // OnCmdMsg() call of the same pass.
        responder.answerDialog(IDD_CONFIGURATION, [&c](QObject* d) {
            Combo(d, IDC_CONFIG_LANGUAGE)->setCurrentIndex(c.chosen);
            return Press(d, IDOK);
        });
        app.OnCmdMsg(ID_CONFIGURATION);
        if (c.message) {
            // Stops the test unless there is exactly one message, since the next line reads the
            // first entry.
            ASSERT_EQ(responder.messages.size(), 1u);
            EXPECT_EQ(responder.messages[0].text, Resources::LoadString(c.message));
        } else {
            EXPECT_TRUE(responder.messages.empty()) << responder.messageTexts().join(u'|').toStdString();
        }
        // The machine's value, the user's value and the one that wins are checked apart: a
        // language written to the wrong place could still give the right final result.
        EXPECT_EQ(GetLanguageRegistry(), c.machineAfter);
        EXPECT_EQ(UserLanguage(app), QString::fromLatin1(c.userAfter));
        EXPECT_EQ(StoredLanguage(), c.storedAfter);
    }
}

TEST_F(ConfigurationDlgTest, BrowseStartsAtTheLastFolderAndCancelKeepsTheLoadedFolder) {
    // The profile and the member are given different folders, so the final checks can tell which
    // of the two the command used.
    app.WriteProfileString(QStringLiteral("Settings"), QStringLiteral("CurrentPath"), QStringLiteral("/stored"));
    app.m_strCurrentPath = QStringLiteral("/from-start-up");
    // The answers are used in this order: the first browse picks a folder, and the empty text
    // stands for a cancelled second one.
    responder.answerFolder(QStringLiteral("/picked/one")).answerFolder(QString());
    responder.answerDialog(IDD_CONFIGURATION, [](QObject* d) {
        Press(d, IDC_CONFIG_BROWSE);
        EXPECT_EQ(FindControlAs<QLineEdit>(W(d), IDC_CONFIG_FOLDER)->text(), QStringLiteral("/picked/one"));
        // A cancelled browse changes nothing.
        Press(d, IDC_CONFIG_BROWSE);
        EXPECT_EQ(FindControlAs<QLineEdit>(W(d), IDC_CONFIG_FOLDER)->text(), QStringLiteral("/picked/one"));
        return Press(d, IDCANCEL);
    });
    app.OnCmdMsg(ID_CONFIGURATION);
    // The member changes from "/from-start-up" to "/stored" although the dialog was cancelled: the
    // command loads the stored folder before it opens the dialog, and only the picked
    // "/picked/one" is dropped.
    EXPECT_EQ(app.m_strCurrentPath, QStringLiteral("/stored"));
    EXPECT_EQ(app.GetProfileString(QStringLiteral("Settings"), QStringLiteral("CurrentPath")),
              QStringLiteral("/stored"));
}

TEST_F(ConfigurationDlgTest, CancelWithNothingStoredKeepsTheStartUpFolder) {
    const QString previous = QDir::currentPath();
    // The working folder is moved to one without a Document folder below it, because such a folder
    // would be proposed, as the last test of this group shows.
    QDir::setCurrent(config.path());
    app.m_strCurrentPath = QStringLiteral("/from-start-up");
    QString proposed;
    responder.answerDialog(IDD_CONFIGURATION, [&](QObject* d) {
        proposed = FindControlAs<QLineEdit>(W(d), IDC_CONFIG_FOLDER)->text();
        return Press(d, IDCANCEL);
    });
    app.OnCmdMsg(ID_CONFIGURATION);
    // The working folder belongs to the whole process, so it is put back before the checks and
    // later tests do not start in the temporary folder.
    QDir::setCurrent(previous);
    EXPECT_EQ(proposed, QStringLiteral("/from-start-up"));
    EXPECT_EQ(app.m_strCurrentPath, QStringLiteral("/from-start-up"));
}

TEST_F(ConfigurationDlgTest, BrowseRequestCarriesTitleAndStartFolder) {
    // Keeps a copy of the browse request, since the reference is only good during the call, and
    // then cancels, so the folder in the dialog does not change.
    struct Recorder : ScriptedResponder {
        FolderRequest seen;
        int folderDialog(FolderRequest& r) override {
            seen = r;
            return IDCANCEL;
        }
    } recorder;
    // From here to the end of the scope the recorder answers in place of the fixture's responder.
    // The dialog's handler is therefore scripted on the recorder too.
    ScopedResponder scope(&recorder);
    recorder.answerDialog(IDD_CONFIGURATION, [](QObject* d) {
        Press(d, IDC_CONFIG_BROWSE);
        return IDCANCEL;
    });
    CConfigurationDlg dlg;
    dlg.m_strFolder = QStringLiteral("/start/here");
    dlg.DoModal();
    EXPECT_EQ(recorder.seen.title, QStringLiteral("Choose Folder..."));
    EXPECT_EQ(recorder.seen.folder, QStringLiteral("/start/here"));
}

// Tests both sides of the limit within one opening of the dialog: 257 characters are refused with
// a message and the dialog stays, then 256 are accepted and close it.
TEST_F(ConfigurationDlgTest, AFolderLongerThan256CharactersIsRefusedAndTheDialogStays) {
    responder.answerMessage(IDOK);
    responder.answerDialog(IDD_CONFIGURATION, [](QObject* d) {
        FindControlAs<QLineEdit>(W(d), IDC_CONFIG_FOLDER)->setText(QString(257, u'a'));
        Press(d, IDOK);
        EXPECT_FALSE(static_cast<QDialog*>(d)->result() == IDOK);
        FindControlAs<QLineEdit>(W(d), IDC_CONFIG_FOLDER)->setText(QString(256, u'b'));
        return Press(d, IDOK);
    });
    app.OnCmdMsg(ID_CONFIGURATION);
    // Exactly one message means that the 256 characters raised none.
    ASSERT_EQ(responder.messages.size(), 1u);
    EXPECT_EQ(responder.messages[0].text, QStringLiteral("Enter no more than 256 characters."));
    EXPECT_EQ(app.m_strCurrentPath, QString(256, u'b'));
}

// Here nothing is stored in the profile and the member is left as the application set it, so the
// proposal can only come from the working folder.
TEST_F(ConfigurationDlgTest, WithoutAStoredFolderADocumentFolderBelowTheWorkingFolderIsProposed) {
    const QString previous = QDir::currentPath();
    // Created through the configuration's own path, so it does not matter that the working folder
    // is changed only afterwards.
    ASSERT_TRUE(QDir(config.path()).mkdir(QStringLiteral("Document")));
    QDir::setCurrent(config.path());
    QString proposed;
    responder.answerDialog(IDD_CONFIGURATION, [&](QObject* d) {
        proposed = FindControlAs<QLineEdit>(W(d), IDC_CONFIG_FOLDER)->text();
        return IDCANCEL;
    });
    app.OnCmdMsg(ID_CONFIGURATION);
    QDir::setCurrent(previous);
    EXPECT_EQ(proposed, QDir(config.path()).filePath(QStringLiteral("Document")));
}

}  // namespace
