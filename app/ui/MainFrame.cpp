/*
 * Builds the main window and connects its menus, tool bar, shortcuts and status panes to commands.
 * One action per command ID is shared by the places that show it; triggering it goes through
 * SendCommand along a route of view, document, frame and application. A timer, opening menus and
 * finished commands call UpdateCommandUI, which asks the same route for enabled and checked
 * states. The frame also passes view notifications to the guidance and parameter bars, and saves
 * its placement and bar layout when it closes. Create must run before the other methods that use
 * the bars.
 */
#include "app/ui/MainFrame.h"

#include <QAction>
#include <QCloseEvent>
#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QScopedValueRollback>
#include <QScreen>
#include <QStatusBar>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>

#include "app/ui/GuidanceBar.h"
#include "app/ui/LockKeyState.h"
#include "app/ui/ParamStatusBar.h"
#include "app/ui/ToolbarImages.h"
#include "document/VelmoraDoc.h"
#include "link/UnitSelection.h"
#include "model/AxisConfig.h"
#include "platform/Document.h"
#include "platform/ProfileBatch.h"
#include "platform/RecentFileList.h"
#include "platform/Resources.h"
#include "platform/Setting.h"
#include "platform/View.h"
#include "platform/WinApp.h"
#include "platform/ui/ControlId.h"
#include "resources/ids.h"
#include "velgrid/Utilities.h"
#include "view/ui/GuidanceNotify.h"

namespace {

// Ten is also the limit of RecentFileMenuText, which numbers entries beyond 9 as 10.
constexpr int kRecentFileMax = 10;
constexpr int kCommandUiIntervalMs = 250;
const Setting<QByteArray> kBarState{"Vel-Bar", "State"};
const Setting<int> kStatusBarShown{"Vel-Bar", "StatusBar", 1};

struct Accelerator {
    UINT command;
    QKeySequence keys;
};

// The accelerator table; the first key of a command is the one its menu item names.
const std::vector<Accelerator>& accelerators() {
    static const std::vector<Accelerator> table = {
        {ID_EDIT_SELECT_ALL, QKeySequence(Qt::CTRL | Qt::Key_A)},
        {ID_EDIT_COPY, QKeySequence(Qt::CTRL | Qt::Key_C)},
        {ID_EDIT_FIND, QKeySequence(Qt::CTRL | Qt::Key_F)},
        {ID_EDIT_REPLACE, QKeySequence(Qt::CTRL | Qt::Key_H)},
        {ID_FILE_NEW, QKeySequence(Qt::CTRL | Qt::Key_N)},
        {ID_FILE_OPEN, QKeySequence(Qt::CTRL | Qt::Key_O)},
        {ID_PARAMETER_SETTINGS, QKeySequence(Qt::CTRL | Qt::Key_Q)},
        {ID_FILE_SAVE, QKeySequence(Qt::CTRL | Qt::Key_S)},
        {ID_CHANGE_AXIS, QKeySequence(Qt::CTRL | Qt::Key_U)},
        {ID_EDIT_PASTE, QKeySequence(Qt::CTRL | Qt::Key_V)},
        {ID_EDIT_CUT, QKeySequence(Qt::CTRL | Qt::Key_X)},
        {ID_EDIT_UNDO, QKeySequence(Qt::ALT | Qt::Key_Backspace)},
        {ID_EDIT_CUT, QKeySequence(Qt::SHIFT | Qt::Key_Delete)},
        {ID_EDIT_COPY, QKeySequence(Qt::CTRL | Qt::Key_Insert)},
        {ID_EDIT_PASTE, QKeySequence(Qt::SHIFT | Qt::Key_Insert)},
        {ID_UPLOAD_FROM_UNIT, QKeySequence(Qt::CTRL | Qt::Key_F5)},
        {ID_DOWNLOAD_TO_UNIT, QKeySequence(Qt::CTRL | Qt::Key_F6)},
        {ID_VERIFY_UNIT, QKeySequence(Qt::CTRL | Qt::Key_F7)},
        {ID_FILE_PROPERTIES, QKeySequence(Qt::ALT | Qt::Key_Return)},
        {ID_FILE_PROPERTIES, QKeySequence(Qt::ALT | Qt::Key_Enter)},
    };
    return table;
}

// Every command of the menu, the toolbar and the accelerators.
const std::vector<UINT>& commandIds() {
    // addCommand and createToolBar use the action they look up without a null check, so a command
    // placed in either must be listed here.
    static const std::vector<UINT> ids = {
        ID_FILE_NEW,
        ID_FILE_OPEN,
        ID_FILE_SAVE,
        ID_FILE_SAVE_AS,
        ID_DOWNLOAD_TO_UNIT,
        ID_UPLOAD_FROM_UNIT,
        ID_FILE_PROPERTIES,
        ID_EXPORT_CSV,
        ID_IMPORT_CSV,
        ID_APP_EXIT,
        ID_EDIT_COPY,
        ID_EDIT_PASTE,
        ID_EDIT_SELECT_ALL,
        ID_EDIT_FIND,
        ID_EDIT_REPLACE,
        ID_EDIT_CUT,
        ID_EDIT_UNDO,
        ID_VIEW_TOOLBAR,
        ID_VIEW_STATUS_BAR,
        ID_VIEW_PARAM_STATUS_BAR,
        ID_VIEW_GUIDANCE_BAR,
        ID_SPECIFY_STATION,
        ID_SELECT_SLOT,
        ID_DATA_MONITOR,
        ID_STATUS_DISPLAY,
        ID_TOOL_OPERATION,
        ID_WRITE_FROM,
        ID_CHECK_DATA,
        ID_DRY_RUN,
        ID_VERIFY_FILE,
        ID_VERIFY_UNIT,
        ID_CHANGE_AXIS,
        ID_PARAMETER_SETTINGS,
        ID_COMM_SETTINGS,
        ID_CONFIGURATION,
        ID_FONT,
        ID_HELP_CONTENTS,
    };
    return ids;
}

// A command's string: status text, a line feed, the tooltip.
void splitPrompt(UINT id, QString& status, QString& tip) {
    const QString text = Resources::LoadString(id);
    // Text without a line feed is all status text and leaves the tip empty; createActions then
    // uses the status text for both.
    const qsizetype lf = text.indexOf(u'\n');
    status = lf < 0 ? text : text.left(lf);
    tip = lf < 0 ? QString() : text.mid(lf + 1);
}

}  // namespace

