/*
 * Keeps one wait hook per thread. ScopedWaitHook puts its own in place and restores the previous
 * one when it ends, so scopes on a thread must nest.
 */
#include "linklib/LinkWait.h"

#include <utility>

namespace linklib {

namespace {
thread_local std::function<bool()> t_hook;
thread_local bool t_inHook = false;
}  // namespace

ScopedWaitHook::ScopedWaitHook(std::function<bool()> hook) : m_previous(std::exchange(t_hook, std::move(hook))) {}

ScopedWaitHook::~ScopedWaitHook() { t_hook = std::move(m_previous); }

bool WaitAbandoned() {
    if (!t_hook || t_inHook)
        return false;
    t_inHook = true;
    const bool abandoned = t_hook();
    t_inHook = false;
    return abandoned;
}

}  // namespace linklib
