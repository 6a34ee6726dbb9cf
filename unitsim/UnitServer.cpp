/*
 * Puts one simulated unit on a TCP port: the bytes of each connection are gathered in a buffer,
 * cut into frames and turned into calls on the unit, and replies carry the request's sequence
 * number. m_buffers ties this together, as a socket is served only while it has an entry there.
 * Malformed requests end the connection with a refusal frame, whereas errors of the unit travel as
 * a status in a normal reply. An access can also be left unanswered or break the connection, which
 * lets a client's timeout and reconnect paths be exercised.
 */
#include "unitsim/UnitServer.h"

#include <QTcpSocket>

#include "linklib/LinkErrors.h"
#include "linklib/LinkFrame.h"
#include "unitsim/SimUnit.h"

namespace {

int StatusOf(SimAccess access) {
    switch (access) {
    case SimAccess::Ok:
        return 0;
    case SimAccess::NoUnit:
        return linklib::kErrNoUnit;
    case SimAccess::OutOfRange:
        return linklib::kErrAddress;
    // Handle deals with these two before it asks for a status, so they have no code of their own.
    case SimAccess::Dropped:
    case SimAccess::Silent:
        break;
    }
    return linklib::kErrProtocol;
}

// Checked before a word buffer is allocated, so the count in a request cannot demand more than
// kMaxWords.
bool CountAcceptable(std::uint32_t count) { return count >= 1 && count <= linkframe::kMaxWords; }

}  // namespace

UnitServer::UnitServer(std::shared_ptr<CSimUnit> unit) : m_unit(std::move(unit)) {
    QObject::connect(&m_server, &QTcpServer::newConnection, &m_server, [this] { OnNewConnection(); });
}

UnitServer::~UnitServer() {
    for (auto it = m_buffers.begin(); it != m_buffers.end(); ++it) {
        // Disconnected first, because abort() can emit the disconnected signal, whose handler
        // would remove the entry from m_buffers during this loop.
        it.key()->disconnect();
        it.key()->abort();
        delete it.key();
    }
}

bool UnitServer::Listen(const QHostAddress& address, quint16 port) { return m_server.listen(address, port); }

void UnitServer::OnNewConnection() {
    // One signal can stand for several waiting connections, so the queue is drained.
    while (QTcpSocket* socket = m_server.nextPendingConnection()) {
        if (!m_unit->AcceptConnection()) {
            socket->abort();
            socket->deleteLater();
            continue;
        }
        // QTcpServer is the parent of the sockets it hands out. Taking them away leaves their
        // deletion to this class alone.
        socket->setParent(nullptr);
        // Requests and replies are small frames, which would otherwise be held back to be merged
        // with later data.
        socket->setSocketOption(QAbstractSocket::LowDelayOption, 1);
        m_buffers.insert(socket, QByteArray());
        QObject::connect(socket, &QTcpSocket::readyRead, &m_server, [this, socket] { OnReadyRead(socket); });
        // Also ends a refused connection: its entry is already gone, so the removal does nothing,
        // but the socket still has to be deleted.
        QObject::connect(socket, &QTcpSocket::disconnected, &m_server, [this, socket] {
            m_buffers.remove(socket);
            socket->deleteLater();
        });
    }
}

// Callers take the socket out of m_buffers first, so that whatever arrives while it closes is
// ignored. disconnectFromHost lets the written frame go out before closing; abort would discard
// it.
void UnitServer::Refuse(QTcpSocket* socket, std::uint32_t sequence) {
    std::string status;
    linkframe::PutU32(status, std::uint32_t(linklib::kErrProtocol));
    const std::string frame = linkframe::Encode(linkframe::kRefused, sequence, status);
    socket->write(frame.data(), qint64(frame.size()));
    socket->disconnectFromHost();
}

