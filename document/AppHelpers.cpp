/*
 * Opens the help through a viewer that is fetched on first use, and asks for a project file name.
 * The loader, the viewer and the tried flag are shared by SetHelpViewerLoader and ShowHelp, so the
 * loader has to be set before the first help request.
 */
#include "document/AppHelpers.h"

#include <QFileInfo>

#include "platform/AppContext.h"
#include "platform/Modal.h"
#include "platform/Resources.h"
#include "resources/ids.h"

namespace {

std::function<HelpViewer()> g_helpLoader;
HelpViewer g_helpViewer;
bool g_helpTried = false;

}  // namespace

// Clearing the flag along with the viewer makes the next ShowHelp call the new loader.
void SetHelpViewerLoader(std::function<HelpViewer()> loader) {
    g_helpLoader = std::move(loader);
    g_helpViewer = nullptr;
    g_helpTried = false;
}

QString HelpPathFor(const QString& programPath, int language) {
    // The slash stays in the folder: "/opt/velmora" with language 1 gives "/opt/VelmoraJpn.chm".
    // Without a slash the result is the bare file name.
    const qsizetype slash = programPath.lastIndexOf(u'/');
    const QString folder = slash < 0 ? QString() : programPath.left(slash + 1);
    const QString path = folder + QString::fromLatin1(language == 1 ? kJapaneseHelpFileName : kEnglishHelpFileName);
    return path.size() < 260 ? path : QString();
}

void ShowHelp(UINT contextId, bool useContext) {
    if (!g_helpTried) {
        // Set before the loader runs, so a null viewer is not asked for again.
        g_helpTried = true;
        if (g_helpLoader)
            g_helpViewer = g_helpLoader();
    }
    if (!g_helpViewer)
        return;
    const AppContext* app = GetAppContext();
    // The help files are among the program's files, which an installation keeps apart from it.
    const QString program = Resources::ProgramFolder() + QStringLiteral("/velmora");
    const QString path = HelpPathFor(program, app ? app->Language() : 0);
    if (useContext)
        g_helpViewer(path, HH_HELP_CONTEXT, contextId);
    else
        g_helpViewer(path, HH_DISPLAY_TOC, 0);
}

int PromptForFileName(bool openNotSave, QString& path, const QString& defaultFileName, const QString& title) {
    FileRequest request;
    request.open = openNotSave;
    request.title = title;
    request.filter = Resources::LoadString(IDS_PROJECT_FILE_FILTER);
    request.defaultExt = QStringLiteral("vlm");
    request.overwritePrompt = true;
    request.pathMustExist = true;
    request.fileMustExist = true;
    const AppContext* app = GetAppContext();
    request.initialFolder = app ? app->CurrentFolder() : QString();
    request.fileName = defaultFileName;
    const int result = Modal::FileDialog(request);
    // On Cancel the caller's path keeps its value.
    if (result == IDOK)
        path = request.fileName;
    return result;
}
