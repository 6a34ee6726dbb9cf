// The main frame: menu and accelerators, command states, bars, placement, guidance and drops.
#include <QAction>
#include <QDockWidget>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QScrollBar>
#include <QStatusBar>
#include <QTest>
#include <QTextCursor>
#include <QTextDocument>
#include <QToolBar>
#include <QToolButton>
#include <QUrl>
#include <algorithm>

#include "ShellFixture.h"
#include "app/ui/GuidanceBar.h"
#include "app/ui/LockKeyState.h"
#include "app/ui/MainFrame.h"
#include "app/ui/ParamStatusBar.h"
#include "app/ui/ToolbarImages.h"
#include "document/VelmoraApp.h"
#include "document/VelmoraDoc.h"
#include "platform/ProfileStore.h"
#include "platform/RecentFileList.h"
#include "platform/Resources.h"
#include "platform/ui/ControlId.h"
#include "resources/ids.h"

namespace {

// Provides an application with a profile and a new document, from which each test builds its
// frames. A frame is local to its test and so is destroyed before the document it was created for,
// and the document before the application.
class MainFrameTest : public ShellTest {
protected:
    MainFrameTest() {
        app.SetRegistryKey(QStringLiteral("TAVO\\Orvanel"));
        app.m_pszProfileName = QStringLiteral("Vel");
        ProfileStore(ProfileStore::Scope::User, app.ApplicationKey()).createKey();
        // Follows the setting of the names and the creation of the key, as it reads the profile
        // that these lead to.
        app.LoadStdProfileSettings(10);
        doc.OnNewDocument();
    }

    // Builds a frame on the shared document but does not show it, so a test can set its size or
    // look at its actions first. The hook supplies a fixed destination text in place of a real
    // connection.
    std::unique_ptr<CMainFrame> makeFrame() {
        auto frame = std::make_unique<CMainFrame>();
        frame->Create(&doc);
        frame->SetHooks({.destinationText = [] { return QStringLiteral("Simulated unit"); }});
        return frame;
    }

    // The menu texts of one top-level menu, separators as "|".
    static QStringList itemsOf(QMenu* menu) {
        QStringList items;
        for (QAction* a : menu->actions())
            items << (a->isSeparator() ? QStringLiteral("|") : a->text());
        return items;
    }

