#pragma once
// The single-document template: the document string, the document-type match and opening a
// document by path into the one document.
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

#include "platform/WinTypes.h"

class CDocument;

class CDocTemplate {
public:
    enum DocStringIndex { windowTitle, docName, fileNewName, filterName, filterExt, regFileTypeId, regFileTypeName };
    enum Confidence { noAttempt, maybeAttemptForeign, maybeAttemptNative, yesAttemptForeign, yesAttemptNative,
                      yesAlreadyOpen };

    // docString: the resource's "\n"-separated fields; makeDocument creates the document.
    CDocTemplate(UINT resourceId, QString docString, std::function<std::unique_ptr<CDocument>()> makeDocument);
    virtual ~CDocTemplate();

    UINT ResourceId() const { return m_nIDResource; }
    QString GetDocString(DocStringIndex index) const;

    // yesAlreadyOpen (with the document) for the path of the open document; maybeAttemptNative
    // for a path with the template's extension; yesAttemptForeign otherwise.
    Confidence MatchDocType(const QString& path, CDocument*& match) const;

    CDocument* GetDocument() const { return m_pOnlyDoc.get(); }

    // path empty: a new document. Returns the document, or null when it could not be opened or
    // created (the document then stays as it was) or the user kept the open one's changes.
    virtual CDocument* OpenDocumentFile(const QString& path, bool makeVisible = true);

    void SetDefaultTitle(CDocument* document) const;

    // Called once the one document exists, to build the frame and view around it.
    void SetDocumentCreated(std::function<void(CDocument*)> created) { m_documentCreated = std::move(created); }

private:
    CDocument* ensureDocument();

    UINT m_nIDResource;
    QStringList m_docStrings;
    std::function<std::unique_ptr<CDocument>()> m_makeDocument;
    std::function<void(CDocument*)> m_documentCreated;
    std::unique_ptr<CDocument> m_pOnlyDoc;
    int m_nUntitledCount = 0;
};

using CSingleDocTemplate = CDocTemplate;
