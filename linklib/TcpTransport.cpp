/*
 * Carries the link's requests over a non-blocking socket as framed exchanges. Connect opens the
 * socket and greets the peer; after that each operation passes through Alone, which admits one
 * thread at a time, and Exchange, which sends one frame and checks its reply. Waits end up in
 * WaitFor, bounded by the deadline of the exchange. A failed transfer or an unexpected frame goes
 * through Fail, which closes the socket, while an error status in a well-formed reply leaves it
 * open.
 */
#include "linklib/TcpTransport.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netdb.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>

#include "linklib/LinkErrors.h"
#include "linklib/LinkFrame.h"
#include "linklib/LinkWait.h"

namespace {

using Clock = std::chrono::steady_clock;

// Never negative, because poll takes a negative time-out as "wait for ever". Less than a whole
// millisecond counts as 0.
int RemainingMs(Clock::time_point deadline) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
    return left > 0 ? int(left) : 0;
}

// Waits until the socket is ready for the events: 0, kErrTimeout on the deadline, or
// kErrCancelled when the waiting thread gives up. The wait is cut into slices so that the thread's
// hook can keep its windows alive and hear a Cancel.
int WaitFor(int fd, short events, Clock::time_point deadline) {
    for (;;) {
        pollfd p{fd, events, 0};
        // With 120 ms left the waits are 50, 50 and 20 ms. Past the deadline poll still looks once
        // with 0, so a socket that is ready by then counts as ready.
        const int n = ::poll(&p, 1, std::min(RemainingMs(deadline), linklib::kWaitSliceMs));
        // An error or hang-up on the socket also ends the wait here; the send, recv or SO_ERROR
        // that follows tells which it was.
        if (n > 0)
            return 0;
        if (n < 0 && errno != EINTR)
            return linklib::kErrLost;
        // Asked before the deadline is checked, so a request given up in its last slice is
        // reported as cancelled, not as timed out.
        if (linklib::WaitAbandoned())
            return linklib::kErrCancelled;
        if (RemainingMs(deadline) == 0)
            return linklib::kErrTimeout;
    }
}

// Moves `size` bytes, `step(done)` being one send or recv from byte `done` on, and waits for
// `events` whenever the socket would block; 0, or the link code of the failure.
template <class Step>
int MoveAll(int fd, std::size_t size, short events, Clock::time_point deadline, Step step) {
    std::size_t done = 0;
    while (done < size) {
        // Tried before any wait, so bytes that can move at once cost no poll. The deadline
        // therefore counts only when the socket would block.
        const ssize_t n = step(done);
        if (n > 0) {
            done += std::size_t(n);
        } else if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR)) {
            if (const int rc = WaitFor(fd, events, deadline))
                return rc;
        } else {
            // A recv of 0 bytes, the peer's orderly close, also ends here: the rest of the data
            // can no longer come.
            return linklib::kErrLost;
        }
    }
    return 0;
}

int SendAll(int fd, const std::string& data, Clock::time_point deadline) {
    return MoveAll(fd, data.size(), POLLOUT, deadline, [&](std::size_t done) {
        // Without MSG_NOSIGNAL, sending to a closed connection would raise SIGPIPE, which by
        // default ends the process; this way it is an ordinary error.
        return ::send(fd, data.data() + done, data.size() - done, MSG_NOSIGNAL);
    });
}

int ReceiveExactly(int fd, char* out, std::size_t size, Clock::time_point deadline) {
    return MoveAll(fd, size, POLLIN, deadline, [&](std::size_t done) { return ::recv(fd, out + done, size - done, 0); });
}

// A refusal or an unreachable host is "refused": nothing took the connection. A connection taken
// and reset before its end was looked at is lost.
int ConnectFailure(int error) {
    switch (error) {
    case ETIMEDOUT: return linklib::kErrTimeout;
    case ECONNRESET:
    case ECONNABORTED:
    case EPIPE: return linklib::kErrLost;
    default: return linklib::kErrRefused;
    }
}

