#pragma once
// The document base: modified flag, path and title, its views, and the file hooks that New,
// Open and Save end in.
#include <QString>
#include <vector>

#include "platform/WinTypes.h"

class CArchive;
class CDocTemplate;
class CView;
class QObject;

class CDocument {
public:
    CDocument();
    virtual ~CDocument();
    CDocument(const CDocument&) = delete;
    CDocument& operator=(const CDocument&) = delete;

    bool IsModified() const { return m_bModified; }
    virtual void SetModifiedFlag(bool modified = true) { m_bModified = modified; }

    const QString& GetPathName() const { return m_strPathName; }
    virtual void SetPathName(const QString& path, bool addToRecentFiles = true);
    const QString& GetTitle() const { return m_strTitle; }
    virtual void SetTitle(const QString& title) { m_strTitle = title; }

    CDocTemplate* GetDocTemplate() const { return m_pDocTemplate; }
    void SetDocTemplate(CDocTemplate* t) { m_pDocTemplate = t; }

    void AddView(CView* view);
    void RemoveView(CView* view);
    const std::vector<CView*>& Views() const { return m_views; }
    void UpdateAllViews(CView* sender, long hint = 0, QObject* object = nullptr);

    virtual BOOL OnNewDocument();
    virtual BOOL OnOpenDocument(const QString& path);
    virtual BOOL OnSaveDocument(const QString& path);
    virtual void Serialize(CArchive& ar) {}
    virtual void DeleteContents() {}
    // Asks whether to save changes; FALSE means the caller must not go on.
    virtual BOOL SaveModified();
    // path empty: ask for a name. replace: the document takes the new name.
    virtual BOOL DoSave(const QString& path, bool replace = true);
    BOOL DoFileSave();

    // The framework's report of a file that could not be opened or written.
    virtual void ReportSaveLoadException(const QString& path, bool saving, const QString& reason);

protected:
    // The question before changes are dropped; returns IDYES, IDNO or IDCANCEL.
    virtual int AskToSave(const QString& name);

private:
    bool m_bModified = false;
    QString m_strPathName;
    QString m_strTitle;
    CDocTemplate* m_pDocTemplate = nullptr;
    std::vector<CView*> m_views;
};
