// The data check and CSV export commands on a document with its positioning view, and the
// "Export to CSV" dialog, answered through the modal seam.
#include <gtest/gtest.h>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "WiredDocumentFixture.h"
#include "ScriptedResponder.h"
#include "TempConfig.h"
#include "app/ui/Wiring.h"
#include "document/VelmoraApp.h"
#include "document/VelmoraDoc.h"
#include "model/CsvExport.h"
#include "model/ui/CheckCommands.h"
#include "model/ui/CsvExportDlg.h"
#include "platform/ui/ControlId.h"
#include "resources/ProgramResources.h"
#include "resources/ids.h"
#include "view/ui/VelmoraView.h"

namespace {

// Runs the check and export commands on the fixture's document and drives the export dialog
// through its control numbers. Tests put faults straight into rows or parameters, call Rebuild
// where the view has to show them, and queue the answer in responder before the step that opens a
// message box. They then compare the recorded messages, the view's sheet and cursor, the dialog's
// fields or the files in the temporary folder. Sheet 0 is the group of axes 1 and 2, and sheet 1
// is axis 3.
constexpr int kFolder = 1735, kSelect = 1736, kName = 1737, kParamLabel = 1738, kParamFile = 1739;
// Labels and file fields alternate, so sheet i has 1740 + 2i and 1741 + 2i: sheet 1 uses 1742 and
// 1743.
constexpr int kSheetLabel = 1740, kSheetFile = 1741;

QLineEdit* Edit(const QWidget* dlg, int id) { return FindControlAs<QLineEdit>(dlg, id); }

class CheckCommandsTest : public WiredDocumentFixture {
protected:
    // Runs after WireDocument and before the view is created, so view is still null here. The
    // hooks are copied, changed in one place and set again, which keeps the others as wired.
    void AdjustHooks() override {
        DocumentHooks hooks = doc.Hooks();
        // Stands in for the parameter dialog: it notes the check flag, opens nothing and reports
        // false.
        hooks.paramSettings = [this](const CAxisGroupSet&, CParamSet&, std::vector<std::uint16_t>*, bool check) {
            paramDialogs.push_back(check);
            return false;
        };
        doc.SetHooks(hooks);
    }
    // A write through Slot goes straight into the row and notifies no view, so tests that expect
    // the changed value in a sheet call this afterwards.
    void Rebuild() { doc.UpdateAllViews(nullptr, -1); }
    // Both indexes count from 0: Slot(11, 2) is axis 3 of table 12.
    PosSlot& Slot(int row, int axis) { return doc.GetRow(row)->Slots()[std::size_t(axis)]; }
    CPoint Cursor() const {
        CRect sel;
        CPoint cursor;
        view->GetSel(sel, cursor);
        return cursor;
    }

    // One element per request for the parameter dialog, holding its check flag; empty means it was
    // not asked for.
    std::vector<bool> paramDialogs;
};

}  // namespace

TEST_F(CheckCommandsTest, CheckCommandSaysSoWhenAllIsWell) {
    EXPECT_TRUE(RouteCommandUI({&doc}, ID_CHECK_DATA).m_bEnabled);
    responder.answerMessage(IDOK);
    EXPECT_TRUE(doc.OnCmdMsg(ID_CHECK_DATA));
    EXPECT_EQ(responder.messageTexts(), QStringList{QStringLiteral("There was no error.")});
    // The download's check is silent.
    EXPECT_TRUE(RunDataCheck(doc, false));
    // Still the one message of the command above, so the second run added none.
    EXPECT_EQ(responder.messages.size(), 1u);
    doc.DeleteAllRows();
    EXPECT_FALSE(RouteCommandUI({&doc}, ID_CHECK_DATA).m_bEnabled);
}

TEST_F(CheckCommandsTest, BadCellIsSelectedAndNamed) {
    Slot(11, 2).m_movement = 1'073'741'824;
    Rebuild();
    // The view has to start on sheet 0, or finding it on sheet 1 later would not show that the
    // check moved it.
    ASSERT_EQ(view->GetSelSheet(), 0);
    responder.answerMessage(IDOK);
    EXPECT_FALSE(RunDataCheck(doc, true));
    ASSERT_EQ(responder.messages.size(), 1u);
    EXPECT_EQ(responder.messages[0].text,
              QStringLiteral("An error was found in the following. : \r\nTable No. 12: X axis(3) movement amount"));
    // The flags can carry button bits as well, so only the icon part is compared.
    EXPECT_EQ(responder.messages[0].flags & MB_ICONMASK, UINT(MB_ICONHAND));
    EXPECT_EQ(view->GetSelSheet(), 1);
    // x is the column and y the row, so row 11 is the line of table 12.
    EXPECT_EQ(Cursor(), CPoint(2, 11));
    EXPECT_TRUE(paramDialogs.empty());
}