// Tries the host's addresses in the order the resolver gives them and keeps the first that
// connects. They share one deadline, and fdOut is set only on success.
int ConnectSocket(const QString& host, std::uint16_t port, Clock::time_point deadline, int& fdOut) {
    addrinfo hints{};
    hints.ai_family = AF_UNSPEC;
    hints.ai_socktype = SOCK_STREAM;
    addrinfo* found = nullptr;
    const QByteArray service = QByteArray::number(port);
    if (::getaddrinfo(host.toUtf8().constData(), service.constData(), &hints, &found) != 0 || !found)
        return linklib::kErrSettings;
    // Holds the latest failure; this first value stands when no socket could even be created.
    int result = linklib::kErrRefused;
    for (addrinfo* a = found; a; a = a->ai_next) {
        const int fd = ::socket(a->ai_family, a->ai_socktype | SOCK_NONBLOCK | SOCK_CLOEXEC, a->ai_protocol);
        if (fd < 0)
            continue;
        int rc = ::connect(fd, a->ai_addr, a->ai_addrlen);
        int error = rc < 0 ? errno : 0;
        // A non-blocking connect normally reports EINPROGRESS. The socket turns writable when the
        // attempt is over, whether it worked or not, and SO_ERROR tells which.
        if (rc < 0 && error == EINPROGRESS) {
            if (const int waited = WaitFor(fd, POLLOUT, deadline); waited == 0) {
                socklen_t len = sizeof(error);
                ::getsockopt(fd, SOL_SOCKET, SO_ERROR, &error, &len);
                rc = error == 0 ? 0 : -1;
            } else {
                result = waited;
                // Cleared so that ConnectFailure below does not replace the wait's own code; rc is
                // still -1, so the socket gets closed.
                error = 0;
            }
        }
        if (error != 0)
            result = ConnectFailure(error);
        if (rc == 0) {
            // Sends small requests at once instead of holding them back to be joined with later
            // data.
            const int one = 1;
            ::setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &one, sizeof(one));
            fdOut = fd;
            ::freeaddrinfo(found);
            return 0;
        }
        ::close(fd);
    }
    ::freeaddrinfo(found);
    return result;
}

}  // namespace

int TcpTransport::Connect(const QString& host, std::uint16_t port, int timeoutMs, std::unique_ptr<TcpTransport>& out) {
    int fd = -1;
    const int rc = ConnectSocket(host, port, Clock::now() + std::chrono::milliseconds(timeoutMs), fd);
    if (rc != 0)
        return rc;
    // The transport owns the socket from here on, so each early return below closes it.
    std::unique_ptr<TcpTransport> transport(new TcpTransport(fd, timeoutMs));
    std::string reply;
    // The greeting's reply is 8 bytes: the 4-byte status, then data that starts with the version
    // at offset 4.
    const int hello = transport->Exchange(linkframe::kHello, {}, 8, reply);
    // A peer that took the connection and dropped it before greeting has not refused it: it is
    // reported as the lost connection it is.
    if (hello != 0)
        return hello;
    if (linkframe::GetU16(reply, 4) != linkframe::kVersion)
        return transport->Fail(linklib::kErrProtocol);
    out = std::move(transport);
    return 0;
}

TcpTransport::~TcpTransport() { CloseSocket(); }

void TcpTransport::CloseSocket() {
    if (m_fd >= 0)
        ::close(m_fd);
    // Marks the socket as gone, so a second call cannot close a descriptor number that the system
    // has since given to something else.
    m_fd = -1;
}

int TcpTransport::Fail(int code) {
    CloseSocket();
    return code;
}

