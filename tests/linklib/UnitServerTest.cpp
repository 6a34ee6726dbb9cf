// The server program against clients that misbehave: one that never reads its replies, idle
// ones, too many, and one that half-closes after its last request.
#include <arpa/inet.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>
#include <QFile>

#include <chrono>
#include <string>
#include <thread>

#include "UnitSimProcess.h"
#include "linklib/LinkFrame.h"

namespace {

using namespace std::chrono_literals;

// A plain blocking client socket; closed with the object.
class RawClient {
public:
    // Small buffers keep the kernel from holding much of what the test sends or is sent.
    explicit RawClient(quint16 port, int buffers = 0) {
        m_fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        // The sizes are set before connect because TCP settles its window scaling during the
        // handshake. With 0 the system defaults stay.
        if (buffers > 0) {
            ::setsockopt(m_fd, SOL_SOCKET, SO_RCVBUF, &buffers, sizeof(buffers));
            ::setsockopt(m_fd, SOL_SOCKET, SO_SNDBUF, &buffers, sizeof(buffers));
        }
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_port = htons(port);
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        // True once the system has completed the handshake, which can be before the server
        // accepts. A connection the server is about to turn away therefore counts as connected
        // too.
        m_connected = ::connect(m_fd, reinterpret_cast<sockaddr*>(&a), sizeof(a)) == 0;
    }
    ~RawClient() { ::close(m_fd); }
    RawClient(const RawClient&) = delete;
    RawClient& operator=(const RawClient&) = delete;

