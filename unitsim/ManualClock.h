#pragma once
// A clock that only moves when told to; for tests.
#include <atomic>

#include "unitsim/SimClock.h"

class ManualClock : public SimClock {
public:
    std::int64_t NowMs() const override { return m_now.load(); }
    void Advance(std::int64_t ms) { m_now += ms; }

private:
    std::atomic<std::int64_t> m_now{0};
};
