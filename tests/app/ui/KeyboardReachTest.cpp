// Dialogs worked from the keyboard alone: Tab, pressed at the window as a user presses it,
// comes to every control that takes input, and every label with a mnemonic leads to a control.
// And in Japanese, none of them reads in English.
#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTest>
#include <QTextEdit>
#include <QWindow>
#include <functional>
#include <set>

#include "ExampleAxes.h"
#include "ShellFixture.h"
#include "app/ui/ConfigurationDlg.h"
#include "app/ui/StartDlg.h"
#include "document/LanguageResolution.h"
#include "editors/ui/ChangeGroupDlg.h"
#include "editors/ui/CopyAxisDlg.h"
#include "editors/ui/GroupSettingsDlg.h"
#include "editors/ui/UsedAxisDlg.h"
#include "link/ui/DownloadRangeDlg.h"
#include "linklib/ui/LinkSettingsDlg.h"
#include "linklib/ui/StationDlg.h"
#include "model/ui/CsvImportDlg.h"
#include "model/ui/VerifyResultDlg.h"
#include "editors/ui/CellGrid.h"
#include "editors/ui/ParamSettingsDlg.h"
#include "model/ParamSet.h"
#include "model/ui/CsvExportDlg.h"
#include "model/ui/FilePropertyDlg.h"
#include "platform/Resources.h"
#include "platform/WinApp.h"
#include "velgrid/FindReplaceDlg.h"
#include "velgrid/SheetModel.h"
#include "velgrid/TableView.h"
#include "velgrid/Utilities.h"
#include "velgrid/ids.h"