    bool connected() const { return m_connected; }
    int fd() const { return m_fd; }
    // A partial send counts as failure. MSG_NOSIGNAL turns a write to a closed connection into an
    // error instead of a SIGPIPE that would end the test program.
    bool send(const std::string& bytes) {
        return ::send(m_fd, bytes.data(), bytes.size(), MSG_NOSIGNAL) == ssize_t(bytes.size());
    }
    // Everything until the peer closes, or what came within the wait.
    std::string receiveUntilClosed(std::chrono::milliseconds wait, bool* closed = nullptr) {
        std::string got;
        const auto end = std::chrono::steady_clock::now() + wait;
        for (;;) {
            // Worked out anew in each round, so the wait covers the whole call and does not
            // restart with every piece received.
            const auto left =
                std::chrono::duration_cast<std::chrono::milliseconds>(end - std::chrono::steady_clock::now());
            pollfd p{m_fd, POLLIN, 0};
            if (left.count() <= 0 || ::poll(&p, 1, int(left.count())) <= 0)
                break;
            char buf[65536];
            const ssize_t n = ::recv(m_fd, buf, sizeof buf, 0);
            // End of stream and a receive error both count as closed. The flag is only ever set to
            // true, so the caller must start it at false.
            if (n <= 0) {
                if (closed)
                    *closed = true;
                break;
            }
            got.append(buf, std::size_t(n));
        }
        return got;
    }

private:
    int m_fd = -1;
    bool m_connected = false;
};

// A 12-byte header and a 12-byte address payload, asking slot 0 for the most words one request may
// carry.
std::string ReadRequest(std::uint32_t sequence) {
    std::string payload;
    linkframe::PutAddress(payload, {0, 0, 2, linkframe::kMaxWords});
    return linkframe::Encode(linkframe::kRead, sequence, payload);
}

// Reads the resident size from the VmRSS line of the Linux status file, whose number is in KiB.
// Gives -1 if the file cannot be opened or has no such line.
long ResidentKiB(qint64 pid) {
    QFile status(QStringLiteral("/proc/%1/status").arg(pid));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').first().toLong();
    return -1;
}

// Sends as many requests as the server takes within a few seconds, never reading a reply; stops
// early when the server has grown by more than maxGrowthKiB.
std::size_t Flood(RawClient& client, std::size_t limit, qint64 pid, long maxGrowthKiB) {
    const long start = ResidentKiB(pid);
    ::fcntl(client.fd(), F_SETFL, O_NONBLOCK);
    // 64 requests of 24 bytes make a block of 1536 bytes, which is sent over and over.
    std::string frames;
    for (std::uint32_t i = 0; i < 64; ++i)
        frames += ReadRequest(i + 1);
    std::size_t sent = 0;
    auto lastProgress = std::chrono::steady_clock::now();
    // Giving up needs 1.5 s without a single accepted byte, so a server that is merely slow is not
    // taken for one that stopped reading.
    while (sent < limit && std::chrono::steady_clock::now() - lastProgress < 1500ms &&
           ResidentKiB(pid) - start < maxGrowthKiB) {
        const ssize_t n = ::send(client.fd(), frames.data(), frames.size(), MSG_NOSIGNAL);
        if (n > 0) {
            sent += std::size_t(n);
            // Rotates the block so that the next send continues exactly where this one stopped and
            // the server sees only whole frames. After 1000 of the 1536 bytes, the next send
            // starts 16 bytes into the 42nd request, and the first 1000 bytes follow at the end.
            frames = frames.substr(std::size_t(n)) + frames.substr(0, std::size_t(n));
            lastProgress = std::chrono::steady_clock::now();
        } else {
            // The socket does not block, so a full send buffer comes back as an error; the pause
            // avoids a busy loop until there is room.
            std::this_thread::sleep_for(5ms);
        }
    }
    return sent;
}

TEST(UnitServerTest, AClientThatNeverReadsItsRepliesIsNoLongerReadFrom) {
    UnitSimProcess server;
    ASSERT_NE(server.Port(), 0);
    const qint64 pid = server.Process().processId();
    RawClient client(server.Port(), 16384);
    ASSERT_TRUE(client.connected());
    ASSERT_TRUE(client.send(linkframe::Encode(linkframe::kHello, 0, {})));
    const long before = ResidentKiB(pid);
    // Each 24-byte request asks for a 2 KiB reply: 16 MB of them would be 1.4 GB of replies.
    const std::size_t sent = Flood(client, 16u << 20, pid, 256 * 1024);
    const long after = ResidentKiB(pid);
    // Half of the flood's limit, so the flood must have ended because the server stopped taking
    // bytes. What was sent includes the bytes held in the socket buffers of both sides.
    EXPECT_LT(sent, std::size_t(8u << 20)) << "the server kept reading";
    // A bounded server holds about a megabyte of replies (more under a sanitizer, which keeps
    // freed memory for a while); one that kept reading would pass the flood's own stop at 256 MiB.
    EXPECT_LT(after - before, 160 * 1024) << before << " KiB -> " << after << " KiB";

    // The server still serves others.
    RawClient other(server.Port());
    ASSERT_TRUE(other.send(linkframe::Encode(linkframe::kHello, 7, {})));
    ::shutdown(other.fd(), SHUT_WR);
    // A greeting reply carries a 4-byte status, a 2-byte version and a 2-byte word limit. The
    // half-close above lets the server close after answering, so this need not wait the full 3 s.
    EXPECT_EQ(other.receiveUntilClosed(3000ms).size(), linkframe::kHeaderSize + 8);
}

TEST(UnitServerTest, AnIdleClientIsClosedAfterTheIdleTime) {
    UnitSimProcess server{{QStringLiteral("--idle-timeout"), QStringLiteral("1")}};
    ASSERT_NE(server.Port(), 0);
    RawClient idle(server.Port());
    RawClient busy(server.Port());
    ASSERT_TRUE(idle.connected() && busy.connected());
    const auto start = std::chrono::steady_clock::now();
    // The busy one sends every 300 ms and stays.
    for (int i = 0; i < 6; ++i) {
        ASSERT_TRUE(busy.send(linkframe::Encode(linkframe::kHello, std::uint32_t(i), {})));
        // The connection stays open, so this call uses up its whole 300 ms and also serves as the
        // pause. Six rounds take about 1.8 s, well past the idle time of 1 s, while no single gap
        // reaches it.
        EXPECT_EQ(busy.receiveUntilClosed(300ms).size(), linkframe::kHeaderSize + 8) << i;
    }
    bool closed = false;
    idle.receiveUntilClosed(3000ms, &closed);
    EXPECT_TRUE(closed);
    EXPECT_GE(std::chrono::steady_clock::now() - start, 900ms);
    // Shows that the idle time is counted for each connection: the busy one is older than the
    // limit and is still answered.
    ASSERT_TRUE(busy.send(linkframe::Encode(linkframe::kHello, 9, {})));
    EXPECT_EQ(busy.receiveUntilClosed(1000ms).size(), linkframe::kHeaderSize + 8);
}

TEST(UnitServerTest, ConnectionsBeyondTheLimitAreClosedAndOthersStillServed) {
    UnitSimProcess server{{QStringLiteral("--max-clients"), QStringLiteral("2")}};
    ASSERT_NE(server.Port(), 0);
    auto first = std::make_unique<RawClient>(server.Port());
    RawClient second(server.Port());
    // A completed greeting proves that the server has accepted both clients, so the limit is
    // reached before the third one connects.
    for (RawClient* c : {first.get(), &second}) {
        ASSERT_TRUE(c->send(linkframe::Encode(linkframe::kHello, 1, {})));
        EXPECT_EQ(c->receiveUntilClosed(1000ms).size(), linkframe::kHeaderSize + 8);
    }
    RawClient third(server.Port());
    bool closed = false;
    third.receiveUntilClosed(3000ms, &closed);
    EXPECT_TRUE(closed);

    first.reset();
    // The server learns of the closed connection only when it next handles its sockets, so it gets
    // a moment to free the place.
    std::this_thread::sleep_for(200ms);
    RawClient fourth(server.Port());
    ASSERT_TRUE(fourth.send(linkframe::Encode(linkframe::kHello, 1, {})));
    EXPECT_EQ(fourth.receiveUntilClosed(1000ms).size(), linkframe::kHeaderSize + 8);
}

TEST(UnitServerTest, RequestsBeforeAHalfCloseAreAnswered) {
    UnitSimProcess server;
    ASSERT_NE(server.Port(), 0);
    RawClient client(server.Port());
    // Both requests leave in one send, so the second may already be waiting when the server sees
    // the end of input.
    ASSERT_TRUE(client.send(linkframe::Encode(linkframe::kHello, 1, {}) + ReadRequest(2)));
    ::shutdown(client.fd(), SHUT_WR);
    bool closed = false;
    const std::string replies = client.receiveUntilClosed(3000ms, &closed);
    // The greeting reply is a header and 8 bytes; the read reply is a header, a 4-byte status and
    // two bytes for each word.
    EXPECT_EQ(replies.size(), 2 * linkframe::kHeaderSize + 8 + 4 + 2 * linkframe::kMaxWords);
    EXPECT_TRUE(closed);
}

// The requests come to only 12 + 200 * 24 = 4812 bytes, while the replies exceed 400 KB and the
// client's buffers are 16 KiB. The server therefore cannot send everything at once and must go on
// sending long after it has seen the end of input.
TEST(UnitServerTest, ManyRequestsBeforeAHalfCloseAreAllAnswered) {
    UnitSimProcess server;
    ASSERT_NE(server.Port(), 0);
    RawClient client(server.Port(), 16384);
    std::string requests = linkframe::Encode(linkframe::kHello, 0, {});
    constexpr int kRequests = 200;
    for (int i = 1; i <= kRequests; ++i)
        requests += ReadRequest(std::uint32_t(i));
    ASSERT_TRUE(client.send(requests));
    ::shutdown(client.fd(), SHUT_WR);
    bool closed = false;
    const std::string replies = client.receiveUntilClosed(10000ms, &closed);
    EXPECT_EQ(replies.size(),
              linkframe::kHeaderSize + 8 + kRequests * (linkframe::kHeaderSize + 4 + 2 * linkframe::kMaxWords));
    EXPECT_TRUE(closed);
}

// Covers a limit of no clients, one that is not a number, and a negative idle time. Exit code 2 is
// also what the program gives for its other bad arguments.
TEST(UnitServerTest, LimitOptionsAreChecked) {
    for (const QStringList& arguments :
         {QStringList{"--listen", "0", "--max-clients", "0"}, QStringList{"--listen", "0", "--max-clients", "x"},
          QStringList{"--listen", "0", "--idle-timeout", "-1"}}) {
        QProcess process;
        process.start(QStringLiteral(VELMORA_BIN_DIR "/velmora-unitsim"), arguments);
        ASSERT_TRUE(process.waitForFinished(5000));
        EXPECT_EQ(process.exitCode(), 2) << arguments.join(' ').toStdString();
    }
}

}  // namespace
