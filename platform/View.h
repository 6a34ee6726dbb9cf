#pragma once
// The document's side of a view: what UpdateAllViews and the document template call. A widget
// view derives from its widget class and from this.
class CDocument;
class QObject;

class CView {
public:
    virtual ~CView();

    CDocument* GetDocument() const { return m_pDocument; }

    virtual void OnInitialUpdate() { OnUpdate(nullptr, 0, nullptr); }
    // hint and object as the sender gave them to UpdateAllViews.
    virtual void OnUpdate(CView* sender, long hint, QObject* object) {}

private:
    friend class CDocument;
    CDocument* m_pDocument = nullptr;
};