QString RecentFileMenuText(int index, const QString& path) {
    QString name = QDir::toNativeSeparators(path);
    const QString file = QFileInfo(path).fileName();
    // Long paths keep their file name and lose the middle of the folder part.
    constexpr int kMaxChars = 60;
    // A 12-character file name keeps 60 - 4 - 12 = 44 characters of the path's start; with the
    // three dots, a separator and the name that makes 60 again. File names of 56 characters or
    // more leave the path uncut.
    if (name.size() > kMaxChars && file.size() < kMaxChars - 4)
        name = name.left(kMaxChars - 4 - file.size()) + QStringLiteral("...") + QDir::separator() + file;
    // Menus read a single ampersand as a mnemonic mark. Doubling comes after the shortening, so
    // the limit counts the characters the user sees.
    name.replace(u'&', QStringLiteral("&&"));
    const int number = index + 1;
    // Index 0 gives "&1 path" and index 9 gives "1&0 path", with 0 as its key. The path is filled
    // in last, so a "%1" inside it is not taken for a placeholder.
    return number < 10 ? QStringLiteral("&%1 %2").arg(number).arg(name) : QStringLiteral("1&0 %1").arg(name);
}

CMainFrame::CMainFrame(QWidget* parent) : QMainWindow(parent) {
    setObjectName(QStringLiteral("MainFrame"));
    setAcceptDrops(true);
    setDockOptions(QMainWindow::AnimatedDocks | QMainWindow::AllowNestedDocks);
}

// The view is a child widget and dies after this body, so the document must let go of it here or
// it would keep a dangling pointer.
CMainFrame::~CMainFrame() {
    if (m_pView)
        if (auto* view = dynamic_cast<CView*>(m_pView); view && view->GetDocument())
            view->GetDocument()->RemoveView(view);
}

// The order matters: menus and tool bar look up the actions, the Open button takes the popup made
// by createMenu, and registerCommands captures pointers to the finished bars. The document may be
// null; the view is then not attached to one.
bool CMainFrame::Create(CDocument* document) {
    m_pDocument = document;
    setWindowTitle(Resources::LoadString(IDS_APP_TITLE));
    createActions();
    createMenu();
    createStatusBar();
    createToolBar();
    createParamStatusBar();
    createGuidanceBar();
    registerCommands();

    // Without a hook, or when it returns null, a blank widget fills the centre, so m_pView is set
    // either way.
    QWidget* view = m_hooks.makeView ? m_hooks.makeView(this, document) : nullptr;
    if (!view) {
        view = new QWidget(this);
        view->setAutoFillBackground(true);
        view->setBackgroundRole(QPalette::Base);
    }
    m_pView = view;
    setCentralWidget(view);
    if (auto* v = dynamic_cast<CView*>(view); v && document)
        document->AddView(v);

    // restoreState can place only bars that already exist, so this waits until all of them are
    // made.
    LoadBarState();
    auto* timer = new QTimer(this);
    connect(timer, &QTimer::timeout, this, &CMainFrame::UpdateCommandUI);
    timer->start(kCommandUiIntervalMs);
    UpdateCommandUI();
    return true;
}

