// File > Import from CSV... in the program, and the Details... of the verification result,
// answered through the modal seam with keys and clicks where the user's arrive.
#include <gtest/gtest.h>
#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

#include "ExampleProjects.h"
#include "QtPrinters.h"
#include "ScriptedResponder.h"
#include "TempConfig.h"
#include "app/ui/Wiring.h"
#include "document/VelmoraApp.h"
#include "model/CsvExport.h"
#include "model/ui/CsvImportDlg.h"
#include "model/ui/TextListDlg.h"
#include "model/ui/VerifyResultDlg.h"
#include "platform/ui/ControlId.h"
#include "resources/ProgramResources.h"
#include "resources/ids.h"
#include "velgrid/SheetModel.h"

namespace {

// Runs the CSV import command from the menu id through its dialogs to the resulting document, and
// checks the details list of the verification result. The fixture exports a filled project to a
// temporary folder and gives a new project of the same configuration as the target. A test may
// then damage a file or change the target's configuration, queues its answers, sends the command
// and compares the target with the filled or an untouched project. Keys go to whichever widget has
// the focus, so the focus and tab order of the dialogs are tested too.
constexpr bool kPartial = true;
constexpr bool kAllOrNothing = false;

// Waits until the window is exposed and makes it active. Without this, QApplication::focusWidget()
// might not point into the dialog, and the key events that follow would miss it.
QWidget* Shown(QObject* o) {
    auto* dlg = static_cast<QWidget*>(o);
    EXPECT_TRUE(QTest::qWaitForWindowExposed(dlg));
    QApplication::setActiveWindow(dlg);
    return dlg;
}

// What the list dialog showed: its head, then its lines.
std::string ListOf(QObject* o) {
    // Goes through Shown(), so the list dialog is active afterwards and a handler can send keys to
    // it straight away. The result looks like "head|first line\nsecond line".
    const QWidget* dlg = Shown(o);
    return FindControlAs<QLabel>(dlg, CTextListDlg::IDC_HEAD)->text().toStdString() + "|" +
           FindControlAs<QPlainTextEdit>(dlg, CTextListDlg::IDC_LIST)->toPlainText().toStdString();
}

// Holds two documents: filled is the source of the exported files and the expected result, and doc
// is the target of the import.
class CsvImportUiTest : public ::testing::Test {
protected:
    void SetUp() override {
        InstallProgramResources();
        app.m_strCurrentPath = config.path();
        example::MakeFilled(filled, example::ExampleConfigs()[1]);
        ASSERT_TRUE(QDir().mkpath(Folder()));
        CSheetModel sheets;
        // The export takes its cells from position sheets, so these are built from the filled
        // content before the files are written.
        BuildPositionSheets(sheets, filled.Content());
        CsvExportError error;
        ASSERT_TRUE(
            ExportCsvFiles(filled.Content(), sheets, "Table No.", CsvTargetsFor(Folder(), "line1", sheets), error));
        // Uses the same example configuration as the exported files, because the import refuses
        // files made for a different one.
        example::MakeNew(doc, example::ExampleConfigs()[1]);
        WireDocument(doc);
    }
    QString Folder() const { return config.file(QStringLiteral("csv")); }
    // Chooses the folder with Select..., types the name and, when asked, ticks the partial box.
    void AnswerImportDialog(const QString& name, bool partial) {
        responder.answerFolder(Folder());
        // The handler runs only when the command opens the dialog, after this function has
        // returned, so it captures everything by value.
        responder.answerDialog(IDD_CSV_IMPORT, [name, partial, folder = Folder()](QObject* o) {
            QWidget* dlg = Shown(o);
            // The click asks for a folder while the dialog is open; the answer queued above serves
            // that request.
            QTest::mouseClick(FindControlAs<QPushButton>(dlg, CCsvImportDlg::IDC_SELECT), Qt::LeftButton);
            EXPECT_EQ(Text(FindControlAs<QLineEdit>(dlg, CCsvImportDlg::IDC_FOLDER)->text()), Text(folder));
            QTest::mouseClick(FindControl(dlg, CCsvImportDlg::IDC_NAME), Qt::LeftButton);
            QTest::keyClicks(QApplication::focusWidget(), name);
            // Relies on the check box following the name field in tab order and on its starting
            // unticked, as Space toggles it.
            if (partial) {
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
            }
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
            return static_cast<QDialog*>(o)->result();
        });
    }
    // The axis configuration is not part of this comparison. Row counts are compared first, so
    // that each index is valid in both documents.
    bool Same(const CVelmoraDoc& a, const CVelmoraDoc& b) const {
        if (!(a.m_params == b.m_params) || a.GetRowCount() != b.GetRowCount())
            return false;
        for (int r = 0; r < a.GetRowCount(); ++r)
            if (!(*a.GetRow(r) == *b.GetRow(r)))
                return false;
        return true;
    }
    // Changes every occurrence of the text in the file of axis 3. The text must be found first;
    // otherwise a change in the export's format would leave the file intact and the tests would
    // check nothing.
    void Spoil(const char* from, const char* to) {
        const QString path = Folder() + QStringLiteral("/line13.csv");
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        QByteArray text = f.readAll();
        ASSERT_TRUE(text.contains(from));
        text.replace(from, to);
        // Empties the file before writing, since a shorter text would otherwise leave the old tail
        // behind.
        f.resize(0);
        f.write(text);
    }