    CVelmoraApp app;
    CVelmoraDoc doc;
};

// Compares the whole lists, so an item that is missing, added or moved fails the test. In a menu
// text the part after the tab is the key shown at the right.
TEST_F(MainFrameTest, MenuCarriesEveryItemInOrder) {
    auto frame = makeFrame();
    const QList<QAction*> tops = frame->menuBar()->actions();
    QStringList titles;
    for (QAction* a : tops)
        titles << a->text();
    EXPECT_EQ(titles, (QStringList{"&File", "&Edit", "&View", "On&line", "&Debug", "Set &Axis", "&Option", "&Help"}));

    QMenu* file = tops[0]->menu();
    // The signal is emitted by hand because the menu is not opened on the screen, and the File
    // menu gets its final items when it is about to show. No file has been opened yet, so the
    // recent files appear as the single item "Recent File".
    emit file->aboutToShow();
    EXPECT_EQ(itemsOf(file),
              (QStringList{"&New\tCtrl+N", "&Open...\tCtrl+O", "&Save\tCtrl+S", "Save &As...", "|",
                           "Do&wnload to Unit...\tCtrl+F6", "Upload f&rom Unit...\tCtrl+F5",
                           "Propert&ies...\tAlt+Enter", "|", "&Export to CSV...", "&Import from CSV...", "|",
                           "Recent File", "|", "E&xit"}));
    EXPECT_EQ(itemsOf(tops[2]->menu()),
              (QStringList{"&Toolbar", "&Status Bar", "|", "&Parameter-Status Bar", "&Guidance Bar"}));
    EXPECT_EQ(itemsOf(tops[3]->menu()),
              (QStringList{"&Specify Station No...", "Select slot...", "|", "Data &Monitor...", "St&atus Display...",
                           "&Tool operation...", "|", "Write &FROM"}));
    QMenu* debug = tops[4]->menu();
    // The lines below take the second and third action, so the test must stop here if there are
    // fewer.
    ASSERT_EQ(debug->actions().size(), 3);
    EXPECT_EQ(itemsOf(debug->actions()[1]->menu()), (QStringList{"&File...", "&Unit...\tCtrl+F7"}));
    EXPECT_EQ(debug->actions()[2]->text(), QStringLiteral("Dry &Run..."));
    EXPECT_EQ(itemsOf(tops[6]->menu()), (QStringList{"&Communication Settings...", "Configur&ation...", "&Font..."}));
}

// Checks the keys in two steps: the table proves that each action carries its key, and one real
// key press then proves that a key gets through the frame to a handler of the document.
TEST_F(MainFrameTest, AcceleratorsReachTheirCommands) {
    auto frame = makeFrame();
    const struct {
        QKeySequence keys;
        UINT command;
    } table[] = {
        {QKeySequence(Qt::CTRL | Qt::Key_A), ID_EDIT_SELECT_ALL},
        {QKeySequence(Qt::CTRL | Qt::Key_C), ID_EDIT_COPY},
        {QKeySequence(Qt::CTRL | Qt::Key_F), ID_EDIT_FIND},
        {QKeySequence(Qt::CTRL | Qt::Key_H), ID_EDIT_REPLACE},
        {QKeySequence(Qt::CTRL | Qt::Key_N), ID_FILE_NEW},
        {QKeySequence(Qt::CTRL | Qt::Key_O), ID_FILE_OPEN},
        {QKeySequence(Qt::CTRL | Qt::Key_Q), ID_PARAMETER_SETTINGS},
        {QKeySequence(Qt::CTRL | Qt::Key_S), ID_FILE_SAVE},
        {QKeySequence(Qt::CTRL | Qt::Key_U), ID_CHANGE_AXIS},
        {QKeySequence(Qt::CTRL | Qt::Key_V), ID_EDIT_PASTE},
        {QKeySequence(Qt::CTRL | Qt::Key_X), ID_EDIT_CUT},
        {QKeySequence(Qt::ALT | Qt::Key_Backspace), ID_EDIT_UNDO},
        {QKeySequence(Qt::SHIFT | Qt::Key_Delete), ID_EDIT_CUT},
        {QKeySequence(Qt::CTRL | Qt::Key_Insert), ID_EDIT_COPY},
        {QKeySequence(Qt::SHIFT | Qt::Key_Insert), ID_EDIT_PASTE},
        {QKeySequence(Qt::CTRL | Qt::Key_F5), ID_UPLOAD_FROM_UNIT},
        {QKeySequence(Qt::CTRL | Qt::Key_F6), ID_DOWNLOAD_TO_UNIT},
        {QKeySequence(Qt::CTRL | Qt::Key_F7), ID_VERIFY_UNIT},
        {QKeySequence(Qt::ALT | Qt::Key_Return), ID_FILE_PROPERTIES},
    };
    for (const auto& row : table) {
        QAction* action = frame->Action(row.command);
        ASSERT_NE(action, nullptr) << row.command;
        // An action may have several keys, as Cut has Ctrl+X and Shift+Delete, so the key only has
        // to be among them.
        EXPECT_TRUE(action->shortcuts().contains(row.keys)) << row.keys.toString().toStdString();
    }
    // A key reaches the document's command through the frame.
    bool ran = false;
    doc.OnCommand(ID_PARAMETER_SETTINGS, [&] { ran = true; });
    // Runs after the handler is in place, so that the action's state takes it into account. Qt
    // does not fire the shortcut of a disabled action.
    frame->UpdateCommandUI();
    frame->show();
    // Qt matches shortcuts only for a window that is on the screen, so the key must not be sent
    // earlier.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(frame.get()));
    QTest::keyClick(frame.get(), Qt::Key_Q, Qt::ControlModifier);
    EXPECT_TRUE(ran);
}

// A command is enabled only if some target handles it. Here nobody handles the download or the
// data monitor, while the document and the frame each have commands of their own.
TEST_F(MainFrameTest, CommandsWithoutHandlersStayDisabledAndPromptsComeFromTheStrings) {
    auto frame = makeFrame();
    EXPECT_FALSE(frame->Action(ID_DOWNLOAD_TO_UNIT)->isEnabled());
    EXPECT_FALSE(frame->Action(ID_DATA_MONITOR)->isEnabled());
    EXPECT_TRUE(frame->Action(ID_CHANGE_AXIS)->isEnabled());        // the document's
    EXPECT_TRUE(frame->Action(ID_VIEW_GUIDANCE_BAR)->isEnabled());  // the frame's
    // Sending such a command directly reports false, so a caller can tell that nothing ran.
    EXPECT_FALSE(frame->SendCommand(ID_DOWNLOAD_TO_UNIT));

    QAction* params = frame->Action(ID_PARAMETER_SETTINGS);
    EXPECT_EQ(params->statusTip(), QStringLiteral("Specify positioning parameters for the basic operations"));
    // The tool tip has the accelerator added in brackets, whereas the status text is the plain
    // prompt.
    EXPECT_EQ(params->toolTip(), QStringLiteral("Parameter Settings (Ctrl+Q)"));
}

// Each button is identified by the command number kept in its action's data, and the expected text
// lists these numbers with "|" for the separators.
TEST_F(MainFrameTest, ToolbarHasItsButtonsInOrderWithImages) {
    auto frame = makeFrame();
    QStringList order;
    for (QAction* a : frame->GetToolBar()->actions()) {
        if (a->isSeparator()) {
            order << QStringLiteral("|");
            continue;
        }
        // The Open button sits in a widget of its own.
        QAction* command = a;
        // For a button with a default action that action is the real command; the toolbar's own
        // action only wraps the widget.
        if (auto* button = qobject_cast<QToolButton*>(frame->GetToolBar()->widgetForAction(a));
            button && button->defaultAction())
            command = button->defaultAction();
        order << QString::number(command->data().toUInt());
        EXPECT_FALSE(command->icon().isNull()) << command->data().toUInt();
    }
    EXPECT_EQ(order.join(u' '),
              QStringLiteral("57600 57601 57603 | 32792 | 57634 57637 57636 | 32779 32778 | 32816 32817 | 32786"));
    // In this mode the button has two parts: a click on its face runs the command, and the arrow
    // beside it drops the list of recent files.
    EXPECT_EQ(frame->OpenButton()->popupMode(), QToolButton::MenuButtonPopup);
    EXPECT_EQ(frame->OpenButton()->menu(), frame->RecentFilesPopup());
    // Sharp at a higher device pixel ratio too.
    const QPixmap big = ToolbarIcon(ID_FILE_SAVE).pixmap(QSize(16, 15), 2.0);
    // A size of 16 by 15 at a ratio of 2 needs 32 by 30 real pixels. A smaller pixmap would have
    // to be stretched on such a screen.
    EXPECT_EQ(big.size(), QSize(32, 30));
}

// A lock state that is never read must not show as always off: without the X server's
// indicators (here, offscreen) the panes are left out.
TEST_F(MainFrameTest, LockKeyPanesShowOnlyWhereTheStatesAreKnown) {
    auto frame = makeFrame();
    frame->show();
    // The expectations below hold only where the lock states cannot be read, so the test stops at
    // once where they can.
    ASSERT_FALSE(CLockKeyState::Available());
    for (UINT id : {ID_INDICATOR_KANA, ID_INDICATOR_CAPS, ID_INDICATOR_NUM, ID_INDICATOR_SCRL}) {
        QWidget* pane = FindControl(frame->statusBar(), int(id));
        // The pane has to exist and be hidden; a pane that was never made would not show the same
        // thing.
        ASSERT_NE(pane, nullptr) << id;
        EXPECT_FALSE(pane->isVisibleTo(frame.get())) << id;
    }
    EXPECT_EQ(CLockKeyState::Read(), 0u);
}

// Switches every bar off and on again through its menu action and checks the bar and the check
// mark together, since the two must not drift apart.
TEST_F(MainFrameTest, ViewCommandsToggleBarsWithCheckMarks) {
    auto frame = makeFrame();
    frame->show();
    const struct {
        UINT command;
        QWidget* bar;
    } bars[] = {{ID_VIEW_TOOLBAR, frame->GetToolBar()},
                {ID_VIEW_STATUS_BAR, frame->statusBar()},
                {ID_VIEW_PARAM_STATUS_BAR, frame->GetParamStatusBarHost()},
                {ID_VIEW_GUIDANCE_BAR, frame->GetGuidanceBar()}};
    for (const auto& b : bars) {
        // Brings the check marks up to date with the bars before the first look. After each
        // trigger the mark is read without another update, so the command has to set it by itself.
        frame->UpdateCommandUI();
        EXPECT_TRUE(frame->Action(b.command)->isChecked()) << b.command;
        frame->Action(b.command)->trigger();
        EXPECT_FALSE(b.bar->isVisible()) << b.command;
        EXPECT_FALSE(frame->Action(b.command)->isChecked()) << b.command;
        frame->Action(b.command)->trigger();
        EXPECT_TRUE(b.bar->isVisible()) << b.command;
        EXPECT_TRUE(frame->Action(b.command)->isChecked()) << b.command;
    }
}

// Two frames follow one another on the same application and document, standing for two runs of the
// program. The toolbar is left alone in the first, which shows that only the bars switched off
// stay hidden.
TEST_F(MainFrameTest, HiddenBarsStayHiddenAtTheNextStart) {
    {
        auto frame = makeFrame();
        frame->show();
        frame->SendCommand(ID_VIEW_GUIDANCE_BAR);
        frame->SendCommand(ID_VIEW_PARAM_STATUS_BAR);
        frame->SendCommand(ID_VIEW_STATUS_BAR);
        // The first frame is closed and then destroyed at the end of the block, before the second
        // is made and takes over the stored state.
        frame->close();
    }
    auto frame = makeFrame();
    frame->show();
    frame->UpdateCommandUI();
    EXPECT_FALSE(frame->GetGuidanceBar()->isVisible());
    EXPECT_FALSE(frame->GetParamStatusBarHost()->isVisible());
    EXPECT_FALSE(frame->statusBar()->isVisible());
    EXPECT_TRUE(frame->GetToolBar()->isVisible());
    EXPECT_FALSE(frame->Action(ID_VIEW_GUIDANCE_BAR)->isChecked());
    EXPECT_FALSE(frame->Action(ID_VIEW_PARAM_STATUS_BAR)->isChecked());
    EXPECT_TRUE(frame->Action(ID_VIEW_TOOLBAR)->isChecked());
}

// The second frame is never shown; it only reads what the first one wrote when it closed.
TEST_F(MainFrameTest, PlacementIsWrittenOnCloseAndAMaximisedWindowKeepsItsNormalRectangle) {
    {
        auto frame = makeFrame();
        // The stored rectangle holds edges, not a size: 100 + 700 gives the right edge 800 and 120
        // + 500 the bottom edge 620.
        frame->setGeometry(100, 120, 700, 500);
        frame->show();
        frame->showMaximized();
        // Lets the change to the maximised state arrive before the window closes and its placement
        // is written.
        QTest::qWait(20);
        frame->close();
    }
    WINDOWPLACEMENT wp;
    auto frame = makeFrame();
    ASSERT_TRUE(frame->ReadWindowPlacement(wp));
    EXPECT_EQ(wp.showCmd, SW_SHOWMAXIMIZED);
    // These are the values from before the window was maximised. With the maximised rectangle
    // stored here, restoring the window later would have no normal size to go back to.
    EXPECT_EQ(wp.rcNormalPosition.left, 100);
    EXPECT_EQ(wp.rcNormalPosition.top, 120);
    EXPECT_EQ(wp.rcNormalPosition.right, 800);
    EXPECT_EQ(wp.rcNormalPosition.bottom, 620);
}

TEST_F(MainFrameTest, ClosingWithUnsavedChangesAsksAndCancelKeepsTheWindow) {
    auto frame = makeFrame();
    frame->show();
    doc.SetModifiedFlag(true);
    responder.answerMessage(IDCANCEL);
    // Cancelling the question refuses the close event, and close() reports that with false.
    EXPECT_FALSE(frame->close());
    EXPECT_TRUE(frame->isVisible());
    ASSERT_EQ(responder.messages.size(), 1u);
    EXPECT_EQ(responder.messages[0].caption, QStringLiteral("Velmora"));
    // Nothing was written: the window is still open.
    EXPECT_EQ(app.GetProfileInt(QStringLiteral("WindowPlacement"), QStringLiteral("showCmd"), 99), 99u);
}

// The sheet holds a group and the units expected are those of axis 1, so a bar that took the first
// entry of the configuration, axis 0, would be asking for the wrong axis.
TEST_F(MainFrameTest, ParamStatusBarNamesDestinationAndUnitsOfTheSheetsFirstAxis) {
    auto frame = makeFrame();
    doc.m_axisConfig.m_nCount = 2;
    doc.m_axisConfig.m_entries[0] = MakeIndependentEntry(0);
    doc.m_axisConfig.m_entries[1] = MakeGroupEntry(1, 2, 0x06);
    // The frame asks for the sheet's data through this function each time it fills the bar, so the
    // test needs no real sheet.
    frame->SetCurrentSheetData([] { return DWORD(MakeGroupEntry(1, 2, 0x06)); });
    frame->UpdateParamStatusBar();
    CParamStatusBar* bar = frame->GetParamStatusBar();
    EXPECT_EQ(bar->GetPaneText(0), QStringLiteral("Destination of communication : Simulated unit"));
    EXPECT_EQ(bar->GetPaneText(1), QStringLiteral("Unit of position : ") + doc.UnitText(1, false));
    EXPECT_EQ(bar->GetPaneText(2), QStringLiteral("Unit of speed : ") + doc.UnitText(1, true));
    // Panes are as wide as their texts and lie side by side.
    EXPECT_GT(bar->PaneRect(0).width(), bar->fontMetrics().horizontalAdvance(bar->GetPaneText(0)));
    // The right edge of one pane must lie before the left edge of the next, so that their texts do
    // not overlap.
    EXPECT_LT(bar->PaneRect(0).right(), bar->PaneRect(1).left());
    // A destination holding a format is shown as it is.
    frame->SetHooks({.destinationText = [] { return QStringLiteral("%s%d"); }});
    frame->UpdateParamStatusBar();
    EXPECT_EQ(bar->GetPaneText(0), QStringLiteral("Destination of communication : %s%d"));
}

TEST_F(MainFrameTest, GuidanceComesOnlyFromTheActiveViewWithTheMarker) {
    auto frame = makeFrame();
    CGuidanceBar* bar = frame->GetGuidanceBar();
    // The bar starts with this text, and the next checks rely on it to show that nothing has
    // changed.
    EXPECT_EQ(bar->GetGuidanceText(), Resources::LoadString(IDS_GUIDE_CONTROL_METHOD));
    QWidget other;
    // Three notifications follow that are each wrong in one point: the first comes from another
    // view, the second lacks the marker and the third has another code. None of them may change
    // the text.
    frame->OnViewNotify(&other, kGuidanceNotifyCode, IDS_GUIDE_MOVEMENT, 0, kGuidanceMarker);
    frame->OnViewNotify(frame->GetActiveView(), kGuidanceNotifyCode, IDS_GUIDE_MOVEMENT, 0, 0);
    frame->OnViewNotify(frame->GetActiveView(), -100, IDS_GUIDE_MOVEMENT, 0, kGuidanceMarker);
    EXPECT_EQ(bar->GetGuidanceText(), Resources::LoadString(IDS_GUIDE_CONTROL_METHOD));
    frame->OnViewNotify(frame->GetActiveView(), kGuidanceNotifyCode, IDS_GUIDE_AUX_POINT, 0, kGuidanceMarker);
    EXPECT_EQ(bar->GetGuidanceText(), Resources::LoadString(IDS_GUIDE_AUX_POINT));
    QString shown = Resources::LoadString(IDS_GUIDE_AUX_POINT);
    // The text field gives its line breaks back as a single line feed, so the pairs from the
    // resource text are converted before comparing.
    shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    EXPECT_EQ(bar->TextField()->toPlainText(), shown);
}

// The longest texts show whole where the bar starts, docked and floating, and their range
// tables line up.
TEST_F(MainFrameTest, GuidanceBarFitsItsLongestTextsAndLinesUpTheirTables) {
    auto frame = makeFrame();
    frame->resize(1000, 700);
    frame->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(frame.get()));
    CGuidanceBar* bar = frame->GetGuidanceBar();
    CGuidanceText* text = bar->TextField();
    const auto wholeTextShows = [&](UINT id) {
        bar->SetGuidance(id);
        QApplication::processEvents();
        // A scroll bar with a maximum of 0 has nothing to scroll, which means the whole text fits.
        // The events are processed first so that the layout for the new text is done.
        return text->verticalScrollBar()->maximum() == 0;
    };
    for (UINT id : {IDS_GUIDE_MOVEMENT, IDS_GUIDE_AUX_POINT, IDS_GUIDE_DWELL, IDS_GUIDE_INTERP_3AXIS})
        EXPECT_TRUE(wholeTextShows(id)) << id << " docked";

