/*
 * Supplies the default clock: whole milliseconds of the steady clock, whose epoch is arbitrary, so
 * only differences mean anything.
 */
#include "unitsim/SimClock.h"

#include <chrono>

namespace {

class SteadySimClock : public SimClock {
public:
    std::int64_t NowMs() const override {
        using namespace std::chrono;
        return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
    }
};

}  // namespace

std::shared_ptr<SimClock> MakeSteadySimClock() { return std::make_shared<SteadySimClock>(); }
