#pragma once
// Waiting for the unit to finish writing its FROM: the handshake word is polled every 500 ms
// for about 30 s. The wait dialog drives it with a timer; the command-line program by sleeping.
#include "platform/WinTypes.h"

class CUnitLink;

class CFromWriteWatch {
public:
    static constexpr int kIntervalMs = 500;
    static constexpr int kMaxTicks = 60;

    // Poll results.
    static constexpr int kReadError = -1;
    static constexpr int kWriting = 0;
    static constexpr int kFinished = 1;
    static constexpr int kFailed = 2;
    static constexpr int kUnexpected = 9;

    explicit CFromWriteWatch(CUnitLink* link) : m_pLink(link) {}

    // One look at the handshake word; a read error is reported (OK box) before kReadError.
    int Poll();
    // 0 while the unit is still writing, else the wait's result: IDOK finished, IDCANCEL failed
    // or timed out, IDNO an unexpected answer, IDABORT a read error or no link.
    int Start();
    int Tick();
    bool IsBlinkOn() const { return m_bBlinkOn; }

    static int ResultOf(int poll);

private:
    CUnitLink* m_pLink;
    int m_nTicks = 0;
    bool m_bBlinkOn = true;
};

// The whole wait without a window: sleeps between the polls.
int WaitForFromWrite(CUnitLink& link);