int TcpTransport::Exchange(std::uint8_t kind, const std::string& payload, std::size_t replyLength, std::string& reply) {
    if (m_fd < 0)
        return linklib::kErrLost;
    // One deadline covers sending, the header and the payload together.
    const Clock::time_point deadline = Clock::now() + std::chrono::milliseconds(m_timeoutMs);
    const std::uint32_t sequence = ++m_sequence;
    if (const int rc = SendAll(m_fd, linkframe::Encode(kind, sequence, payload), deadline))
        return Fail(rc);
    unsigned char head[linkframe::kHeaderSize];
    if (const int rc = ReceiveExactly(m_fd, reinterpret_cast<char*>(head), sizeof(head), deadline))
        return Fail(rc);
    linkframe::Header header;
    // Each reply payload starts with a 4-byte status, so a shorter one cannot be read.
    if (!linkframe::DecodeHeader(head, header) || header.length < 4)
        return Fail(linklib::kErrProtocol);
    reply.resize(header.length);
    if (const int rc = ReceiveExactly(m_fd, reply.data(), reply.size(), deadline))
        return Fail(rc);
    const int status = int(linkframe::GetU32(reply, 0));
    // A peer may only report success or one of the link's own (negative) codes.
    if (status > 0)
        return Fail(linklib::kErrProtocol);
    // Handled before kind and sequence are compared, since a refusal does not carry the reply's
    // kind. It closes the connection even when its code is valid.
    if (header.kind == linkframe::kRefused)
        return Fail(status != 0 ? status : linklib::kErrProtocol);
    // The sequence number ties the reply to this request, so an answer to another one is not taken
    // for it.
    if (header.kind != (kind | linkframe::kReply) || header.sequence != sequence)
        return Fail(linklib::kErrProtocol);
    // An error status must come alone. The stream is then still in step, and the connection stays
    // usable.
    if (status != 0)
        return header.length == 4 ? status : Fail(linklib::kErrProtocol);
    return header.length == replyLength ? 0 : Fail(linklib::kErrProtocol);
}

int TcpTransport::Confirm(std::uint16_t station, std::uint8_t slot) {
    std::string payload;
    linkframe::PutU16(payload, station);
    payload.push_back(char(slot));
    payload.push_back('\0');
    std::string reply;
    return Alone([&] { return Exchange(linkframe::kConfirm, payload, 4, reply); });
}

// Reads in blocks of at most kMaxWords, each an exchange with its own deadline. A count of 0 sends
// nothing and succeeds. If a later block fails, the words of earlier blocks are already in the
// buffer.
int TcpTransport::Read(std::uint16_t station, std::uint8_t slot, std::uint32_t wordAddress, std::uint32_t count,
                       std::uint16_t* words) {
    return Alone([&] {
        std::string reply;
        for (std::uint32_t done = 0; done < count;) {
            const std::uint32_t n = std::min(count - done, linkframe::kMaxWords);
            std::string payload;
            linkframe::PutAddress(payload, {station, slot, wordAddress + done, n});
            // The reply holds the status and two bytes a word: 3 words make 10 bytes, the last
            // word at offset 8.
            if (const int rc = Exchange(linkframe::kRead, payload, 4 + 2 * std::size_t(n), reply))
                return rc;
            for (std::uint32_t i = 0; i < n; ++i)
                words[done + i] = linkframe::GetU16(reply, 4 + 2 * i);
            done += n;
        }
        return 0;
    });
}

// Splits like Read. Each block is acknowledged separately, so a failure part-way does not take
// back the blocks already written.
int TcpTransport::Write(std::uint16_t station, std::uint8_t slot, std::uint32_t wordAddress, std::uint32_t count,
                        const std::uint16_t* words) {
    return Alone([&] {
        std::string reply;
        for (std::uint32_t done = 0; done < count;) {
            const std::uint32_t n = std::min(count - done, linkframe::kMaxWords);
            std::string payload;
            linkframe::PutAddress(payload, {station, slot, wordAddress + done, n});
            for (std::uint32_t i = 0; i < n; ++i)
                linkframe::PutU16(payload, words[done + i]);
            if (const int rc = Exchange(linkframe::kWrite, payload, 4, reply))
                return rc;
            done += n;
        }
        return 0;
    });
}
