#pragma once
// Frames of our link protocol (see PROTOCOL.md): a 12-byte little-endian header and a payload
// whose length is checked against what its kind allows before anything is read from it.
#include <cstdint>
#include <string>
#include <string_view>

namespace linkframe {

inline constexpr std::uint8_t kMagic0 = 'V';
inline constexpr std::uint8_t kMagic1 = 'L';
inline constexpr std::uint8_t kVersion = 1;
inline constexpr std::size_t kHeaderSize = 12;
inline constexpr std::uint32_t kMaxWords = 1024;
inline constexpr std::uint32_t kMaxPayload = 12 + 2 * kMaxWords;

enum Kind : std::uint8_t {
    kHello = 1,
    kConfirm = 2,
    kRead = 3,
    kWrite = 4,
    kReply = 0x80,    // or-ed into the request's kind
    kRefused = 0xFF,  // the server could not use a frame; it closes the connection after this
};

struct Header {
    std::uint8_t kind = 0;
    std::uint32_t sequence = 0;
    std::uint32_t length = 0;
};

// Reads a header; false when the magic, the version or the length is not acceptable.
bool DecodeHeader(const unsigned char* bytes, Header& header);
std::string Encode(std::uint8_t kind, std::uint32_t sequence, std::string_view payload);

// Little-endian helpers over byte strings.
void PutU16(std::string& out, std::uint16_t value);
void PutU32(std::string& out, std::uint32_t value);
std::uint16_t GetU16(std::string_view in, std::size_t at);
std::uint32_t GetU32(std::string_view in, std::size_t at);

// An address request (station, slot, word address, count) as the READ and WRITE payloads start.
struct Address {
    std::uint16_t station = 0;
    std::uint8_t slot = 0;
    std::uint32_t wordAddress = 0;
    std::uint32_t count = 0;
};
inline constexpr std::size_t kAddressSize = 12;
void PutAddress(std::string& out, const Address& address);
Address GetAddress(std::string_view in);

}  // namespace linkframe
