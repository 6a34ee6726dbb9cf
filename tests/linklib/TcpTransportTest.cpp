/*
 * Exercises the TCP client transport against a real server process, then against hand-made peers
 * that misbehave in ways the server program does not offer, and finally sends broken frames
 * straight to the server. Tests that need the server start it through a process object, check that
 * its port is not zero, and only then connect. A connection opens with a greeting, so Connect can
 * fail for protocol reasons as well as network ones. Later calls return 0 or an error code, and
 * the tests separate errors that leave the link usable from those that end it.
 */
#include <QElapsedTimer>
#include <QTcpServer>
#include <QTcpSocket>
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <functional>
#include <thread>

#include "UnitSimProcess.h"
#include "linklib/LinkErrors.h"
#include "linklib/LinkFrame.h"
#include "linklib/TcpTransport.h"

namespace {

// The server is declared before the client, so the client is destroyed first and still has a live
// peer while it closes. Only slot 2 holds a unit, which lets the tests use the other slots as
// empty ones.
struct TcpTransportTest : ::testing::Test {
    UnitSimProcess server{{QStringLiteral("--slot"), QStringLiteral("2"), QStringLiteral("--model"), QStringLiteral("ORB-N4")}};
    std::unique_ptr<TcpTransport> client;

    void SetUp() override {
        // Port 0 means the program never reported where it listens. The fatal assertion keeps the
        // connect below from being tried on a port that does not exist.
        ASSERT_NE(server.Port(), 0) << "velmora-unitsim did not start";
        ASSERT_EQ(TcpTransport::Connect(QStringLiteral("127.0.0.1"), server.Port(), 2000, client), 0);
    }
};

TEST_F(TcpTransportTest, ReadsAndWritesTheServedUnit) {
    EXPECT_EQ(client->Confirm(0, 2), 0);
    EXPECT_EQ(client->Confirm(0, 1), linklib::kErrNoUnit);
    std::uint16_t model = 0;
    // Read and Write take word addresses, so the tests write the byte address and halve it: byte
    // 0x004 is word 2, which holds the model code.
    ASSERT_EQ(client->Read(0, 2, 0x004 / 2, 1, &model), 0);
    EXPECT_EQ(model, 0x1421);

    // More words than one frame carries travel in several requests.
    std::vector<std::uint16_t> words(2500);
    // The largest value is 2499 * 7 = 17493, which fits 16 bits, so all words differ and a block
    // written to or read from the wrong offset shows up in the comparison. One request may not
    // carry 1025 words, so 2500 need at least three.
    for (std::size_t i = 0; i < words.size(); ++i)
        words[i] = std::uint16_t(i * 7);
    ASSERT_EQ(client->Write(0, 2, 0x1000 / 2, std::uint32_t(words.size()), words.data()), 0);
    std::vector<std::uint16_t> back(words.size());
    ASSERT_EQ(client->Read(0, 2, 0x1000 / 2, std::uint32_t(back.size()), back.data()), 0);
    EXPECT_EQ(back, words);
}

// An error status from the server is an ordinary reply, so the stream stays in step. The last
// read, on the same client, would fail if either error had closed the link.
TEST_F(TcpTransportTest, UnitErrorsKeepTheConnection) {
    std::uint16_t word = 0;
    EXPECT_EQ(client->Read(0, 0, 2, 1, &word), linklib::kErrNoUnit);
    EXPECT_EQ(client->Read(0, 2, 0x7FFFFFF0, 1, &word), linklib::kErrAddress);
    EXPECT_EQ(client->Read(0, 2, 2, 1, &word), 0);
}

// The value travels through two separate connections, so it must be held by the served unit and
// not by a connection.
TEST_F(TcpTransportTest, ClientsShareOneUnit) {
    std::unique_ptr<TcpTransport> second;
    ASSERT_EQ(TcpTransport::Connect(QStringLiteral("127.0.0.1"), server.Port(), 2000, second), 0);
    const std::uint16_t value = 0xBEEF;
    ASSERT_EQ(client->Write(0, 2, 0x200 / 2, 1, &value), 0);
    std::uint16_t seen = 0;
    ASSERT_EQ(second->Read(0, 2, 0x200 / 2, 1, &seen), 0);
    EXPECT_EQ(seen, 0xBEEF);
}

// Kill returns after the process has ended, so its sockets are closed before the first read. The
// second read checks that a link already known to be lost keeps saying so, and both together must
// take less than the single 2000 ms timeout.
TEST_F(TcpTransportTest, KilledServerGivesALinkErrorAndNoHang) {
    server.Kill();
    std::uint16_t word = 0;
    QElapsedTimer timer;
    timer.start();
    EXPECT_EQ(client->Read(0, 2, 2, 1, &word), linklib::kErrLost);
    EXPECT_EQ(client->Read(0, 2, 2, 1, &word), linklib::kErrLost);
    EXPECT_LT(timer.elapsed(), 2000);
    std::unique_ptr<TcpTransport> again;
    // With the process gone nothing listens on the port, which is the case reported as refused and
    // not as lost.
    EXPECT_EQ(TcpTransport::Connect(QStringLiteral("127.0.0.1"), server.Port(), 2000, again), linklib::kErrRefused);
}

// The connection is made before the stop because Connect needs the greeting answered. A stopped
// process keeps its sockets open, so the client sees silence instead of a closed connection and
// has only its 200 ms timeout to go by.
TEST_F(TcpTransportTest, ServerThatStopsAnsweringTimesOut) {
    std::unique_ptr<TcpTransport> quick;
    ASSERT_EQ(TcpTransport::Connect(QStringLiteral("127.0.0.1"), server.Port(), 200, quick), 0);
    server.Signal(SIGSTOP);
    std::uint16_t word = 0;
    EXPECT_EQ(quick->Read(0, 2, 2, 1, &word), linklib::kErrTimeout);
    server.Signal(SIGCONT);
    // A late reply must not be taken for the answer to a later request.
    EXPECT_EQ(quick->Read(0, 2, 2, 1, &word), linklib::kErrLost);
}

TEST(TcpFaults, InjectedByTheServerProgram) {
    // The greeting is not counted: Connect and two reads succeed, and the third read meets the
    // drop. No slot is given here, and the unit answers in slot 0.
    UnitSimProcess dropping{{QStringLiteral("--drop-after"), QStringLiteral("2")}};
    ASSERT_NE(dropping.Port(), 0);
    std::unique_ptr<TcpTransport> client;
    ASSERT_EQ(TcpTransport::Connect(QStringLiteral("127.0.0.1"), dropping.Port(), 2000, client), 0);
    std::uint16_t word = 0;
    EXPECT_EQ(client->Read(0, 0, 2, 1, &word), 0);
    EXPECT_EQ(client->Read(0, 0, 2, 1, &word), 0);
    EXPECT_EQ(client->Read(0, 0, 2, 1, &word), linklib::kErrLost);
    // Connecting into the same pointer replaces the lost client.
    ASSERT_EQ(TcpTransport::Connect(QStringLiteral("127.0.0.1"), dropping.Port(), 2000, client), 0);
    EXPECT_EQ(client->Read(0, 0, 2, 1, &word), 0) << "a drop happens once";

    // With a count of 0 the greeting is still answered, so Connect succeeds and the first request
    // after it gets no reply. The short timeout of 100 ms keeps the test quick.
    UnitSimProcess silent{{QStringLiteral("--silent-after"), QStringLiteral("0")}};
    ASSERT_NE(silent.Port(), 0);
    ASSERT_EQ(TcpTransport::Connect(QStringLiteral("127.0.0.1"), silent.Port(), 100, client), 0);
    EXPECT_EQ(client->Confirm(0, 0), linklib::kErrTimeout);

    // The server program "refuses" by taking the connection and dropping it: a lost connection.
    UnitSimProcess refusing{{QStringLiteral("--refuse")}};
    ASSERT_NE(refusing.Port(), 0);
    EXPECT_EQ(TcpTransport::Connect(QStringLiteral("127.0.0.1"), refusing.Port(), 2000, client), linklib::kErrLost);
}

TEST(TcpConnect, NothingListeningIsRefused) {
    // Listening on port 0 lets the system pick a free port. Closing the listener leaves a number
    // on which nothing listens any more.
    QTcpServer probe;
    ASSERT_TRUE(probe.listen(QHostAddress::LocalHost, 0));
    const quint16 port = probe.serverPort();
    probe.close();
    std::unique_ptr<TcpTransport> client;
    EXPECT_EQ(TcpTransport::Connect(QStringLiteral("127.0.0.1"), port, 1000, client), linklib::kErrRefused);
    EXPECT_FALSE(client);
}

TEST(TcpConnect, APeerThatIsNotAUnitIsAProtocolError) {
    QTcpServer peer;
    ASSERT_TRUE(peer.listen(QHostAddress::LocalHost, 0));
    std::unique_ptr<TcpTransport> client;
    // Starts at a value that is neither success nor the expected error, so a result that was never
    // stored cannot pass.
    int rc = 1;
    // Connect blocks until the greeting is answered, so it runs on its own thread while this one
    // plays the peer.
    std::thread connecting([&] { rc = TcpTransport::Connect(QStringLiteral("127.0.0.1"), peer.serverPort(), 1000, client); });
    ASSERT_TRUE(peer.waitForNewConnection(2000));
    QTcpSocket* socket = peer.nextPendingConnection();
    // These 28 bytes are longer than a 12-byte frame header, so the client has a whole header to
    // judge, and it does not begin with the "VL" of a frame.
    socket->write("HTTP/1.0 400 Bad Request\r\n\r\n");
    socket->waitForBytesWritten(1000);
    // The join must come before rc is read, since the other thread writes it.
    connecting.join();
    EXPECT_EQ(rc, linklib::kErrProtocol);
}

// Taken and dropped before the greeting, with a FIN or with a reset: the connection was lost,
// not refused ("refused" is for nothing listening).
TEST(TcpConnect, APeerThatAcceptsAndClosesAtOnceIsALostConnection) {
    // The client must give the same answer for both endings, although its socket calls may report
    // an end of stream in one case and an error in the other.
    for (const bool reset : {false, true}) {
        QTcpServer peer;
        ASSERT_TRUE(peer.listen(QHostAddress::LocalHost, 0));
        std::unique_ptr<TcpTransport> client;
        int rc = 1;
        std::thread connecting([&] { rc = TcpTransport::Connect(QStringLiteral("127.0.0.1"), peer.serverPort(), 2000, client); });
        if (peer.waitForNewConnection(2000)) {
            QTcpSocket* socket = peer.nextPendingConnection();
            const int fd = int(socket->socketDescriptor());
            if (reset) {
                // Lingering switched on with a time of zero makes the close send a reset instead
                // of the normal FIN.
                const linger abortive{1, 0};
                ::setsockopt(fd, SOL_SOCKET, SO_LINGER, &abortive, sizeof abortive);
            } else {
                ::shutdown(fd, SHUT_WR);
            }
            // Closes the descriptor at once, which is when the linger setting takes effect. In the
            // other case the shutdown has already sent the FIN.
            socket->abort();
        }
        connecting.join();
        EXPECT_EQ(rc, linklib::kErrLost) << (reset ? "reset" : "closed");
        EXPECT_FALSE(client);
    }
}

// A peer of the test's own on a loopback port, for replies the server program never sends: it
// answers every request frame with a well-formed reply frame around the payload `answer` gives.
class FakePeer {
public:
    using Answer = std::function<std::string(std::uint8_t kind, const std::string& payload)>;

