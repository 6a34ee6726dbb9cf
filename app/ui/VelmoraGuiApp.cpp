/*
 * Takes the program from start to exit. InitInstance runs a fixed chain of steps and gives up at
 * the first that returns false; ExitInstance and the destructor undo what it set up. Documents
 * come from m_pDocTemplate, whose callback onDocumentCreated builds the main window and wires the
 * document to it. Projects named by second starts arrive through CSingleInstance, wait in
 * m_requestedFiles and are opened from a timer once nothing else is going on. Closing the window
 * sets m_pMainFrame to null, so code that can run after that tests it first.
 */
#include "app/ui/VelmoraGuiApp.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QFont>
#include <QLibraryInfo>
#include <QLocale>
#include <QPointer>
#include <QTimer>
#include <QTranslator>

#include "app/ui/AppIcon.h"
#include "app/ui/ConfigurationDlg.h"
#include "app/ui/HelpViewer.h"
#include "app/ui/MainFrame.h"
#include "app/ui/SingleInstance.h"
#include "app/ui/SplashFilter.h"
#include "app/ui/SplashWnd.h"
#include "app/ui/StartDlg.h"
#include "app/ui/Wiring.h"
#include "document/AppHelpers.h"
#include "document/LanguageChoice.h"
#include "document/LanguageResolution.h"
#include "document/VelmoraDoc.h"
#include "link/UnitSelection.h"
#include "model/ui/CheckCommands.h"
#include "platform/DocTemplate.h"
#include "platform/Messages.h"
#include "platform/ProfileBatch.h"
#include "platform/ProfileStore.h"
#include "platform/Setting.h"
#include "platform/RecentFileList.h"
#include "platform/Resources.h"
#include "platform/ui/MessagePump.h"
#include "resources/ids.h"
#include "velgrid/Utilities.h"
#include "view/ui/VelmoraView.h"

namespace {

// The positioning view as the frame's central view, telling the frame its selected sheet.
QWidget* PositioningView(CMainFrame* frame) {
    auto* view = new CVelmoraView(frame);
    // The callback holds the bare view pointer, so it may be called only while the view lives. A
    // negative selection means no sheet and gives 0, so GetSheetData is not asked for a sheet that
    // is not there.
    frame->SetCurrentSheetData([view] {
        const int sheet = view->GetSelSheet();
        return sheet < 0 ? DWORD(0) : view->GetSheetData(sheet);
    });
    return view;
}

// Sizes both the list that is loaded and the command range: 10 entries take the ids
// ID_FILE_MRU_FILE1 to ID_FILE_MRU_FILE1 + 9.
constexpr int kRecentFileCount = 10;
// The most projects waiting from second starts, and how often a wait for rest is looked at again.
constexpr int kMaxRequestedFiles = 16;
constexpr int kRequestRetryMs = 200;
const Setting<QString> kCurrentPath{"Settings", "CurrentPath"};
const Setting<int> kToolOprTimes{"Settings", "ToolOprTimes", 1};
// The dialog base unit the English dialog font is scaled by.
constexpr int kDialogBaseUnitX = 8;

}  // namespace

CVelmoraGuiApp::CVelmoraGuiApp() { registerCommands(); }

CVelmoraGuiApp::~CVelmoraGuiApp() {
    // Deleting the frame fires the destroyed handler from onDocumentCreated, which writes to
    // m_pMainFrame. That is why the frame goes here, while this object is still whole.
    delete m_pMainFrame;
    m_pMainFrame = nullptr;
    if (m_hLanguageModule) {
        // The program's own handle becomes current again before the language module is freed, so
        // that no lookup goes through a freed module.
        Resources::SetCurrentHandle(m_hInstance);
        Resources::FreeModule(m_hLanguageModule);
    }
}

void CVelmoraGuiApp::registerCommands() {
    OnCommand(ID_FILE_NEW, [this] { OnFileNew(); });
    OnCommand(ID_FILE_OPEN, [this] { OnFileOpen(); });
    OnCommand(ID_CONFIGURATION, [this] { OnConfiguration(); });
    OnCommand(ID_HELP_CONTENTS, [this] { OnHelpContents(); });
    OnCommandRange(ID_FILE_MRU_FILE1, ID_FILE_MRU_FILE1 + kRecentFileCount - 1, [this](UINT id) { OnRecentFile(id); });
}

CVelmoraDoc* CVelmoraGuiApp::GetDocument() const {
    // Null before the template exists, without a document, and for a document of another class.
    return m_pDocTemplate ? dynamic_cast<CVelmoraDoc*>(m_pDocTemplate->GetDocument()) : nullptr;
}

