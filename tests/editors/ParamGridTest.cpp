// The parameter grid: headers in column order, the look of each kind, editors by kind, commits
// with their two refusals and the unit shared within a group.
#include <QAccessible>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

#include "ExampleAxes.h"
#include "ScriptedResponder.h"
#include "editors/ui/ParamGrid.h"
#include "model/ParamSet.h"
#include "model/UnitCode.h"
#include "resources/ProgramResources.h"

namespace {

// The using-declarations republish these members as public, so a test can ask for one header, cell
// or edit type directly instead of reading pixels.
class ProbeGrid : public CParamGrid {
public:
    using CParamGrid::GetColumnHeaderText;
    using CParamGrid::GetEditType;
    using CParamGrid::GetGridCellText;
    using CParamGrid::GetRowHeaderText;
};

// Positions in the unit list, not UnitCode values. The tests store or pick a position and then
// compare GetUnitCode with the matching enumerator.
constexpr int kDegreeChoice = 6;
constexpr int kMicronChoice = 2;
constexpr int kInchChoice = 4;

class ParamGridTest : public ::testing::Test {
protected:
    void SetUp() override {
        InstallProgramResources();
        // The grid works on the fixture's own set, so a value committed in a cell can be read back
        // from params. Because params is declared before grid, it is also destroyed after it.
        grid.SetParamSet(&params);
        grid.SetAxes(ExampleAxes());
        grid.AttachVScroll(new QScrollBar);
        grid.AttachHScroll(new QScrollBar);
        grid.setFixedSize(760, 400);
        grid.SetCornerSize(QSize(200, 21));
        // One column per axis of ExampleAxes. In column order the zero-based axis indexes are 1,
        // 4, 0 and 2, which is why column 0 is checked against axis 1 throughout.
        grid.SetColumns(4, nullptr);
        grid.SetRowCount(params.GetParamCount());
        grid.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&grid));
        grid.setFocus();
    }

    // Puts the cursor on a parameter of a column.
    void Go(int column, int param) {
        // MoveCursor takes distances, not a target, so the current position is subtracted. Going
        // from column 0 to column 3 passes 3; from column 2 it would pass 1.
        grid.MoveCursor(column - grid.CurrentColumn(), param - grid.CurrentRow(), true);
        // A failed ASSERT leaves only this helper and the calling test runs on, so later failures
        // in that test may be mere consequences.
        ASSERT_EQ(grid.CurrentColumn(), column);
        ASSERT_EQ(grid.CurrentRow(), param);
    }
    // Types text into the current cell and presses Enter.
    void Type(const QString& text) {
        // The first character goes to the grid, which opens the editor with it; the rest must go
        // to the editor. For "12.35" the grid gets "1" and the editor "2.35".
        QTest::keyClicks(&grid, text.left(1));
        ASSERT_TRUE(grid.IsEditing());
        QTest::keyClicks(grid.Editor(), text.mid(1));
        QTest::keyClick(grid.Editor(), Qt::Key_Return);
    }
    // Null for a combo box as well as for no editor, so asserting on it also proves that a text
    // editor is open.
    QLineEdit* Edit() const { return qobject_cast<QLineEdit*>(grid.Editor()); }
    QString Cell(int column, int param) const {
        QString text;
        // Row comes before column here, the reverse of this helper's own parameters and of
        // GetEditType.
        grid.GetGridCellText(param, column, text);
        return text;
    }

    ScriptedResponder responder;
    ScopedResponder scope{&responder};
    CParamSet params;
    ProbeGrid grid;
};

TEST_F(ParamGridTest, ColumnHeadersFollowTheAxisSetOrder) {
    QStringList headers;
    // Runs one column past the last axis, to show that a column without an axis has an empty
    // header.
    for (int c = 0; c < 5; ++c) {
        QString text;
        grid.GetColumnHeaderText(c, text);
        headers << text;
    }
    EXPECT_EQ(headers, (QStringList{"2 axis [A]", "5 axis [A]", "1 axis [B]", "3 axis", ""}));
    QString name;
    grid.GetRowHeaderText(ParamCompletionWidth, name);
    EXPECT_EQ(name, params.GetParamName(ParamCompletionWidth));
    // Row 34 is one past the last parameter. The variable still holds the previous name, so the
    // check proves that the text is cleared and not just left alone.
    grid.GetRowHeaderText(34, name);
    EXPECT_TRUE(name.isEmpty());
}

