#include <QElapsedTimer>
#include <QTcpServer>
#include <QTcpSocket>
#include <gtest/gtest.h>

#include "UnitSimProcess.h"
#include "linklib/LinkErrors.h"
#include "linklib/LinkFrame.h"
#include "linklib/TcpTransport.h"

namespace {

struct TcpTransportTest : ::testing::Test {
    UnitSimProcess server{{QStringLiteral("--slot"), QStringLiteral("2"), QStringLiteral("--model"), QStringLiteral("ORB-N4")}};
    std::unique_ptr<TcpTransport> client;

    void SetUp() override {
        ASSERT_NE(server.Port(), 0) << "velmora-unitsim did not start";
        ASSERT_EQ(TcpTransport::Connect(QStringLiteral("127.0.0.1"), server.Port(), 2000, client), 0);
    }
};

TEST_F(TcpTransportTest, ReadsAndWritesTheServedUnit) {
    EXPECT_EQ(client->Confirm(0, 2), 0);
    EXPECT_EQ(client->Confirm(0, 1), linklib::kErrNoUnit);
    std::uint16_t model = 0;
    ASSERT_EQ(client->Read(0, 2, 0x004 / 2, 1, &model), 0);
    EXPECT_EQ(model, 0x1421);

    // More words than one frame carries travel in several requests.
    std::vector<std::uint16_t> words(2500);
    for (std::size_t i = 0; i < words.size(); ++i)
        words[i] = std::uint16_t(i * 7);
    ASSERT_EQ(client->Write(0, 2, 0x1000 / 2, std::uint32_t(words.size()), words.data()), 0);
    std::vector<std::uint16_t> back(words.size());
    ASSERT_EQ(client->Read(0, 2, 0x1000 / 2, std::uint32_t(back.size()), back.data()), 0);
    EXPECT_EQ(back, words);
}

TEST_F(TcpTransportTest, UnitErrorsKeepTheConnection) {
    std::uint16_t word = 0;
    EXPECT_EQ(client->Read(0, 0, 2, 1, &word), linklib::kErrNoUnit);
    EXPECT_EQ(client->Read(0, 2, 0x7FFFFFF0, 1, &word), linklib::kErrAddress);
    EXPECT_EQ(client->Read(0, 2, 2, 1, &word), 0);
}

TEST_F(TcpTransportTest, ClientsShareOneUnit) {
    std::unique_ptr<TcpTransport> second;
    ASSERT_EQ(TcpTransport::Connect(QStringLiteral("127.0.0.1"), server.Port(), 2000, second), 0);
    const std::uint16_t value = 0xBEEF;
    ASSERT_EQ(client->Write(0, 2, 0x200 / 2, 1, &value), 0);
    std::uint16_t seen = 0;
    ASSERT_EQ(second->Read(0, 2, 0x200 / 2, 1, &seen), 0);
    EXPECT_EQ(seen, 0xBEEF);
}

TEST_F(TcpTransportTest, KilledServerGivesALinkErrorAndNoHang) {
    server.Kill();
    std::uint16_t word = 0;
    QElapsedTimer timer;
    timer.start();
    EXPECT_EQ(client->Read(0, 2, 2, 1, &word), linklib::kErrLost);
    EXPECT_EQ(client->Read(0, 2, 2, 1, &word), linklib::kErrLost);
    EXPECT_LT(timer.elapsed(), 2000);
    std::unique_ptr<TcpTransport> again;
    EXPECT_EQ(TcpTransport::Connect(QStringLiteral("127.0.0.1"), server.Port(), 2000, again), linklib::kErrRefused);
}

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
    UnitSimProcess dropping{{QStringLiteral("--drop-after"), QStringLiteral("2")}};
    ASSERT_NE(dropping.Port(), 0);
    std::unique_ptr<TcpTransport> client;
    ASSERT_EQ(TcpTransport::Connect(QStringLiteral("127.0.0.1"), dropping.Port(), 2000, client), 0);
    std::uint16_t word = 0;
    EXPECT_EQ(client->Read(0, 0, 2, 1, &word), 0);
    EXPECT_EQ(client->Read(0, 0, 2, 1, &word), 0);
    EXPECT_EQ(client->Read(0, 0, 2, 1, &word), linklib::kErrLost);
    ASSERT_EQ(TcpTransport::Connect(QStringLiteral("127.0.0.1"), dropping.Port(), 2000, client), 0);
    EXPECT_EQ(client->Read(0, 0, 2, 1, &word), 0) << "a drop happens once";

