/*
 * Stops what the panel has noted as moving and reports the first failure without letting it cut
 * the remaining stops short. Each stop request goes through Attempt, which turns a link code or a
 * refusal into one Failure value.
 */
#include "online/PanelAxisGuard.h"

#include "link/UnitLink.h"
#include "unitsim/UnitWords.h"

namespace {

using Failure = CPanelAxisGuard::Failure;

template <class Request>
Failure Attempt(Request request) {
    Failure failure;
    try {
        failure.linkCode = request();
    } catch (const CToolOprException& e) {
        failure.refusal = e;
    }
    return failure;
}

void KeepFirst(Failure& first, const Failure& next) {
    if (!first.Failed())
        first = next;
}

}  // namespace

Failure CPanelAxisGuard::TryStopJog(int axis, bool plus) {
    return Attempt([&] { return m_link.StopJog(axis, plus ? 1 : 0); });
}

Failure CPanelAxisGuard::TryDecelerationStop(int axis) {
    return Attempt([&] { return m_link.DecelerationStop(axis); });
}

Failure CPanelAxisGuard::StopJog(int axis, bool plus) {
    m_jogs.erase({axis, plus});
    // The first attempt's failure is returned even when the second attempt succeeds.
    const Failure first = TryStopJog(axis, plus);
    if (first.Failed() && TryStopJog(axis, plus).Failed())
        TryDecelerationStop(axis);
    return first;
}

bool CPanelAxisGuard::IsRunning(int axis) {
    WORD busy = 0;
    // Unknown counts as running: a needless stop costs nothing.
    if (m_link.ReadWords(unitwords::kBusy, 1, &busy, ERR_SILENT) != 0)
        return true;
    // The word is read raw here, active low: axis 2 is running when bit 10 is clear.
    return (busy & (1u << (8 + axis))) == 0;
}

Failure CPanelAxisGuard::StopAll() {
    Failure first;
    // A copy, because StopJog erases from m_jogs, which would invalidate the iterator of a loop
    // over the set itself.
    const auto jogs = m_jogs;
    for (const auto& [axis, plus] : jogs)
        KeepFirst(first, StopJog(axis, plus));
    const auto started = std::exchange(m_started, {});
    for (int axis : started) {
        if (IsRunning(axis))
            KeepFirst(first, TryDecelerationStop(axis));
    }
    return first;
}