namespace {

// The line edit inside an editable combo box or a spin box hands its focus to the control around
// it, so Tab never reports it as the focus widget. Counting it as well would demand a stop that
// cannot happen. A widget without a parent gives false, as qobject_cast passes null through.
bool IsInner(const QWidget* w) {
    const QWidget* parent = w->parentWidget();
    return qobject_cast<const QComboBox*>(parent) || qobject_cast<const QAbstractSpinBox*>(parent);
}

// A control a user types into, picks from or presses; text that can only be read is not one.
bool TakesInput(const QWidget* w) {
    if (qobject_cast<const QLineEdit*>(w))
        return !IsInner(w);
    if (const auto* text = qobject_cast<const QPlainTextEdit*>(w))
        return !text->isReadOnly();
    // QTextEdit and QPlainTextEdit are unrelated classes, so each needs its own cast.
    if (const auto* text = qobject_cast<const QTextEdit*>(w))
        return !text->isReadOnly();
    return qobject_cast<const QAbstractButton*>(w) || qobject_cast<const QComboBox*>(w) ||
           qobject_cast<const QAbstractSpinBox*>(w) || qobject_cast<const QAbstractItemView*>(w) ||
           qobject_cast<const CCellGrid*>(w);
}

std::string Describe(const QWidget* w) {
    QString text;
    if (const auto* button = qobject_cast<const QAbstractButton*>(w))
        text = button->text();
    return (QString::fromLatin1(w->metaObject()->className()) + u' ' + w->objectName() + u' ' + text).toStdString();
}

// Every widget that had the focus while Tab went round the window twice.
std::set<const QWidget*> TabRound(QWidget* dlg) {
    dlg->show();
    dlg->activateWindow();
    // QApplication::focusWidget is null until the window is active. This is an EXPECT because
    // ASSERT macros need a function that returns void.
    EXPECT_TRUE(QTest::qWaitForWindowActive(dlg));
    std::set<const QWidget*> reached;
    // No round can have more stops than the dialog has descendants plus the dialog itself, so
    // twice that number covers two rounds: 10 descendants give 22 presses.
    const int presses = 2 * int(dlg->findChildren<QWidget*>().size()) + 2;
    for (int i = 0; i < presses; ++i) {
        // Read before each press, so the widget that has the focus as the dialog opens counts too.
        if (const QWidget* focus = QApplication::focusWidget())
            reached.insert(focus);
        // The key goes to the native window, which exists once the dialog is shown, and Qt passes
        // it to whichever widget has the focus. Sent to a fixed widget, it would not follow the
        // focus round.
        QTest::keyClick(dlg->windowHandle(), Qt::Key_Tab);
    }
    return reached;
}

// With A checked and B not, Tab stops at A alone, and B passes because its sibling was reached.
// Only radio buttons directly under the same parent count, so a group in another box cannot vouch
// for this one.
bool Reached(const std::set<const QWidget*>& reached, const QWidget* w) {
    if (reached.count(w))
        return true;
    // Tab enters a group of radio buttons at its checked one; the arrows move within it.
    if (qobject_cast<const QRadioButton*>(w))
        for (const QRadioButton* other : w->parentWidget()->findChildren<QRadioButton*>(Qt::FindDirectChildrenOnly))
            if (reached.count(other))
                return true;
    return false;
}

// A doubled ampersand is a literal one: "A && B" has no mnemonic, "&Station" has one. A single
// ampersand at the very end has no letter after it and does not count.
bool HasMnemonic(const QString& text) {
    for (qsizetype i = 0; i + 1 < text.size(); ++i) {
        if (text[i] != u'&')
            continue;
        if (text[i + 1] != u'&')
            return true;
        // Steps over the second half of the pair, so that in "&&&S" the third ampersand is still
        // seen as the mnemonic of S.
        ++i;
    }
    return false;
}

void ExpectKeyboardReach(QWidget* dlg, const char* name) {
    SCOPED_TRACE(name);
    const std::set<const QWidget*> reached = TabRound(dlg);
    int inputs = 0;
    for (const QWidget* w : dlg->findChildren<QWidget*>()) {
        // Tab passes over hidden and disabled controls, so they are not expected among the reached
        // ones.
        if (!TakesInput(w) || !w->isVisibleTo(dlg) || !w->isEnabled())
            continue;
        ++inputs;
        EXPECT_TRUE(Reached(reached, w)) << Describe(w) << " is never reached by Tab";
    }
    // Keeps the loop above from passing without having checked anything, as it would if the filter
    // turned every control away.
    EXPECT_GT(inputs, 1);
    for (const QLabel* label : dlg->findChildren<QLabel*>()) {
        if (HasMnemonic(label->text())) {
            EXPECT_NE(label->buddy(), nullptr) << label->text().toStdString() << " leads nowhere";
        }
    }
}

using DialogCheck = std::function<void(QWidget*, const char*)>;

// The dialogs outside the online windows, each as it opens.
void ForEachDialog(const DialogCheck& check) {
    {
        CConfigurationDlg dlg;
        dlg.m_strFolder = QStringLiteral("/data");
        check(&dlg, "Configuration");
    }
    {
        CParamSet params;
        CParamSettingsDlg dlg(ExampleAxes(), params, nullptr, false);
        check(&dlg, "Parameter settings");
    }
    {
        // Declared before the dialog that gets its address, so it is destroyed after it.
        CSheetModel sheets;
        sheets.InsertSheet(0, "1Axis");
        CCsvExportDlg dlg(&sheets);
        check(&dlg, "Export to CSV");
    }
    {
        CFilePropertyDlg dlg;
        check(&dlg, "File property");
    }
    {
        CStartDlg dlg;
        check(&dlg, "Start");
    }
    {
        CUsedAxisDlg dlg;
        check(&dlg, "Setting used axis");
    }
    {
        CChangeGroupDlg dlg;
        check(&dlg, "Change group");
    }
    {
        CGroupSettingsDlg dlg;
        // Leaves out 3, so the used axes have a gap in their numbers.
        for (int k : {0, 1, 2, 4})
            dlg.SetAxisUsed(k, true);
        dlg.AddToGroup(0, 1);
        check(&dlg, "interpolation group settings");
    }
    {
        CCopyAxisDlg dlg(ExampleAxes());
        check(&dlg, "Copy axis");
    }
    {
        CDownloadRangeDlg dlg;
        check(&dlg, "Download range");
    }
    {
        CLinkSettingsDlg dlg(nullptr, QStringLiteral("sim"), 0);
        check(&dlg, "Communication Settings");
    }
    {
        CStationDlg dlg(nullptr, 0);
        check(&dlg, "Station No.");
    }
    {
        CVerifyResultDlg dlg;
        check(&dlg, "Result of verification");
    }
    {
        CCsvImportDlg dlg;
        check(&dlg, "Import from CSV");
    }
}

// The find and replace dialog of a grid view, as Replace opens it.
void WithReplaceDialog(ScriptedResponder& responder, const DialogCheck& check) {
    CWinApp app;
    QWidget parent;
    // Owned by parent, which deletes it; app, declared before both, outlives them.
    auto* view = new CTableView(&parent);
    view->setGeometry(0, 0, 400, 300);
    parent.resize(400, 300);
    const int sheet = view->InsertSheet(0, "Sheet");
    view->InsertColumn(sheet, 0, "Comment", 0);
    view->SetColumnEditMode(sheet, 0, 0, 100, 0, 0);
    for (int line = 0; line < 5; ++line)
        view->InsertLine(sheet, line, "text");
    parent.show();
    view->OnInitialUpdate();
    bool seen = false;
    // Runs while OnEditReplace below has the dialog open, so the captured locals are still alive.
    responder.answerDialog(IDD_FIND_REPLACE, [&seen, &check](QObject* d) {
        seen = true;
        check(static_cast<QWidget*>(d), "Replace");
        // Answers as Cancel would, once the check is done.
        return IDCANCEL;
    });
    view->OnEditReplace();
    // Had the dialog never opened, the check would not have run and the test would pass unnoticed.
    EXPECT_TRUE(seen);
}

class KeyboardReachTest : public ShellTest {};

TEST_F(KeyboardReachTest, EveryDialog) { ForEachDialog(ExpectKeyboardReach); }

TEST_F(KeyboardReachTest, FindAndReplace) { WithReplaceDialog(responder, ExpectKeyboardReach); }

// In Japanese, a caption, label, button or group title that still reads in English was not
// taken from the tables (or has no Japanese text).
class JapaneseDialogsTest : public ShellTest {
protected:
    // Everything is switched before the test body builds its dialogs. The second translator covers
    // the texts that come from Qt itself; when its file is not found, those stay untranslated.
    JapaneseDialogsTest() {
        m_module = Resources::LoadModule(QString::fromLatin1(kJapaneseModuleName));
        Resources::SetCurrentHandle(m_module);
        TAVOExSetLanguage(1);
        if (m_qt.load(QLocale(QLocale::Japanese), QStringLiteral("qtbase"), QStringLiteral("_"),
                      QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
            QCoreApplication::installTranslator(&m_qt);
    }
    ~JapaneseDialogsTest() override {
        QCoreApplication::removeTranslator(&m_qt);
        TAVOExSetLanguage(0);
        // The current handle must leave the module before FreeModule, or it would point to a
        // module already given up.
        Resources::SetCurrentHandle(ProgramResourceHandle());
        if (m_module)
            Resources::FreeModule(m_module);
    }

    HINSTANCE m_module = nullptr;
    // installTranslator takes no ownership, so the object has to live until the destructor removes
    // it.
    QTranslator m_qt;
};

// Texts that read the same in both languages: names, letters and the units' own terms.
bool SameInEveryLanguage(QString text) {
    static const QStringList kNames = {QStringLiteral("OK"), QStringLiteral("TCP"), QStringLiteral("A"),
                                       QStringLiteral("B"),  QStringLiteral("C"),   QStringLiteral("D"),
                                       QStringLiteral("Velmora")};
    // The mnemonic, "(&O)" in Japanese after the text, is no word.
    text.remove(QRegularExpression(QStringLiteral("\\(&.\\)$"))).remove(u'&');
    // The whole text must match: "OK(&O)" is reduced to "OK" and passes, while "OK all" would not.
    return kNames.contains(text);
}

// One character from U+3000 up, where kana, kanji and full-width forms lie, makes the whole text
// Japanese, so "CSV出力" passes. "Axis 1" reads as English; "123" and an empty text have no letters
// and do not.
bool ReadsInEnglish(const QString& text) {
    bool letters = false;
    for (const QChar c : text) {
        if (c.unicode() >= 0x3000)
            return false;
        // Only noted here, as Japanese may still follow the Latin letters.
        letters = letters || (c.unicode() < 0x80 && c.isLetter());
    }
    return letters && !SameInEveryLanguage(text);
}

void ExpectJapanese(QWidget* dlg, const char* name) {
    SCOPED_TRACE(name);
    dlg->show();
    EXPECT_FALSE(ReadsInEnglish(dlg->windowTitle())) << dlg->windowTitle().toStdString();
    for (const QWidget* w : dlg->findChildren<QWidget*>()) {
        if (!w->isVisibleTo(dlg))
            continue;
        QString text;
        if (const auto* label = qobject_cast<const QLabel*>(w))
            text = label->text();
        else if (const auto* button = qobject_cast<const QAbstractButton*>(w))
            text = button->text();
        else if (const auto* group = qobject_cast<const QGroupBox*>(w))
            text = group->title();
        // For other kinds of widget the text is still empty and passes, so what is typed or listed
        // in a control is not judged.
        EXPECT_FALSE(ReadsInEnglish(text)) << Describe(w) << ": \"" << text.toStdString() << "\"";
    }
}

TEST_F(JapaneseDialogsTest, EveryDialog) {
    // Stops here when the module did not load, rather than reporting each text of each dialog.
    ASSERT_NE(m_module, nullptr);
    ForEachDialog(ExpectJapanese);
}

TEST_F(JapaneseDialogsTest, FindAndReplace) { WithReplaceDialog(responder, ExpectJapanese); }

}  // namespace
