#pragma once
// What an operation panel has set moving, so that every way out stops it: a JOG press whose
// release went missing, a home return or positioning still running when the panel ends. A JOG
// stop that fails is tried once more and then the axis is asked for a deceleration stop; the
// failure is handed back to be shown once the axes are safe.
#include <optional>
#include <set>
#include <utility>

#include "link/ToolOprException.h"

class CUnitLink;

class CPanelAxisGuard {
public:
    struct Failure {
        int linkCode = 0;
        std::optional<CToolOprException> refusal;
        bool Failed() const { return linkCode != 0 || refusal.has_value(); }
    };

    explicit CPanelAxisGuard(CUnitLink& link) : m_link(link) {}

    void NoteJog(int axis, bool plus) { m_jogs.insert({axis, plus}); }
    // A home return or positioning start that the unit took.
    void NoteStarted(int axis) { m_started.insert(axis); }
    bool HoldsJog() const { return !m_jogs.empty(); }
    bool HoldsJog(int axis, bool plus) const { return m_jogs.count({axis, plus}) != 0; }

    // The JOG's release; the first failure, if any, to be shown.
    Failure StopJog(int axis, bool plus);
    // Every JOG released and every started axis still running stopped; the first failure.
    Failure StopAll();

private:
    Failure TryStopJog(int axis, bool plus);
    Failure TryDecelerationStop(int axis);
    bool IsRunning(int axis);

    CUnitLink& m_link;
    std::set<std::pair<int, bool>> m_jogs;
    std::set<int> m_started;
};