    bar->SetGuidance(IDS_GUIDE_MOVEMENT);
    QApplication::processEvents();
    // Collects the horizontal position at which each range starts in the text; in a table that
    // lines up they are all the same.
    std::vector<int> columns;
    for (const char* range : {"-1,073,741,823", "-107,374,182.3", "-10,737.41823", "-107,374.1823"}) {
        QTextCursor at = text->document()->find(QString::fromLatin1(range));
        ASSERT_FALSE(at.isNull()) << range;
        // find() returns a cursor with the match selected and its position at the end. It is moved
        // to the start, because the ranges differ in length and their ends would not line up.
        at.setPosition(at.selectionStart());
        columns.push_back(text->cursorRect(at).x());
    }
    // All four positions equal the first one exactly if the count is 4.
    EXPECT_EQ(std::count(columns.begin(), columns.end(), columns.front()), 4) << columns[1] << " " << columns[2];

    bar->setFloating(true);
    QApplication::processEvents();
    // A floating bar has a title of its own, which would be cut off if the window were narrower
    // than that text.
    EXPECT_GE(bar->width(), QFontMetrics(bar->font()).horizontalAdvance(bar->windowTitle()));
    for (UINT id : {IDS_GUIDE_MOVEMENT, IDS_GUIDE_AUX_POINT, IDS_GUIDE_DWELL, IDS_GUIDE_INTERP_3AXIS})
        EXPECT_TRUE(wholeTextShows(id)) << id << " floating";
}

