/*
 * Exercises a dockable control bar inside a real, shown main window: where its sizing edge,
 * buttons and gripper lie on each side, how mouse drags resize it, and how it floats, redocks,
 * shows its menu and updates its controls. Make creates and docks the bar and waits for the
 * window, so a fixture test calls it before touching bar. Dock layout is finished by later events,
 * so Settle comes between a change and the geometry checks that depend on it. Mouse input goes
 * straight to the bar's inner window, in that window's coordinates.
 */
#include <QApplication>
#include <QMainWindow>
#include <QMenu>
#include <QMouseEvent>
#include <QTest>
#include <gtest/gtest.h>

#include "ScriptedResponder.h"
#include "platform/CmdTarget.h"
#include "platform/ui/ControlId.h"
#include "velgrid/ControlBarEx.h"

namespace {

constexpr UINT kBarId = 0xE81B;
constexpr UINT kMenuId = 128;
constexpr UINT kHideCommand = 32771;

// Being a command target as well as a window, it can receive commands routed from the bar, and it
// counts them.
class Frame : public QMainWindow, public CCmdTarget {
public:
    Frame() {
        // The central widget takes the area the docks leave, so it gives or gains space as the bar
        // is resized.
        setCentralWidget(new QWidget);
        OnCommand(kHideCommand, [this] { ++hides; });
    }
    int hides = 0;
};

class MenuBar : public CControlBarEx {
protected:
    // The command number travels in the action's data.
    void BuildContextMenu(UINT menuId, QMenu& menu) override {
        EXPECT_EQ(menuId, kMenuId);
        menu.addAction("Hide")->setData(kHideCommand);
    }
};

class ControlBarExTest : public ::testing::Test {
protected:
    void Make(Qt::DockWidgetArea area, bool buttons = true, CControlBarEx* custom = nullptr) {
        bar = custom ? custom : new CControlBarEx;
        // Has to precede Create, so that the bar is built without its buttons.
        if (!buttons)
            bar->ShowFrameStuff(1, 0);
        ASSERT_TRUE(bar->Create(&frame, kBarId, "Guidance", QSize(200, 80), WS_CHILD | WS_VISIBLE | CBRS_ALL));
        // The frame is now the bar's Qt parent and deletes it, so the fixture has no delete of its
        // own.
        frame.addDockWidget(area, bar);
        frame.resize(800, 600);
        frame.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&frame));
        Settle();
    }
    // Runs several rounds because handling one event, such as a layout request, can post further
    // ones.
    static void Settle() {
        for (int i = 0; i < 5; ++i)
            QApplication::processEvents();
    }
    // Qt reports the buttons still held after an event, so a release carries NoButton while a
    // press or move carries the left button. The global position is mapped from the same point, so
    // handlers may use either.
    void Send(QEvent::Type type, QPoint at) {
        QMouseEvent e(type, QPointF(at), QPointF(bar->BarWindow()->mapToGlobal(at)), Qt::LeftButton,
                      type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(bar->BarWindow(), &e);
    }
    // Reads the rectangle afresh on each call, since a resize moves it. For a bottom bar its top
    // is 1 and its bottom 6, so y is 3.
    QPoint EdgeCentre() const {
        const CRect e = bar->m_rectEdge;
        return QPoint((e.left + e.right) / 2, (e.top + e.bottom) / 2);
    }
    // Makes one whole drag in a single jump and checks that tracking begins with the press and
    // ends with the release.
    void DragEdge(QPoint by) {
        const QPoint start = EdgeCentre();
        Send(QEvent::MouseButtonPress, start);
        ASSERT_TRUE(bar->m_bTracking);
        Send(QEvent::MouseMove, start + by);
        Send(QEvent::MouseButtonRelease, start + by);
        EXPECT_FALSE(bar->m_bTracking);
        Settle();
    }

    Frame frame;
    CControlBarEx* bar = nullptr;
};

TEST_F(ControlBarExTest, DockedAtTheBottomWithTheEdgeOnTop) {
    Make(Qt::BottomDockWidgetArea);
    EXPECT_EQ(bar->m_nDockBarID, AFX_IDW_DOCKBAR_BOTTOM);
    EXPECT_TRUE(bar->IsHorzDocked());
    EXPECT_FALSE(bar->IsFloating());
    EXPECT_EQ(bar->height(), 80);
    const int w = bar->BarWindow()->width();
    // The edge is 5 pixels thick, from 1 to 6, and the client area starts one pixel below it, at
    // 7.
    EXPECT_EQ(bar->m_rectEdge, CRect(1, 1, w - 1, 6));
    EXPECT_EQ(bar->ClientRect(), CRect(2, 7, w - 2, bar->BarWindow()->height() - 2));
    EXPECT_EQ(bar->GetButtonRect(), CRect(2, 3, 14, 15));
    // The second button sits 14 pixels below the first, and 33 leaves room for both; without
    // buttons the gripper starts at 4.
    EXPECT_EQ(bar->GetGripperRect().top, 33);
    EXPECT_EQ(bar->StuffStrip()->width(), 18);
    EXPECT_EQ(bar->StuffStrip()->height(), bar->height());
    EXPECT_TRUE(bar->m_btnClose.isVisible());
    EXPECT_EQ(bar->m_btnMinimize.geometry().top(), bar->m_btnClose.geometry().top() + 14);
}

