/*
 * Converts frames and their fields to and from little-endian bytes, whatever the host's byte
 * order. The readers do not check bounds, so callers must check the size first.
 */
#include "linklib/LinkFrame.h"

#include <QtEndian>

namespace linkframe {

// Needs kHeaderSize readable bytes. Limiting the length here keeps a receiver from waiting for an
// oversized payload.
bool DecodeHeader(const unsigned char* bytes, Header& header) {
    if (bytes[0] != kMagic0 || bytes[1] != kMagic1 || bytes[2] != kVersion)
        return false;
    header.kind = bytes[3];
    header.sequence = qFromLittleEndian<std::uint32_t>(bytes + 4);
    header.length = qFromLittleEndian<std::uint32_t>(bytes + 8);
    return header.length <= kMaxPayload;
}

std::string Encode(std::uint8_t kind, std::uint32_t sequence, std::string_view payload) {
    std::string frame;
    frame.reserve(kHeaderSize + payload.size());
    frame.push_back(char(kMagic0));
    frame.push_back(char(kMagic1));
    frame.push_back(char(kVersion));
    frame.push_back(char(kind));
    PutU32(frame, sequence);
    PutU32(frame, std::uint32_t(payload.size()));
    frame.append(payload);
    return frame;
}

void PutU16(std::string& out, std::uint16_t value) {
    out.push_back(char(value & 0xFF));
    out.push_back(char(value >> 8));
}

// The low half goes first: 0x00012345 becomes 45 23 01 00.
void PutU32(std::string& out, std::uint32_t value) {
    PutU16(out, std::uint16_t(value));
    PutU16(out, std::uint16_t(value >> 16));
}

std::uint16_t GetU16(std::string_view in, std::size_t at) {
    return qFromLittleEndian<std::uint16_t>(reinterpret_cast<const unsigned char*>(in.data()) + at);
}

std::uint32_t GetU32(std::string_view in, std::size_t at) {
    return qFromLittleEndian<std::uint32_t>(reinterpret_cast<const unsigned char*>(in.data()) + at);
}

void PutAddress(std::string& out, const Address& address) {
    PutU16(out, address.station);
    out.push_back(char(address.slot));
    // A filler byte that puts wordAddress at offset 4, where GetAddress reads it, and makes the
    // total 12 bytes.
    out.push_back('\0');
    PutU32(out, address.wordAddress);
    PutU32(out, address.count);
}

// The text must hold at least kAddressSize bytes; byte 3 is skipped.
Address GetAddress(std::string_view in) {
    Address address;
    address.station = GetU16(in, 0);
    address.slot = std::uint8_t(in[2]);
    address.wordAddress = GetU32(in, 4);
    address.count = GetU32(in, 8);
    return address;
}

}  // namespace linkframe