TEST_F(ParamGridTest, CellLookByKind) {
    // Axis 3 (column 3) in degrees, with an upper limit beyond 359.
    ASSERT_TRUE(params.SetParamValue(ParamUnitSetting, 2, kDegreeChoice));
    // The set itself accepts 1000 although it is too large for degrees. That lets the test put a
    // bad value in place without going through an editor, which would refuse it.
    ASSERT_TRUE(params.SetParamValue(ParamSoftLimitUpper, 2, 1000));
    ASSERT_TRUE(params.SetParamValue(ParamSoftLimitLower, 2, 10));
    ASSERT_TRUE(params.SetParamValue(ParamLimitSwitch, 2, 0));
    struct Case {
        int column, param;
        unsigned flags;
    };
    const unsigned left = CCellGrid::kAlignLeft | CCellGrid::kAlignVCenter;
    const unsigned right = CCellGrid::kAlignRight | CCellGrid::kAlignVCenter;
    // Flags are compared for equality, so an unexpected extra look fails too. In column 3 the
    // upper limit of 1000 earns the warning while the lower limit of 10, in the same unit, does
    // not.
    const Case cases[] = {
        {0, ParamUnitSetting, left},
        {0, ParamLimitSwitchConnection, left | CCellGrid::kReadOnlyLook},
        {3, ParamLimitSwitchConnection, left},
        {0, ParamPulsesPerRotation, right | CCellGrid::kReadOnlyLook},  // pulse unit: not applicable
        {3, ParamPulsesPerRotation, right},
        {0, ParamSoftLimitUpper, right},
        {3, ParamSoftLimitUpper, right | CCellGrid::kWarningLook},
        {3, ParamSoftLimitLower, right},
    };
    for (const Case& c : cases) {
        QString text;
        EXPECT_EQ(grid.GetGridCellText(c.param, c.column, text), c.flags) << c.column << " " << c.param;
    }
    EXPECT_EQ(Cell(3, ParamSoftLimitUpper), params.FormatParamValue(ParamSoftLimitUpper, 2));
    EXPECT_EQ(Cell(3, ParamUnitSetting), params.GetChoiceText(ParamUnitSetting, kDegreeChoice));
    EXPECT_TRUE(Cell(4, ParamUnitSetting).isEmpty());
    EXPECT_TRUE(Cell(0, 34).isEmpty());
}

TEST_F(ParamGridTest, EditorTypeByKind) {
    ASSERT_TRUE(params.SetParamValue(ParamUnitSetting, 2, kDegreeChoice));
    // Axis 0 is column 2 and axis 2 is column 3. Column 0 stays in pulses, so the same soft limit
    // row is tested once as a whole number and once as a decimal.
    ASSERT_TRUE(params.SetParamValue(ParamUnitSetting, 0, kInchChoice));
    struct Case {
        int column, param, type;
    };
    const Case cases[] = {
        {0, ParamUnitSetting, CCellGrid::EditList},
        {0, ParamSoftLimitUpper, CCellGrid::EditSigned},               // pulse
        {2, ParamSoftLimitUpper, CCellGrid::EditSignedDecimal},        // inch
        {0, ParamCompletionWidth, CCellGrid::EditDigits},
        {3, ParamHomeTargetSpeed, CCellGrid::EditUnsignedDecimal},     // degree speed
        {0, ParamPulsesPerRotation, CCellGrid::EditNone},              // not applicable for pulse
        {4, ParamCompletionWidth, CCellGrid::EditNone},                // no axis
    };
    for (const Case& c : cases)
        EXPECT_EQ(grid.GetEditType(c.column, c.param), c.type) << c.column << " " << c.param;
}