// The second text is joined to the first after padding, so that it begins on the fifth line
// whenever the first text is short enough. Both places marked "ccc" are filled with the number.
TEST(ComposeGuidance, PadsTheFirstTextToFourLineFeedsAndFillsInTheComment) {
    const QString second = QStringLiteral("Within ccc bytes, ccc.");
    struct Case {
        const char* first;
        const char* expected;
    };
    // "A" has no line feed and gets four; "A\r\nB" has one and gets three more. Texts that already
    // have four or five get none, and nothing is cut from the longer one.
    const Case cases[] = {
        {"A", "A\n\n\n\nWithin 100 bytes, 100."},
        {"A\r\nB", "A\r\nB\n\n\nWithin 100 bytes, 100."},
        {"1\n2\n3\n4\n", "1\n2\n3\n4\nWithin 100 bytes, 100."},
        {"1\n2\n3\n4\n5\n", "1\n2\n3\n4\n5\nWithin 100 bytes, 100."},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ComposeGuidance(QString::fromLatin1(c.first), &second), QString::fromLatin1(c.expected)) << c.first;
    // Without a second text the first comes back as it is, with no padding.
    EXPECT_EQ(ComposeGuidance(QStringLiteral("only"), nullptr), QStringLiteral("only"));
}

// The room left around the text depends on where the bar is, so the same function is asked again
// after each move.
TEST_F(MainFrameTest, GuidanceFieldFollowsTheDockingState) {
    auto frame = makeFrame();
    frame->resize(900, 700);
    frame->show();
    CGuidanceBar* bar = frame->GetGuidanceBar();
    EXPECT_EQ(frame->dockWidgetArea(bar), Qt::BottomDockWidgetArea);
    // Docked at the bottom, the wide margin is at the left: 17 there, 5 above, and 300 - 17 - 275
    // = 8 at the right.
    EXPECT_EQ(bar->TextRectFor(300, 100), QRect(17, 5, 275, 83));
    frame->addDockWidget(Qt::LeftDockWidgetArea, bar);
    // Docked at the left, the wide margin moves to the top: 20 there, and only 5 at the left.
    EXPECT_EQ(bar->TextRectFor(200, 300), QRect(5, 20, 183, 271));
    bar->setFloating(true);
    // Floating, the margin is 5 on every side: 200 - 2 * 5 = 190 wide and 100 - 2 * 5 = 90 high.
    EXPECT_EQ(bar->TextRectFor(200, 100), QRect(5, 5, 190, 90));
}

