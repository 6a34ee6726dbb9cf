/*
 * Keeps the table of sessions by id, and each session's settings and transport behind that
 * session's own lock. The table lock is held only to add or look up an entry, so work on a found
 * session does not hold up the others.
 */
#include "linklib/LinkSession.h"

#include <unordered_map>
#include <utility>

#include "linklib/LinkTransport.h"

namespace linklib {
namespace {

std::mutex g_mutex;
std::uint64_t g_nextId = 1;
std::unordered_map<std::uint64_t, std::shared_ptr<LinkSession>> g_sessions;

}  // namespace

std::string LinkSession::Settings() const {
    std::lock_guard lock(m_mutex);
    return m_settings;
}

void LinkSession::SetSettings(std::string settings) {
    std::lock_guard lock(m_mutex);
    m_settings = std::move(settings);
}

// Hands out a shared pointer, so a request keeps its transport alive even if SetTransport replaces
// it meanwhile.
std::shared_ptr<LinkTransport> LinkSession::Transport() const {
    std::lock_guard lock(m_mutex);
    return m_transport;
}

void LinkSession::SetTransport(std::shared_ptr<LinkTransport> transport) {
    std::shared_ptr<LinkTransport> old;
    {
        std::lock_guard lock(m_mutex);
        old = std::exchange(m_transport, std::move(transport));
    }
    // The old connection closes here, outside the lock, once no request uses it any more.
}

std::uint64_t NewSession() {
    std::lock_guard lock(g_mutex);
    const std::uint64_t id = g_nextId++;
    g_sessions.emplace(id, std::make_shared<LinkSession>());
    return id;
}

// Gives null for an id that is not in the table.
std::shared_ptr<LinkSession> FindSession(std::uint64_t id) {
    std::lock_guard lock(g_mutex);
    const auto it = g_sessions.find(id);
    return it == g_sessions.end() ? nullptr : it->second;
}

}  // namespace linklib
