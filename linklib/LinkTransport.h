#pragma once
// One connection to a unit, behind the link library's operations. Results are link codes.
#include <cstdint>

class LinkTransport {
public:
    virtual ~LinkTransport() = default;
    virtual int Confirm(std::uint16_t station, std::uint8_t slot) = 0;
    virtual int Read(std::uint16_t station, std::uint8_t slot, std::uint32_t wordAddress, std::uint32_t count,
                     std::uint16_t* words) = 0;
    virtual int Write(std::uint16_t station, std::uint8_t slot, std::uint32_t wordAddress, std::uint32_t count,
                      const std::uint16_t* words) = 0;
};
