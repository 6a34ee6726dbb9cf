#include "app/ui/HelpViewer.h"

#include <QApplication>
#include <QDir>
#include <QKeySequence>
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
    bar->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    QAction* back = bar->addAction(style()->standardIcon(QStyle::SP_ArrowBack), Resources::LoadString(IDS_HELP_BACK));
    back->setToolTip(Resources::LoadString(IDS_HELP_BACK_TIP));
    back->setShortcut(QKeySequence::Back);
    QAction* contents =
        bar->addAction(style()->standardIcon(QStyle::SP_DirHomeIcon), Resources::LoadString(IDS_HELP_CONTENTS));
    contents->setToolTip(Resources::LoadString(IDS_HELP_CONTENTS_TIP));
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

// A modal dialog blocks every window but its own children: while one is open, the help window
// becomes its child so that it can be read and used, and it is on its own again once the dialog
// has gone.
void CHelpViewer::FollowModalDialog() {
    QWidget* modal = QApplication::activeModalWidget();
    if (modal == this || modal == parentWidget())
        return;
    Reparent(modal);
    if (modal)
        modal->installEventFilter(this);
}

void CHelpViewer::Reparent(QWidget* owner) {
    // A window not shown yet is placed by the window manager; a shown one stays where it is.
    const QRect place = geometry();
    const bool shown = isVisible();
    setParent(owner, Qt::Window);
    if (shown) {
        setGeometry(place);
        show();
    }
}

bool CHelpViewer::eventFilter(QObject* watched, QEvent* event) {
    // The dialog's end would take its child windows with it.
    if (watched == parentWidget() && event->type() == QEvent::Hide) {
        watched->removeEventFilter(this);
        Reparent(nullptr);
    }
    return QWidget::eventFilter(watched, event);
}

void CHelpViewer::Show(const QString& helpPath, UINT command, UINT contextId) {
    FollowModalDialog();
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
