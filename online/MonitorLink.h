#pragma once
// What the monitors ask of the unit: silent reads, the error and warning clear requests, and the
// text of a link code. The program's monitors go through the unit link; tests put a recorder or a
// gate in between.
#include <QString>

#include "platform/WinTypes.h"

class CUnitLink;

class MonitorLink {
public:
    virtual ~MonitorLink() = default;
    // Reads count words from the byte offset; a link code, 0 on success. Never reports.
    virtual int ReadWords(UINT offset, UINT count, WORD* words) = 0;
    // Writes the clear request word of the error side (true) or the warning side; a link code.
    virtual int WriteClearRequest(BYTE bits, BOOL errorSide) = 0;
    virtual QString FormatError(int code) = 0;
};

// The unit link itself, read with the silent error style.
class CUnitMonitorLink final : public MonitorLink {
public:
    explicit CUnitMonitorLink(CUnitLink& link) : m_link(link) {}
    int ReadWords(UINT offset, UINT count, WORD* words) override;
    int WriteClearRequest(BYTE bits, BOOL errorSide) override;
    QString FormatError(int code) override;

private:
    CUnitLink& m_link;
};