TEST_F(ParamGridTest, UnitChoiceSpreadsWithinTheGroupOnly) {
    Go(0, ParamUnitSetting);
    QTest::keyClick(&grid, Qt::Key_F2);
    auto* list = qobject_cast<QComboBox*>(grid.Editor());
    ASSERT_TRUE(list);
    EXPECT_EQ(list->count(), params.GetChoiceCount(ParamUnitSetting));
    EXPECT_EQ(list->currentIndex(), 0);
    list->setCurrentIndex(kDegreeChoice);
    QTest::keyClick(list, Qt::Key_Return);
    EXPECT_FALSE(grid.IsEditing());
    // An accepted Enter also moves the cursor down one row, which later steps have to allow for.
    EXPECT_EQ(grid.CurrentRow(), ParamUnitSetting + 1);
    EXPECT_EQ(params.GetUnitCode(1), std::uint32_t(UnitCode::Degree));
    EXPECT_EQ(params.GetUnitCode(4), std::uint32_t(UnitCode::Degree)) << "axis 5 shares group A";
    EXPECT_EQ(params.GetUnitCode(0), std::uint32_t(UnitCode::Pulse));
    // Column 1 was never edited; its cell must show the new unit because axis 5 received it
    // through the group.
    EXPECT_EQ(Cell(1, ParamUnitSetting), params.GetChoiceText(ParamUnitSetting, kDegreeChoice));

    Go(3, ParamUnitSetting);
    QTest::keyClick(&grid, Qt::Key_F2);
    qobject_cast<QComboBox*>(grid.Editor())->setCurrentIndex(kMicronChoice);
    QTest::keyClick(grid.Editor(), Qt::Key_Return);
    EXPECT_EQ(params.GetUnitCode(2), std::uint32_t(UnitCode::Micron));
    // Axis 3 belongs to no group, so its change must reach none of the other three axes that have
    // columns.
    for (int axis : {0, 1, 4})
        EXPECT_NE(params.GetUnitCode(axis), std::uint32_t(UnitCode::Micron)) << axis;
}

TEST_F(ParamGridTest, LetterRefusedAndMinusDiscardedInAnUnsignedCell) {
    Go(0, ParamCompletionWidth);
    QSignalSpy beeps(&grid, &CCellGrid::beeped);
    // A character that cannot start a number is turned away before an editor exists: one beep, no
    // editor and, as checked at the end, no message box.
    QTest::keyClick(&grid, 'a');
    EXPECT_EQ(beeps.count(), 1);
    EXPECT_FALSE(grid.IsEditing());
    QTest::keyClick(&grid, '1');
    ASSERT_TRUE(Edit());
    // Inside the open editor the minus is dropped and the typing goes on, so "1" followed by "-2"
    // leaves "12".
    QTest::keyClicks(Edit(), "-2");
    EXPECT_EQ(Edit()->text(), QStringLiteral("12"));
    EXPECT_EQ(Edit()->maxLength(), params.GetParamTextLimit(ParamCompletionWidth, 1));
    QTest::keyClick(Edit(), Qt::Key_Return);
    EXPECT_EQ(params.GetParamValue(ParamCompletionWidth, 1), 12);
    EXPECT_TRUE(responder.messages.empty());
}

TEST_F(ParamGridTest, DecimalsBeyondTheStepAreRefusedTrailingZerosAccepted) {
    // The torque judgement value has one decimal.
    ASSERT_EQ(params.GetParamDecimals(ParamTorqueJudgmentValue, 1), 1);
    Go(0, ParamTorqueJudgmentValue);
    // The answer has to be queued first, because the message box comes up inside Type, during the
    // Enter key.
    responder.answerMessage(IDOK);
    Type(QStringLiteral("12.35"));
    ASSERT_EQ(responder.messageTexts(), QStringList{"Enter the value correctly."});
    // The mask keeps only the icon bits, so the button bits do not affect the comparison.
    EXPECT_EQ(responder.messages[0].flags & 0xF0, MB_ICONEXCLAMATION);
    ASSERT_TRUE(grid.IsEditing()) << "the editor stays open";
    EXPECT_EQ(Edit()->selectedText(), QStringLiteral("12.35"));
    EXPECT_EQ(grid.CurrentRow(), ParamTorqueJudgmentValue) << "the Enter did not move";
    // Comparing with a newly built set proves that nothing was stored without writing the default
    // into the test.
    EXPECT_EQ(params.GetParamValue(ParamTorqueJudgmentValue, 1), CParamSet().GetParamValue(ParamTorqueJudgmentValue, 1));

    Edit()->setText(QStringLiteral("12.30"));
    QTest::keyClick(Edit(), Qt::Key_Return);
    EXPECT_FALSE(grid.IsEditing());
    // Values are stored as whole steps: with one decimal, "12.30" loses its extra zero and becomes
    // 123, which is shown as "12.3".
    EXPECT_EQ(params.GetParamValue(ParamTorqueJudgmentValue, 1), 123);
    EXPECT_EQ(Cell(0, ParamTorqueJudgmentValue), QStringLiteral("12.3"));
}

