#pragma once
// The program's application object with its windows: start-up, the application's commands and
// the end of the program. The state other parts read stays in CVelmoraApp.
#include <QString>
#include <functional>
#include <memory>

#include "document/CommandLineInfo.h"
#include "document/VelmoraApp.h"
#include "platform/CmdTarget.h"
#include "platform/Resources.h"

class CDocTemplate;
class CDocument;
class CMainFrame;
class CSingleInstance;
class CSplashFilter;
class QTimer;
class QTranslator;
class CVelmoraDoc;

class CVelmoraGuiApp : public CVelmoraApp, public CCmdTarget {
public:
    CVelmoraGuiApp();
    ~CVelmoraGuiApp() override;

    // The command line (without the program name) that InitInstance acts on.
    void SetArguments(const QStringList& arguments) { m_arguments = arguments; }
    // The single-instance key; the user's own unless set (tests).
    void SetInstanceKey(const QString& key) { m_strInstanceKey = key; }

    BOOL InitInstance() override;
    int ExitInstance() override;

    // Opens a project by path, with the replace question for the open project; the document, or
    // null when nothing was opened.
    CDocument* OpenDocumentFile(const QString& path);

    CMainFrame* GetMainFrame() const { return m_pMainFrame; }
    CVelmoraDoc* GetDocument() const;
    CDocTemplate* GetDocTemplate() const { return m_pDocTemplate.get(); }

    // Commands.
    void OnFileNew();
    void OnFileOpen();
    void OnConfiguration();
    void OnHelpContents();
    void OnRecentFile(UINT id);

private:
    void registerCommands();
    // The steps of InitInstance; those that return false end the start-up.
    bool acquireSingleInstance();
    bool resolveLanguage();
    void showSplash();
    void createDocTemplate();
    bool createInitialDocument();
    bool openFirstDocument();
    void createDialogFont();
    void installQtTranslations();
    void waitForSplash();
    void onDocumentCreated(CDocument* document);
    void applyPlacementAndShow();
    void loadSettings();
    bool runStartDialog();
    void updateTitle();
    // The projects a second start handed over, opened one after another once the program is at rest.
    void queueRequestedFiles(const QStringList& paths);
    void openRequestedFiles();
    bool readyForRequestedFiles() const;

    QStringList m_arguments;
    QString m_strInstanceKey;
    CCommandLineInfo m_cmdInfo;
    std::unique_ptr<CSingleInstance> m_pSingle;
    std::unique_ptr<CSplashFilter> m_pSplashFilter;
    std::unique_ptr<CDocTemplate> m_pDocTemplate;
    std::unique_ptr<QTranslator> m_pQtTranslator;
    CMainFrame* m_pMainFrame = nullptr;
    HINSTANCE m_hLanguageModule = nullptr;
    QStringList m_requestedFiles;
    std::unique_ptr<QTimer> m_pRequestTimer;
    bool m_bRunning = false;
    bool m_bOpeningRequested = false;
};