void CMainFrame::createActions() {
    for (UINT id : commandIds()) {
        auto* action = new QAction(this);
        QString status;
        QString tip;
        splitPrompt(id, status, tip);
        action->setStatusTip(status);
        action->setToolTip(tip.isEmpty() ? status : tip);
        action->setData(id);
        QList<QKeySequence> keys;
        // Collects every row of the command in table order: ID_EDIT_COPY gets Ctrl+C, then
        // Ctrl+Insert, and the menu shows the first.
        for (const Accelerator& a : accelerators())
            if (a.command == id)
                keys << a.keys;
        action->setShortcuts(keys);
        action->setShortcutContext(Qt::WindowShortcut);
        // These four show whether a bar is visible; UpdateCommandUI sets check marks on checkable
        // actions alone.
        if (id == ID_VIEW_TOOLBAR || id == ID_VIEW_STATUS_BAR || id == ID_VIEW_PARAM_STATUS_BAR ||
            id == ID_VIEW_GUIDANCE_BAR)
            action->setCheckable(true);
        connect(action, &QAction::triggered, this, [this, id] { dispatch(id); });
        // A shortcut works only if its action belongs to a widget of the window. Cut and Undo are
        // in no menu and depend on this.
        addAction(action);
        m_actions[id] = action;
    }
}

// Covers the fixed commands and the current recent-file entries. The latter are deleted at the
// next rebuild, so a returned pointer should not be kept; an unknown ID gives null.
QAction* CMainFrame::Action(UINT id) const {
    const auto it = m_actions.find(id);
    if (it != m_actions.end())
        return it->second;
    for (QAction* a : m_recentActions)
        if (a->data().toUInt() == id)
            return a;
    return nullptr;
}

// Puts the shared action into the menu, so text and state set on it apply wherever else it
// appears. The ID must be one that createActions has handled.
void CMainFrame::addCommand(QMenu* menu, UINT textId, UINT commandId) {
    QAction* action = Action(commandId);
    action->setText(Resources::LoadString(textId));
    menu->addAction(action);
}

void CMainFrame::createMenu() {
    QMenuBar* bar = menuBar();
    createFileMenu(bar);
    QMenu* edit = createEditMenu(bar);
    QMenu* view = createViewMenu(bar);
    QMenu* online = createOnlineMenu(bar);
    // Filled in by createDebugMenu through its reference parameter, so that the submenu joins the
    // loop below.
    QMenu* verify = nullptr;
    QMenu* debug = createDebugMenu(bar, verify);
    QMenu* axis = createSetAxisMenu(bar);
    QMenu* option = createOptionMenu(bar);
    QMenu* help = bar->addMenu(Resources::LoadString(IDS_MENU_HELP));
    addCommand(help, IDS_MENU_HELP_CONTENTS, ID_HELP_CONTENTS);

    // States are refreshed just before a menu shows, not up to 250 ms late. The File menu is
    // missing here because it has a handler of its own.
    for (QMenu* menu : {edit, view, online, debug, verify, axis, option, help})
        connect(menu, &QMenu::aboutToShow, this, &CMainFrame::UpdateCommandUI);

    // The Open button's drop-down: the recent-file list alone.
    m_pRecentPopup = new QMenu(this);
    connect(m_pRecentPopup, &QMenu::aboutToShow, this, [this] { rebuildRecentFiles(m_pRecentPopup, false); });
}

void CMainFrame::createFileMenu(QMenuBar* bar) {
    m_pFileMenu = bar->addMenu(Resources::LoadString(IDS_MENU_FILE));
    addCommand(m_pFileMenu, IDS_MENU_FILE_NEW, ID_FILE_NEW);
    addCommand(m_pFileMenu, IDS_MENU_FILE_OPEN, ID_FILE_OPEN);
    addCommand(m_pFileMenu, IDS_MENU_FILE_SAVE, ID_FILE_SAVE);
    addCommand(m_pFileMenu, IDS_MENU_FILE_SAVE_AS, ID_FILE_SAVE_AS);
    m_pFileMenu->addSeparator();
    addCommand(m_pFileMenu, IDS_MENU_FILE_DOWNLOAD, ID_DOWNLOAD_TO_UNIT);
    addCommand(m_pFileMenu, IDS_MENU_FILE_UPLOAD, ID_UPLOAD_FROM_UNIT);
    addCommand(m_pFileMenu, IDS_MENU_FILE_PROPERTIES, ID_FILE_PROPERTIES);
    m_pFileMenu->addSeparator();
    addCommand(m_pFileMenu, IDS_MENU_FILE_EXPORT_CSV, ID_EXPORT_CSV);
    addCommand(m_pFileMenu, IDS_MENU_FILE_IMPORT_CSV, ID_IMPORT_CSV);
    m_pFileMenu->addSeparator();
    // Recent files are inserted before this separator, which puts them between it and the one just
    // added.
    m_pRecentSeparator = m_pFileMenu->addSeparator();
    addCommand(m_pFileMenu, IDS_MENU_FILE_EXIT, ID_APP_EXIT);
    // The entries are rebuilt first so that the update after it sets the states of the new ones.
    connect(m_pFileMenu, &QMenu::aboutToShow, this, [this] {
        rebuildRecentFiles(m_pFileMenu, true);
        UpdateCommandUI();
    });
}

