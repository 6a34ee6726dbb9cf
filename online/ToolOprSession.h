#pragma once
// Taking the unit into tool-operation mode for the console and giving it back: the user's
// confirmation, the attempt loop with one restart of a mode left from an earlier run, the time-out,
// and on the way out the cancel with its question when it fails. Every report is shown after the
// link's access has returned, never while its lock is held.
#include "platform/WinTypes.h"

class CUnitLink;

// Results of the tool-operation dialogs.
inline constexpr int kToolOprEnded = 2;
inline constexpr int kToolOprCommFailed = 3;
inline constexpr int kToolOprReleased = 5;

class CToolOprSession {
public:
    explicit CToolOprSession(CUnitLink& link) : m_link(link) {}

    // Asks, takes the mode, then writes the time-out (a unit that is not ours keeps its own).
    // 0 once the mode is held, else the console's result.
    int Start(WORD timeoutSeconds);
    // Asks, then gives the mode back if this session took it; false: the user stays.
    bool ConfirmEnd();
    bool HoldsMode() const { return m_bHolds; }

private:
    // 0 held, else the result; attempts counts the requests made.
    int RequestMode(int& attempts);
    int Failed(int code);

    CUnitLink& m_link;
    bool m_bHolds = false;
};