TEST_F(CheckCommandsTest, BadParameterOpensTheParameterDialog) {
    Slot(11, 2).m_movement = 1'073'741'824;
    // SetParamValue accepts 10'001, so it is the check that refuses it. The bad movement above is
    // there to show the order: the parameter fault ends the check before the rows are reported,
    // leaving no message and the view on sheet 0.
    ASSERT_TRUE(doc.m_params.SetParamValue(ParamHomeAccelTime, 1, 10'001));
    EXPECT_FALSE(RunDataCheck(doc, true));
    EXPECT_EQ(paramDialogs, std::vector<bool>{true});
    EXPECT_TRUE(responder.messages.empty());
    EXPECT_EQ(view->GetSelSheet(), 0);
}

TEST_F(CheckCommandsTest, FieldWithoutColumnShowsItsSheetAndFails) {
    Slot(40, 2).m_jumpTableNo = 700;
    responder.answerMessage(IDOK);
    // The false argument silences only the success message; a failure is still reported. With no
    // column to point at, the message names no cell, and only the sheet is selected.
    EXPECT_FALSE(RunDataCheck(doc, false));
    EXPECT_EQ(responder.messageTexts(), QStringList{QStringLiteral("Failed in the error check.")});
    EXPECT_EQ(view->GetSelSheet(), 1);
}

TEST_F(CheckCommandsTest, WithoutViewNothingIsChecked) {
    doc.RemoveView(view);
    // The same value is reported by table and axis when a view is attached, so the missing message
    // comes from the missing view.
    Slot(11, 2).m_movement = 1'073'741'824;
    EXPECT_FALSE(RunDataCheck(doc, true));
    EXPECT_TRUE(responder.messages.empty());
    // TearDown removes and deletes this view, so it is attached again first.
    doc.AddView(view);
}

TEST_F(CheckCommandsTest, WithoutACurrentFolderTheDialogShowsTheWorkingFolder) {
    // The fixture had set this to the temporary folder; only an empty path brings up the working
    // folder.
    app.m_strCurrentPath.clear();
    CCsvExportDlg dlg(&view->Model());
    dlg.show();
    EXPECT_EQ(Edit(&dlg, kFolder)->text(), QDir::currentPath());
}

TEST_F(CheckCommandsTest, DialogShowsOneRowPerSheetAndDerivedNames) {
    CCsvExportDlg dlg(&view->Model());
    dlg.show();
    EXPECT_EQ(Edit(&dlg, kFolder)->text(), config.path());
    EXPECT_EQ(FindControlAs<QLabel>(&dlg, kParamLabel)->text(), QStringLiteral("Parameter setting data"));
    EXPECT_EQ(FindControlAs<QLabel>(&dlg, kSheetLabel)->text(), QStringLiteral("Positioning data [A] 1,2Axis"));
    EXPECT_EQ(FindControlAs<QLabel>(&dlg, kSheetLabel + 2)->text(), QStringLiteral("Positioning data 3Axis"));
    // The dialog holds eight pairs of label and file field, with numbers up to 1755. The pairs
    // beyond the two sheets exist but stay hidden and disabled.
    for (int i = 0; i < 8; ++i) {
        for (int id : {kSheetLabel + 2 * i, kSheetFile + 2 * i}) {
            QWidget* w = FindControl(&dlg, id);
            ASSERT_NE(w, nullptr) << id;
            EXPECT_EQ(w->isVisible(), i < 2) << id;
            EXPECT_EQ(w->isEnabled(), i < 2) << id;
        }
    }
    EXPECT_EQ(Edit(&dlg, kName)->maxLength(), 255);
    // The names follow the typing without a button press. Outer blanks are dropped, then P, the
    // group letter or the axis number is added: "line13.csv" is "line1" and axis 3.
    QTest::keyClicks(Edit(&dlg, kName), QStringLiteral("  line1 "));
    EXPECT_EQ(Edit(&dlg, kParamFile)->text(), QStringLiteral("line1P.csv"));
    EXPECT_EQ(Edit(&dlg, kSheetFile)->text(), QStringLiteral("line1A.csv"));
    EXPECT_EQ(Edit(&dlg, kSheetFile + 2)->text(), QStringLiteral("line13.csv"));
    EXPECT_EQ(dlg.GetParamFilePath(), config.path() + QStringLiteral("/line1P.csv"));
    EXPECT_EQ(dlg.GetSheetFilePath(1), config.path() + QStringLiteral("/line13.csv"));
    // With two sheets the valid indexes are 0 and 1; an index on either side gives an empty path.
    EXPECT_EQ(dlg.GetSheetFilePath(2), QString());
    EXPECT_EQ(dlg.GetSheetFilePath(-1), QString());
    // A name of blanks counts as empty, so the fields are cleared instead of showing "P.csv".
    Edit(&dlg, kName)->setText(QStringLiteral("   "));
    EXPECT_EQ(Edit(&dlg, kParamFile)->text(), QString());
    EXPECT_EQ(Edit(&dlg, kSheetFile)->text(), QString());
}

TEST_F(CheckCommandsTest, DialogRefusesAndAsks) {
    const QString dir = config.path();
    // These are exactly the names derived from "job", so that name meets three existing files and
    // "fresh" meets none.
    for (const char* file : {"/jobP.csv", "/jobA.csv", "/job3.csv"}) {
        QFile f(dir + QLatin1String(file));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    struct Case {
        QString name;
        int answer;  // to the last message; 0 when it needs none
        QString message;
        bool closes;
    };
    const QString exists = QStringLiteral(
        "The following type of exported file already exists.\nIs it OK to overwrite it?\n\n"
        "Parameter setting data\nPositioning data [A] 1,2Axis\nPositioning data 3Axis");
    const Case cases[] = {
        {QString(), IDOK, QStringLiteral("Input the file name for CSV export as the output file name."), false},
        {QStringLiteral("  "), IDOK,
         QStringLiteral("You cannot specify the file name expressed with space characters only.\nInput the output file "
                        "name again."),
         false},
        {QStringLiteral("a:b"), IDOK,
         QStringLiteral(
             "Improper characters are included in the exported file name.\nInput the output file name again."),
         false},
        {QStringLiteral("job"), IDNO, exists, false},
        {QStringLiteral("job"), IDYES, exists, true},
        {QStringLiteral("fresh"), 0, QString(), true},
    };
    for (const Case& c : cases) {
        // A new dialog per case keeps the name and result of one case out of the next.
        CCsvExportDlg dlg(&view->Model());
        dlg.show();
        Edit(&dlg, kName)->setText(c.name);
        // The responder is shared by the cases, and its list would otherwise still hold the
        // previous message.
        responder.messages.clear();
        if (c.answer != 0)
            responder.answerMessage(c.answer);
        // The click returns only after the message box has been answered from the queue, so the
        // result can be checked at once.
        FindControlAs<QPushButton>(&dlg, IDOK)->click();
        EXPECT_EQ(responder.messageTexts(), c.message.isEmpty() ? QStringList() : QStringList{c.message})
            << c.name.toStdString();
        EXPECT_EQ(dlg.isVisible(), !c.closes) << c.name.toStdString();
        if (c.closes) {
            EXPECT_EQ(dlg.result(), IDOK);
        } else {
            // A refused name stays selected, so typing replaces it. For the empty name the
            // selection is empty too, which also matches.
            EXPECT_EQ(Edit(&dlg, kName)->selectedText(), c.name);
        }
    }
}

TEST_F(CheckCommandsTest, DialogListsOnlyTheProtectedFiles) {
    const QString dir = config.path();
    for (const char* file : {"/jobP.csv", "/jobA.csv", "/job3.csv"}) {
        QFile f(dir + QLatin1String(file));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    // The other two files exist as well but stay writable. The refusal for the protected one comes
    // in place of the overwrite question, and only that file is listed.
    QFile::setPermissions(dir + QStringLiteral("/jobA.csv"), QFileDevice::ReadOwner);
    CCsvExportDlg dlg(&view->Model());
    dlg.show();
    Edit(&dlg, kName)->setText(QStringLiteral("job"));
    responder.answerMessage(IDOK);
    FindControlAs<QPushButton>(&dlg, IDOK)->click();
    EXPECT_EQ(
        responder.messageTexts(),
        QStringList{QStringLiteral("The following type of exported file already exists, and it is protected not to "
                                   "be overwritten.\nSpecify a different file name.\n\nPositioning data [A] 1,2Axis")});
    EXPECT_TRUE(dlg.isVisible());
    QFile::setPermissions(dir + QStringLiteral("/jobA.csv"), QFileDevice::ReadOwner | QFileDevice::WriteOwner);
}

TEST_F(CheckCommandsTest, DialogRefusesTooLongPaths) {
    CCsvExportDlg dlg(&view->Model());
    // The folder alone has 256 characters, and "/jobP.csv" would add 9 more.
    dlg.SetFolder(QLatin1Char('/') + QString(255, u'f'));
    dlg.show();
    Edit(&dlg, kName)->setText(QStringLiteral("job"));
    responder.answerMessage(IDOK);
    FindControlAs<QPushButton>(&dlg, IDOK)->click();
    EXPECT_EQ(responder.messageTexts(),
              QStringList{QStringLiteral("The exported file name or the folder name of the destination is too "
                                         "long.\nShorten either name.")});
    EXPECT_TRUE(dlg.isVisible());
}

TEST_F(CheckCommandsTest, SelectChoosesTheFolder) {
    CCsvExportDlg dlg(&view->Model());
    dlg.show();
    responder.answerFolder(QStringLiteral("/srv/export/"));
    FindControlAs<QPushButton>(&dlg, kSelect)->click();
    // The trailing slash of the chosen folder is dropped.
    EXPECT_EQ(Edit(&dlg, kFolder)->text(), QStringLiteral("/srv/export"));
    EXPECT_EQ(dlg.GetFolder(), QStringLiteral("/srv/export"));
    responder.answerFolder(QString());  // Cancel keeps the folder
    FindControlAs<QPushButton>(&dlg, kSelect)->click();
    EXPECT_EQ(dlg.GetFolder(), QStringLiteral("/srv/export"));
    // The root is the exception: without its slash nothing would be left of the path.
    responder.answerFolder(QStringLiteral("/"));
    FindControlAs<QPushButton>(&dlg, kSelect)->click();
    EXPECT_EQ(dlg.GetFolder(), QStringLiteral("/"));
}

TEST_F(CheckCommandsTest, ExportCommandWritesTheViewsSheets) {
    // The comma forces quotes around the field, which the last check of this test looks for.
    doc.GetRow(0)->SetComment(0, "x,y");
    Rebuild();
    // Plays the user while the command waits for its dialog: enters the name, presses OK and hands
    // the dialog's own result back to the command.
    responder.answerDialog(IDD_CSV_EXPORT, [](QObject* o) {
        auto* dlg = static_cast<QWidget*>(o);
        Edit(dlg, kName)->setText(QStringLiteral("run"));
        FindControlAs<QPushButton>(dlg, IDOK)->click();
        return static_cast<QDialog*>(o)->result();
    });
    EXPECT_TRUE(doc.OnCmdMsg(ID_EXPORT_CSV));
    EXPECT_TRUE(responder.messages.empty());
    auto read = [this](const char* name) {
        QFile f(config.path() + QLatin1Char('/') + QLatin1String(name));
        // A file that is missing or cannot be opened reads as an empty text, so the comparison
        // below fails instead of the helper.
        return f.open(QIODevice::ReadOnly) ? f.readAll().toStdString() : std::string();
    };
    // The expected texts come from the export's own functions, so these three lines check which
    // content lands in which file, not its format.
    EXPECT_EQ(read("runP.csv"), ParametersCsv(doc.m_axisConfig, doc.m_params));
    EXPECT_EQ(read("runA.csv"), SheetCsv(view->Model(), 0, "Table No."));
    EXPECT_EQ(read("run3.csv"), SheetCsv(view->Model(), 1, "Table No."));
    // The leading comma and the line end around the quoted text show that the comment is the last
    // column of its line.
    EXPECT_NE(read("runA.csv").find(",\"x,y\"\r\n"), std::string::npos);
}
