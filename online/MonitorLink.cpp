/*
 * Forwards monitor requests to the unit link; reads add ERR_SILENT, leaving the caller to handle
 * the returned code.
 */
#include "online/MonitorLink.h"

#include "link/UnitLink.h"

int CUnitMonitorLink::ReadWords(UINT offset, UINT count, WORD* words) {
    return m_link.ReadWords(offset, count, words, ERR_SILENT);
}

int CUnitMonitorLink::WriteClearRequest(BYTE bits, BOOL errorSide) { return m_link.WriteClearRequest(bits, errorSide); }

QString CUnitMonitorLink::FormatError(int code) { return m_link.FormatError(code); }
