// The "Parameter settings" dialog: guidance, the OK check, the check on open, Copy axis,
// Initialize, and the document's command with its column widths.
#include <QDir>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

#include "ExampleAxes.h"
#include "ScriptedResponder.h"
#include "document/AppHelpers.h"
#include "editors/ui/AxisResourceIds.h"
#include "editors/ui/CopyAxisDlg.h"
#include "editors/ui/ParamGrid.h"
#include "editors/ui/ParamSettingsDlg.h"
#include "editors/ui/UsedAxisDlg.h"
#include "model/UnitCode.h"
#include "document/VelmoraDoc.h"
#include "app/ui/Wiring.h"
#include "platform/View.h"
#include "platform/ui/ControlId.h"
#include "platform/ui/ModalDialog.h"
#include "resources/ProgramResources.h"

namespace {

constexpr int kDegreeChoice = 6;
// Shared by the check behind OK and the check on open. A refused editor shows a different text,
// which lets the tests tell which check spoke.
const QString kUnallowed = QStringLiteral("The value in the unallowable range was set.\nChange the settings.");

QPushButton* Button(QWidget* dlg, int id) { return FindControlAs<QPushButton>(dlg, id); }

// Presses a button; the dialog's result when that closed it, 0 while it stays open.
int Press(QDialog* dlg, int id) {
    // click() runs the button's handler before it returns, so any message box it raises must
    // already have an answer queued.
    Button(dlg, id)->click();
    // Zero is free to mean "still open" because IDOK is 1 and IDCANCEL is 2.
    return dlg->isVisible() ? 0 : dlg->result();
}

class ParamSettingsDlgTest : public ::testing::Test {
protected:
    void SetUp() override { InstallProgramResources(); }

    // Shown without a modal loop, so the test keeps control and drives the dialog itself. Bad
    // values must be put into params before this call, since the dialog is built from them.
    std::unique_ptr<CParamSettingsDlg> Open(bool validate = false, std::vector<std::uint16_t>* widths = nullptr) {
        auto dlg = std::make_unique<CParamSettingsDlg>(ExampleAxes(), params, widths, validate);
        dlg->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(dlg.get()));
        // Lets events queued by showing the dialog run before the test looks at it.
        QTest::qWait(20);
        return dlg;
    }
    static QString Guidance(QWidget* dlg) { return FindControlAs<QPlainTextEdit>(dlg, CParamSettingsDlg::kGuidanceId)->toPlainText(); }

    ScriptedResponder responder;
    ScopedResponder scope{&responder};
    CParamSet params;
};

TEST_F(ParamSettingsDlgTest, ControlsCarryTheirIds) {
    auto dlg = Open();
    // 1 and 2 are the standard IDOK and IDCANCEL; the others are the dialog's own controls.
    for (int id : {1, 2, 1501, 1502, 1503, 1504, 1505, 1506, 1507})
        EXPECT_TRUE(FindControl(dlg.get(), id)) << id;
    EXPECT_EQ(dlg->windowTitle(), QStringLiteral("Parameter settings"));
    EXPECT_EQ(dlg->Grid()->ColumnCount(), 4);
    EXPECT_EQ(dlg->Grid()->RowCount(), 34);
    EXPECT_EQ(dlg->Grid()->GetColumnWidth(0), CParamGrid::kDefaultColumnWidth);
    // Both colours come from the same palette, so the check holds under whatever theme the tests
    // run with.
    const QPalette pal = FindControl(dlg.get(), CParamSettingsDlg::kGuidanceId)->palette();
    EXPECT_EQ(pal.color(QPalette::Base), pal.color(QPalette::ToolTipBase));
}

TEST_F(ParamSettingsDlgTest, GuidanceFollowsTheCursor) {
    auto dlg = Open();
    // The model's text may contain CR LF, while toPlainText gives bare line feeds, so the expected
    // side is normalised before comparing.
    auto plain = [](QString s) { return s.replace(QStringLiteral("\r\n"), QStringLiteral("\n")); };
    EXPECT_EQ(Guidance(dlg.get()), plain(params.GetParamGuidance(ParamUnitSetting, 1)));
    // The cursor starts at the origin, so these distances are also the destination: column 3,
    // which is axis index 2.
    dlg->Grid()->MoveCursor(3, ParamSoftLimitUpper, true);
    EXPECT_EQ(Guidance(dlg.get()), plain(params.GetParamGuidance(ParamSoftLimitUpper, 2)));
    // Two empty strings would satisfy the comparison above, so the text must also be shown to
    // exist.
    EXPECT_FALSE(Guidance(dlg.get()).isEmpty());
}