TEST_F(ControlBarExTest, DraggingTheEdgeResizesDownToTheMinimum) {
    Make(Qt::BottomDockWidgetArea);
    // The edge is on top, so moving up enlarges the bar: 80 + 50 = 130.
    DragEdge(QPoint(0, -50));
    EXPECT_EQ(bar->m_szHorz.height(), 130);
    EXPECT_EQ(bar->height(), 130);
    // 130 - 400 would be negative, so the height stops at the minimum of 32.
    DragEdge(QPoint(0, 400));
    EXPECT_EQ(bar->m_szHorz.height(), 32);
    EXPECT_EQ(bar->height(), 32);
}

TEST_F(ControlBarExTest, LostCaptureCancelsTheDrag) {
    Make(Qt::BottomDockWidgetArea);
    const QPoint start = EdgeCentre();
    Send(QEvent::MouseButtonPress, start);
    Send(QEvent::MouseMove, start + QPoint(0, -30));
    // No release follows. Losing the capture ends tracking and drops the pending size, so the
    // height stays 80 and does not become 110.
    bar->OnCaptureChanged();
    EXPECT_FALSE(bar->m_bTracking);
    Settle();
    EXPECT_EQ(bar->m_szHorz.height(), 80);
}

TEST_F(ControlBarExTest, LeftBarGrowsToTheRight) {
    Make(Qt::LeftDockWidgetArea);
    EXPECT_TRUE(bar->IsVertDocked());
    EXPECT_EQ(bar->width(), 200);
    const int w = bar->BarWindow()->width();
    EXPECT_EQ(bar->m_rectEdge.left, w - 1 - 5);
    const int sw = bar->StuffStrip()->width();
    EXPECT_EQ(bar->StuffStrip()->height(), 18);
    // On a side bar the strip lies across the top and the buttons are placed from its right end.
    // The close button is the second one here, whereas on a horizontal bar it comes first.
    EXPECT_EQ(bar->GetButtonRect(), CRect(sw - 31, 3, sw - 19, 15));
    EXPECT_EQ(bar->m_btnClose.geometry().left(), sw - 31 + 14);
    DragEdge(QPoint(40, 0));
    EXPECT_EQ(bar->m_szVert.width(), 240);
    EXPECT_EQ(bar->width(), 240);
}

// The strip is the dock widget's title bar while docked, which makes dragging the gripper the
// frame's own docking drag; floating, the frame's title takes its place.
TEST_F(ControlBarExTest, GripperStripIsTheDockedTitle) {
    Make(Qt::BottomDockWidgetArea);
    EXPECT_EQ(bar->titleBarWidget(), bar->StuffStrip());
    EXPECT_TRUE(bar->features() & QDockWidget::DockWidgetVerticalTitleBar);
    // The same call toggles both ways: the first floats the bar, the second docks it again.
    bar->OnButtonMinimize();
    Settle();
    EXPECT_EQ(bar->titleBarWidget(), nullptr);
    bar->OnButtonMinimize();
    Settle();
    EXPECT_EQ(bar->titleBarWidget(), bar->StuffStrip());
    frame.addDockWidget(Qt::LeftDockWidgetArea, bar);
    Settle();
    EXPECT_FALSE(bar->features() & QDockWidget::DockWidgetVerticalTitleBar);
}

TEST_F(ControlBarExTest, CloseButtonHidesTheBar) {
    Make(Qt::TopDockWidgetArea);
    // Closing only hides the bar; the object lives on and can be shown again.
    bar->m_btnClose.click();
    Settle();
    EXPECT_FALSE(bar->isVisible());
    bar->show();
    Settle();
    EXPECT_TRUE(bar->isVisible());
}

TEST_F(ControlBarExTest, FloatingBarHasNoStuffAndRemembersItsSize) {
    Make(Qt::BottomDockWidgetArea);
    bar->m_btnMinimize.click();
    Settle();
    ASSERT_TRUE(bar->isFloating());
    EXPECT_TRUE(bar->IsFloating());
    EXPECT_FALSE(bar->m_btnClose.isVisible());
    EXPECT_FALSE(bar->m_btnMinimize.isVisible());
    EXPECT_TRUE(bar->m_rectEdge.IsRectEmpty());
    EXPECT_TRUE(bar->GetGripperRect().IsRectEmpty());
    // The floating size is kept apart from the docked one: redocking gives height 80 again, and
    // the next float brings back 300 by 150.
    bar->resize(300, 150);
    Settle();
    EXPECT_EQ(bar->m_szFloat, QSize(300, 150));
    EXPECT_EQ(bar->CalcDynamicLayout(0, LM_MRUWIDTH), QSize(300, 150));
    // The buttons are hidden while floating, so the way back is a direct call and not a click.
    bar->OnButtonMinimize();
    Settle();
    EXPECT_TRUE(bar->IsHorzDocked());
    EXPECT_EQ(bar->height(), 80);
    EXPECT_EQ(bar->m_szFloat, QSize(300, 150));
    bar->OnButtonMinimize();
    Settle();
    EXPECT_EQ(bar->size(), QSize(300, 150));
}

