#pragma once
// What a thread does while it waits for the unit. A thread that must stay responsive (the user
// interface thread during a transfer) installs a hook; the transports call it every
// kWaitSliceMs while they wait, and a hook that returns true gives the request up, which then
// fails with kErrCancelled.
#include <functional>

namespace linklib {

inline constexpr int kWaitSliceMs = 50;

class ScopedWaitHook {
public:
    explicit ScopedWaitHook(std::function<bool()> hook);
    ~ScopedWaitHook();
    ScopedWaitHook(const ScopedWaitHook&) = delete;
    ScopedWaitHook& operator=(const ScopedWaitHook&) = delete;

private:
    std::function<bool()> m_previous;
};

// Runs this thread's hook; false without one. A wait inside the hook itself does not run it again.
bool WaitAbandoned();

}  // namespace linklib