TEST_F(MainFrameTest, RecentFilesFillTheOpenDropDownAndRunTheirCommand) {
    app.AddToRecentFileList(QStringLiteral("/tmp/first.vlm"));
    app.AddToRecentFileList(QStringLiteral("/tmp/second.vlm"));
    auto frame = makeFrame();
    UINT opened = 0;
    CCmdTarget appTarget;
    // The handler covers ten consecutive command numbers and notes the one that arrives, so the
    // test sees which entry was chosen.
    appTarget.OnCommandRange(ID_FILE_MRU_FILE1, ID_FILE_MRU_FILE1 + 9, [&](UINT id) { opened = id; });
    frame->SetAppTarget(&appTarget);
    QMenu* popup = frame->RecentFilesPopup();
    // Emitted by hand, since the list is filled when the menu is about to show and the menu is not
    // opened here.
    emit popup->aboutToShow();
    ASSERT_EQ(popup->actions().size(), 2);
    // The file added last comes first.
    EXPECT_EQ(popup->actions()[0]->text(), QStringLiteral("&1 /tmp/second.vlm"));
    EXPECT_EQ(popup->actions()[1]->text(), QStringLiteral("&2 /tmp/first.vlm"));
    // Gives the new entries their state from the target. Triggering a disabled action would do
    // nothing.
    frame->UpdateCommandUI();
    popup->actions()[1]->trigger();
    // The second entry sends the second number of the range, counted from ID_FILE_MRU_FILE1.
    EXPECT_EQ(opened, ID_FILE_MRU_FILE1 + 1);
}