TEST_F(ControlBarExTest, WithoutButtonsTheGripperRunsFurther) {
    Make(Qt::TopDockWidgetArea, false);
    EXPECT_EQ(bar->m_btnClose.parent(), nullptr);
    EXPECT_FALSE(bar->m_btnClose.isVisible());
    EXPECT_EQ(bar->GetGripperRect().top, 4);
    frame.addDockWidget(Qt::RightDockWidgetArea, bar);
    Settle();
    ASSERT_TRUE(bar->IsVertDocked());
    EXPECT_EQ(bar->GetGripperRect().right, bar->StuffStrip()->width() - 4 - 2);
}

TEST_F(ControlBarExTest, DynamicLayoutWhileFloating) {
    Make(Qt::BottomDockWidgetArea);
    // With LM_LENGTHY the length is a height, and 10 is raised to 32. The next two calls pass
    // widths and still return that height, so the order of the calls matters.
    EXPECT_EQ(bar->CalcDynamicLayout(10, LM_LENGTHY), QSize(200, 32));
    EXPECT_EQ(bar->CalcDynamicLayout(250, LM_COMMIT), QSize(250, 32));
    EXPECT_EQ(bar->CalcDynamicLayout(5, 0), QSize(32, 32));
    EXPECT_EQ(bar->CalcFixedLayout(1, 1), QSize(32767, 80));
}

TEST_F(ControlBarExTest, ContextMenuOnlyWithAMenuAndItsCommandsGoToTheFrame) {
    Make(Qt::BottomDockWidgetArea, true, new MenuBar);
    ScriptedResponder responder;
    // No menu has been set yet, so nothing may open.
    bar->OnContextMenu(QPoint(-1, -1));
    EXPECT_TRUE(responder.dialogs.empty());
    bar->SetMenuID(kMenuId);
    // The answer is registered under the menu id before the menu opens, and its return value is
    // the chosen command.
    responder.answerDialog(int(kMenuId), [](QObject*) { return int(kHideCommand); });
    bar->OnContextMenu(QPoint(-1, -1));
    EXPECT_EQ(responder.dialogs, std::vector<int>{int(kMenuId)});
    EXPECT_EQ(frame.hides, 1);
}

TEST_F(ControlBarExTest, FrameKeepsTheDockingState) {
    Make(Qt::BottomDockWidgetArea);
    // QMainWindow recognises a dock by its object name when restoring. The test sets none, so the
    // bar has to bring its own.
    const QByteArray state = frame.saveState();
    frame.addDockWidget(Qt::LeftDockWidgetArea, bar);
    Settle();
    ASSERT_TRUE(bar->IsVertDocked());
    ASSERT_TRUE(frame.restoreState(state));
    Settle();
    EXPECT_EQ(bar->m_nDockBarID, AFX_IDW_DOCKBAR_BOTTOM);
}

TEST_F(ControlBarExTest, ControlsFollowTheirCommandState) {
    Make(Qt::BottomDockWidgetArea);
    auto* handled = new QWidget(bar->ClientWidget());
    SetControlId(handled, int(kHideCommand));
    auto* orphan = new QWidget(bar->ClientWidget());
    SetControlId(orphan, 40000);
    frame.OnUpdateCommandUI(kHideCommand, [](CCmdUI* ui) { ui->Enable(false); });
    // With 0, a control whose command has no handler is left alone; with 1 it is disabled. The
    // bar's own close button is exempt from both.
    bar->OnUpdateCmdUI(&frame, 0);
    EXPECT_FALSE(handled->isEnabled());
    EXPECT_TRUE(orphan->isEnabled());
    bar->OnUpdateCmdUI(&frame, 1);
    EXPECT_FALSE(orphan->isEnabled());
    EXPECT_TRUE(bar->m_btnClose.isEnabled());
}

TEST(BarButtonImages, ThreeImagesOfThirteenPixels) {
    const QList<QPixmap> images = CControlBarEx::BarButtonImages();
    ASSERT_EQ(images.size(), 3);
    for (const QPixmap& image : images)
        EXPECT_EQ(image.size(), QSize(13, 13));
    // QPixmap has no equality operator, so the pixels are compared as QImage.
    EXPECT_NE(images[1].toImage(), images[2].toImage());
}

}  // namespace