BOOL CVelmoraGuiApp::InitInstance() {
    SetRegistryKey(QStringLiteral("TAVO\\Orvanel"));
    m_pszProfileName = QStringLiteral("Vel");
    // A handle set beforehand is kept. The destructor goes back to this one when it frees the
    // language module.
    if (!m_hInstance)
        m_hInstance = Resources::CurrentHandle();
    // Read first: a second start hands its project to the running instance.
    m_cmdInfo = CCommandLineInfo();
    m_cmdInfo.ParseCommandLine(m_arguments);
    if (!acquireSingleInstance())
        return 0;
    // Any read of the profile opens (and so creates) the application key, as the registry does.
    ProfileStore(ProfileStore::Scope::User, ApplicationKey()).createKey();
    LoadStdProfileSettings(kRecentFileCount);

    if (!resolveLanguage())
        return 0;

    if (m_nLanguage == 0)
        createDialogFont();

    QApplication::setWindowIcon(AppIcon());
    showSplash();
    WireProgram();
    createDocTemplate();
    if (!createInitialDocument())
        return 0;

    applyPlacementAndShow();
    loadSettings();
    if (!openFirstDocument())
        return 0;

    m_pMainFrame->setProperty("Velmora", 1);
    m_pMainFrame->setAcceptDrops(true);
    m_pSingle->SetWindow(m_pMainFrame);
    // Set last, because readyForRequestedFiles holds back handed-over projects until then. A
    // request timer that fired before there was a main window did not start itself again, so a
    // queue filled during start-up needs the new start below.
    m_bRunning = true;
    if (!m_requestedFiles.isEmpty())
        m_pRequestTimer->start(0);
    return 1;
}

// A second start asks the running program to come forward, with the project it names, and ends.
bool CVelmoraGuiApp::acquireSingleInstance() {
    const QString instanceKey = m_strInstanceKey.isEmpty() ? CSingleInstance::DefaultKey() : m_strInstanceKey;
    m_pSingle = std::make_unique<CSingleInstance>(instanceKey);
    if (!m_pSingle->TryAcquire()) {
        // The path is made absolute here because the running instance may have another working
        // folder.
        if (m_cmdInfo.m_nShellCommand == CCommandLineInfo::FileOpen)
            CSingleInstance::AskRunningToOpen(instanceKey, {QFileInfo(m_cmdInfo.m_strFileName).absoluteFilePath()});
        else
            CSingleInstance::AskRunningToActivate(instanceKey);
        // Dropped at once, so that ExitInstance does not release a key this start never got.
        m_pSingle.reset();
        return false;
    }
    m_hInstanceMutex = m_pSingle.get();
    m_pRequestTimer = std::make_unique<QTimer>();
    m_pRequestTimer->setSingleShot(true);
    // The timer is also the context object of its own connection, as m_pSingle is of the next one,
    // so each handler ends with the object that calls it.
    QObject::connect(m_pRequestTimer.get(), &QTimer::timeout, m_pRequestTimer.get(), [this] { openRequestedFiles(); });
    QObject::connect(m_pSingle.get(), &CSingleInstance::openRequested, m_pSingle.get(),
                     [this](const QStringList& paths) { queueRequestedFiles(paths); });
    return true;
}

void CVelmoraGuiApp::queueRequestedFiles(const QStringList& paths) {
    // Paths beyond the limit are dropped: with 15 waiting and three arriving, one is added and two
    // are lost. The timer, not this call, does the opening, so that it happens from the event
    // loop.
    for (const QString& path : paths)
        if (m_requestedFiles.size() < kMaxRequestedFiles)
            m_requestedFiles << path;
    m_pRequestTimer->start(0);
}

// Not before start-up has finished, and never under a dialog, a menu or a running command: the
// open would replace the document that they work on.
bool CVelmoraGuiApp::readyForRequestedFiles() const {
    // m_bOpeningRequested covers the event loop that the question in OpenDocumentFile may run: a
    // timer firing there must not begin a second open inside the first.
    return m_bRunning && !m_bOpeningRequested && m_pMainFrame && m_pMainFrame->isVisible() &&
           !m_pMainFrame->IsRunningCommand() && !QApplication::activeModalWidget() &&
           !QApplication::activePopupWidget();
}