TEST_F(ParamSettingsDlgTest, OkRefusesABadValueOfAUsedAxisAndShowsIt) {
    ASSERT_TRUE(params.SetParamValue(ParamUnitSetting, 4, kDegreeChoice));
    // Set directly in the model, past the editor's own range check, so that only the check behind
    // OK can catch it.
    ASSERT_TRUE(params.SetParamValue(ParamSoftLimitUpper, 4, 1073741823));
    auto dlg = Open();
    responder.answerMessage(IDOK);
    EXPECT_EQ(Press(dlg.get(), IDOK), 0);
    EXPECT_EQ(responder.messageTexts(), QStringList{kUnallowed});
    // Axis index 4 is "5 axis [A]", the second column; the refusal moves the cursor there from
    // column 0.
    EXPECT_EQ(dlg->Grid()->CurrentColumn(), 1);
    EXPECT_EQ(dlg->Grid()->CurrentRow(), ParamSoftLimitUpper);
}

TEST_F(ParamSettingsDlgTest, EnterInAnEditorNeverReachesOk) {
    auto dlg = Open();
    dlg->Grid()->setFocus();
    dlg->Grid()->MoveCursor(0, ParamCompletionWidth, true);
    QTest::keyClick(dlg->Grid(), '7');
    ASSERT_TRUE(dlg->Grid()->IsEditing());
    QTest::keyClick(dlg->Grid()->Editor(), Qt::Key_Return);
    EXPECT_TRUE(dlg->isVisible());
    EXPECT_EQ(dlg->GetParams().GetParamValue(ParamCompletionWidth, 1), 7);
    // The accepted Enter moved the cursor down a row, so it steps back up to edit the same cell
    // again.
    dlg->Grid()->MoveCursor(0, -1, true);
    QTest::keyClick(dlg->Grid(), '8');
    QTest::keyClick(dlg->Grid()->Editor(), Qt::Key_Escape);
    EXPECT_TRUE(dlg->isVisible()) << "Escape only closed the editor";
    EXPECT_FALSE(dlg->Grid()->IsEditing());
    // The 8 was typed but given up with Escape, so the 7 committed earlier is still there.
    EXPECT_EQ(dlg->GetParams().GetParamValue(ParamCompletionWidth, 1), 7);
    // Not editing, Enter is the dialog's OK.
    QTest::keyClick(dlg->Grid(), Qt::Key_Return);
    EXPECT_FALSE(dlg->isVisible());
    EXPECT_EQ(dlg->result(), IDOK);
}

TEST_F(ParamSettingsDlgTest, OkCommitsAnOpenEditorAndStaysWhenItIsRefused) {
    auto dlg = Open();
    dlg->Grid()->MoveCursor(0, ParamCompletionWidth, true);
    QTest::keyClick(dlg->Grid(), '9');
    // Together with the opening key this makes 99999, which the cell cannot accept.
    QTest::keyClicks(dlg->Grid()->Editor(), "9999");
    responder.answerMessage(IDOK);
    EXPECT_EQ(Press(dlg.get(), IDOK), 0);
    // A single message, and the editor's own: OK stops at the refused commit and does not go on to
    // report the unallowable range.
    EXPECT_EQ(responder.messageTexts(), QStringList{"The input value is out of the allowable range."});
    EXPECT_TRUE(dlg->Grid()->IsEditing());
}

// A bad value in an axis without a column could never be corrected here; it does not block OK.
TEST_F(ParamSettingsDlgTest, BadValueOfAnUnusedAxisDoesNotBlockOk) {
    // Index 7 is the eighth axis, which has no column in the example set. The value is the same
    // 40000 that a cell would refuse.
    ASSERT_TRUE(params.SetParamValue(ParamCompletionWidth, 7, 40000));
    auto dlg = Open();
    EXPECT_EQ(Press(dlg.get(), IDOK), IDOK);
    EXPECT_TRUE(responder.messages.empty());
}

TEST_F(ParamSettingsDlgTest, CheckOnOpenShowsTheValueAndTheMessageOnce) {
    ASSERT_TRUE(params.SetParamValue(ParamCompletionWidth, 2, 40000));
    // Queued before the dialog is opened, since the check may already speak during the waits
    // inside Open.
    responder.answerMessage(IDOK);
    auto dlg = Open(true);
    // Further event processing and a repaint give the check a chance to run again; a second run
    // would add a second message to the list compared below.
    QTest::qWait(20);
    dlg->update();
    QTest::qWait(20);
    EXPECT_EQ(responder.messageTexts(), QStringList{kUnallowed});
    EXPECT_EQ(dlg->Grid()->CurrentColumn(), 3);
    EXPECT_EQ(dlg->Grid()->CurrentRow(), ParamCompletionWidth);
    EXPECT_TRUE(dlg->isVisible());
}

