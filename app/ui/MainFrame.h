#pragma once
// The single-document main window: menu, accelerators, the toolbar, the status bar, the
// parameter-status bar and the guidance bar; its placement and bar state live in the profile.
#include <QMainWindow>
#include <functional>
#include <map>
#include <vector>

#include "document/WindowPlacement.h"
#include "platform/CmdTarget.h"
#include "velgrid/Notify.h"

class CDocument;
class CGuidanceBar;
class CParamStatusBar;
class QAction;
class QMenu;
class QMenuBar;
class QToolBar;
class QToolButton;

// The notification code by which the positioning view reports a cursor move with its guidance.
inline constexpr int kGuidanceNotifyCode = -108;
// The marker a guidance notification carries.
inline constexpr int kGuidanceMarker = -1;

class CMainFrame : public QMainWindow, public CCmdTarget, public CNotifyReceiver {
    Q_OBJECT
public:
    // What the program gives the frame, before Create.
    struct Hooks {
        // Makes the frame's central view for the document; the positioning view plugs in here. A
        // view that is also a CView is added to the document, one that is a CCmdTarget heads the route.
        std::function<QWidget*(CMainFrame* frame, CDocument* document)> makeView;
        // The communication destination text of pane 0.
        std::function<QString()> destinationText;
        // Opens one file as File Open would (dropped files).
        std::function<void(const QString& path)> openFile;
    };

    explicit CMainFrame(QWidget* parent = nullptr);
    ~CMainFrame() override;

    // The creation steps, the view, and the bar state restored from the profile.
    bool Create(CDocument* document);

    QWidget* GetActiveView() const { return m_pView; }
    // The application's commands come after the frame's.
    void SetAppTarget(CCmdTarget* target) { m_pAppTarget = target; }
    std::vector<CCmdTarget*> CommandRoute() const;
    // Runs a command as the menu would; false when nobody handles it.
    bool SendCommand(UINT id);
    // True while a command runs (it may be pumping messages in a long wait).
    bool IsRunningCommand() const { return m_nCommandDepth > 0; }

    QAction* Action(UINT id) const;
    // Refreshes the enabled and checked state of every command.
    void UpdateCommandUI();
    // "<document title> - <program title>", set only when it changed, marked while the document
    // has unsaved changes.
    void UpdateTitle();
    QMenu* RecentFilesPopup() const { return m_pRecentPopup; }
    QToolButton* OpenButton() const { return m_pOpenButton; }

    CParamStatusBar* GetParamStatusBar() const { return m_pParamStatusBar; }
    CGuidanceBar* GetGuidanceBar() const { return m_pGuidanceBar; }
    QToolBar* GetToolBar() const { return m_pToolBar; }
    QToolBar* GetParamStatusBarHost() const { return m_pParamBarHost; }

    // Placement from and to the profile; read uses the primary screen as the desktop.
    bool ReadWindowPlacement(WINDOWPLACEMENT& placement) const;
    bool WriteWindowPlacement();
    WINDOWPLACEMENT GetWindowPlacement() const;
    void SetWindowPlacement(const WINDOWPLACEMENT& placement);
    void SaveBarState();
    bool LoadBarState();
    // The end of the window: its placement and bar state are stored, once, and it hides. Closing
    // runs it; so does the program's end when start-up failed with the window still there.
    void DestroyWindow();

    void UpdateParamStatusBar();
    // The positioning view's notifications: a cursor move with its guidance, and a sheet change.
    void OnViewNotify(QWidget* from, int code, UINT textId, UINT secondId, int marker);
    void OnViewSheetChanged();
    // The view's notification records: the sheet tab change and the guidance of a cursor move.
    bool OnNotify(UINT id, NMHDR* header, LRESULT* result) override;
    // What a New or Open ends with: the view's initial update, then the bars follow it.
    void InitialUpdateFrame();

    void SetHooks(Hooks hooks) { m_hooks = std::move(hooks); }
    // The data word (axis entry) of the sheet selected in the view, given by the view it made.
    void SetCurrentSheetData(std::function<DWORD()> source) { m_currentSheetData = std::move(source); }

protected:
    void closeEvent(QCloseEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    Hooks m_hooks;
    std::function<DWORD()> m_currentSheetData;
    void createActions();
    void createMenu();
    // The menus of the bar, in its order; the Debug menu also hands back its Verify submenu.
    void createFileMenu(QMenuBar* bar);
    QMenu* createEditMenu(QMenuBar* bar);
    QMenu* createViewMenu(QMenuBar* bar);
    QMenu* createOnlineMenu(QMenuBar* bar);
    QMenu* createDebugMenu(QMenuBar* bar, QMenu*& verify);
    QMenu* createSetAxisMenu(QMenuBar* bar);
    QMenu* createOptionMenu(QMenuBar* bar);
    void createStatusBar();
    void updateLockPanes();
    void createToolBar();
    void createParamStatusBar();
    void createGuidanceBar();
    void registerCommands();
    void rebuildRecentFiles(QMenu* menu, bool withPlaceholder);
    void addCommand(QMenu* menu, UINT textId, UINT commandId);
    void dispatch(UINT id);

    CDocument* m_pDocument = nullptr;
    QWidget* m_pView = nullptr;
    CCmdTarget* m_pAppTarget = nullptr;
    std::map<UINT, QAction*> m_actions;
    std::vector<QAction*> m_recentActions;
    // KANA, CAP, NUM and SCRL.
    std::vector<QWidget*> m_lockPanes;
    QAction* m_pRecentSeparator = nullptr;
    QMenu* m_pFileMenu = nullptr;
    QMenu* m_pRecentPopup = nullptr;
    QToolButton* m_pOpenButton = nullptr;
    QToolBar* m_pToolBar = nullptr;
    QToolBar* m_pParamBarHost = nullptr;
    CParamStatusBar* m_pParamStatusBar = nullptr;
    CGuidanceBar* m_pGuidanceBar = nullptr;
    bool m_bClosing = false;
    int m_nCommandDepth = 0;
};

// The recent-file entry's menu text: "&1 name", as the framework abbreviates it.
QString RecentFileMenuText(int index, const QString& path);