TEST_F(ParamGridTest, OutOfRangeValueIsRefusedAndKeepsTheEditor) {
    Go(2, ParamCompletionWidth);
    responder.answerMessage(IDOK);
    Type(QStringLiteral("40000"));
    EXPECT_EQ(responder.messageTexts(), QStringList{"The input value is out of the allowable range."});
    ASSERT_TRUE(grid.IsEditing());
    EXPECT_EQ(Edit()->selectedText(), QStringLiteral("40000"));
    // A click elsewhere asks for the commit again, is refused again and does not move.
    responder.answerMessage(IDOK);
    QTest::mouseClick(&grid, Qt::LeftButton, {}, grid.CellRect(0, 0).center());
    EXPECT_EQ(grid.CurrentColumn(), 2);
    EXPECT_TRUE(grid.IsEditing());
    // Column 2 is axis 0. Neither it nor axis 1 has been changed, so equal values mean the refused
    // 40000 did not leak into the set.
    EXPECT_EQ(params.GetParamValue(ParamCompletionWidth, 0), params.GetParamValue(ParamCompletionWidth, 1));
    // Escape gives up without storing.
    QTest::keyClick(Edit(), Qt::Key_Escape);
    EXPECT_FALSE(grid.IsEditing());
    EXPECT_EQ(params.GetParamValue(ParamCompletionWidth, 0), CParamSet().GetParamValue(ParamCompletionWidth, 0));
}

TEST_F(ParamGridTest, SignedIntegerTakesAMinus) {
    Go(0, ParamSoftLimitLower);
    // The minus is the key that opens the editor here, so a signed cell must accept it as a first
    // character.
    Type(QStringLiteral("-250"));
    EXPECT_EQ(params.GetParamValue(ParamSoftLimitLower, 1), -250);
    EXPECT_TRUE(responder.messages.empty());
}

TEST_F(ParamGridTest, AssistiveTechnologyReadsTheGridAsATable) {
    QAccessibleInterface* table = QAccessible::queryAccessibleInterface(&grid);
    ASSERT_NE(table, nullptr);
    QAccessibleTableInterface* t = table->tableInterface();
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->rowCount(), params.GetParamCount());
    EXPECT_EQ(t->columnCount(), 4);
    QString header;
    grid.GetColumnHeaderText(1, header);
    EXPECT_EQ(t->columnDescription(1), header);
    grid.GetRowHeaderText(5, header);
    EXPECT_EQ(t->rowDescription(5), header);
    // cellAt takes row, then column, while Cell takes column, then parameter; both address row 5
    // of column 1.
    QAccessibleInterface* cell = t->cellAt(5, 1);
    ASSERT_NE(cell, nullptr);
    EXPECT_EQ(cell->text(QAccessible::Name), Cell(1, 5));
    EXPECT_EQ(cell->tableCellInterface()->columnHeaderCells().value(0)->text(QAccessible::Name), t->columnDescription(1));

    Go(0, 0);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Right);
    // Down and Right from the origin lead to row 1, column 1. Interfaces are compared by pointer,
    // so the table must hand out the same object for a cell each time it is asked.
    EXPECT_EQ(table->focusChild(), t->cellAt(1, 1));
    EXPECT_EQ(t->selectedCells(), QList<QAccessibleInterface*>{t->cellAt(1, 1)});
}

}  // namespace