TEST_F(ParamSettingsDlgTest, CopyAxisOffersTheAxesInColumnOrder) {
    auto dlg = Open();
    responder.answerDialog(IDD_COPY_AXIS, [](QObject* o) {
        auto* d = static_cast<QDialog*>(o);
        auto* source = FindControlAs<QListWidget>(d, CCopyAxisDlg::kSourceListId);
        auto* destination = FindControlAs<QListWidget>(d, CCopyAxisDlg::kDestinationListId);
        QStringList texts;
        for (int i = 0; i < source->count(); ++i)
            texts << source->item(i)->text();
        EXPECT_EQ(texts, (QStringList{"2 axis [A]", "5 axis [A]", "1 axis [B]", "3 axis"}));
        // Each item packs its list position into the high word and the zero-based axis index into
        // the low word. "5 axis [A]" at position 1 is 65536 + 4 = 65540; "1 axis [B]" at position
        // 2 is 131072 + 0.
        EXPECT_EQ(source->item(1)->data(Qt::UserRole).toInt(), 1 * 65536 + 4);
        EXPECT_EQ(destination->item(2)->data(Qt::UserRole).toInt(), 2 * 65536 + 0);
        EXPECT_EQ(source->currentRow(), 0);
        EXPECT_EQ(destination->currentRow(), 0);
        return Press(d, IDOK);  // the same axis on both sides
    });
    // Held as a copy, so the comparison after the command is with the earlier state and not with
    // the dialog's current one.
    const CParamSet before = dlg->GetParams();
    Press(dlg.get(), CParamSettingsDlg::kCopyAxisId);
    // Without this, a Copy axis button that opened nothing would pass, because the expectations
    // inside the handler would not run.
    EXPECT_TRUE(responder.allAnswersUsed());
    EXPECT_TRUE(dlg->GetParams() == before);
}

TEST_F(ParamSettingsDlgTest, CopyAxisCopiesTheBlockAndSharesTheUnitInTheGroup) {
    ASSERT_TRUE(params.SetParamValue(ParamUnitSetting, 2, kDegreeChoice));
    ASSERT_TRUE(params.SetParamValue(ParamCompletionWidth, 2, 321));
    auto dlg = Open();
    responder.answerDialog(IDD_COPY_AXIS, [](QObject* o) {
        auto* d = static_cast<QDialog*>(o);
        FindControlAs<QListWidget>(d, CCopyAxisDlg::kSourceListId)->setCurrentRow(3);       // 3 axis
        FindControlAs<QListWidget>(d, CCopyAxisDlg::kDestinationListId)->setCurrentRow(1);  // 5 axis [A]
        return Press(d, IDOK);
    });
    Press(dlg.get(), CParamSettingsDlg::kCopyAxisId);
    const CParamSet& p = dlg->GetParams();
    // The dialog edits its own set, so the fixture's params still holds the original source block,
    // with 321 and degrees, to compare against.
    EXPECT_TRUE(*p.GetBlock(4) == *params.GetBlock(2));
    EXPECT_EQ(p.GetUnitCode(1), std::uint32_t(UnitCode::Degree)) << "2 axis shares group A";
    // Only the unit travels to the other member of the group; the rest of its block must stay as
    // it was.
    EXPECT_EQ(p.GetParamValue(ParamCompletionWidth, 1), params.GetParamValue(ParamCompletionWidth, 1));
    EXPECT_EQ(p.GetUnitCode(0), std::uint32_t(UnitCode::Pulse));
}

TEST_F(ParamSettingsDlgTest, CopyAxisWithoutASelectionStaysOpen) {
    CCopyAxisDlg dlg(ExampleAxes());
    dlg.show();
    FindControlAs<QListWidget>(&dlg, CCopyAxisDlg::kSourceListId)->clearSelection();
    // With no source chosen OK must not close the dialog, and the source axis then reads as -1.
    EXPECT_EQ(Press(&dlg, IDOK), 0);
    EXPECT_TRUE(dlg.isVisible());
    EXPECT_EQ(dlg.GetSourceAxis(), -1);
}

