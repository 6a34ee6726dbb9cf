#pragma once
// The help window: HTML pages shipped beside the program in help/<language>/, one per help
// context ID ("<id>.html") and a contents page ("index.html").
#include <QTextBrowser>
#include <QWidget>

#include "document/AppHelpers.h"
#include "platform/WinTypes.h"

class CHelpViewer : public QWidget {
    Q_OBJECT
public:
    explicit CHelpViewer(QWidget* parent = nullptr);

    // The page folder for a help path as ShowHelp builds it ("<folder>/VelmoraEnu.chm").
    static QString PageFolderFor(const QString& helpPath);
    // The page for a viewer command and context; the contents page for an unknown context.
    static QString PageFor(const QString& helpPath, UINT command, UINT contextId);

    void Show(const QString& helpPath, UINT command, UINT contextId);
    QString CurrentPage() const { return m_strPage; }
    QTextBrowser* Browser() const { return m_pBrowser; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void FollowModalDialog();
    void Reparent(QWidget* owner);

    QTextBrowser* m_pBrowser = nullptr;
    QString m_strPage;
};

// The help window as the viewer of ShowHelp (the program's wiring loads it at the first request);
// it shows a page only when the help pages are there.
HelpViewer HelpWindowViewer();
