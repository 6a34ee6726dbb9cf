#pragma once
// Serves one simulated unit over TCP in the link protocol. Everything runs on the thread of the
// event loop, so accesses to the unit are serialised. A frame that is not well formed is answered
// with a refusal and its connection closed.
//
// No client can take the server down or lock others out: a client whose replies pile up unsent
// is not read from until they drain (its own sends then stall in TCP), a client that stays
// silent for the idle time is closed, and connections beyond the client limit are closed at once.
#include <QHash>
#include <QHostAddress>
#include <QTcpServer>
#include <memory>

class CSimUnit;
class QTcpSocket;
class QTimer;

struct UnitServerLimits {
    int maxClients = 16;
    int idleTimeoutMs = 300000;          // 0: never
    qint64 maxUnsentBytes = 1 << 20;     // replies waiting to be sent before reading stops
    qint64 readChunkBytes = 16 * 1024;   // read and served at one time
};

class UnitServer {
public:
    explicit UnitServer(std::shared_ptr<CSimUnit> unit, UnitServerLimits limits = {});
    ~UnitServer();
    UnitServer(const UnitServer&) = delete;
    UnitServer& operator=(const UnitServer&) = delete;

    bool Listen(const QHostAddress& address, quint16 port);
    QString ErrorString() const { return m_server.errorString(); }
    quint16 Port() const { return m_server.serverPort(); }

private:
    struct Client {
        QByteArray pending;  // the start of a frame not yet complete
        QTimer* idle = nullptr;
        bool closing = false;
    };

    void OnNewConnection();
    void Accept(QTcpSocket* socket);
    void Serve(QTcpSocket* socket);
    void Forget(QTcpSocket* socket);

    std::shared_ptr<CSimUnit> m_unit;
    UnitServerLimits m_limits;
    QTcpServer m_server;
    QHash<QTcpSocket*, Client> m_clients;
};

// "ADDR:PORT" or "PORT" (loopback); false when the text is neither.
bool ParseListenAddress(const QString& text, QHostAddress& address, quint16& port);