void UnitServer::OnReadyRead(QTcpSocket* socket) {
    auto it = m_buffers.find(socket);
    if (it == m_buffers.end())
        return;
    // This reference, and the payload view below, die with the map entry. That is why each branch
    // that removes the entry returns without touching the buffer again.
    QByteArray& buffer = it.value();
    buffer += socket->readAll();
    qsizetype used = 0;
    while (buffer.size() - used >= qsizetype(linkframe::kHeaderSize)) {
        linkframe::Header header;
        const auto* bytes = reinterpret_cast<const unsigned char*>(buffer.constData() + used);
        if (!linkframe::DecodeHeader(bytes, header)) {
            m_buffers.remove(socket);
            // Without a valid header there is no sequence number to answer to, so 0 is sent.
            Refuse(socket, 0);
            return;
        }
        // The payload is not complete yet: the frame stays in the buffer, header included, and is
        // decoded again when more bytes arrive.
        if (buffer.size() - used < qsizetype(linkframe::kHeaderSize + header.length))
            break;
        const std::string_view payload(buffer.constData() + used + linkframe::kHeaderSize, header.length);
        used += qsizetype(linkframe::kHeaderSize + header.length);
        std::string reply;
        switch (Handle(header, payload, reply)) {
        case Outcome::Reply:
            socket->write(reply.data(), qint64(reply.size()));
            break;
        case Outcome::Silent:
            break;
        // Closes at once and without a reply, so the client sees a broken connection and not a
        // refusal.
        case Outcome::Drop:
            m_buffers.remove(socket);
            socket->abort();
            socket->deleteLater();
            return;
        case Outcome::Refuse:
            m_buffers.remove(socket);
            Refuse(socket, header.sequence);
            return;
        }
    }
    // Whole frames are removed in one go after the loop; the start of an unfinished one is kept.
    buffer.remove(0, used);
}

// Only fills in the reply; the caller acts on the outcome. A reply body opens with a 32-bit
// status, where 0 means success.
UnitServer::Outcome UnitServer::Handle(const linkframe::Header& header, std::string_view payload, std::string& reply) {
    std::string body;
    SimAccess access = SimAccess::Ok;
    switch (header.kind) {
    case linkframe::kHello:
        if (!payload.empty())
            return Outcome::Refuse;
        linkframe::PutU32(body, 0);
        linkframe::PutU16(body, linkframe::kVersion);
        linkframe::PutU16(body, std::uint16_t(linkframe::kMaxWords));
        reply = linkframe::Encode(header.kind | linkframe::kReply, header.sequence, body);
        return Outcome::Reply;
    case linkframe::kConfirm:
        // Bytes 0 and 1 hold the station and byte 2 the slot; byte 3 must be present but is not
        // looked at.
        if (payload.size() != 4)
            return Outcome::Refuse;
        access = m_unit->Confirm(linkframe::GetU16(payload, 0), std::uint8_t(payload[2]));
        break;
    case linkframe::kRead: {
        if (payload.size() != linkframe::kAddressSize)
            return Outcome::Refuse;
        const linkframe::Address a = linkframe::GetAddress(payload);
        if (!CountAcceptable(a.count))
            return Outcome::Refuse;
        std::vector<std::uint16_t> words(a.count);
        access = m_unit->Read(a.station, a.slot, a.wordAddress, a.count, words.data());
        // Only a successful read carries words. A failed one leaves the switch and gets the
        // status-only reply that confirm and write share.
        if (access == SimAccess::Ok) {
            linkframe::PutU32(body, 0);
            for (std::uint16_t w : words)
                linkframe::PutU16(body, w);
            reply = linkframe::Encode(header.kind | linkframe::kReply, header.sequence, body);
            return Outcome::Reply;
        }
        break;
    }
    case linkframe::kWrite: {
        if (payload.size() < linkframe::kAddressSize)
            return Outcome::Refuse;
        const linkframe::Address a = linkframe::GetAddress(payload);
        // The size must match exactly: 3 words need 6 bytes after the address. This also keeps the
        // GetU16 calls below within the payload.
        if (!CountAcceptable(a.count) || payload.size() != linkframe::kAddressSize + 2 * std::size_t(a.count))
            return Outcome::Refuse;
        std::vector<std::uint16_t> words(a.count);
        for (std::uint32_t i = 0; i < a.count; ++i)
            words[i] = linkframe::GetU16(payload, linkframe::kAddressSize + 2 * i);
        access = m_unit->Write(a.station, a.slot, a.wordAddress, a.count, words.data());
        break;
    }
    default:
        return Outcome::Refuse;
    }
    if (access == SimAccess::Silent)
        return Outcome::Silent;
    if (access == SimAccess::Dropped)
        return Outcome::Drop;
    linkframe::PutU32(body, std::uint32_t(StatusOf(access)));
    reply = linkframe::Encode(header.kind | linkframe::kReply, header.sequence, body);
    return Outcome::Reply;
}

// Takes "PORT", which means the local host, or "ADDRESS:PORT". The split is at the last colon,
// since an IPv6 address contains colons itself. The address must be numeric, as setAddress does
// not look up names.
bool ParseListenAddress(const QString& text, QHostAddress& address, quint16& port) {
    const qsizetype colon = text.lastIndexOf(u':');
    const QString portText = colon < 0 ? text : text.mid(colon + 1);
    bool ok = false;
    const uint value = portText.toUInt(&ok);
    // 70000 is refused here, before the cast to 16 bits would turn it into 4464. toUInt accepts a
    // leading plus sign, so that is ruled out separately.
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
