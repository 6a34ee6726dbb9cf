#include "app/ui/SingleInstance.h"

#include <QApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QLocalServer>
#include <QLocalSocket>

#include "platform/ProfileStore.h"

namespace {
const QByteArray kActivate = QByteArrayLiteral("activate\n");

QString lockPath(const QString& key) { return QDir::temp().filePath(key + QStringLiteral(".lock")); }
}  // namespace

QString CSingleInstance::DefaultKey() {
    const QByteArray root = QDir(ProfileStore::ConfigRoot()).absolutePath().toUtf8();
    const QByteArray hash = QCryptographicHash::hash(root, QCryptographicHash::Sha1).toHex().left(16);
    return QStringLiteral("Velmora-") + QString::fromLatin1(hash);
}

CSingleInstance::CSingleInstance(QString key, QObject* parent) : QObject(parent), m_key(std::move(key)) {}

CSingleInstance::~CSingleInstance() { Release(); }

bool CSingleInstance::TryAcquire() {
    if (m_bOwner)
        return true;
    m_lock = std::make_unique<QLockFile>(lockPath(m_key));
    // A lock left by a process that has died is taken over.
    m_lock->setStaleLockTime(0);
    if (!m_lock->tryLock(0)) {
        m_lock.reset();
        return false;
    }
    m_server = new QLocalServer(this);
    m_server->setSocketOptions(QLocalServer::UserAccessOption);
    // We hold the lock, so a socket of that name is a leftover.
    QLocalServer::removeServer(m_key);
    if (!m_server->listen(m_key)) {
        delete m_server;
        m_server = nullptr;
        m_lock->unlock();
        m_lock.reset();
        return false;
    }
    connect(m_server, &QLocalServer::newConnection, this, &CSingleInstance::onConnection);
    m_bOwner = true;
    return true;
}

void CSingleInstance::Release() {
    if (m_server) {
        m_server->close();
        delete m_server;
        m_server = nullptr;
    }
    if (m_lock) {
        m_lock->unlock();
        m_lock.reset();
    }
    m_bOwner = false;
}

void CSingleInstance::onConnection() {
    while (QLocalSocket* socket = m_server->nextPendingConnection()) {
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        connect(socket, &QLocalSocket::readyRead, this, [this, socket] {
            // Only the activation request is understood; anything else is dropped.
            if (!socket->canReadLine())
                return;
            const QByteArray line = socket->readLine(64);
            if (line == kActivate && m_window) {
                Activate(m_window);
                emit activated();
            }
            socket->disconnectFromServer();
        });
    }
}

void CSingleInstance::Activate(QWidget* window) {
    if (window->isMinimized())
        window->setWindowState(window->windowState() & ~Qt::WindowMinimized);
    window->show();
    window->raise();
    window->activateWindow();
    if (QWidget* popup = QApplication::activeModalWidget(); popup && popup != window) {
        popup->raise();
        popup->activateWindow();
    }
}

bool CSingleInstance::AskRunningToActivate(const QString& key, int timeoutMs) {
    QLocalSocket socket;
    socket.connectToServer(key);
    if (!socket.waitForConnected(timeoutMs))
        return false;
    socket.write(kActivate);
    socket.flush();
    socket.waitForBytesWritten(timeoutMs);
    socket.waitForDisconnected(timeoutMs);
    return true;
}