TEST_F(ParamSettingsDlgTest, InitializeOneGroupAxisResetsTheGroupsUnit) {
    // Every axis with a column starts in degrees, so afterwards a reset unit can be told from an
    // untouched one.
    for (int axis : {0, 1, 2, 4})
        ASSERT_TRUE(params.SetParamValue(ParamUnitSetting, axis, kDegreeChoice));
    ASSERT_TRUE(params.SetParamValue(ParamCompletionWidth, 4, 77));
    ASSERT_TRUE(params.SetParamValue(ParamCompletionWidth, 1, 66));
    auto dlg = Open();
    responder.answerDialog(IDD_USED_AXIS, [](QObject* o) {
        auto* d = static_cast<CUsedAxisDlg*>(o);
        EXPECT_EQ(d->GetMode(), CUsedAxisDlg::kChooseToInitialize);
        // 0x17 is binary 10111: bits 0, 1, 2 and 4, the four axes of the example set. Clearing the
        // first three leaves only bit 4, the fifth axis.
        EXPECT_EQ(d->GetAxisMask(), 0x17);
        d->SetAxis(0, false);
        d->SetAxis(1, false);
        d->SetAxis(2, false);
        return Press(d, IDOK);  // 5 axis alone
    });
    Press(dlg.get(), CParamSettingsDlg::kInitializeId);
    const CParamSet& p = dlg->GetParams();
    EXPECT_TRUE(*p.GetBlock(4) == CParamSet::FreshBlock());
    EXPECT_EQ(p.GetUnitCode(1), CParamSet().GetUnitCode(1)) << "2 axis takes the group's fresh unit";
    EXPECT_EQ(p.GetParamValue(ParamCompletionWidth, 1), 66) << "only the unit is shared";
    // Group B and the independent axis were unticked and share nothing with group A, so they keep
    // their degrees.
    EXPECT_EQ(p.GetUnitCode(0), std::uint32_t(UnitCode::Degree));
    EXPECT_EQ(p.GetUnitCode(2), std::uint32_t(UnitCode::Degree));
}

TEST_F(ParamSettingsDlgTest, HelpOpensItsContext) {
    std::vector<UINT> contexts;
    SetHelpViewerLoader([&] { return HelpViewer([&](const QString&, UINT, UINT id) { contexts.push_back(id); }); });
    auto dlg = Open();
    Press(dlg.get(), CParamSettingsDlg::kHelpId);
    // The loader captures the local vector by reference, so it must be removed before the test
    // returns.
    SetHelpViewerLoader(nullptr);
    EXPECT_EQ(contexts, std::vector<UINT>{4000});
}

// ---- through the document ----

class HintView : public CView {
public:
    // Keeps the hint of every update in order, so an empty list proves that the view was not told
    // of a change.
    std::vector<long> hints;
    void OnUpdate(CView*, long hint, QObject*) override { hints.push_back(hint); }
};

class DocParamSettingsTest : public ParamSettingsDlgTest {
protected:
    void SetUp() override {
        // The base must run first, because it installs the program resources.
        ParamSettingsDlgTest::SetUp();
        ASSERT_TRUE(doc.OnNewDocument());
        doc.m_axisConfig.m_nCount = 2;
        // Bits 0 and 1 put the first two axes into the group and the next entry adds index 3.
        // Columns 0, 1 and 2 therefore stand for axis indexes 0, 1 and 3.
        doc.m_axisConfig.m_entries[0] = MakeGroupEntry(1, 2, 0x03);
        doc.m_axisConfig.m_entries[1] = MakeIndependentEntry(3);
        // Cleared after the setup, so a modified flag seen later comes from the command under
        // test.
        doc.SetModifiedFlag(false);
        doc.AddView(&view);
        WireDocument(doc);
    }
    // The document holds the view's address, and view, declared after doc, is destroyed first.
    // Removing it here keeps the document from holding a dead pointer.
    void TearDown() override { doc.RemoveView(&view); }

    CVelmoraDoc doc;
    HintView view;
};

// Drags the first column's border 40 pixels right, changes a value, and presses the button.
std::function<int(QObject*)> WidenAndEdit(int button) {
    // The button id is captured by value because the handler runs after this function has
    // returned.
    return [button](QObject* o) {
        auto* d = static_cast<CParamSettingsDlg*>(o);
        EXPECT_TRUE(QTest::qWaitForWindowExposed(d));
        CParamGrid* grid = d->Grid();
        // The border is grabbed at the height of the corner cell, which lies in the header row.
        const QPoint border(grid->ColumnBorderX(0), grid->CornerRect().center().y());
        QTest::mousePress(grid, Qt::LeftButton, {}, border);
        QTest::mouseMove(grid, border + QPoint(40, 0));
        QTest::mouseRelease(grid, Qt::LeftButton, {}, border + QPoint(40, 0));
        grid->setFocus();
        grid->MoveCursor(0, ParamCompletionWidth, true);
        QTest::keyClick(grid, '5');
        // The value is committed before the button is pressed, so with Cancel the test shows that
        // even an accepted edit is thrown away.
        QTest::keyClick(grid->Editor(), Qt::Key_Return);
        return Press(d, button);
    };
}