    TempConfig config;
    CVelmoraApp app;
    ScriptedResponder responder;
    CVelmoraDoc filled, doc;
};

}  // namespace

TEST_F(CsvImportUiTest, TheMenuCommandImportsTheFilesAndSaysSo) {
    AnswerImportDialog(QStringLiteral("line1"), kAllOrNothing);
    responder.answerMessage(IDOK);
    ASSERT_TRUE(doc.OnCmdMsg(ID_IMPORT_CSV));
    EXPECT_EQ(Text(responder.messageTexts().join('|')), "The CSV files were imported.");
    EXPECT_TRUE(Same(doc, filled));
    EXPECT_TRUE(doc.IsModified());
    EXPECT_TRUE(responder.allAnswersUsed());
}

TEST_F(CsvImportUiTest, RefusedCellsAreListedAndTheProjectStaysAsItWas) {
    Spoil("\r\n2,P: Pass,", "\r\n2,Q: Quick,");
    AnswerImportDialog(QStringLiteral("line1"), kAllOrNothing);
    std::string shown;
    responder.answerDialog(IDD_TEXT_LIST, [&shown](QObject* o) {
        shown = ListOf(o);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        return IDCANCEL;
    });
    // A fresh project equal to the target as SetUp left it; one bad cell must keep all the good
    // ones out as well.
    CVelmoraDoc before;
    example::MakeNew(before, example::ExampleConfigs()[1]);
    ASSERT_TRUE(doc.OnCmdMsg(ID_IMPORT_CSV));
    EXPECT_EQ(shown,
              "Some cells could not be converted. Nothing was changed.|"
              "line13.csv line 4, column Pattern: No choice begins with \"Q\".");
    EXPECT_TRUE(Same(doc, before));
    EXPECT_FALSE(doc.IsModified());
}

TEST_F(CsvImportUiTest, WithTheBoxTickedTheCellsThatConvertAreKept) {
    Spoil("\r\n2,P: Pass,", "\r\n2,Q: Quick,");
    AnswerImportDialog(QStringLiteral("line1"), kPartial);
    std::string shown;
    responder.answerDialog(IDD_TEXT_LIST, [&shown](QObject* o) {
        shown = ListOf(o);
        return IDCANCEL;
    });
    ASSERT_TRUE(doc.OnCmdMsg(ID_IMPORT_CSV));
    // Compares only the head, the part before the separator.
    EXPECT_EQ(shown.substr(0, shown.find('|')),
              "The cells that converted were imported; the following were kept as they were.");
    EXPECT_EQ(doc.GetRow(5)->GetMovement(2), filled.GetRow(5)->GetMovement(2));
    // Row 1, axis index 2 is the damaged cell: it keeps the value 0 of the new project, while row
    // 5 above took its movement from the file.
    EXPECT_EQ(doc.GetRow(1)->GetControlMethod(2), 0);
    EXPECT_TRUE(doc.IsModified());
}