QMenu* CMainFrame::createEditMenu(QMenuBar* bar) {
    QMenu* edit = bar->addMenu(Resources::LoadString(IDS_MENU_EDIT));
    addCommand(edit, IDS_MENU_EDIT_COPY, ID_EDIT_COPY);
    addCommand(edit, IDS_MENU_EDIT_PASTE, ID_EDIT_PASTE);
    addCommand(edit, IDS_MENU_EDIT_SELECT_ALL, ID_EDIT_SELECT_ALL);
    edit->addSeparator();
    addCommand(edit, IDS_MENU_EDIT_FIND, ID_EDIT_FIND);
    addCommand(edit, IDS_MENU_EDIT_REPLACE, ID_EDIT_REPLACE);
    return edit;
}

QMenu* CMainFrame::createViewMenu(QMenuBar* bar) {
    QMenu* view = bar->addMenu(Resources::LoadString(IDS_MENU_VIEW));
    addCommand(view, IDS_MENU_VIEW_TOOLBAR, ID_VIEW_TOOLBAR);
    addCommand(view, IDS_MENU_VIEW_STATUS_BAR, ID_VIEW_STATUS_BAR);
    view->addSeparator();
    addCommand(view, IDS_MENU_VIEW_PARAM_STATUS_BAR, ID_VIEW_PARAM_STATUS_BAR);
    addCommand(view, IDS_MENU_VIEW_GUIDANCE_BAR, ID_VIEW_GUIDANCE_BAR);
    return view;
}

QMenu* CMainFrame::createOnlineMenu(QMenuBar* bar) {
    QMenu* online = bar->addMenu(Resources::LoadString(IDS_MENU_ONLINE));
    addCommand(online, IDS_MENU_ONLINE_STATION, ID_SPECIFY_STATION);
    addCommand(online, IDS_MENU_ONLINE_SLOT, ID_SELECT_SLOT);
    online->addSeparator();
    addCommand(online, IDS_MENU_ONLINE_DATA_MONITOR, ID_DATA_MONITOR);
    addCommand(online, IDS_MENU_ONLINE_STATUS_DISPLAY, ID_STATUS_DISPLAY);
    addCommand(online, IDS_MENU_ONLINE_TOOL_OPERATION, ID_TOOL_OPERATION);
    online->addSeparator();
    addCommand(online, IDS_MENU_ONLINE_WRITE_FROM, ID_WRITE_FROM);
    return online;
}

QMenu* CMainFrame::createDebugMenu(QMenuBar* bar, QMenu*& verify) {
    QMenu* debug = bar->addMenu(Resources::LoadString(IDS_MENU_DEBUG));
    addCommand(debug, IDS_MENU_DEBUG_CHECK, ID_CHECK_DATA);
    verify = debug->addMenu(Resources::LoadString(IDS_MENU_DEBUG_VERIFY));
    addCommand(verify, IDS_MENU_DEBUG_VERIFY_FILE, ID_VERIFY_FILE);
    addCommand(verify, IDS_MENU_DEBUG_VERIFY_UNIT, ID_VERIFY_UNIT);
    addCommand(debug, IDS_MENU_DEBUG_DRY_RUN, ID_DRY_RUN);
    return debug;
}

QMenu* CMainFrame::createSetAxisMenu(QMenuBar* bar) {
    QMenu* axis = bar->addMenu(Resources::LoadString(IDS_MENU_SET_AXIS));
    addCommand(axis, IDS_MENU_SET_AXIS_CHANGE_AXIS, ID_CHANGE_AXIS);
    addCommand(axis, IDS_MENU_SET_AXIS_PARAMETER_SETTINGS, ID_PARAMETER_SETTINGS);
    return axis;
}

QMenu* CMainFrame::createOptionMenu(QMenuBar* bar) {
    QMenu* option = bar->addMenu(Resources::LoadString(IDS_MENU_OPTION));
    addCommand(option, IDS_MENU_OPTION_COMM_SETTINGS, ID_COMM_SETTINGS);
    addCommand(option, IDS_MENU_OPTION_CONFIGURATION, ID_CONFIGURATION);
    addCommand(option, IDS_MENU_OPTION_FONT, ID_FONT);
    return option;
}

