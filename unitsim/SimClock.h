#pragma once
// Time as the simulated unit sees it. The unit asks for the time at every access, so a test can
// step a manual clock instead of sleeping.
#include <atomic>
#include <cstdint>
#include <memory>

class SimClock {
public:
    virtual ~SimClock() = default;
    virtual std::int64_t NowMs() const = 0;
};

// The monotonic clock of the machine.
std::shared_ptr<SimClock> MakeSteadySimClock();
