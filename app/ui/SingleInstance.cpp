/*
 * Uses a lock file to find out whether another process already runs under the same key, and a
 * local socket to pass that process a request. TryAcquire takes the lock first and opens the
 * server after it, and Release undoes this in reverse, so the socket path belongs to the holder of
 * the lock. A later start goes through send; in the owner the bytes pass from onConnection to
 * serve, which decodes them, and then to onRequest, which raises the window and emits the signals.
 * Both sides build the paths from the key, so they must use the same one.
 */
#include "app/ui/SingleInstance.h"

#include <QApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QLocalServer>
#include <QLocalSocket>
#include <QStandardPaths>
#include <QTimer>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

#include "app/ui/SingleInstanceMessage.h"
#include "platform/ProfileStore.h"

namespace {
// A request that has not arrived whole by then is dropped with its connection.
constexpr int kRequestTimeoutMs = 3000;

// The folder already keeps others out; the peer's own credentials are checked where the system
// gives them.
bool FromThisUser(const QLocalSocket* socket) {
#ifdef SO_PEERCRED
    ucred peer{};
    socklen_t length = sizeof peer;
    if (::getsockopt(int(socket->socketDescriptor()), SOL_SOCKET, SO_PEERCRED, &peer, &length) != 0)
        return false;
    return peer.uid == ::geteuid();
#else
    Q_UNUSED(socket);
    return true;
#endif
}

// A folder is private when it is a real folder (no link) of this user that nobody else may enter.
bool isPrivateFolder(const QString& path) {
    struct stat st {};
    // lstat judges a link itself and not its target, so a link to a private folder is refused. The
    // mode may leave group and others no bit: 0700 & 077 is 0 and passes, 0750 & 077 is 050 and
    // fails.
    return !path.isEmpty() && ::lstat(QFile::encodeName(path).constData(), &st) == 0 && S_ISDIR(st.st_mode) &&
           st.st_uid == ::geteuid() && (st.st_mode & 077) == 0;
}

// The result of mkdir is not needed: the folder may exist already, and the check afterwards
// decides either way. An empty string stands for no private folder.
QString makePrivateFolder(const QString& path) {
    ::mkdir(QFile::encodeName(path).constData(), 0700);
    return isPrivateFolder(path) ? path : QString();
}
}  // namespace

QString CSingleInstance::PrivateFolder() {
    const QString runtime = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    // An empty or unsuitable session folder fails this check and leads to the settings root
    // instead.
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
    // Sixteen hex digits keep 64 bits of the hash: a short file name without separators, whatever
    // the path contains.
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
        // Here m_lock and m_server stay null, which Release allows for.
        m_bOwner = true;
        return true;
    }
    m_lock = std::make_unique<QLockFile>(lockPath);
    // A lock left by a process that has died is taken over.
    m_lock->setStaleLockTime(0);
    // A wait of zero makes the attempt return at once. With the stale time at zero as well, a lock
    // does not lapse by age, however long its owner has been running.
    if (!m_lock->tryLock(0)) {
        // Only a lock that a live instance holds stops this one.
        const bool held = m_lock->error() == QLockFile::LockFailedError;
        m_lock.reset();
        // Any other error, such as a folder that cannot be written, makes this instance an owner
        // without lock or server.
        m_bOwner = !held;
        return m_bOwner;
    }
    m_server = new QLocalServer(this);
    m_server->setSocketOptions(QLocalServer::UserAccessOption);
    // We hold the lock, so a socket of that name is a leftover.
    const QString serverPath = ServerPath(m_key);
    // Removal must come after the lock is taken; done earlier, it could take the socket away from
    // a running owner.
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
    // The server goes before the lock. Once the lock is free another instance may listen on the
    // same path, and a later close here could remove its socket file.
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
        if (!FromThisUser(socket)) {
            // abort may already have led to deleteLater through the disconnected signal; asking
            // twice does no harm.
            socket->abort();
            socket->deleteLater();
            continue;
        }
        serve(socket);
    }
}

// One request a connection; anything malformed, too long or too slow ends it unanswered.
void CSingleInstance::serve(QLocalSocket* socket) {
    socket->setReadBufferSize(instancemsg::kMaxRequest);
    // The socket is the timer's context object, so the call is dropped if the socket is deleted
    // first.
    QTimer::singleShot(kRequestTimeoutMs, socket, [socket] { socket->abort(); });
    auto received = std::make_shared<QByteArray>();
    connect(socket, &QLocalSocket::readyRead, this, [this, socket, received] {
        // A request may come in several pieces, which gather in the shared buffer. The read is
        // capped so that the buffer holds at most kMaxRequest + 1 = 65549 bytes.
        received->append(socket->read(instancemsg::kMaxRequest + 1 - received->size()));
        QStringList paths;
        switch (instancemsg::Decode(*received, paths)) {
        case instancemsg::Request::Incomplete:
            if (received->size() <= instancemsg::kMaxRequest)
                return;
            break;
        case instancemsg::Request::Activate: onRequest({}); break;
        case instancemsg::Request::Open: onRequest(instancemsg::OpenablePaths(paths)); break;
        case instancemsg::Request::Malformed: break;
        }
        // Drops the readyRead connection, so a connection is answered once; the socket's own link
        // from disconnected to deleteLater stays and frees it.
        socket->disconnect(this);
        socket->disconnectFromServer();
    });
}

void CSingleInstance::onRequest(const QStringList& paths) {
    // m_window is a QPointer, so a window that has been destroyed counts as not set.
    if (m_window) {
        Activate(m_window);
        emit activated();
    }
    if (!paths.isEmpty())
        emit openRequested(paths);
}

void CSingleInstance::Activate(QWidget* window) {
    // Clears only the minimized bit: a window that was maximized before comes back maximized.
    if (window->isMinimized())
        window->setWindowState(window->windowState() & ~Qt::WindowMinimized);
    window->show();
    window->raise();
    window->activateWindow();
    // Raised last, since a modal dialog left behind the main window would block it unseen.
    if (QWidget* popup = QApplication::activeModalWidget(); popup && popup != window) {
        popup->raise();
        popup->activateWindow();
    }
}

bool CSingleInstance::AskRunningToActivate(const QString& key, int timeoutMs) {
    return send(key, instancemsg::ActivateRequest(), timeoutMs);
}

bool CSingleInstance::AskRunningToOpen(const QString& key, const QStringList& absolutePaths, int timeoutMs) {
    const QByteArray request = instancemsg::OpenRequest(absolutePaths);
    // OpenRequest returns nothing for no paths, too many or too long ones; the running instance is
    // then still brought forward.
    return send(key, request.isEmpty() ? instancemsg::ActivateRequest() : request, timeoutMs);
}

bool CSingleInstance::send(const QString& key, const QByteArray& request, int timeoutMs) {
    const QString serverPath = ServerPath(key);
    if (serverPath.isEmpty())
        return false;
    QLocalSocket socket;
    socket.connectToServer(serverPath);
    if (!socket.waitForConnected(timeoutMs))
        return false;
    socket.write(request);
    socket.flush();
    // From here on the result is true, whatever the waits return: a connection counts as an
    // answer. Each wait has its own timeoutMs, so with 1000 the three can take about 3 seconds
    // together.
    socket.waitForBytesWritten(timeoutMs);
    socket.waitForDisconnected(timeoutMs);
    return true;
}