void CVelmoraGuiApp::openRequestedFiles() {
    // Readiness is tested again before each path, since the open before it may have changed it. A
    // path leaves the queue before it is opened, so it is tried once, and requests arriving
    // meanwhile join the end and are taken by this same loop. What is left is tried again after
    // 200 ms, unless the main window is gone.
    while (!m_requestedFiles.isEmpty() && readyForRequestedFiles()) {
        const QString path = m_requestedFiles.takeFirst();
        m_bOpeningRequested = true;
        CSingleInstance::Activate(m_pMainFrame);
        OpenDocumentFile(path);
        m_bOpeningRequested = false;
    }
    if (!m_requestedFiles.isEmpty() && m_pMainFrame)
        m_pRequestTimer->start(kRequestRetryMs);
}

void CVelmoraGuiApp::showSplash() {
    m_pSplashFilter = std::make_unique<CSplashFilter>();
    CSplashWnd::SetSplashAllowed(m_cmdInfo.m_bShowSplash);
    // Set before ShowSplash, so that a flag cleared while the splash is being shown is not set
    // again and waitForSplash can end.
    m_bKeepWaiting = 1;
    CSplashWnd::ShowSplash(nullptr);
    waitForSplash();
}

void CVelmoraGuiApp::createDocTemplate() {
    m_pDocTemplate = std::make_unique<CDocTemplate>(IDR_MAINFRAME, Resources::LoadString(IDR_MAINFRAME),
                                                    [] { return std::make_unique<CVelmoraDoc>(); });
    // Has to be in place before the first OpenDocumentFile of the template, because the main
    // window is created in this callback.
    m_pDocTemplate->SetDocumentCreated([this](CDocument* document) { onDocumentCreated(document); });
}

// The empty document the program starts with, and with it the main window.
bool CVelmoraGuiApp::createInitialDocument() {
    // The flag is up only while the initial document is made. Documents made later, such as by
    // OnFileNew from the start dialog, find kStartupComplete set instead.
    m_nStartupFlags |= kCreatingInitialDocument;
    CDocument* initial = m_pDocTemplate->OpenDocumentFile(QString());
    if (initial && m_pMainFrame)
        m_pMainFrame->InitialUpdateFrame();
    m_nStartupFlags &= BYTE(~kCreatingInitialDocument);
    m_nStartupFlags |= kStartupComplete;
    // Both are needed: a document whose callback left no main window also ends the start-up.
    return initial && m_pMainFrame;
}

// The file named on the command line, or else what the start dialog chooses.
bool CVelmoraGuiApp::openFirstDocument() {
    // A named file that does not open ends the program; the start dialog is not offered in its
    // place.
    if (m_cmdInfo.m_nShellCommand == CCommandLineInfo::FileOpen)
        return OpenDocumentFile(m_cmdInfo.m_strFileName) != nullptr;
    return runStartDialog();
}

bool CVelmoraGuiApp::resolveLanguage() {
    const int requested = StoredLanguage();
    // ResolveLanguage makes the choice and is handed the two things it has to ask for: whether a
    // language is listed, and the loading of the Japanese module.
    const LanguageResolution choice = ResolveLanguage(
        requested, [](int language) { return IsLanguageListRegistry(language) != 0; },
        [] { return Resources::LoadModule(QString::fromLatin1(kJapaneseModuleName)); });
    if (!choice.ok) {
        ShowMessageId(IDS_NO_RESOURCE_FILE, MB_OK | MB_ICONEXCLAMATION);
        return false;
    }
    // Made current before the fallback message and before the template's text is loaded, so that
    // these lookups already go through the language's module. The handle is kept because the
    // destructor has to free it.
    if (choice.module) {
        m_hLanguageModule = choice.module;
        Resources::SetCurrentHandle(choice.module);
    }
    if (choice.fallback)
        ShowMessageId(IDS_LANGUAGE_FALLBACK, MB_OK | MB_ICONEXCLAMATION);
    m_nLanguage = choice.language;
    installQtTranslations();
    m_bResourcesReady = 1;
    TAVOExSetLanguage(choice.language);
    m_pszHelpFilePath = HelpPathFor(QApplication::applicationFilePath(), choice.language);
    return true;
}

