#pragma once
// What the link library keeps for one context beyond its 304 bytes: the settings it connects
// with and its transport. Sessions live in a table of the library, looked up by the context's id.
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>

class LinkTransport;

namespace linklib {

class LinkSession {
public:
    std::string Settings() const;
    void SetSettings(std::string settings);
    std::shared_ptr<LinkTransport> Transport() const;
    void SetTransport(std::shared_ptr<LinkTransport> transport);

private:
    mutable std::mutex m_mutex;
    std::string m_settings;
    std::shared_ptr<LinkTransport> m_transport;
};

// A new session's id (never 0).
std::uint64_t NewSession();
std::shared_ptr<LinkSession> FindSession(std::uint64_t id);

}  // namespace linklib
