/*
 * Moves bytes between client sockets and the unit: each chunk read joins the client's pending
 * bytes, ServeFrames fills the replies, and its verdict decides whether the connection goes on.
 * The client table is the shared state; a socket missing from it, or marked closing, is no longer
 * served.
 */
#include "UnitServer.h"

#include <QTcpSocket>
#include <QTimer>

#include "linklib/FrameService.h"
#include "unitsim/SimUnit.h"

UnitServer::UnitServer(std::shared_ptr<CSimUnit> unit, UnitServerLimits limits)
    : m_unit(std::move(unit)), m_limits(limits) {
    QObject::connect(&m_server, &QTcpServer::newConnection, &m_server, [this] { OnNewConnection(); });
}

UnitServer::~UnitServer() {
    // Signals are cut first, because abort() would otherwise run the disconnected handler, which
    // removes from the table being walked.
    for (auto it = m_clients.begin(); it != m_clients.end(); ++it) {
        it.key()->disconnect();
        it.key()->abort();
        delete it.key();
    }
}

bool UnitServer::Listen(const QHostAddress& address, quint16 port) { return m_server.listen(address, port); }

void UnitServer::OnNewConnection() {
    while (QTcpSocket* socket = m_server.nextPendingConnection()) {
        // The limit is tested first, so the unit is not asked about connections beyond it.
        if (m_clients.size() >= m_limits.maxClients || !m_unit->AcceptConnection()) {
            socket->abort();
            socket->deleteLater();
            continue;
        }
        Accept(socket);
    }
}

void UnitServer::Accept(QTcpSocket* socket) {
    // Without a parent the socket belongs to this class, not to the listening server.
    socket->setParent(nullptr);
    socket->setSocketOption(QAbstractSocket::LowDelayOption, 1);
    // Bytes the server does not read stay in the kernel, which then stops the sender.
    socket->setReadBufferSize(m_limits.readChunkBytes);
    Client& client = m_clients[socket];
    if (m_limits.idleTimeoutMs > 0) {
        client.idle = new QTimer(socket);
        client.idle->setSingleShot(true);
        client.idle->setInterval(m_limits.idleTimeoutMs);
        QObject::connect(client.idle, &QTimer::timeout, socket, [this, socket] {
            // The entry goes before abort(), which emits disconnected at once; the second Forget
            // there finds nothing.
            Forget(socket);
            socket->abort();
            socket->deleteLater();
        });
        client.idle->start();
    }
    QObject::connect(socket, &QTcpSocket::readyRead, &m_server, [this, socket] { Serve(socket); });
    // Replies drained: what was left unread can be served now.
    QObject::connect(socket, &QTcpSocket::bytesWritten, &m_server, [this, socket] { Serve(socket); });
    QObject::connect(socket, &QTcpSocket::disconnected, &m_server, [this, socket] {
        Forget(socket);
        socket->deleteLater();
    });
}

void UnitServer::Forget(QTcpSocket* socket) { m_clients.remove(socket); }

void UnitServer::Serve(QTcpSocket* socket) {
    auto it = m_clients.find(socket);
    if (it == m_clients.end() || it->closing)
        return;
    // The limit is tested before each chunk, so one chunk's replies may exceed it; bytesWritten
    // resumes the loop later.
    while (socket->bytesAvailable() > 0 && socket->bytesToWrite() < m_limits.maxUnsentBytes) {
        // Received bytes restart the timer, even part of a frame; sent replies do not.
        if (it->idle)
            it->idle->start();
        it->pending += socket->read(m_limits.readChunkBytes);
        std::string replies;
        const FrameVerdict verdict = ServeFrames(*m_unit, it->pending, replies);
        socket->write(replies.data(), qint64(replies.size()));
        // Handed to the kernel now: a client that has half-closed would otherwise lose them, as
        // the socket drops what it still holds once it reads the end of the stream.
        socket->flush();
        if (verdict == FrameVerdict::Continue)
            continue;
        if (verdict == FrameVerdict::Drop) {
            Forget(socket);
            socket->abort();
            socket->deleteLater();
        } else {
            // The entry stays until disconnected, as disconnectFromHost() first sends what is
            // waiting. Until then the client still counts towards the limit.
            it->closing = true;
            socket->disconnectFromHost();
        }
        return;
    }
}

bool ParseListenAddress(const QString& text, QHostAddress& address, quint16& port) {
    // The last colon splits the text, so "::1:5000" gives address ::1 and port 5000.
    const qsizetype colon = text.lastIndexOf(u':');
    const QString portText = colon < 0 ? text : text.mid(colon + 1);
    bool ok = false;
    const uint value = portText.toUInt(&ok);
    if (!ok || value > 0xFFFF || portText.isEmpty() || portText.front() == u'+')
        return false;
    if (colon < 0) {
        address = QHostAddress(QHostAddress::LocalHost);
    } else if (!address.setAddress(text.left(colon))) {
        return false;
    }
    port = quint16(value);
    return true;
}
