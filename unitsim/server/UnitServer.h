#pragma once
// Serves one simulated unit over TCP in the link protocol, to any number of clients. Everything
// runs on the thread of the event loop, so accesses to the unit are serialised. A frame that is
// not well formed is answered with a refusal and its connection closed.
#include <QHash>
#include <QHostAddress>
#include <QTcpServer>
#include <memory>

class CSimUnit;
class QTcpSocket;

class UnitServer {
public:
    explicit UnitServer(std::shared_ptr<CSimUnit> unit);
    ~UnitServer();
    UnitServer(const UnitServer&) = delete;
    UnitServer& operator=(const UnitServer&) = delete;

    bool Listen(const QHostAddress& address, quint16 port);
    QString ErrorString() const { return m_server.errorString(); }
    quint16 Port() const { return m_server.serverPort(); }

private:
    void OnNewConnection();
    void OnReadyRead(QTcpSocket* socket);

    std::shared_ptr<CSimUnit> m_unit;
    QTcpServer m_server;
    QHash<QTcpSocket*, QByteArray> m_buffers;
};

// "ADDR:PORT" or "PORT" (loopback); false when the text is neither.
bool ParseListenAddress(const QString& text, QHostAddress& address, quint16& port);
