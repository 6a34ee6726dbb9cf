/*
 * Passes each request to the in-process unit and turns its SimAccess answer into a link code. The
 * three operations differ only in the call they give to Run, which keeps the connection's state.
 */
#include "linklib/SimTransport.h"

#include "linklib/LinkErrors.h"
#include "unitsim/SimUnit.h"

// After one Dropped, later requests fail here without reaching the unit. Silent does not set the
// flag, so the next request still asks the unit.
template <class Access>
int SimTransport::Run(Access access) {
    if (m_dropped)
        return linklib::kErrLost;
    switch (access()) {
    case SimAccess::Ok:
        return linklib::kOk;
    case SimAccess::NoUnit:
        return linklib::kErrNoUnit;
    case SimAccess::OutOfRange:
        return linklib::kErrAddress;
    case SimAccess::Silent:
        return linklib::kErrTimeout;
    case SimAccess::Dropped:
        break;
    }
    m_dropped = true;
    return linklib::kErrLost;
}

int SimTransport::Confirm(std::uint16_t station, std::uint8_t slot) {
    return Run([&] { return m_unit->Confirm(station, slot); });
}

int SimTransport::Read(std::uint16_t station, std::uint8_t slot, std::uint32_t wordAddress, std::uint32_t count,
                       std::uint16_t* words) {
    return Run([&] { return m_unit->Read(station, slot, wordAddress, count, words); });
}

int SimTransport::Write(std::uint16_t station, std::uint8_t slot, std::uint32_t wordAddress, std::uint32_t count,
                        const std::uint16_t* words) {
    return Run([&] { return m_unit->Write(station, slot, wordAddress, count, words); });
}
