#pragma once
// The simulated unit inside the process. A dropped connection stays dropped; a unit that has
// stopped answering gives the time-out at once, as there is nothing to wait for in-process.
#include <atomic>
#include <memory>

#include "linklib/LinkTransport.h"

class CSimUnit;

class SimTransport : public LinkTransport {
public:
    explicit SimTransport(std::shared_ptr<CSimUnit> unit) : m_unit(std::move(unit)) {}
    int Confirm(std::uint16_t station, std::uint8_t slot) override;
    int Read(std::uint16_t station, std::uint8_t slot, std::uint32_t wordAddress, std::uint32_t count,
             std::uint16_t* words) override;
    int Write(std::uint16_t station, std::uint8_t slot, std::uint32_t wordAddress, std::uint32_t count,
              const std::uint16_t* words) override;

private:
    template <class Access>
    int Run(Access access);

    std::shared_ptr<CSimUnit> m_unit;
    std::atomic<bool> m_dropped{false};
};