// Replaces the recent-file entries with the current list, in the File menu or in the Open button's
// popup. Only the menu filled last has entries, which is enough because both rebuild as they open.
void CMainFrame::rebuildRecentFiles(QMenu* menu, bool withPlaceholder) {
    // Entries of the other menu go too: both share the recent-file command IDs.
    for (QAction* a : m_recentActions)
        delete a;
    m_recentActions.clear();
    const CWinApp* app = AfxGetApp();
    const CRecentFileList* list = app ? app->RecentFileList() : nullptr;
    // The flag decides the position alone: before the File menu's separator, or at the end, since
    // insertAction appends when given null. The "none" entry below appears in both menus.
    QAction* before = withPlaceholder ? m_pRecentSeparator : nullptr;
    const int count = list ? std::min(list->GetCount(), kRecentFileMax) : 0;
    for (int i = 0; i < count; ++i) {
        // Command IDs run on from the first: the third entry gets ID_FILE_MRU_FILE1 + 2. The
        // handler captures the ID and not the path.
        const UINT id = ID_FILE_MRU_FILE1 + UINT(i);
        auto* action = new QAction(RecentFileMenuText(i, (*list)[i]), menu);
        action->setData(id);
        QString status;
        QString tip;
        // The entries share the status text of the first ID.
        splitPrompt(ID_FILE_MRU_FILE1, status, tip);
        action->setStatusTip(status);
        connect(action, &QAction::triggered, this, [this, id] { dispatch(id); });
        menu->insertAction(before, action);
        m_recentActions.push_back(action);
    }
    if (count == 0) {
        // This entry carries no data, so it reads as ID 0 and UpdateCommandUI skips it, which
        // keeps it disabled.
        auto* none = new QAction(Resources::LoadString(IDS_MENU_FILE_RECENT_NONE), menu);
        none->setEnabled(false);
        menu->insertAction(before, none);
        m_recentActions.push_back(none);
    }
}

void CMainFrame::createStatusBar() {
    QStatusBar* bar = statusBar();
    bar->setObjectName(QStringLiteral("StatusBar"));
    // Where the platform tells no lock states the panes are left out rather than always dimmed.
    const bool known = CLockKeyState::Available();
    // The order has to match the keys array in updateLockPanes, which pairs panes and keys by
    // index.
    for (UINT id : {ID_INDICATOR_KANA, ID_INDICATOR_CAPS, ID_INDICATOR_NUM, ID_INDICATOR_SCRL}) {
        auto* pane = new QLabel(Resources::LoadString(id), bar);
        SetControlId(pane, int(id));
        pane->setTextFormat(Qt::PlainText);
        pane->setAlignment(Qt::AlignCenter);
        pane->setMinimumWidth(pane->fontMetrics().horizontalAdvance(pane->text()) + 10);
        // A disabled, dimmed label means the key is off; updateLockPanes enables the panes of keys
        // that are on.
        pane->setEnabled(false);
        bar->addPermanentWidget(pane);
        pane->setVisible(known);
        m_lockPanes.push_back(pane);
    }
    bar->setSizeGripEnabled(true);
    if (known) {
        auto* poll = new QTimer(this);
        connect(poll, &QTimer::timeout, this, &CMainFrame::updateLockPanes);
        // As often as the command states: a lock key pressed in another program shows too.
        poll->start(kCommandUiIntervalMs);
        updateLockPanes();
    }
}

void CMainFrame::updateLockPanes() {
    const unsigned on = CLockKeyState::Read();
    const unsigned keys[] = {CLockKeyState::Kana, CLockKeyState::Caps, CLockKeyState::Num, CLockKeyState::Scroll};
    // Read() returning 6 is Caps (2) plus Num (4), so the second and third panes light up and the
    // others dim.
    for (std::size_t i = 0; i < m_lockPanes.size() && i < std::size(keys); ++i)
        m_lockPanes[i]->setEnabled((on & keys[i]) != 0);
}

void CMainFrame::createToolBar() {
    m_pToolBar = new QToolBar(Resources::LoadString(IDS_TOOLBAR_TITLE), this);
    // saveState and restoreState recognise a bar by its object name; a changed name loses the
    // saved position.
    m_pToolBar->setObjectName(QStringLiteral("ToolBar"));
    SetControlId(m_pToolBar, int(ID_VIEW_TOOLBAR));
    // One band in the tool area, without a gripper.
    m_pToolBar->setMovable(false);
    m_pToolBar->setFloatable(false);
    m_pToolBar->setIconSize(QSize(kToolbarImageWidth, kToolbarImageHeight));
    m_pToolBar->setToolButtonStyle(Qt::ToolButtonIconOnly);
    // Each inner list is a run of buttons, with a separator before every run but the first.
    const std::vector<std::vector<UINT>> groups = {
        {ID_FILE_NEW, ID_FILE_OPEN, ID_FILE_SAVE},   {ID_CHECK_DATA},
        {ID_EDIT_COPY, ID_EDIT_PASTE, ID_EDIT_FIND}, {ID_DOWNLOAD_TO_UNIT, ID_UPLOAD_FROM_UNIT},
        {ID_DATA_MONITOR, ID_TOOL_OPERATION},        {ID_PARAMETER_SETTINGS},
    };
    for (std::size_t g = 0; g < groups.size(); ++g) {
        if (g > 0)
            m_pToolBar->addSeparator();
        for (UINT id : groups[g]) {
            QAction* action = Action(id);
            action->setIcon(ToolbarIcon(id));
            // Open needs a button of its own: a click runs the command, while the arrow beside it
            // drops down the recent files.
            if (id == ID_FILE_OPEN) {
                m_pOpenButton = new QToolButton(m_pToolBar);
                m_pOpenButton->setDefaultAction(action);
                m_pOpenButton->setMenu(m_pRecentPopup);
                m_pOpenButton->setPopupMode(QToolButton::MenuButtonPopup);
                m_pOpenButton->setAutoRaise(true);
                m_pToolBar->addWidget(m_pOpenButton);
            } else {
                m_pToolBar->addAction(action);
            }
        }
    }
    addToolBar(Qt::TopToolBarArea, m_pToolBar);
}

