#include "app/ui/HelpViewer.h"

#include <QDir>
#include <QFileInfo>
#include <QPointer>
#include <QPushButton>
#include <QStyle>
#include <QToolBar>
#include <QUrl>
#include <QVBoxLayout>

#include "document/AppHelpers.h"
#include "platform/Resources.h"
#include "resources/ids.h"

namespace {
const QString kContents = QStringLiteral("index.html");
}

CHelpViewer::CHelpViewer(QWidget* parent) : QWidget(parent, Qt::Window) {
    setWindowTitle(Resources::LoadString(IDS_HELP_TITLE));
    setAttribute(Qt::WA_DeleteOnClose);
    // The program ends with its main window, whatever help is open.
    setAttribute(Qt::WA_QuitOnClose, false);
    m_pBrowser = new QTextBrowser(this);
    m_pBrowser->setOpenExternalLinks(false);
    m_pBrowser->setOpenLinks(true);
    auto* bar = new QToolBar(this);
    QAction* back = bar->addAction(style()->standardIcon(QStyle::SP_ArrowBack), QString());
    QAction* contents = bar->addAction(style()->standardIcon(QStyle::SP_DirHomeIcon), QString());
    connect(back, &QAction::triggered, m_pBrowser, &QTextBrowser::backward);
    connect(m_pBrowser, &QTextBrowser::backwardAvailable, back, &QAction::setEnabled);
    back->setEnabled(false);
    connect(contents, &QAction::triggered, this, [this] {
        m_pBrowser->setSource(QUrl::fromLocalFile(QFileInfo(m_strPage).dir().filePath(kContents)));
    });
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(bar);
    layout->addWidget(m_pBrowser);
    resize(640, 520);
}

QString CHelpViewer::PageFolderFor(const QString& helpPath) {
    const QFileInfo info(helpPath);
    const QDir base = info.dir();
    const bool japanese = info.fileName().compare(QLatin1String(kJapaneseHelpFileName), Qt::CaseInsensitive) == 0;
    const QString ja = base.filePath(QStringLiteral("help/ja"));
    if (japanese && QFileInfo(ja + u'/' + kContents).exists())
        return ja;
    return base.filePath(QStringLiteral("help/en"));
}

QString CHelpViewer::PageFor(const QString& helpPath, UINT command, UINT contextId) {
    const QDir folder(PageFolderFor(helpPath));
    if (command == HH_HELP_CONTEXT) {
        // A page not yet translated is shown in English.
        const QString name = QStringLiteral("%1.html").arg(contextId);
        for (const QString& page : {folder.filePath(name), QFileInfo(helpPath).dir().filePath(QStringLiteral("help/en/") + name)})
            if (QFileInfo::exists(page))
                return page;
    }
    return folder.filePath(kContents);
}

void CHelpViewer::Show(const QString& helpPath, UINT command, UINT contextId) {
    m_strPage = PageFor(helpPath, command, contextId);
    m_pBrowser->setSearchPaths({QFileInfo(m_strPage).path()});
    m_pBrowser->setSource(QUrl::fromLocalFile(m_strPage));
    show();
    raise();
    activateWindow();
}

HelpViewer HelpWindowViewer() {
    auto window = std::make_shared<QPointer<CHelpViewer>>();
    return [window](const QString& helpPath, UINT command, UINT contextId) {
        if (helpPath.isEmpty() || !QFileInfo::exists(CHelpViewer::PageFor(helpPath, command, contextId)))
            return;
        if (!*window)
            *window = new CHelpViewer();
        (*window)->Show(helpPath, command, contextId);
    };
}