TEST_F(MainFrameTest, DroppedFilesOpenOneAfterAnother) {
    auto frame = makeFrame();
    QStringList opened;
    frame->SetHooks({.destinationText = [] { return QStringLiteral("Simulated unit"); },
                     .openFile = [&](const QString& path) { opened << path; }});
    frame->show();
    QMimeData data;
    data.setUrls(
        {QUrl::fromLocalFile(QStringLiteral("/tmp/a.vlm")), QUrl::fromLocalFile(QStringLiteral("/tmp/b.vlm"))});
    QDropEvent drop(QPointF(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QDragEnterEvent enter(QPoint(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    // The enter event goes first and must be accepted, as in a real drag, where Qt offers the drop
    // only to a widget that has accepted the drag.
    QCoreApplication::sendEvent(frame.get(), &enter);
    EXPECT_TRUE(enter.isAccepted());
    QCoreApplication::sendEvent(frame.get(), &drop);
    // The files may be opened after the drop event has returned, so the test waits for both, at
    // most 50 times 10 ms, and goes on as soon as they are there.
    for (int i = 0; i < 50 && opened.size() < 2; ++i)
        QTest::qWait(10);
    EXPECT_EQ(opened, (QStringList{"/tmp/a.vlm", "/tmp/b.vlm"}));
}

TEST(RecentFileMenuText, NumbersEntriesAndEscapesAmpersands) {
    EXPECT_EQ(RecentFileMenuText(0, QStringLiteral("/a/b.vlm")), QStringLiteral("&1 /a/b.vlm"));
    // The tenth entry has its mnemonic on the last digit: "1&0" shows as 10 and is chosen with 0,
    // so each of the ten entries keeps a key of its own.
    EXPECT_EQ(RecentFileMenuText(9, QStringLiteral("/a/b.vlm")), QStringLiteral("1&0 /a/b.vlm"));
    // A single ampersand in a path would be taken as a mnemonic and vanish from the menu; doubled,
    // it is shown as one.
    EXPECT_EQ(RecentFileMenuText(1, QStringLiteral("/x&y/b.vlm")), QStringLiteral("&2 /x&&y/b.vlm"));
}

}  // namespace