void CMainFrame::createParamStatusBar() {
    // The break has to come before the bar is added, so that the bar starts a second row under the
    // tool bar.
    addToolBarBreak(Qt::TopToolBarArea);
    m_pParamBarHost = new QToolBar(Resources::LoadString(IDS_PARAM_STATUS_BAR_TITLE), this);
    m_pParamBarHost->setObjectName(QStringLiteral("ParamStatusBar"));
    m_pParamBarHost->setMovable(false);
    m_pParamBarHost->setFloatable(false);
    m_pParamBarHost->setAllowedAreas(Qt::TopToolBarArea);
    // Keeps a right click here from bringing up the main window's own menu for hiding and showing
    // bars.
    m_pParamBarHost->setContextMenuPolicy(Qt::PreventContextMenu);
    m_pParamStatusBar = new CParamStatusBar(m_pParamBarHost);
    SetControlId(m_pParamStatusBar, int(ID_VIEW_PARAM_STATUS_BAR));
    m_pParamBarHost->addWidget(m_pParamStatusBar);
    addToolBar(Qt::TopToolBarArea, m_pParamBarHost);
}

void CMainFrame::createGuidanceBar() {
    m_pGuidanceBar = new CGuidanceBar(this);
    addDockWidget(Qt::BottomDockWidgetArea, m_pGuidanceBar);
    // The main window's layout decides a dock's height, so the height fitted to the guidance texts
    // must be requested once the bar is docked.
    resizeDocks({m_pGuidanceBar}, {m_pGuidanceBar->DockedHeight()}, Qt::Vertical);
}

void CMainFrame::registerCommands() {
    // Pairs a command that flips a bar's visibility with a handler that reports it as the check
    // mark. The lambdas hold plain pointers, so the bars must live as long as the frame.
    const auto toggle = [this](UINT id, QWidget* bar) {
        OnCommand(id, [bar] { bar->setVisible(!bar->isVisible()); });
        OnUpdateCommandUI(id, [bar](CCmdUI* ui) { ui->SetCheck(bar->isVisible() ? 1 : 0); });
    };
    toggle(ID_VIEW_TOOLBAR, m_pToolBar);
    toggle(ID_VIEW_STATUS_BAR, statusBar());
    toggle(ID_VIEW_PARAM_STATUS_BAR, m_pParamBarHost);
    toggle(ID_VIEW_GUIDANCE_BAR, m_pGuidanceBar);
    OnCommand(ID_APP_EXIT, [this] { close(); });
}

// Lists the command targets from the most specific to the most general. A view or document that is
// missing or is no CCmdTarget is left out, as is an unset application target, so the frame alone
// is certain to be there.
std::vector<CCmdTarget*> CMainFrame::CommandRoute() const {
    std::vector<CCmdTarget*> route;
    if (auto* view = dynamic_cast<CCmdTarget*>(m_pView))
        route.push_back(view);
    if (auto* doc = dynamic_cast<CCmdTarget*>(m_pDocument))
        route.push_back(doc);
    route.push_back(const_cast<CMainFrame*>(this));
    if (m_pAppTarget)
        route.push_back(m_pAppTarget);
    return route;
}

bool CMainFrame::SendCommand(UINT id) {
    // Counts nested commands: a command sent from within another raises the depth to 2. The old
    // value comes back on leaving, also when an exception passes.
    QScopedValueRollback<int> running(m_nCommandDepth, m_nCommandDepth + 1);
    const bool handled = RouteCommand(CommandRoute(), id);
    // An exit command closes the window inside RouteCommand; the states of a closing frame are no
    // longer refreshed.
    if (!m_bClosing)
        UpdateCommandUI();
    return handled;
}

void CMainFrame::dispatch(UINT id) { SendCommand(id); }

