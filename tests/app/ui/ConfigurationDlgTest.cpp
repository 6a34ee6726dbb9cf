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
#include "platform/ProfileStore.h"
#include "platform/ui/ControlId.h"
#include "resources/ids.h"
#include "velgrid/Utilities.h"

namespace {

QWidget* W(QObject* d) { return static_cast<QWidget*>(d); }
QComboBox* Combo(QObject* d, int id) { return FindControlAs<QComboBox>(W(d), id); }
int Press(QObject* d, int id) {
    FindControlAs<QPushButton>(W(d), id)->click();
    return static_cast<QDialog*>(d)->result();
}

class ConfigurationDlgTest : public ShellTest {
protected:
    ConfigurationDlgTest() {
        app.SetRegistryKey(QStringLiteral("TAVO\\Orvanel"));
        app.m_pszProfileName = QStringLiteral("Vel");
        ProfileStore(ProfileStore::Scope::User, app.ApplicationKey()).createKey();
    }
    CVelmoraGuiApp app;
};

TEST_F(ConfigurationDlgTest, ListsAreFilledAndTheCurrentValuesSelected) {
    responder.answerDialog(IDD_CONFIGURATION, [](QObject* d) {
        QComboBox* timeout = Combo(d, IDC_CONFIG_TIMEOUT);
        EXPECT_EQ(timeout->count(), 30);
        EXPECT_EQ(timeout->itemText(0), QStringLiteral("1"));
        EXPECT_EQ(timeout->itemText(29), QStringLiteral("30"));
        EXPECT_EQ(timeout->itemData(29).toInt(), 30);
        EXPECT_EQ(timeout->currentText(), QStringLiteral("7"));
        QComboBox* language = Combo(d, IDC_CONFIG_LANGUAGE);
        EXPECT_EQ(language->count(), 2);
        EXPECT_EQ(language->itemText(1), QStringLiteral("Japanese"));
        EXPECT_EQ(language->currentIndex(), 1);  // no entry for language 5
        EXPECT_TRUE(FindControl(W(d), IDC_CONFIG_LANGUAGE_GROUP)->isVisibleTo(W(d)));
        EXPECT_EQ(FindControlAs<QLineEdit>(W(d), IDC_CONFIG_FOLDER)->text(), QStringLiteral("/data/projects"));
        return IDCANCEL;
    });
    CConfigurationDlg dlg;
    dlg.m_strFolder = QStringLiteral("/data/projects");
    dlg.m_nToolOprTimes = 7;
    dlg.m_nLanguage = 5;
    EXPECT_EQ(dlg.DoModal(), IDCANCEL);
}

TEST_F(ConfigurationDlgTest, WithOneInstalledLanguageThereIsNoLanguageChoice) {
    WriteMachine("[General]\nLanguage=English\nLangMax=1\nLang1=English\n");
    responder.answerDialog(IDD_CONFIGURATION, [](QObject* d) {
        QWidget* group = FindControl(W(d), IDC_CONFIG_LANGUAGE_GROUP);
        EXPECT_FALSE(group->isVisibleTo(W(d)));
        EXPECT_FALSE(group->isEnabled());
        return IDCANCEL;
    });
    CConfigurationDlg dlg;
    dlg.DoModal();
}

TEST_F(ConfigurationDlgTest, OkStoresFolderTimeOutAndLanguage) {
    responder.answerDialog(IDD_CONFIGURATION, [](QObject* d) {
        FindControlAs<QLineEdit>(W(d), IDC_CONFIG_FOLDER)->setText(QStringLiteral("/work/vlm"));
        Combo(d, IDC_CONFIG_TIMEOUT)->setCurrentIndex(11);
        Combo(d, IDC_CONFIG_LANGUAGE)->setCurrentIndex(1);
        return Press(d, IDOK);
    });
    app.OnCmdMsg(ID_CONFIGURATION);
    EXPECT_EQ(app.m_strCurrentPath, QStringLiteral("/work/vlm"));
    EXPECT_EQ(app.m_nToolOprTimes, 12);
    EXPECT_EQ(app.GetProfileString(QStringLiteral("Settings"), QStringLiteral("CurrentPath")),
              QStringLiteral("/work/vlm"));
    EXPECT_EQ(app.GetProfileInt(QStringLiteral("Settings"), QStringLiteral("ToolOprTimes"), 0), 12u);
    EXPECT_EQ(GetLanguageRegistry(), 1);
    // The language of this run stays; the new one is for the next start.
    EXPECT_EQ(app.m_nLanguage, 0);
}

TEST_F(ConfigurationDlgTest, BrowseStartsAtTheLastFolderAndCancelKeepsTheLoadedFolder) {
    app.WriteProfileString(QStringLiteral("Settings"), QStringLiteral("CurrentPath"), QStringLiteral("/stored"));
    app.m_strCurrentPath = QStringLiteral("/from-start-up");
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
    EXPECT_EQ(app.m_strCurrentPath, QStringLiteral("/stored"));
    EXPECT_EQ(app.GetProfileString(QStringLiteral("Settings"), QStringLiteral("CurrentPath")),
              QStringLiteral("/stored"));
}

TEST_F(ConfigurationDlgTest, CancelWithNothingStoredKeepsTheStartUpFolder) {
    const QString previous = QDir::currentPath();
    QDir::setCurrent(config.path());
    app.m_strCurrentPath = QStringLiteral("/from-start-up");
    QString proposed;
    responder.answerDialog(IDD_CONFIGURATION, [&](QObject* d) {
        proposed = FindControlAs<QLineEdit>(W(d), IDC_CONFIG_FOLDER)->text();
        return Press(d, IDCANCEL);
    });
    app.OnCmdMsg(ID_CONFIGURATION);
    QDir::setCurrent(previous);
    EXPECT_EQ(proposed, QStringLiteral("/from-start-up"));
    EXPECT_EQ(app.m_strCurrentPath, QStringLiteral("/from-start-up"));
}

TEST_F(ConfigurationDlgTest, BrowseRequestCarriesTitleAndStartFolder) {
    struct Recorder : ScriptedResponder {
        FolderRequest seen;
        int folderDialog(FolderRequest& r) override {
            seen = r;
            return IDCANCEL;
        }
    } recorder;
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
    ASSERT_EQ(responder.messages.size(), 1u);
    EXPECT_EQ(responder.messages[0].text, QStringLiteral("Enter no more than 256 characters."));
    EXPECT_EQ(app.m_strCurrentPath, QString(256, u'b'));
}

TEST_F(ConfigurationDlgTest, WithoutAStoredFolderADocumentFolderBelowTheWorkingFolderIsProposed) {
    const QString previous = QDir::currentPath();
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
