/*
 * Carries a document through New, Open and Save and keeps the links between it and its views in
 * step. Loading and saving both go through the virtual Serialize, and the archive's mode tells it
 * which way the data goes. A save passes from DoFileSave to DoSave, which settles the name, and on
 * to OnSaveDocument, which writes the file. The modified flag is cleared only once the file is in
 * place, and the path changes after that. Zero from these hooks means the caller must stop.
 */
#include "platform/Document.h"

#include <QFile>
#include <QFileInfo>
#include <algorithm>

#include "platform/Archive.h"
#include "platform/AtomicFile.h"
#include "platform/DocTemplate.h"
#include "platform/FileAccess.h"
#include "platform/Modal.h"
#include "platform/PlatformIds.h"
#include "platform/Resources.h"
#include "platform/View.h"
#include "platform/WinApp.h"

// Together with the document's destructor this lets either side be destroyed first: a view leaves
// the list, and a dying document clears the pointer in its views.
CView::~CView() {
    if (m_pDocument)
        m_pDocument->RemoveView(this);
}

CDocument::CDocument() = default;

CDocument::~CDocument() {
    for (CView* v : m_views)
        v->m_pDocument = nullptr;
}

void CDocument::SetPathName(const QString& path, bool addToRecentFiles) {
    // Stored as an absolute path, so it still names the same file if the working directory
    // changes.
    m_strPathName = QFileInfo(path).absoluteFilePath();
    SetTitle(QFileInfo(path).fileName());
    if (addToRecentFiles)
        if (CWinApp* app = AfxGetApp())
            app->AddToRecentFileList(m_strPathName);
}

void CDocument::AddView(CView* view) {
    if (!view || std::find(m_views.begin(), m_views.end(), view) != m_views.end())
        return;
    m_views.push_back(view);
    view->m_pDocument = this;
}

void CDocument::RemoveView(CView* view) {
    m_views.erase(std::remove(m_views.begin(), m_views.end(), view), m_views.end());
    // A view that points to another document by now keeps that link.
    if (view && view->m_pDocument == this)
        view->m_pDocument = nullptr;
}

void CDocument::UpdateAllViews(CView* sender, long hint, QObject* object) {
    // A view may add or remove views while it updates.
    const std::vector<CView*> views = m_views;
    // A null sender matches no view, so every view is updated.
    for (CView* v : views)
        if (v != sender)
            v->OnUpdate(sender, hint, object);
}

BOOL CDocument::OnNewDocument() {
    DeleteContents();
    m_strPathName.clear();
    // Cleared after DeleteContents, so a change marked while emptying does not leave the new
    // document modified.
    SetModifiedFlag(false);
    return 1;
}

BOOL CDocument::OnOpenDocument(const QString& path) {
    QFile file;
    QString error;
    if (!OpenRegularFileForReading(file, path, error)) {
        ReportSaveLoadException(path, false, error);
        return 0;
    }
    // The document's Serialize replaces the contents only once everything was read, so nothing is
    // deleted up front: a file that fails to load leaves the open project as it was.
    CArchive ar(&file, CArchive::load, path);
    Serialize(ar);
    if (ar.Failed())
        return 0;
    SetModifiedFlag(false);
    return 1;
}

BOOL CDocument::OnSaveDocument(const QString& path) {
    // Written beside the target and renamed over it only when complete and on disk, so a failed
    // save leaves the previous file as it was.
    CAtomicFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        ReportSaveLoadException(path, true, file.errorString());
        return 0;
    }
    CArchive ar(&file, CArchive::store, path);
    Serialize(ar);
    if (ar.Failed()) {
        // Dropping the new file here keeps a half-written archive from ever reaching the target.
        file.cancelWriting();
        return 0;
    }
    // Syncing and renaming can still fail after every byte was accepted, so the flag below must
    // wait for this result.
    if (!file.commit()) {
        ReportSaveLoadException(path, true, file.errorString());
        return 0;
    }
    SetModifiedFlag(false);
    return 1;
}

int CDocument::AskToSave(const QString& name) {
    const CWinApp* app = AfxGetApp();
    MessageRequest request;
    request.text = Resources::LoadString(IDS_ASK_TO_SAVE).arg(name);
    request.caption = app ? app->m_pszAppName : QString();
    request.flags = MB_YESNOCANCEL | MB_ICONEXCLAMATION;
    return Modal::Message(request);
}

// Cancel and a failed or abandoned save both return 0. No returns 1 but leaves the modified flag
// set, since the changes still exist until the caller replaces them.
BOOL CDocument::SaveModified() {
    if (!IsModified())
        return 1;
    QString name = m_strPathName.isEmpty() ? m_strTitle : QFileInfo(m_strPathName).fileName();
    switch (AskToSave(name)) {
    case IDCANCEL: return 0;
    case IDYES: return DoFileSave();
    default: return 1;
    }
}

BOOL CDocument::DoFileSave() {
    const QFileInfo info(m_strPathName);
    // A file that exists but cannot be written leads to the name dialog. One that has been deleted
    // does not, and is written again under its old path.
    if (m_strPathName.isEmpty() || (info.exists() && !info.isWritable()))
        return DoSave(QString());
    return DoSave(m_strPathName);
}

BOOL CDocument::DoSave(const QString& path, bool replace) {
    QString target = path;
    if (target.isEmpty()) {
        FileRequest request;
        request.open = false;
        request.fileName = m_strPathName.isEmpty() ? m_strTitle : m_strPathName;
        request.overwritePrompt = true;
        if (m_pDocTemplate) {
            // With the filter name "Text(*.txt)" and the extension ".txt" this gives
            // "Text(*.txt)|*.txt|", and the default extension becomes "txt" without its dot.
            request.filter = m_pDocTemplate->GetDocString(CDocTemplate::filterName) + u'|' +
                             u'*' + m_pDocTemplate->GetDocString(CDocTemplate::filterExt) + u'|';
            request.defaultExt = m_pDocTemplate->GetDocString(CDocTemplate::filterExt).mid(1);
        }
        if (Modal::FileDialog(request) != IDOK)
            return 0;
        target = request.fileName;
    }
    if (!OnSaveDocument(target))
        return 0;
    // Without replace the file is written as a copy and the document keeps its own path and title.
    if (replace)
        SetPathName(target);
    return 1;
}

void CDocument::ReportSaveLoadException(const QString& path, bool saving, const QString& reason) {
    MessageRequest request;
    // Passing both values in one arg call fills them in a single pass, so a "%2" inside the path
    // is not taken for the reason's place.
    request.text = Resources::LoadString(saving ? IDS_FILE_NOT_WRITTEN : IDS_FILE_NOT_OPENED).arg(path, reason);
    const CWinApp* app = AfxGetApp();
    request.caption = app ? app->m_pszAppName : QString();
    request.flags = MB_OK | MB_ICONEXCLAMATION;
    Modal::Message(request);
}