    // Binding with the port left at zero lets the system choose one, and getsockname reads it
    // back. If a step fails the object has port 0 and no thread, which is why the tests check Port
    // first. A client may connect before Serve reaches accept, because the listening socket queues
    // the connection.
    explicit FakePeer(Answer answer) : m_answer(std::move(answer)) {
        m_listen = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof address;
        if (m_listen < 0 || ::bind(m_listen, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
            ::listen(m_listen, 1) != 0 || ::getsockname(m_listen, reinterpret_cast<sockaddr*>(&address), &length) != 0)
            return;
        m_port = ntohs(address.sin_port);
        m_thread = std::thread([this] { Serve(); });
    }
    // Both shutdowns wake the serving thread, which may be blocked in accept or in recv; without
    // them the join could wait forever. The listening descriptor is closed after the join because
    // the thread uses it.
    ~FakePeer() {
        ::shutdown(m_listen, SHUT_RDWR);  // ends a waiting accept
        if (const int fd = m_connection.load(); fd >= 0)
            ::shutdown(fd, SHUT_RDWR);
        if (m_thread.joinable())
            m_thread.join();
        ::close(m_listen);
    }
    std::uint16_t Port() const { return m_port; }

private:
    // One recv may deliver only part of what was asked, so it repeats until size bytes are in. End
    // of stream and errors both give false. A size of 0 succeeds without touching the socket, as a
    // request without payload needs.
    static bool ReceiveAll(int fd, char* out, std::size_t size) {
        for (std::size_t done = 0; done < size;) {
            const ssize_t n = ::recv(fd, out + done, size - done, 0);
            if (n <= 0)
                return false;
            done += std::size_t(n);
        }
        return true;
    }
    // Serves a single connection, one request at a time, until the client closes, a header does
    // not decode or a send falls short.
    void Serve() {
        const int fd = ::accept4(m_listen, nullptr, nullptr, SOCK_CLOEXEC);
        if (fd < 0)
            return;
        m_connection = fd;
        for (;;) {
            unsigned char head[linkframe::kHeaderSize];
            linkframe::Header header;
            if (!ReceiveAll(fd, reinterpret_cast<char*>(head), sizeof head) || !linkframe::DecodeHeader(head, header))
                break;
            std::string payload(header.length, '\0');
            if (!ReceiveAll(fd, payload.data(), payload.size()))
                break;
            // The kind with the reply bit and the sequence come from the request itself, so
            // whatever the client objects to lies in the payload.
            const std::string frame =
                linkframe::Encode(header.kind | linkframe::kReply, header.sequence, m_answer(header.kind, payload));
            if (::send(fd, frame.data(), frame.size(), MSG_NOSIGNAL) != ssize_t(frame.size()))
                break;
        }
        m_connection = -1;
        ::close(fd);
    }

    // Called on the serving thread, so what it captures must outlive the peer.
    Answer m_answer;
    int m_listen = -1;
    std::uint16_t m_port = 0;
    // Written by the serving thread and read by the destructor, hence atomic; -1 stands for no
    // connection.
    std::atomic<int> m_connection{-1};
    std::thread m_thread;
};

// The payload a unit server gives: status 0, the greeting, or the words asked for (0x1200 + i).
std::string UnitReply(std::uint8_t kind, const std::string& payload) {
    // The status takes 4 bytes. A greeting is 4 + 2 + 2 = 8 bytes, a read of three words 4 + 6 =
    // 10, and the other kinds carry the status alone.
    std::string reply;
    linkframe::PutU32(reply, 0);
    if (kind == linkframe::kHello) {
        linkframe::PutU16(reply, linkframe::kVersion);
        linkframe::PutU16(reply, std::uint16_t(linkframe::kMaxWords));
    } else if (kind == linkframe::kRead) {
        const linkframe::Address address = linkframe::GetAddress(payload);
        for (std::uint32_t i = 0; i < address.count; ++i)
            linkframe::PutU16(reply, std::uint16_t(0x1200 + i));
    }
    return reply;
}

// A reply of the right kind and sequence but the wrong length closes the connection, however
// well formed it is: the client cannot know what the extra bytes mean.
TEST(TcpReplyLength, OnlyAReplyOfTheExpectedLengthIsTaken) {
    struct Case {
        const char* name;
        std::uint8_t kind;  // the request whose reply is changed
        int change;         // bytes added to (or taken from) its payload
    };
    // Kind 0 marks the control case: no request is changed, which shows that the peer's plain
    // replies are accepted and that the failures below come from the length.
    const Case cases[] = {
        {"exact replies", 0, 0},
        {"greeting two bytes longer", linkframe::kHello, 2},
        {"confirmation two bytes longer", linkframe::kConfirm, 2},
        {"read with a word more", linkframe::kRead, 2},
        {"read with a word less", linkframe::kRead, -2},
        {"write two bytes longer", linkframe::kWrite, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FakePeer peer([&c](std::uint8_t kind, const std::string& payload) {
            std::string reply = UnitReply(kind, payload);
            // The sum is done in int so that a negative change works: a read reply of 10 bytes
            // becomes 12 with two filler bytes, or 8 with its last word cut off.
            if (kind == c.kind)
                reply.resize(std::size_t(int(reply.size()) + c.change), '\x7F');
            return reply;
        });
        ASSERT_NE(peer.Port(), 0);
        std::unique_ptr<TcpTransport> client;
        const int connected = TcpTransport::Connect(QStringLiteral("127.0.0.1"), peer.Port(), 2000, client);
        // The greeting is exchanged inside Connect, so this case fails there and leaves no client
        // for the requests below.
        if (c.kind == linkframe::kHello) {
            EXPECT_EQ(connected, linklib::kErrProtocol);
            EXPECT_FALSE(client);
            continue;
        }
        ASSERT_EQ(connected, 0);
        // The requests in order; the changed one fails, every one after it finds the link closed.
        std::uint16_t words[3] = {};
        const std::uint16_t written[2] = {7, 8};
        const struct {
            std::uint8_t kind;
            std::function<int()> run;
        } requests[] = {
            {linkframe::kConfirm, [&] { return client->Confirm(0, 2); }},
            {linkframe::kRead, [&] { return client->Read(0, 2, 0x10, 3, words); }},
            {linkframe::kWrite, [&] { return client->Write(0, 2, 0x10, 2, written); }},
        };
        // Moves from 0 to kErrProtocol at the changed request and to kErrLost after it. With the
        // read changed, Confirm gives 0, Read kErrProtocol, and Write and the final Confirm
        // kErrLost.
        int expected = 0;
        for (const auto& r : requests) {
            if (r.kind == c.kind)
                expected = linklib::kErrProtocol;
            EXPECT_EQ(r.run(), expected) << int(r.kind);
            if (r.kind == c.kind)
                expected = linklib::kErrLost;
        }
        // One more request, needed for the changed write: it is last in the table, so nothing
        // there would show that the link was closed after it.
        EXPECT_EQ(client->Confirm(0, 2), expected);
        if (c.kind == 0) {
            EXPECT_EQ(std::vector<std::uint16_t>(words, words + 3), (std::vector<std::uint16_t>{0x1200, 0x1201, 0x1202}));
        }
    }
}

struct MalformedCase {
    const char* name;
    std::string frame;
};

// GoogleTest finds this by its name and prints the case name instead of the raw bytes of the
// struct.
void PrintTo(const MalformedCase& c, std::ostream* os) { *os << c.name; }

// Names slot 2, where the server has its unit, so a refusal is due to the shape of the frame and
// not to an empty slot.
std::string Address(std::uint32_t wordAddress, std::uint32_t count) {
    std::string payload;
    linkframe::PutAddress(payload, {0, 2, wordAddress, count});
    return payload;
}

class MalformedFrameTest : public ::testing::TestWithParam<MalformedCase> {};

// Speaks through a bare socket because the transport would not send such frames. No greeting comes
// first; the malformed frame is the first thing the server gets.
TEST_P(MalformedFrameTest, IsRefusedAndTheConnectionClosed) {
    UnitSimProcess server{{QStringLiteral("--slot"), QStringLiteral("2")}};
    ASSERT_NE(server.Port(), 0);
    QTcpSocket socket;
    socket.connectToHost(QHostAddress::LocalHost, server.Port());
    ASSERT_TRUE(socket.waitForConnected(2000));
    socket.write(GetParam().frame.data(), qint64(GetParam().frame.size()));
    QByteArray reply;
    // Ends when the server closes, or after 3 s without data. The read after the loop collects
    // bytes that arrived together with the close.
    while (socket.state() == QAbstractSocket::ConnectedState && socket.waitForReadyRead(3000))
        reply += socket.readAll();
    reply += socket.readAll();
    // A 12-byte header and a 4-byte status, nothing more. The kind is byte 3 of the header and the
    // status starts at byte 12.
    ASSERT_EQ(reply.size(), 16) << reply.toHex().toStdString();
    EXPECT_EQ(std::uint8_t(reply[3]), linkframe::kRefused);
    EXPECT_EQ(int(linkframe::GetU32(std::string_view(reply.constData(), 16), 12)), linklib::kErrProtocol);
    EXPECT_NE(socket.state(), QAbstractSocket::ConnectedState);

    // The server goes on serving others.
    std::unique_ptr<TcpTransport> client;
    ASSERT_EQ(TcpTransport::Connect(QStringLiteral("127.0.0.1"), server.Port(), 2000, client), 0);
    EXPECT_EQ(client->Confirm(0, 2), 0);
}

// The hand-written headers pass explicit lengths because they contain zero bytes, which would
// otherwise end the string. The others are encoded properly and are wrong in kind or payload: the
// short read has 11 of the 12 address bytes, one write announces 2 words but brings 2 bytes, and
// the other announces 1 word but brings 4 bytes.
INSTANTIATE_TEST_SUITE_P(
    Frames, MalformedFrameTest,
    ::testing::Values(
        MalformedCase{"bad_magic", std::string("XL\x01\x03", 4) + std::string(8, '\0')},
        MalformedCase{"bad_version", std::string("VL\x02\x03", 4) + std::string(8, '\0')},
        MalformedCase{"oversized", std::string("VL\x01\x04", 4) + std::string("\0\0\0\0\xff\xff\xff\x7f", 8)},
        MalformedCase{"unknown_kind", linkframe::Encode(0x33, 1, {})},
        MalformedCase{"hello_with_payload", linkframe::Encode(linkframe::kHello, 1, "x")},
        MalformedCase{"short_read", linkframe::Encode(linkframe::kRead, 1, Address(2, 1).substr(0, 11))},
        MalformedCase{"read_of_no_words", linkframe::Encode(linkframe::kRead, 1, Address(2, 0))},
        MalformedCase{"read_too_long", linkframe::Encode(linkframe::kRead, 1, Address(2, 1025))},
        MalformedCase{"write_missing_words", linkframe::Encode(linkframe::kWrite, 1, Address(2, 2) + "ab")},
        MalformedCase{"write_extra_words", linkframe::Encode(linkframe::kWrite, 1, Address(2, 1) + "abcd")}),
    [](const auto& info) { return info.param.name; });

TEST(UnitSimProgram, StopsCleanlyOnSigintAndSigterm) {
    for (int signal : {SIGINT, SIGTERM}) {
        UnitSimProcess server;
        ASSERT_NE(server.Port(), 0);
        std::unique_ptr<TcpTransport> client;
        ASSERT_EQ(TcpTransport::Connect(QStringLiteral("127.0.0.1"), server.Port(), 2000, client), 0);
        server.Signal(signal);
        ASSERT_TRUE(server.Process().waitForFinished(5000)) << signal;
        // A process ended by the signal itself would count as a crash exit, so this shows that the
        // program handled the signal and left by itself.
        EXPECT_EQ(server.Process().exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(server.Process().exitCode(), 0);
        EXPECT_TRUE(server.Output().contains(QStringLiteral("stopped")));
        std::uint16_t word = 0;
        EXPECT_EQ(client->Read(0, 0, 2, 1, &word), linklib::kErrLost);
    }
}

// Starts the program directly, because UnitSimProcess would add a valid listen address. If bad
// arguments were accepted the program would go on serving and the wait would fail.
TEST(UnitSimProgram, RefusesBadArguments) {
    for (const QStringList& arguments : {QStringList{}, QStringList{"--listen", "127.0.0.1:http"},
                                          QStringList{"--listen", "0", "--model", "XYZ"},
                                          QStringList{"--listen", "0", "--slot", "256"}}) {
        QProcess process;
        process.start(QStringLiteral(VELMORA_BIN_DIR "/velmora-unitsim"), arguments);
        ASSERT_TRUE(process.waitForFinished(5000));
        EXPECT_EQ(process.exitCode(), 2) << arguments.join(u' ').toStdString();
    }
}

}  // namespace
