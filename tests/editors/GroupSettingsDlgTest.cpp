/*
 * Checks the group dialog through its own calls, through simulated mouse and keys, and through the
 * Change Group dialog that it opens. An axis in use is either independent, shown as group -1, or a
 * member of one of four groups that hold up to three axes. Tests that drag or click must show the
 * dialog first, since the points they use come from its layout. The Change Group dialog is
 * answered by queued handlers, and messages are collected by the responder.
 */
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <gtest/gtest.h>

#include "ScriptedResponder.h"
#include "editors/ui/AxisResourceIds.h"
#include "editors/ui/ChangeGroupDlg.h"
#include "editors/ui/GroupSettingsDlg.h"
#include "platform/ui/ControlId.h"
#include "resources/ProgramResources.h"

namespace {

// Group indexes as the dialogs take them, from 0. Entries count from 1 instead and use 0 for an
// independent axis, so B appears there as 2.
constexpr int A = 0, B = 1, C = 2, D = 3;

// dlg is declared after responder and scope and is therefore destroyed before them.
struct GroupSettingsDlgTest : ::testing::Test {
    void SetUp() override { InstallProgramResources(); }

    // Axes (0-based) used and all independent, dialog shown so that the picture is laid out.
    void Open(std::initializer_list<int> axes) {
        // Axes are set before show(), because the first selection is made from the axes in use
        // when the dialog opens.
        for (int a : axes)
            dlg.SetAxisUsed(a, true);
        dlg.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&dlg));
    }
    void Drag(QPoint from, QPoint to) {
        QTest::mousePress(&dlg, Qt::LeftButton, {}, from);
        QTest::mouseMove(&dlg, (from + to) / 2);
        QTest::mouseMove(&dlg, to);
        // The cursor has to be read before the release, which resets it to 0.
        cursorAtDrop = dlg.DragCursorId();
        QTest::mouseRelease(&dlg, Qt::LeftButton, {}, to);
    }
    void Key(Qt::Key key) { QTest::keyClick(FindControl(&dlg, IDC_GROUP_INDEPENDENT), key); }

    ScriptedResponder responder;
    ScopedResponder scope{&responder};
    CGroupSettingsDlg dlg;
    int cursorAtDrop = 0;
};

// An entry is group * 16777216 + count * 65536 + mask, so axes 1 and 3 in B give 2, 2 and 5.
// Groups come first, from A to D, then the independent axes in rising order. In the second case B
// holds one axis only, and that axis comes out as the independent entry 0x00010010.
TEST_F(GroupSettingsDlgTest, EntriesDissolveLoneAxesAndFollowCanonicalOrder) {
    struct Case {
        std::vector<int> independent;
        std::vector<std::pair<int, int>> grouped;  // group, axis
        std::vector<std::uint32_t> expected;
    };
    const Case cases[] = {
        // B = axes 1, 3; axes 2 and 5 independent
        {{1, 4}, {{B, 0}, {B, 2}}, {2 * 65536 + 2 * 16777216 + 5, 65536 + 2, 65536 + 16}},
        // A = 1, 2; 3 independent; B holds axis 5 alone, which goes back to the Independent area
        {{2}, {{A, 0}, {A, 1}, {B, 4}}, {0x01020003, 0x00010004, 0x00010010}},
        // a group of three, groups C and D empty
        {{7}, {{D, 1}, {D, 2}, {D, 3}}, {0x0403000E, 0x00010080}},
        // every axis independent
        {{0, 1, 2, 3, 4, 5, 6, 7}, {}, {0x10001, 0x10002, 0x10004, 0x10008, 0x10010, 0x10020, 0x10040, 0x10080}},
    };
    for (const Case& c : cases) {
        CGroupSettingsDlg d;
        for (int a : c.independent)
            d.SetAxisUsed(a, true);
        for (auto [g, a] : c.grouped) {
            d.SetAxisUsed(a, true);
            d.SetIndependent(a, false);
            EXPECT_TRUE(d.AddToGroup(g, a));
        }
        AxisEntry entries[kMaxEntries];
        const int n = d.GetEntries(entries);
        EXPECT_EQ(std::vector<std::uint32_t>(entries, entries + n), c.expected);
        // Entries past the returned count are cleared by GetEntries; the array is not initialised
        // here.
        for (int i = n; i < 8; ++i)
            EXPECT_EQ(entries[i], 0u);
    }
}