void CMainFrame::UpdateTitle() {
    if (!m_pDocument)
        return;
    // "[*]" is where the window shows unsaved changes; one in a file name stays as it is.
    QString name = m_pDocument->GetTitle();
    // Qt shows a doubled "[*]" as literal text: a document titled "a[*]b" becomes "a[*][*]b", and
    // just the mark appended below reacts to setWindowModified.
    name.replace(QStringLiteral("[*]"), QStringLiteral("[*][*]"));
    const QString title = name + QStringLiteral("[*] - ") + Resources::LoadString(IDS_APP_TITLE);
    // This runs on every timer tick, so an unchanged title is not set again. The title comes
    // before setWindowModified, which needs the mark to be in it.
    if (windowTitle() != title)
        setWindowTitle(title);
    setWindowModified(m_pDocument->IsModified());
}

// Builds the route once and asks it about every action, as the view or document may have changed
// its answer since the last pass. Setting a check mark here does not emit triggered, so no command
// is sent.
void CMainFrame::UpdateCommandUI() {
    UpdateTitle();
    const std::vector<CCmdTarget*> route = CommandRoute();
    for (auto& [id, action] : m_actions) {
        const CCmdUI ui = RouteCommandUI(route, id);
        action->setEnabled(ui.m_bEnabled);
        if (action->isCheckable())
            action->setChecked(ui.m_nCheck != 0);
    }
    for (QAction* action : m_recentActions) {
        const UINT id = action->data().toUInt();
        if (id != 0)
            action->setEnabled(RouteCommandUI(route, id).m_bEnabled);
    }
}

// Supplies the screen data for the free function of the same name: the primary screen's full area,
// or 1024 by 768 without a screen, and the usable area of every screen.
bool CMainFrame::ReadWindowPlacement(WINDOWPLACEMENT& placement) const {
    const QScreen* screen = QGuiApplication::primaryScreen();
    const QRect desktop = screen ? screen->geometry() : QRect(0, 0, 1024, 768);
    QList<QRect> available;
    for (const QScreen* s : QGuiApplication::screens())
        available << s->availableGeometry();
    return ::ReadWindowPlacement(placement, desktop, available);
}

WINDOWPLACEMENT CMainFrame::GetWindowPlacement() const {
    WINDOWPLACEMENT wp;
    wp.showCmd = isMaximized() ? SW_SHOWMAXIMIZED : isMinimized() ? SW_SHOWMINIMIZED : SW_SHOWNORMAL;
    // A maximized or minimized window is recorded with the rectangle it returns to, if Qt knows
    // one; otherwise the current geometry has to do.
    const QRect normal = (isMaximized() || isMinimized()) && normalGeometry().isValid() ? normalGeometry() : geometry();
    // The right and bottom edges lie one past the last pixel, unlike QRect::right(): left 100 and
    // width 800 give 900. SetWindowPlacement subtracts them again to get 800.
    wp.rcNormalPosition = {normal.left(), normal.top(), normal.left() + normal.width(), normal.top() + normal.height()};
    wp.ptMinPosition = {-1, -1};
    wp.ptMaxPosition = {-1, -1};
    return wp;
}

// Applies the rectangle alone and not showCmd, so maximizing is left to the caller. An empty or
// inverted rectangle leaves the geometry as it is.
void CMainFrame::SetWindowPlacement(const WINDOWPLACEMENT& placement) {
    const RECT& r = placement.rcNormalPosition;
    if (r.right > r.left && r.bottom > r.top)
        setGeometry(QRect(r.left, r.top, r.right - r.left, r.bottom - r.top));
}

bool CMainFrame::WriteWindowPlacement() { return ::WriteWindowPlacement(GetWindowPlacement()); }

void CMainFrame::SaveBarState() {
    CWinApp* app = AfxGetApp();
    QString key;
    if (!app || !CanOpenRegistory(key))
        return;
    ProfileBatch batch;
    kBarState.Set(saveState());
    // The status bar is not part of saveState and needs its own value. isVisibleTo asks whether it
    // would show with the frame, whether or not the frame itself is on screen.
    kStatusBarShown.Set(statusBar()->isVisibleTo(this) ? 1 : 0);
}

// Returns false and keeps the layout made by Create when there is no application, the settings
// cannot be opened, or no state was saved.
bool CMainFrame::LoadBarState() {
    const CWinApp* app = AfxGetApp();
    QString key;
    if (!app || !CanOpenRegistory(key))
        return false;
    const std::optional<QByteArray> state = kBarState.Read();
    if (!state)
        return false;
    restoreState(*state);
    statusBar()->setVisible(kStatusBarShown.Get() != 0);
    // The restored layout may have put the bar in another area, where the text field has different
    // margins.
    m_pGuidanceBar->Relayout();
    return true;
}