TEST_F(DocParamSettingsTest, CommandShowsTheUsedAxesAndOkTakesTheCopy) {
    responder.answerDialog(IDD_PARAMETER_SETTINGS, [](QObject* o) {
        auto* d = static_cast<CParamSettingsDlg*>(o);
        EXPECT_EQ(d->Grid()->Axes().AxisCaption(0), QStringLiteral("1 axis [A]"));
        EXPECT_EQ(d->Grid()->Axes().AxisCaption(2), QStringLiteral("4 axis"));
        EXPECT_EQ(d->Grid()->ColumnCount(), 3);
        return WidenAndEdit(IDOK)(o);
    });
    EXPECT_TRUE(doc.OnCmdMsg(ID_PARAMETER_SETTINGS));
    EXPECT_EQ(doc.m_params.GetParamValue(ParamCompletionWidth, 0), 5);
    EXPECT_TRUE(doc.IsModified());
    // Exactly one update must reach the view; a second would make the list longer.
    EXPECT_EQ(view.hints, std::vector<long>{-1});
    EXPECT_EQ(doc.m_paramColumnWidths,
              (std::vector<std::uint16_t>{CParamGrid::kDefaultColumnWidth + 40, CParamGrid::kDefaultColumnWidth,
                                          CParamGrid::kDefaultColumnWidth}));
}

TEST_F(DocParamSettingsTest, CancelLeavesTheParametersButKeepsTheWidths) {
    const CParamSet before = doc.m_params;
    responder.answerDialog(IDD_PARAMETER_SETTINGS, WidenAndEdit(IDCANCEL));
    EXPECT_FALSE(doc.OnParamSettings());
    EXPECT_TRUE(doc.m_params == before);
    EXPECT_FALSE(doc.IsModified());
    EXPECT_TRUE(view.hints.empty());
    ASSERT_EQ(doc.m_paramColumnWidths.size(), 3u);
    EXPECT_EQ(doc.m_paramColumnWidths[0], CParamGrid::kDefaultColumnWidth + 40);

    // The next opening starts from those widths; one below 40 shows the default.
    doc.m_paramColumnWidths[1] = 30;
    responder.answerDialog(IDD_PARAMETER_SETTINGS, [](QObject* o) {
        auto* d = static_cast<CParamSettingsDlg*>(o);
        EXPECT_EQ(d->Grid()->GetColumnWidth(0), CParamGrid::kDefaultColumnWidth + 40);
        EXPECT_EQ(d->Grid()->GetColumnWidth(1), CParamGrid::kDefaultColumnWidth);
        return Press(d, IDCANCEL);
    });
    doc.OnParamSettings();
    // Closing writes back the widths in use, even after Cancel, so the stored 30 has been replaced
    // by the default.
    EXPECT_EQ(doc.m_paramColumnWidths[1], CParamGrid::kDefaultColumnWidth);
}

TEST_F(DocParamSettingsTest, CheckOnOpenEntryPutsTheCursorOnTheBadValue) {
    ASSERT_TRUE(doc.m_params.SetParamValue(ParamHomeAccelTime, 1, 20000));
    // Axis index 3 is column 2, so there are two bad values. The cursor must stop at the one in
    // column 1, and only one message may appear.
    ASSERT_TRUE(doc.m_params.SetParamValue(ParamCompletionWidth, 3, 40000));
    responder.answerMessage(IDOK);
    responder.answerDialog(IDD_PARAMETER_SETTINGS, [this](QObject* o) {
        auto* d = static_cast<CParamSettingsDlg*>(o);
        EXPECT_TRUE(QTest::qWaitForWindowExposed(d));
        // The check runs while the modal dialog is open, so the handler lets events pass before it
        // looks for the message and the cursor.
        QTest::qWait(30);
        EXPECT_EQ(responder.messageTexts(), QStringList{kUnallowed});
        EXPECT_EQ(d->Grid()->CurrentColumn(), 1);
        EXPECT_EQ(d->Grid()->CurrentRow(), ParamHomeAccelTime);
        return Press(d, IDCANCEL);
    });
    EXPECT_FALSE(doc.OnParamSettings(true));
    // Still one after closing: Cancel does not check the values again.
    EXPECT_EQ(responder.messages.size(), 1u);
}

}  // namespace
