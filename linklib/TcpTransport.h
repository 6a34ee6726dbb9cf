#pragma once
// A unit served over TCP in our framed protocol. Every request has a deadline; a time-out, a
// dropped connection or a frame that is not what was asked for closes the socket, and every
// later request fails at once with "connection lost". Safe to call from any thread. Waits run the
// thread's wait hook (LinkWait.h), and a request given up there closes the socket too.
#include <QString>
#include <atomic>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

#include "linklib/LinkErrors.h"
#include "linklib/LinkTransport.h"

class TcpTransport : public LinkTransport {
public:
    // Connects and greets the peer; the result is the link code, the transport is set on success.
    static int Connect(const QString& host, std::uint16_t port, int timeoutMs, std::unique_ptr<TcpTransport>& out);
    ~TcpTransport() override;

    int Confirm(std::uint16_t station, std::uint8_t slot) override;
    int Read(std::uint16_t station, std::uint8_t slot, std::uint32_t wordAddress, std::uint32_t count,
             std::uint16_t* words) override;
    int Write(std::uint16_t station, std::uint8_t slot, std::uint32_t wordAddress, std::uint32_t count,
              const std::uint16_t* words) override;

private:
    TcpTransport(int fd, int timeoutMs) : m_fd(fd), m_timeoutMs(timeoutMs) {}
    // One exchange: sends the request, waits for its reply; the reply's payload must be exactly
    // replyLength bytes, or just the status when the status is an error.
    int Exchange(std::uint8_t kind, const std::string& payload, std::size_t replyLength, std::string& reply);
    int Fail(int code);
    void CloseSocket();
    // Runs one request alone. A request made from a wait hook while this thread's own request
    // waits would deadlock on the lock, so it is refused instead.
    template <class Body>
    int Alone(Body body) {
        if (m_owner.load() == std::this_thread::get_id())
            return linklib::kErrCancelled;
        std::lock_guard lock(m_mutex);
        m_owner = std::this_thread::get_id();
        const int rc = body();
        m_owner = std::thread::id();
        return rc;
    }

    std::mutex m_mutex;
    std::atomic<std::thread::id> m_owner;
    int m_fd = -1;
    int m_timeoutMs;
    std::uint32_t m_sequence = 0;
};
