/*
 * Holds the one document of the program and opens files into it. The document is made on first use
 * and the same object is reused afterwards, so each open replaces its contents and not the object.
 * An open first lets the user save changes, then runs the document's own New or Open hook, and
 * puts the modified flag back if that hook fails.
 */
#include "platform/DocTemplate.h"

#include <QFileInfo>

#include "platform/Document.h"

CDocTemplate::CDocTemplate(UINT resourceId, QString docString,
                           std::function<std::unique_ptr<CDocument>()> makeDocument)
    : m_nIDResource(resourceId), m_docStrings(docString.split(u'\n')), m_makeDocument(std::move(makeDocument)) {}

CDocTemplate::~CDocTemplate() = default;

// Fields left off the end read as empty: "App\nDoc" has two, so filterExt, index 4, gives an empty
// string.
QString CDocTemplate::GetDocString(DocStringIndex index) const {
    return int(index) < m_docStrings.size() ? m_docStrings[int(index)] : QString();
}

CDocTemplate::Confidence CDocTemplate::MatchDocType(const QString& path, CDocument*& match) const {
    match = nullptr;
    const QString full = QFileInfo(path).absoluteFilePath();
    if (m_pOnlyDoc && !m_pOnlyDoc->GetPathName().isEmpty() &&
        QFileInfo(m_pOnlyDoc->GetPathName()).absoluteFilePath() == full) {
        match = m_pOnlyDoc.get();
        return yesAlreadyOpen;
    }
    const QString ext = GetDocString(filterExt);
    if (!ext.isEmpty() && path.endsWith(ext, Qt::CaseInsensitive))
        return maybeAttemptNative;
    return yesAttemptForeign;
}

void CDocTemplate::SetDefaultTitle(CDocument* document) const {
    QString title = GetDocString(docName);
    if (title.isEmpty())
        title = QStringLiteral("Untitled");
    document->SetTitle(title);
}

CDocument* CDocTemplate::ensureDocument() {
    if (!m_pOnlyDoc) {
        m_pOnlyDoc = m_makeDocument();
        m_pOnlyDoc->SetDocTemplate(this);
        // The document is already stored and knows its template, so the callback can reach either
        // from the other.
        if (m_documentCreated)
            m_documentCreated(m_pOnlyDoc.get());
    }
    return m_pOnlyDoc.get();
}

CDocument* CDocTemplate::OpenDocumentFile(const QString& path, bool makeVisible) {
    const bool existed = m_pOnlyDoc != nullptr;
    if (existed && !m_pOnlyDoc->SaveModified())
        return nullptr;
    CDocument* doc = ensureDocument();
    // Answering No to the save question leaves the flag set, so a failed open must restore it or
    // the kept changes would no longer count as unsaved.
    const bool wasModified = doc->IsModified();
    if (path.isEmpty()) {
        const QString oldTitle = doc->GetTitle();
        SetDefaultTitle(doc);
        if (!doc->OnNewDocument()) {
            doc->SetTitle(oldTitle);
            doc->SetModifiedFlag(wasModified);
            return nullptr;
        }
        return doc;
    }
    if (!doc->OnOpenDocument(path)) {
        // The document was not touched by the failed read.
        doc->SetModifiedFlag(wasModified);
        return nullptr;
    }
    // Set only after a successful load, so a failed one keeps the old path and title.
    doc->SetPathName(path);
    return doc;
}
