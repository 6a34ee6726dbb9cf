/*
 * Runs the platform's folder chooser and gives back a tidied path. m_strFolder is set only when
 * DoModal returns IDOK, so GetFolder should be read only then.
 */
#include "model/ui/FolderDialog.h"

#include "platform/Modal.h"
#include "platform/Resources.h"
#include "resources/ids.h"

CFolderDialog::CFolderDialog(const QString& initialFolder)
    : m_strTitle(Resources::LoadString(IDS_CHOOSE_FOLDER)),
      m_strFilter(Resources::LoadString(IDS_FOLDER_FILTER_NAME)),
      m_strInitialFolder(initialFolder) {}

// Stops at one character so that the root survives: "/data/csv//" becomes "/data/csv", while "//"
// and "/" both give "/". An empty path stays empty.
QString CFolderDialog::NormalizeFolder(const QString& path) {
    QString folder = path;
    while (folder.size() > 1 && folder.endsWith(QLatin1Char('/')))
        folder.chop(1);
    return folder;
}

int CFolderDialog::DoModal() {
    FolderRequest request;
    request.title = m_strTitle;
    request.folder = m_strInitialFolder;
    if (Modal::FolderDialog(request) != IDOK)
        return IDCANCEL;
    const QString folder = NormalizeFolder(request.folder);
    // An answer without a folder counts as a cancel, which spares callers a check for an empty
    // path.
    if (folder.isEmpty())
        return IDCANCEL;
    m_strFolder = folder;
    return IDOK;
}