// GetEntries is not a plain read: it dissolves the one-axis group in the dialog itself, so a call
// in the middle of editing would move the axis. AxisAt shows that the tile is back at its own
// place.
TEST_F(GroupSettingsDlgTest, GroupOfOneAxisBecomesIndependentInThePictureToo) {
    Open({0, 1});
    ASSERT_TRUE(dlg.AddToGroup(C, 1));
    AxisEntry entries[kMaxEntries];
    EXPECT_EQ(dlg.GetEntries(entries), 2);
    EXPECT_EQ(dlg.GroupOf(1), -1);
    EXPECT_EQ(dlg.GroupMask(C), 0);
    EXPECT_EQ(dlg.AxisAt(dlg.TileRect(1).center()), 1);
}

// The refused axis is not lost; it stays independent, with group -1.
TEST_F(GroupSettingsDlgTest, AGroupNeverTakesAFourthAxis) {
    for (int a = 0; a < 4; ++a)
        dlg.SetAxisUsed(a, true);
    for (int a = 0; a < 3; ++a)
        EXPECT_TRUE(dlg.AddToGroup(A, a));
    EXPECT_FALSE(dlg.AddToGroup(A, 3));
    EXPECT_EQ(dlg.GroupMask(A), 0x7);
    EXPECT_EQ(dlg.GroupOf(3), -1);
}

// Independent axes are preferred over grouped ones when a new selection is needed. Taking axis 1
// out of use also removes it from group A.
TEST_F(GroupSettingsDlgTest, UnusingTheSelectedAxisMovesTheSelection) {
    Open({1, 3, 5});
    ASSERT_TRUE(dlg.AddToGroup(A, 1));
    EXPECT_EQ(dlg.SelectedAxis(), 1);  // the first axis used when the dialog opened
    dlg.SetAxisUsed(1, false);
    EXPECT_EQ(dlg.SelectedAxis(), 3);  // the first remaining Independent axis
    EXPECT_EQ(dlg.GroupMask(A), 0);
    ASSERT_TRUE(dlg.AddToGroup(B, 5));
    dlg.SetAxisUsed(3, false);
    EXPECT_EQ(dlg.SelectedAxis(), 5);  // no Independent axis left: the first grouped one
}

// Only axis 0 is in use, yet all eight places have a rectangle, because places belong to axis
// numbers and not to the axes shown. The conditions skip the first tile of a row and the top row,
// which have no neighbour to compare with.
TEST_F(GroupSettingsDlgTest, TilesSitInTwoRowsOfFourAndGroupsHaveThreeSlots) {
    Open({0});
    for (int k = 0; k < 8; ++k) {
        const QRect tile = dlg.TileRect(k);
        EXPECT_EQ(tile.size(), QSize(40, 52));
        EXPECT_TRUE(dlg.IndependentRect().contains(tile)) << k;
        if (k % 4) {
            EXPECT_GT(tile.left(), dlg.TileRect(k - 1).right()) << k;
        }
        if (k >= 4) {
            EXPECT_GT(tile.top(), dlg.TileRect(k - 4).bottom()) << k;
        }
    }
    for (int g = 0; g < 4; ++g) {
        for (int s = 0; s < 3; ++s) {
            EXPECT_TRUE(dlg.GroupRect(g).contains(dlg.SlotRect(g, s))) << g << s;
            if (s) {
                EXPECT_GT(dlg.SlotRect(g, s).left(), dlg.SlotRect(g, s - 1).right());
            }
        }
        EXPECT_FALSE(dlg.GroupRect(g).intersects(dlg.IndependentRect()));
    }
    EXPECT_LT(dlg.GroupRect(A).bottom(), dlg.GroupRect(C).top());
    EXPECT_LT(dlg.GroupRect(A).right(), dlg.GroupRect(B).left());
}