// Refreshes the three panes: destination, position unit and speed unit. It does nothing without a
// document, and a missing hook gives an empty destination.
void CMainFrame::UpdateParamStatusBar() {
    if (!m_pDocument)
        return;
    const QString destination = m_hooks.destinationText ? m_hooks.destinationText() : QString();
    m_pParamStatusBar->SetPaneText(0, DestinationPaneText(destination));
    QString position;
    QString speed;
    if (const auto* doc = dynamic_cast<const CVelmoraDoc*>(m_pDocument)) {
        AxisEntry sheet = m_currentSheetData ? AxisEntry(m_currentSheetData()) : 0;
        // An entry with no axis in its mask, or no sheet hook, falls back to the first configured
        // entry. If that has no axis either, the units stay empty and "%s" is replaced by nothing.
        if (EntryMask(sheet) == 0 && doc->m_axisConfig.m_nCount > 0)
            sheet = doc->m_axisConfig.m_entries[0];
        if (EntryMask(sheet) != 0) {
            // The entry's first axis supplies both units, even if the entry holds several axes.
            const AxisIndex axis = EntryFirstAxis(sheet);
            position = doc->UnitText(axis, false);
            speed = doc->UnitText(axis, true);
        }
    }
    m_pParamStatusBar->SetPaneText(
        1, Resources::LoadString(IDS_PANE_POSITION_UNIT).replace(QStringLiteral("%s"), position));
    m_pParamStatusBar->SetPaneText(2, Resources::LoadString(IDS_PANE_SPEED_UNIT).replace(QStringLiteral("%s"), speed));
    m_pParamStatusBar->repaint();
}

void CMainFrame::OnViewNotify(QWidget* from, int code, UINT textId, UINT secondId, int marker) {
    // Accepts only guidance notifications that come from the central view and carry the expected
    // marker; others leave the shown text unchanged.
    if (code != kGuidanceNotifyCode || from != m_pView || marker != kGuidanceMarker || !m_pGuidanceBar)
        return;
    m_pGuidanceBar->SetGuidance(textId, secondId);
}

void CMainFrame::OnViewSheetChanged() { UpdateParamStatusBar(); }

bool CMainFrame::OnNotify(UINT, NMHDR* header, LRESULT* result) {
    if (!header)
        return false;
    // The result is cleared for every notification with a header, including those reported as not
    // handled.
    if (result)
        *result = 0;
    if (header->code == TCN_SELCHANGE) {
        if (header->hwndFrom == m_pView)
            OnViewSheetChanged();
        // A tab change in another control counts as handled too, but does not refresh the panes.
        return true;
    }
    if (header->code == NM_POSITION_GUIDANCE) {
        // The cast relies on the sender of this code passing a whole NMGUIDANCE with the header at
        // its start.
        const auto* nm = reinterpret_cast<const NMGUIDANCE*>(header);
        OnViewNotify(header->hwndFrom, header->code, nm->stringId, nm->secondValue, nm->marker);
        return true;
    }
    return false;
}

// Call after Create, which attaches the view to the document; a view without a document gets no
// initial update. The panes are filled after it, so they see what the view has set up.
void CMainFrame::InitialUpdateFrame() {
    if (auto* view = dynamic_cast<CView*>(m_pView); view && view->GetDocument())
        view->OnInitialUpdate();
    UpdateParamStatusBar();
    UpdateCommandUI();
}

void CMainFrame::closeEvent(QCloseEvent* event) {
    // A false return means the close is called off; ignoring the event keeps the window open with
    // nothing saved or hidden.
    if (m_pDocument && !m_pDocument->SaveModified()) {
        event->ignore();
        return;
    }
    DestroyWindow();
    event->accept();
}

// Saves placement and bars, then hides the window without deleting it. It does not ask about
// unsaved changes, so a direct caller must have settled that.
void CMainFrame::DestroyWindow() {
    if (m_bClosing)
        return;
    // Set before the work starts, so a second call returns at once and SendCommand stops
    // refreshing states.
    m_bClosing = true;
    ProfileBatch batch;
    WriteWindowPlacement();
    SaveBarState();
    hide();
}

// Accepts a drag with URLs of whatever kind; dropEvent then keeps the local files, so a dropped
// web link opens nothing.
void CMainFrame::dragEnterEvent(QDragEnterEvent* event) {
    if (event->mimeData()->hasUrls())
        event->acceptProposedAction();
}

void CMainFrame::dropEvent(QDropEvent* event) {
    QStringList paths;
    for (const QUrl& url : event->mimeData()->urls())
        if (url.isLocalFile())
            paths << url.toLocalFile();
    event->acceptProposedAction();
    // Opened after the drop has finished, one after another.
    QTimer::singleShot(0, this, [this, paths] {
        for (const QString& path : paths)
            if (m_hooks.openFile)
                m_hooks.openFile(path);
    });
}
