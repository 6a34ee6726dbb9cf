#include "UnitServer.h"

#include <QTcpSocket>

#include "linklib/FrameService.h"
#include "unitsim/SimUnit.h"

UnitServer::UnitServer(std::shared_ptr<CSimUnit> unit) : m_unit(std::move(unit)) {
    QObject::connect(&m_server, &QTcpServer::newConnection, &m_server, [this] { OnNewConnection(); });
}

UnitServer::~UnitServer() {
    for (auto it = m_buffers.begin(); it != m_buffers.end(); ++it) {
        it.key()->disconnect();
        it.key()->abort();
        delete it.key();
    }
}

bool UnitServer::Listen(const QHostAddress& address, quint16 port) { return m_server.listen(address, port); }

void UnitServer::OnNewConnection() {
    while (QTcpSocket* socket = m_server.nextPendingConnection()) {
        if (!m_unit->AcceptConnection()) {
            socket->abort();
            socket->deleteLater();
            continue;
        }
        socket->setParent(nullptr);
        socket->setSocketOption(QAbstractSocket::LowDelayOption, 1);
        m_buffers.insert(socket, QByteArray());
        QObject::connect(socket, &QTcpSocket::readyRead, &m_server, [this, socket] { OnReadyRead(socket); });
        QObject::connect(socket, &QTcpSocket::disconnected, &m_server, [this, socket] {
            m_buffers.remove(socket);
            socket->deleteLater();
        });
    }
}

void UnitServer::OnReadyRead(QTcpSocket* socket) {
    auto it = m_buffers.find(socket);
    if (it == m_buffers.end())
        return;
    it.value() += socket->readAll();
    std::string replies;
    const FrameVerdict verdict = ServeFrames(*m_unit, it.value(), replies);
    socket->write(replies.data(), qint64(replies.size()));
    if (verdict == FrameVerdict::Continue)
        return;
    m_buffers.remove(socket);
    if (verdict == FrameVerdict::Drop) {
        socket->abort();
        socket->deleteLater();
    } else {
        socket->disconnectFromHost();
    }
}

bool ParseListenAddress(const QString& text, QHostAddress& address, quint16& port) {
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