// The place of an axis depends on its number and not on where it is dropped. That is why the drop
// close to the right edge of the dialog still puts axis 2 back at home.
TEST_F(GroupSettingsDlgTest, DragIntoAGroupAndBackToItsOwnPlace) {
    Open({0, 1, 2});
    const QRect home = dlg.TileRect(2);
    Drag(home.center(), dlg.GroupRect(B).center());
    EXPECT_EQ(cursorAtDrop, IDC_CURSOR_DROP_ALLOWED);
    EXPECT_EQ(dlg.GroupOf(2), B);
    EXPECT_EQ(dlg.SelectedAxis(), 2);
    EXPECT_FALSE(dlg.IsDragging());
    EXPECT_EQ(dlg.DragCursorId(), 0);
    EXPECT_EQ(dlg.AxisAt(home.center()), -1);  // its place in the Independent area is empty now

    // From group B to group D, then back to the Independent band anywhere across the dialog.
    Drag(dlg.SlotRect(B, 0).center(), dlg.GroupRect(D).center());
    EXPECT_EQ(dlg.GroupOf(2), D);
    Drag(dlg.SlotRect(D, 0).center(), QPoint(dlg.width() - 3, dlg.TileRect(0).center().y()));
    EXPECT_EQ(dlg.GroupOf(2), -1);
    EXPECT_EQ(dlg.TileRect(2), home);
    EXPECT_EQ(dlg.AxisAt(home.center()), 2);
}

// After all four drags the masks are as at the start: axis 0 in A, and 0xE for axes 1 to 3. Slot 2
// of A is empty, but it belongs to the group the axis is already in, so that drop is refused as
// well.
TEST_F(GroupSettingsDlgTest, DropsThatChangeNothing) {
    Open({0, 1, 2, 3});
    ASSERT_TRUE(dlg.AddToGroup(A, 0));
    // An Independent axis dropped on the Independent area, a grouped one on its own group,
    // anything dropped outside the areas, and a press beside every tile.
    Drag(dlg.TileRect(1).center(), dlg.TileRect(3).center());
    EXPECT_EQ(cursorAtDrop, IDC_CURSOR_DROP_REFUSED);
    Drag(dlg.SlotRect(A, 0).center(), dlg.SlotRect(A, 2).center());
    EXPECT_EQ(cursorAtDrop, IDC_CURSOR_DROP_REFUSED);
    Drag(dlg.SlotRect(A, 0).center(), QPoint(dlg.width() / 2, dlg.height() - 3));
    EXPECT_EQ(cursorAtDrop, IDC_CURSOR_DROP_REFUSED);
    // The press lands in the corner of the Independent area, beside the tiles, so there is no axis
    // to carry and B stays empty.
    Drag(dlg.IndependentRect().topLeft() + QPoint(1, 1), dlg.GroupRect(B).center());
    EXPECT_EQ(dlg.GroupMask(A), 0x1);
    EXPECT_EQ(dlg.IndependentMask(), 0xE);
    EXPECT_EQ(dlg.GroupMask(B), 0);
}

TEST_F(GroupSettingsDlgTest, DraggingAFourthAxisIntoAFullGroupIsRefused) {
    Open({0, 1, 2, 3, 4});
    for (int a = 0; a < 3; ++a)
        ASSERT_TRUE(dlg.AddToGroup(C, a));
    ASSERT_TRUE(dlg.AddToGroup(A, 4));
    // The limit holds for both sources: axis 3 comes from the Independent area and axis 4 from
    // group A. Each of them has to end up where it started.
    for (QPoint from : {dlg.TileRect(3).center(), dlg.SlotRect(A, 0).center()}) {
        Drag(from, dlg.GroupRect(C).center());
        EXPECT_EQ(cursorAtDrop, IDC_CURSOR_DROP_REFUSED);
        EXPECT_EQ(dlg.GroupMask(C), 0x7);
    }
    EXPECT_EQ(dlg.GroupOf(3), -1);
    EXPECT_EQ(dlg.GroupOf(4), A);
}

