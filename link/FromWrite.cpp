/*
 * Polls a handshake word on the unit until a write ends, and turns each answer into a dialog-style
 * result code. Start resets the counters and polls at once; Tick then polls once per interval, and
 * a result of 0 means keep going. WaitForFromWrite runs that same sequence in a blocking loop.
 */
#include "link/FromWrite.h"

#include <QThread>

#include "link/UnitLink.h"
#include "unitsim/UnitWords.h"

int CFromWriteWatch::Poll() {
    WORD word = 0;
    if (const int rc = m_pLink->ReadWords(unitwords::kHandshake, 1, &word, ERR_SILENT)) {
        m_pLink->ReportError(rc, ERR_NOTIFY);
        return kReadError;
    }
    switch (word) {
    case 0:
        return kFinished;
    case unitwords::kFromFailed: {
        // The failure code is cleared from the unit's handshake word; the outcome stays kFailed
        // whatever this write returns.
        const WORD zero = 0;
        m_pLink->WriteWords(unitwords::kHandshake, 1, &zero, ERR_SILENT);
        return kFailed;
    }
    case unitwords::kFromExecute:
        return kWriting;
    default:
        return kUnexpected;
    }
}

int CFromWriteWatch::ResultOf(int poll) {
    switch (poll) {
    case kWriting: return 0;
    case kFinished: return IDOK;
    case kFailed: return IDCANCEL;
    case kUnexpected: return IDNO;
    default: return IDABORT;
    }
}

int CFromWriteWatch::Start() {
    if (!m_pLink)
        return IDABORT;
    m_nTicks = 0;
    m_bBlinkOn = true;
    return ResultOf(Poll());
}

int CFromWriteWatch::Tick() {
    // Ticks 1 to 60 poll; the 61st gives up without reading the unit.
    if (++m_nTicks > kMaxTicks)
        return IDCANCEL;
    const int result = ResultOf(Poll());
    if (result == 0)
        m_bBlinkOn = !m_bBlinkOn;
    return result;
}

int WaitForFromWrite(CUnitLink& link) {
    CFromWriteWatch watch(&link);
    int result = watch.Start();
    while (result == 0) {
        QThread::msleep(CFromWriteWatch::kIntervalMs);
        result = watch.Tick();
    }
    return result;
}