    UnitSimProcess silent{{QStringLiteral("--silent-after"), QStringLiteral("0")}};
    ASSERT_NE(silent.Port(), 0);
    ASSERT_EQ(TcpTransport::Connect(QStringLiteral("127.0.0.1"), silent.Port(), 100, client), 0);
    EXPECT_EQ(client->Confirm(0, 0), linklib::kErrTimeout);

    UnitSimProcess refusing{{QStringLiteral("--refuse")}};
    ASSERT_NE(refusing.Port(), 0);
    EXPECT_EQ(TcpTransport::Connect(QStringLiteral("127.0.0.1"), refusing.Port(), 2000, client), linklib::kErrRefused);
}

TEST(TcpConnect, NothingListeningIsRefused) {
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
    int rc = 1;
    std::thread connecting([&] { rc = TcpTransport::Connect(QStringLiteral("127.0.0.1"), peer.serverPort(), 1000, client); });
    ASSERT_TRUE(peer.waitForNewConnection(2000));
    QTcpSocket* socket = peer.nextPendingConnection();
    socket->write("HTTP/1.0 400 Bad Request\r\n\r\n");
    socket->waitForBytesWritten(1000);
    connecting.join();
    EXPECT_EQ(rc, linklib::kErrProtocol);
}

struct MalformedCase {
    const char* name;
    std::string frame;
};

void PrintTo(const MalformedCase& c, std::ostream* os) { *os << c.name; }

std::string Address(std::uint32_t wordAddress, std::uint32_t count) {
    std::string payload;
    linkframe::PutAddress(payload, {0, 2, wordAddress, count});
    return payload;
}

class MalformedFrameTest : public ::testing::TestWithParam<MalformedCase> {};

TEST_P(MalformedFrameTest, IsRefusedAndTheConnectionClosed) {
    UnitSimProcess server{{QStringLiteral("--slot"), QStringLiteral("2")}};
    ASSERT_NE(server.Port(), 0);
    QTcpSocket socket;
    socket.connectToHost(QHostAddress::LocalHost, server.Port());
    ASSERT_TRUE(socket.waitForConnected(2000));
    socket.write(GetParam().frame.data(), qint64(GetParam().frame.size()));
    QByteArray reply;
    while (socket.state() == QAbstractSocket::ConnectedState && socket.waitForReadyRead(3000))
        reply += socket.readAll();
    reply += socket.readAll();
    ASSERT_EQ(reply.size(), 16) << reply.toHex().toStdString();
    EXPECT_EQ(std::uint8_t(reply[3]), linkframe::kRefused);
    EXPECT_EQ(int(linkframe::GetU32(std::string_view(reply.constData(), 16), 12)), linklib::kErrProtocol);
    EXPECT_NE(socket.state(), QAbstractSocket::ConnectedState);

    // The server goes on serving others.
    std::unique_ptr<TcpTransport> client;
    ASSERT_EQ(TcpTransport::Connect(QStringLiteral("127.0.0.1"), server.Port(), 2000, client), 0);
    EXPECT_EQ(client->Confirm(0, 2), 0);
}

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
        EXPECT_EQ(server.Process().exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(server.Process().exitCode(), 0);
        EXPECT_TRUE(server.Output().contains(QStringLiteral("stopped")));
        std::uint16_t word = 0;
        EXPECT_EQ(client->Read(0, 0, 2, 1, &word), linklib::kErrLost);
    }
}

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