// A selected axis taken straight onto a group, in one move: the cursor tells before the drop
// whether the group has room for it.
TEST_F(GroupSettingsDlgTest, OneMoveOntoAGroupShowsWhetherTheDropIsTaken) {
    struct Case {
        int group;
        int cursor;
        std::uint32_t maskAfter;
    } const cases[] = {
        {A, IDC_CURSOR_DROP_REFUSED, 0x07},  // full: axes 1 to 3
        {D, IDC_CURSOR_DROP_ALLOWED, 0x48},  // axis 7, and now axis 4
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.group);
        // A fresh dialog per case, since the accepted drop changes the groups. The fixture's dlg
        // is not used here.
        CGroupSettingsDlg d;
        for (int k : {0, 1, 2, 3, 4, 6})
            d.SetAxisUsed(k, true);
        for (int k : {0, 1, 2})
            ASSERT_TRUE(d.AddToGroup(A, k));
        ASSERT_TRUE(d.AddToGroup(D, 6));
        d.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&d));
        d.activateWindow();
        QTest::mouseClick(&d, Qt::LeftButton, {}, d.TileRect(3).center());
        ASSERT_EQ(d.SelectedAxis(), 3);
        // One move only, without the halfway point that Drag adds, so the cursor must be right at
        // the first move event.
        QTest::mousePress(&d, Qt::LeftButton, {}, d.TileRect(3).center());
        QTest::mouseMove(&d, d.GroupRect(c.group).center());
        EXPECT_EQ(d.DragCursorId(), c.cursor);
        QTest::mouseRelease(&d, Qt::LeftButton, {}, d.GroupRect(c.group).center());
        // For D the mask is 0x40 for axis index 6 plus 0x08 for index 3, which makes 0x48.
        EXPECT_EQ(d.GroupMask(c.group), c.maskAfter);
        EXPECT_EQ(d.GroupOf(3), c.cursor == IDC_CURSOR_DROP_ALLOWED ? c.group : -1);
        EXPECT_EQ(d.DragCursorId(), 0);
    }
}

// Right and Down both step forward, Left and Up both step back. Starting at 2, the fourth step
// passes the end of the sequence and returns to 2; Left from there wraps back to 6.
TEST_F(GroupSettingsDlgTest, KeysWalkIndependentThenGroupsAndWrap) {
    Open({0, 2, 4, 6});
    ASSERT_TRUE(dlg.AddToGroup(B, 6));
    // Axis 4 is added to A before axis 0, but the walk visits 0 first, so the order follows the
    // axis number and not the order of adding.
    ASSERT_TRUE(dlg.AddToGroup(A, 4));
    ASSERT_TRUE(dlg.AddToGroup(A, 0));
    // Sequence: independent 2, then A's 0 and 4, then B's 6.
    QTest::mouseClick(&dlg, Qt::LeftButton, {}, dlg.TileRect(2).center());
    // The click has to give the Independent area the focus, as Key sends its keys to that control.
    ASSERT_TRUE(FindControl(&dlg, IDC_GROUP_INDEPENDENT)->hasFocus());
    std::vector<int> seen;
    for (Qt::Key key : {Qt::Key_Right, Qt::Key_Down, Qt::Key_Right, Qt::Key_Right}) {
        Key(key);
        seen.push_back(dlg.SelectedAxis());
    }
    EXPECT_EQ(seen, (std::vector<int>{0, 4, 6, 2}));
    Key(Qt::Key_Left);
    EXPECT_EQ(dlg.SelectedAxis(), 6);
    Key(Qt::Key_Up);
    EXPECT_EQ(dlg.SelectedAxis(), 4);
}