// Qt's own texts (the buttons of message boxes, the file chooser) in the interface's language.
void CVelmoraGuiApp::installQtTranslations() {
    if (m_nLanguage != kLanguageJapanese || m_pQtTranslator)
        return;
    auto translator = std::make_unique<QTranslator>();
    if (!translator->load(QLocale(QLocale::Japanese), QStringLiteral("qtbase"), QStringLiteral("_"),
                          QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        return;
    // Qt does not take ownership of an installed translator, so the member keeps it alive. When
    // the load fails nothing is installed, and Qt's texts stay untranslated.
    QCoreApplication::installTranslator(translator.get());
    m_pQtTranslator = std::move(translator);
}

void CVelmoraGuiApp::createDialogFont() {
    auto* font = new QFont(QStringLiteral("MS Sans Serif"));
    // 720 / 8 / 10 gives 9 points; the division is done in floating point.
    font->setPointSizeF(720.0 / kDialogBaseUnitX / 10.0);
    m_pDialogFont = font;
}

void CVelmoraGuiApp::waitForSplash() {
    // The flag is tested a second time because pumping may have cleared it. Without that test the
    // wait for more events could block although the splash is already done.
    while (m_bKeepWaiting != 0) {
        PumpWaitingMessages(nullptr);
        if (m_bKeepWaiting != 0)
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    }
}

void CVelmoraGuiApp::onDocumentCreated(CDocument* document) {
    m_pMainFrame = new CMainFrame();
    m_pMainFrame->SetAppTarget(this);
    // The handlers below capture this copy, which keeps its value when m_pMainFrame is set to
    // null. A document that is not a CVelmoraDoc still gets a frame, but no destination text,
    // commands or title updates.
    CMainFrame* frame = m_pMainFrame;
    auto* doc = dynamic_cast<CVelmoraDoc*>(document);
    CMainFrame::Hooks hooks;
    hooks.makeView = [](CMainFrame* owner, CDocument*) -> QWidget* { return PositioningView(owner); };
    hooks.openFile = [this](const QString& path) { OpenDocumentFile(path); };
    // The pane names the destination of the document's own link, and follows its changes.
    if (doc)
        hooks.destinationText = [doc, frame] { return GetDocumentDestinationText(doc->m_link, frame, 0); };
    frame->SetHooks(std::move(hooks));
    WINDOWPLACEMENT placement;
    if (m_pMainFrame->ReadWindowPlacement(placement))
        m_pMainFrame->SetWindowPlacement(placement);
    m_pMainFrame->Create(document);
    if (doc) {
        WireDocument(*doc, {frame, [frame] { frame->UpdateParamStatusBar(); }, {}});
        doc->OnCommand(ID_FILE_SAVE, [doc] { doc->DoFileSave(); });
        doc->OnCommand(ID_FILE_SAVE_AS, [doc] { doc->DoSave(QString()); });
        // The document keeps this observer and may call it after the window has gone; the QPointer
        // is then null and the call does nothing.
        doc->SetStateObserver([window = QPointer<CMainFrame>(frame)] {
            if (window)
                window->UpdateTitle();
        });
    }
    // The frame can be destroyed by its own closing as well as by this class. This handler is what
    // makes the null tests on m_pMainFrame elsewhere reliable.
    QObject::connect(m_pMainFrame, &QObject::destroyed, [this] { m_pMainFrame = nullptr; });
}

void CVelmoraGuiApp::applyPlacementAndShow() {
    WINDOWPLACEMENT placement;
    const bool read = m_pMainFrame->ReadWindowPlacement(placement);
    if (read)
        m_pMainFrame->SetWindowPlacement(placement);
    // Only a placement that was read and says maximized shows the window maximized; with nothing
    // read, placement.showCmd is not looked at.
    if (read && placement.showCmd == SW_SHOWMAXIMIZED)
        m_pMainFrame->showMaximized();
    else
        m_pMainFrame->show();
    m_pMainFrame->UpdateParamStatusBar();
    m_pMainFrame->repaint();
    updateTitle();
}

void CVelmoraGuiApp::loadSettings() {
    // An empty setting falls back to the working folder for this run only; nothing is written back
    // to the profile.
    m_strCurrentPath = kCurrentPath.Get();
    if (m_strCurrentPath.isEmpty())
        m_strCurrentPath = QDir::currentPath();
    m_nToolOprTimes = kToolOprTimes.Get();
}

bool CVelmoraGuiApp::runStartDialog() {
    CStartDlg dlg(m_pMainFrame);
    // Open and upload go through the frame's command routing, like a menu choice. Cancel ends the
    // program, while any other result goes on with the empty initial document.
    switch (dlg.DoModal()) {
    case IDC_START_OPEN: m_pMainFrame->SendCommand(ID_FILE_OPEN); break;
    case IDC_START_UPLOAD: m_pMainFrame->SendCommand(ID_UPLOAD_FROM_UNIT); break;
    case IDC_START_NEW:
        // Now with start-up complete, so the new document runs its interactive steps; the
        // program goes on as long as its window is there.
        OnFileNew();
        if (!m_pMainFrame)
            return false;
        break;
    case IDCANCEL: return false;
    default: break;
    }
    updateTitle();
    return true;
}

int CVelmoraGuiApp::ExitInstance() {
    // Everything kept at exit (placement, bars, widths, recent files) is one rewrite.
    ProfileBatch batch;
    // The window goes first, inside the batch, so that what it writes while closing is part of the
    // one rewrite.
    if (m_pMainFrame)
        m_pMainFrame->DestroyWindow();
    delete m_pDialogFont;
    m_pDialogFont = nullptr;
    m_requestedFiles.clear();
    // queueRequestedFiles uses the timer without testing it, so no events may be processed between
    // this reset and the end of m_pSingle below.
    m_pRequestTimer.reset();
    if (m_pSingle) {
        m_pSingle->Release();
        m_pSingle.reset();
    }
    m_hInstanceMutex = nullptr;
    m_pSplashFilter.reset();
    return CVelmoraApp::ExitInstance();
}

CDocument* CVelmoraGuiApp::OpenDocumentFile(const QString& path) {
    if (!m_pDocTemplate)
        return nullptr;
    CDocument* open = nullptr;
    CDocument* result = nullptr;
    // A project that is already open is read again only if it has changes and the user agrees to
    // lose them. After a No, or when reading fails, the open document is still returned, so a
    // result that is not null does not prove that the file was read just now.
    if (m_pDocTemplate->MatchDocType(path, open) == CDocTemplate::yesAlreadyOpen && open) {
        if (open->IsModified()) {
            const QString name = QFileInfo(path).fileName();
            const QString question =
                Resources::LoadString(IDS_REPLACE_OPEN_DOCUMENT).replace(QStringLiteral("%s"), name);
            if (ShowMessage(question, MB_YESNO) == IDYES && open->OnOpenDocument(path) && m_pMainFrame)
                m_pMainFrame->InitialUpdateFrame();
        }
        result = open;
    } else {
        result = m_pDocTemplate->OpenDocumentFile(path);
        if (result && m_pMainFrame)
            m_pMainFrame->InitialUpdateFrame();
    }
    updateTitle();
    return result;
}

void CVelmoraGuiApp::OnFileNew() {
    // The empty path asks for a new document. The view is set up again only if one was made, but
    // the title is refreshed either way.
    if (m_pDocTemplate && m_pDocTemplate->OpenDocumentFile(QString()) && m_pMainFrame)
        m_pMainFrame->InitialUpdateFrame();
    updateTitle();
}

void CVelmoraGuiApp::OnFileOpen() {
    QString path;
    if (PromptForFileName(true, path, QString(), QString()) == IDOK)
        OpenDocumentFile(path);
}

void CVelmoraGuiApp::OnRecentFile(UINT id) {
    CRecentFileList* list = RecentFileList();
    // The id's distance from the first one is the index: ID_FILE_MRU_FILE1 + 2 is entry 2, the
    // third. The range has ten ids but the list may be shorter, hence the test against GetCount.
    const int index = int(id - ID_FILE_MRU_FILE1);
    if (!list || index < 0 || index >= list->GetCount())
        return;
    const QString path = (*list)[index];
    // An entry goes only when the open fails and the file no longer exists; a file that is there
    // but cannot be opened stays listed.
    if (!OpenDocumentFile(path) && !QFileInfo::exists(path))
        list->Remove(index);
}

void CVelmoraGuiApp::OnConfiguration() {
    // With nothing stored and no "Document" folder the start-up folder stays: an empty current
    // folder would send the CSV export into the program's folder.
    const QString stored = kCurrentPath.Get();
    const QString document = QDir::current().filePath(QStringLiteral("Document"));
    // This choice is made before the dialog opens, so it holds for the session even after a
    // cancel; the profile is written only on OK.
    if (!stored.isEmpty())
        m_strCurrentPath = stored;
    else if (QFileInfo::exists(document))
        m_strCurrentPath = QDir::toNativeSeparators(document);
    CConfigurationDlg dlg(m_pMainFrame);
    dlg.m_strFolder = m_strCurrentPath;
    dlg.m_nToolOprTimes = m_nToolOprTimes;
    // Passed in only: a language changed in the dialog is not read back into m_nLanguage here.
    dlg.m_nLanguage = m_nLanguage;
    if (dlg.DoModal() != IDOK)
        return;
    m_strCurrentPath = dlg.m_strFolder;
    kCurrentPath.Set(m_strCurrentPath);
    m_nToolOprTimes = dlg.m_nToolOprTimes;
    kToolOprTimes.Set(m_nToolOprTimes);
}

void CVelmoraGuiApp::OnHelpContents() { ShowHelp(0, false); }

void CVelmoraGuiApp::updateTitle() {
    if (m_pMainFrame)
        m_pMainFrame->UpdateTitle();
}
