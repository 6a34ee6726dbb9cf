/*
 * Plays the used-axis dialog and the group dialog as one sequence through RunAxisSetupDialogs,
 * with scripted handlers in place of a user. The tests queue handlers in the order in which the
 * dialogs are to open; a handler checks what its dialog shows, edits it and presses a button, and
 * the next one sees the state carried over. Cancel in the group dialog leads back to the used-axis
 * dialog, while Cancel there ends the run with -1 and the old configuration.
 */
#include <QCheckBox>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

#include "ScriptedResponder.h"
#include "editors/ui/AxisResourceIds.h"
#include "editors/ui/AxisSetupUi.h"
#include "platform/ui/ControlId.h"
#include "resources/ProgramResources.h"

namespace {

// The copy has no bounds check, so callers must not pass more entries than m_entries holds.
AxisConfig ConfigOf(std::vector<AxisEntry> entries) {
    AxisConfig c;
    for (std::size_t i = 0; i < entries.size(); ++i)
        c.m_entries[i] = entries[i];
    c.m_nCount = int(entries.size());
    return c;
}

std::uint16_t Ticks(QObject* dlg) {
    std::uint16_t mask = 0;
    for (int k = 0; k < 8; ++k)
        if (FindControlAs<QCheckBox>(static_cast<QWidget*>(dlg), IDC_USED_AXIS_FIRST + k)->isChecked())
            mask |= std::uint16_t(1u << k);
    return mask;
}

int Press(QObject* dlg, int button) {
    FindControlAs<QPushButton>(static_cast<QWidget*>(dlg), button)->click();
    return static_cast<QDialog*>(dlg)->result();
}

// The used-axis dialog: check the ticks it shows, tick the given axes, press the button.
std::function<int(QObject*)> UsedAxis(std::uint16_t shown, std::uint16_t ticks, int button = IDOK) {
    // Captures by value, because the handler runs after UsedAxis has returned.
    return [=](QObject* d) {
        EXPECT_EQ(Ticks(d), shown);
        for (int k = 0; k < 8; ++k)
            FindControlAs<QCheckBox>(static_cast<QWidget*>(d), IDC_USED_AXIS_FIRST + k)->setChecked(ticks & (1u << k));
        return Press(d, button);
    };
}

// The group dialog: drag the given axes (from wherever they are) into group A, press the button.
std::function<int(QObject*)> Groups(std::vector<int> intoA, int button, std::function<void(CGroupSettingsDlg*)> check = {}) {
    return [=](QObject* o) {
        auto* d = static_cast<CGroupSettingsDlg*>(o);
        EXPECT_TRUE(QTest::qWaitForWindowExposed(d));
        if (check)
            check(d);
        for (int axis : intoA) {
            // A grouped axis is picked up at slot 0 of its group, so the drag fits only an axis
            // that sits in the first slot.
            const QPoint from = d->GroupOf(axis) < 0 ? d->TileRect(axis).center() : d->SlotRect(d->GroupOf(axis), 0).center();
            QTest::mousePress(d, Qt::LeftButton, {}, from);
            QTest::mouseMove(d, d->GroupRect(0).center());
            QTest::mouseRelease(d, Qt::LeftButton, {}, d->GroupRect(0).center());
        }
        return Press(d, button);
    };
}

// scope takes the address of responder, so responder has to be declared first; it is then also
// destroyed last.
struct AxisSetupUiTest : ::testing::Test {
    void SetUp() override { InstallProgramResources(); }
    ScriptedResponder responder;
    ScopedResponder scope{&responder};
};

// An entry packs group number, axis count and axis mask: 0x01020003 is group A (1) with 2 axes,
// bits 0 and 1, and 0x00010004 is one independent axis, bit 2. The result 2 is the number of
// entries.
TEST_F(AxisSetupUiTest, NewModeGroupCancelGoesBackAndKeepsTheGroup) {
    responder.answerDialog(IDD_USED_AXIS, UsedAxis(0x00, 0x07))
        .answerDialog(IDD_GROUP_SETTINGS, Groups({0, 1}, IDCANCEL))
        .answerDialog(IDD_USED_AXIS, UsedAxis(0x07, 0x07))
        .answerDialog(IDD_GROUP_SETTINGS, Groups({}, IDOK, [](CGroupSettingsDlg* d) {
                          EXPECT_EQ(d->GroupMask(0), 0x03);
                          EXPECT_EQ(d->IndependentMask(), 0x04);
                      }));
    AxisConfig config = AxisConfig::Default();
    EXPECT_EQ(RunAxisSetupDialogs(config, AxisSetupMode::New, nullptr), 2);
    EXPECT_EQ(config, ConfigOf({0x01020003u, 0x00010004u}));
    EXPECT_TRUE(responder.allAnswersUsed());
}

// The first ticks, 0x17, are A's 0x07 plus 0x10 for axis 5. Dropping axis 3 (0x04) leaves 0x13,
// and once axis 5 has joined, A holds three axes again: 0x01030013.
TEST_F(AxisSetupUiTest, ChangeModeStartsFromTheConfigurationAndCancelGoesBack) {
    // A: axes 1, 2, 3; axis 5 independent. Axis 3 is un-ticked and axis 5 joins A.
    responder.answerDialog(IDD_USED_AXIS, UsedAxis(0x17, 0x13))
        .answerDialog(IDD_GROUP_SETTINGS, Groups({4}, IDCANCEL, [](CGroupSettingsDlg* d) {
                          EXPECT_EQ(d->GroupMask(0), 0x03);
                          EXPECT_EQ(d->IndependentMask(), 0x10);
                      }))
        .answerDialog(IDD_USED_AXIS, UsedAxis(0x13, 0x13))
        .answerDialog(IDD_GROUP_SETTINGS, Groups({}, IDOK, [](CGroupSettingsDlg* d) {
                          EXPECT_EQ(d->GroupMask(0), 0x13);  // the arrangement just left
                      }));
    AxisConfig config = ConfigOf({0x01030007u, 0x00010010u});
    EXPECT_EQ(RunAxisSetupDialogs(config, AxisSetupMode::Change, nullptr), 1);
    EXPECT_EQ(config, ConfigOf({0x01030013u}));
    EXPECT_TRUE(responder.allAnswersUsed());
}

// The group made in the second dialog and the later ticks 0x0F must both leave no trace in config.
TEST_F(AxisSetupUiTest, CancelOnTheUsedAxisDialogRestoresTheConfiguration) {
    responder.answerDialog(IDD_USED_AXIS, UsedAxis(0x03, 0x03))
        .answerDialog(IDD_GROUP_SETTINGS, Groups({0, 1}, IDCANCEL))
        .answerDialog(IDD_USED_AXIS, UsedAxis(0x03, 0x0F, IDCANCEL));
    const AxisConfig before = ConfigOf({0x00010001u, 0x00010002u});
    AxisConfig config = before;
    EXPECT_EQ(RunAxisSetupDialogs(config, AxisSetupMode::Change, nullptr), -1);
    EXPECT_EQ(config, before);
}

}  // namespace