TEST_F(GroupSettingsDlgTest, ChangeGroupMovesTheSelectedAxis) {
    Open({0, 1, 2, 3, 5});
    for (int a = 0; a < 3; ++a)
        ASSERT_TRUE(dlg.AddToGroup(D, a));
    QTest::mouseClick(&dlg, Qt::LeftButton, {}, dlg.TileRect(5).center());
    responder.answerDialog(IDD_CHANGE_GROUP, [](QObject* o) {
        auto* d = static_cast<CChangeGroupDlg*>(o);
        EXPECT_EQ(d->GetGroup(), -1);
        EXPECT_TRUE(d->IsFull(D));
        EXPECT_FALSE(d->IsFull(A));
        // The radio buttons of the groups have consecutive ids, so adding the group index to the
        // id of A finds the right one.
        FindControlAs<QRadioButton>(d, IDC_CHANGE_GROUP_A + B)->setChecked(true);
        FindControlAs<QPushButton>(d, IDOK)->click();
        return d->result();
    });
    static_cast<QPushButton*>(FindControl(&dlg, IDC_GROUP_CHANGE))->click();
    EXPECT_EQ(dlg.GroupOf(5), B);

    // Back out of the group, and a cancelled change leaves it alone.
    responder.answerDialog(IDD_CHANGE_GROUP, [](QObject* o) {
        auto* d = static_cast<CChangeGroupDlg*>(o);
        EXPECT_EQ(d->GetGroup(), B);
        FindControlAs<QRadioButton>(d, IDC_CHANGE_GROUP_INDEPENDENT)->setChecked(true);
        FindControlAs<QPushButton>(d, IDOK)->click();
        return d->result();
    });
    // This handler ticks C but returns IDCANCEL without pressing a button, so the tick must have
    // no effect on axis 5.
    responder.answerDialog(IDD_CHANGE_GROUP, [](QObject* o) {
        FindControlAs<QRadioButton>(static_cast<QWidget*>(o), IDC_CHANGE_GROUP_A + C)->setChecked(true);
        return IDCANCEL;
    });
    static_cast<QPushButton*>(FindControl(&dlg, IDC_GROUP_CHANGE))->click();
    EXPECT_EQ(dlg.GroupOf(5), -1);
    static_cast<QPushButton*>(FindControl(&dlg, IDC_GROUP_CHANGE))->click();
    EXPECT_EQ(dlg.GroupOf(5), -1);
    EXPECT_TRUE(responder.allAnswersUsed());
}

// OK on a full group brings up the message while the handler is still running, which is why its
// answer is queued beforehand. The dialog remains open after that, and the handler has to leave it
// with Cancel.
TEST_F(GroupSettingsDlgTest, ChangeGroupRefusesAFullGroup) {
    Open({0, 1, 2, 3});
    for (int a = 0; a < 3; ++a)
        ASSERT_TRUE(dlg.AddToGroup(A, a));
    QTest::mouseClick(&dlg, Qt::LeftButton, {}, dlg.TileRect(3).center());
    responder.answerMessage(IDOK);
    responder.answerDialog(IDD_CHANGE_GROUP, [](QObject* o) {
        auto* d = static_cast<QDialog*>(o);
        FindControlAs<QRadioButton>(d, IDC_CHANGE_GROUP_A)->setChecked(true);
        FindControlAs<QPushButton>(d, IDOK)->click();
        EXPECT_TRUE(d->isVisible());  // refused: the dialog stays
        FindControlAs<QPushButton>(d, IDCANCEL)->click();
        return d->result();
    });
    static_cast<QPushButton*>(FindControl(&dlg, IDC_GROUP_CHANGE))->click();
    ASSERT_EQ(responder.messages.size(), 1u);
    EXPECT_EQ(responder.messages[0].text,
              QStringLiteral("You cannot choose this group.\nNo. of axis will exceed the registerable number in the group."));
    EXPECT_EQ(dlg.GroupOf(3), -1);
    EXPECT_EQ(dlg.GroupMask(A), 0x7);
}

// C is marked as full and is also the current group, so OK must close without a message: staying
// put adds no axis. The index -1 stands for Independent here too, and MarkFull accepts it like a
// group.
TEST(ChangeGroupDlgTest, ChoosingTheCurrentGroupAlwaysCloses) {
    ScriptedResponder responder;
    ScopedResponder scope(&responder);
    CChangeGroupDlg d;
    d.MarkFull(C);
    d.MarkFull(-1);
    d.SetGroup(C);
    d.show();
    EXPECT_TRUE(FindControlAs<QRadioButton>(&d, IDC_CHANGE_GROUP_A + C)->isChecked());
    FindControlAs<QPushButton>(&d, IDOK)->click();
    EXPECT_FALSE(d.isVisible());
    EXPECT_EQ(d.result(), IDOK);
    EXPECT_EQ(d.GetGroup(), C);
    EXPECT_TRUE(d.IsFull(-1));
    EXPECT_TRUE(responder.messages.empty());
}

}  // namespace
