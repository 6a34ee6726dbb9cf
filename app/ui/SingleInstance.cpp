#include "app/ui/SingleInstance.h"

#include <QApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QLocalServer>
#include <QLocalSocket>
#include <QStandardPaths>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/ProfileStore.h"

namespace {
const QByteArray kActivate = QByteArrayLiteral("activate\n");

// A folder is private when it is a real folder (no link) of this user that nobody else may enter.
bool isPrivateFolder(const QString& path) {
    struct stat st {};
    return !path.isEmpty() && ::lstat(QFile::encodeName(path).constData(), &st) == 0 && S_ISDIR(st.st_mode) &&
           st.st_uid == ::geteuid() && (st.st_mode & 077) == 0;
}

QString makePrivateFolder(const QString& path) {
    ::mkdir(QFile::encodeName(path).constData(), 0700);
    return isPrivateFolder(path) ? path : QString();
}
}  // namespace

QString CSingleInstance::PrivateFolder() {
    const QString runtime = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (isPrivateFolder(runtime))
        return runtime;
    const QString root = QDir(ProfileStore::ConfigRoot()).absolutePath();
    QDir().mkpath(root);
    return makePrivateFolder(root + QStringLiteral("/run"));
}

QString CSingleInstance::LockFilePath(const QString& key) {
    const QString folder = PrivateFolder();
    return folder.isEmpty() ? QString() : folder + u'/' + key + QStringLiteral(".lock");
}

QString CSingleInstance::ServerPath(const QString& key) {
    const QString folder = PrivateFolder();
    return folder.isEmpty() ? QString() : folder + u'/' + key + QStringLiteral(".socket");
}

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
    const QString lockPath = LockFilePath(m_key);
    if (lockPath.isEmpty()) {
        m_bOwner = true;
        return true;
    }
    m_lock = std::make_unique<QLockFile>(lockPath);
    // A lock left by a process that has died is taken over.
    m_lock->setStaleLockTime(0);
    if (!m_lock->tryLock(0)) {
        // Only a lock that a live instance holds stops this one.
        const bool held = m_lock->error() == QLockFile::LockFailedError;
        m_lock.reset();
        m_bOwner = !held;
        return m_bOwner;
    }
    m_server = new QLocalServer(this);
    m_server->setSocketOptions(QLocalServer::UserAccessOption);
    // We hold the lock, so a socket of that name is a leftover.
    const QString serverPath = ServerPath(m_key);
    QLocalServer::removeServer(serverPath);
    // The lock decides: without the server this instance still runs, only it cannot be raised.
    if (!m_server->listen(serverPath)) {
        delete m_server;
        m_server = nullptr;
        m_bOwner = true;
        return true;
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
    const QString serverPath = ServerPath(key);
    if (serverPath.isEmpty())
        return false;
    QLocalSocket socket;
    socket.connectToServer(serverPath);
    if (!socket.waitForConnected(timeoutMs))
        return false;
    socket.write(kActivate);
    socket.flush();
    socket.waitForBytesWritten(timeoutMs);
    socket.waitForDisconnected(timeoutMs);
    return true;
}