TEST_F(CsvImportUiTest, FilesOfAnotherConfigurationAreNamedInAStopMessage) {
    // Replaces the target after the export, so the files were written for configuration 1 and meet
    // a document of configuration 0.
    example::MakeNew(doc, example::ExampleConfigs()[0]);
    AnswerImportDialog(QStringLiteral("line1"), kAllOrNothing);
    responder.answerMessage(IDOK);
    ASSERT_TRUE(doc.OnCmdMsg(ID_IMPORT_CSV));
    ASSERT_EQ(responder.messages.size(), 1u);
    EXPECT_EQ(responder.messages[0].flags & MB_ICONHAND, UINT(MB_ICONHAND));
    EXPECT_TRUE(responder.messages[0].text.startsWith("The axis configuration in the CSV files does not match"));
}

TEST_F(CsvImportUiTest, ANameTheExportWouldRefuseKeepsTheDialogOpen) {
    // The refusal appears while the import dialog is still open, so its answer has to be queued
    // before the command runs.
    responder.answerMessage(IDOK);
    responder.answerDialog(IDD_CSV_IMPORT, [](QObject* o) {
        QWidget* dlg = Shown(o);
        // Types without clicking first, which also requires the name field to have the focus when
        // the dialog opens.
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("a;b"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        EXPECT_TRUE(dlg->isVisible());
        EXPECT_EQ(QApplication::focusWidget(), FindControl(dlg, CCsvImportDlg::IDC_NAME));
        // Ends the dialog that the refusal left open. The command still counts as handled,
        // although nothing was imported.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        return static_cast<QDialog*>(o)->result();
    });
    ASSERT_TRUE(doc.OnCmdMsg(ID_IMPORT_CSV));
    EXPECT_EQ(Text(responder.messageTexts().join('|')),
              "Improper characters are included in the exported file name.\nInput the output file name again.");
}

TEST(VerifyDetailsTest, DetailsShowsEveryDifferenceAndIsOffWithoutAny) {
    InstallProgramResources();
    ScriptedResponder responder;
    std::string shown;
    responder.answerDialog(IDD_VERIFY_RESULT, [](QObject* o) {
        QWidget* dlg = Shown(o);
        auto* details = FindControlAs<QPushButton>(dlg, CVerifyResultDlg::IDC_DETAILS_BUTTON);
        EXPECT_TRUE(details->isEnabled());
        QTest::mouseClick(details, Qt::LeftButton);
        return IDCANCEL;
    });
    // The list opens from inside the handler above, during the click on the button, so both
    // answers must be queued before the call.
    responder.answerDialog(IDD_TEXT_LIST, [&shown](QObject* o) {
        shown = ListOf(o);
        return IDCANCEL;
    });
    ShowVerifyResult(nullptr, QStringLiteral("/tmp/b.vlm"), 0, 0x1,
                     {"Axis information: 1Axis / 2Axis", "Axis 1, x: 1 / 2"});
    EXPECT_EQ(shown, "/tmp/b.vlm|Axis information: 1Axis / 2Axis\nAxis 1, x: 1 / 2");

    responder.answerDialog(IDD_VERIFY_RESULT, [](QObject* o) {
        EXPECT_FALSE(FindControl(Shown(o), CVerifyResultDlg::IDC_DETAILS_BUTTON)->isEnabled());
        return IDCANCEL;
    });
    // With an empty list of differences the button is disabled, and no answer for a list dialog is
    // queued.
    ShowVerifyResult(nullptr, QStringLiteral("/tmp/a.vlm"), 0, 0, {});
    EXPECT_TRUE(responder.allAnswersUsed());
}
