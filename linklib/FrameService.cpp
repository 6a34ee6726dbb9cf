/*
 * Answers link protocol requests for a simulated unit, working on plain byte buffers. ServeFrames
 * takes complete frames from the front of the buffer, Handle checks each payload and calls the
 * unit, and the outcome decides whether a reply is added, nothing is sent or serving ends. An
 * error reported by the unit travels as a status in a normal reply, while a malformed frame gets a
 * refusal and ends the connection.
 */
#include "linklib/FrameService.h"

#include <string_view>
#include <vector>

#include "linklib/LinkErrors.h"
#include "linklib/LinkFrame.h"
#include "unitsim/SimUnit.h"

namespace {

// Handle fills its reply only for Reply; for Refuse, ServeFrames builds the answer.
enum class Outcome { Reply, Silent, Drop, Refuse };

// Handle deals with Dropped and Silent before it asks for a status, so the last return is only a
// fallback.
int StatusOf(SimAccess access) {
    switch (access) {
    case SimAccess::Ok:
        return 0;
    case SimAccess::NoUnit:
        return linklib::kErrNoUnit;
    case SimAccess::OutOfRange:
        return linklib::kErrAddress;
    case SimAccess::Dropped:
    case SimAccess::Silent:
        break;
    }
    return linklib::kErrProtocol;
}

// Bounds the allocation and the reply: 1024 words give 4 + 2048 = 2052 payload bytes, within
// kMaxPayload (2060).
bool CountAcceptable(std::uint32_t count) { return count >= 1 && count <= linkframe::kMaxWords; }

std::string Refusal(std::uint32_t sequence) {
    std::string status;
    linkframe::PutU32(status, std::uint32_t(linklib::kErrProtocol));
    return linkframe::Encode(linkframe::kRefused, sequence, status);
}

// Every reply body starts with a 32-bit status, 0 for success. Hello and a successful read add
// data and return early; the other cases share the status reply at the end.
Outcome Handle(CSimUnit& unit, const linkframe::Header& header, std::string_view payload, std::string& reply) {
    std::string body;
    SimAccess access = SimAccess::Ok;
    switch (header.kind) {
    case linkframe::kHello:
        if (!payload.empty())
            return Outcome::Refuse;
        linkframe::PutU32(body, 0);
        linkframe::PutU16(body, linkframe::kVersion);
        linkframe::PutU16(body, std::uint16_t(linkframe::kMaxWords));
        reply = linkframe::Encode(header.kind | linkframe::kReply, header.sequence, body);
        return Outcome::Reply;
    case linkframe::kConfirm:
        if (payload.size() != 4)
            return Outcome::Refuse;
        // Bytes 0 and 1 are the station and byte 2 the slot; byte 3 is not looked at.
        access = unit.Confirm(linkframe::GetU16(payload, 0), std::uint8_t(payload[2]));
        break;
    case linkframe::kRead: {
        if (payload.size() != linkframe::kAddressSize)
            return Outcome::Refuse;
        const linkframe::Address a = linkframe::GetAddress(payload);
        if (!CountAcceptable(a.count))
            return Outcome::Refuse;
        std::vector<std::uint16_t> words(a.count);
        access = unit.Read(a.station, a.slot, a.wordAddress, a.count, words.data());
        if (access == SimAccess::Ok) {
            linkframe::PutU32(body, 0);
            for (std::uint16_t w : words)
                linkframe::PutU16(body, w);
            reply = linkframe::Encode(header.kind | linkframe::kReply, header.sequence, body);
            return Outcome::Reply;
        }
        break;
    }
    case linkframe::kWrite: {
        if (payload.size() < linkframe::kAddressSize)
            return Outcome::Refuse;
        const linkframe::Address a = linkframe::GetAddress(payload);
        // The size must match exactly, so the loop below cannot read past the payload: 3 words
        // need 12 + 6 = 18 bytes.
        if (!CountAcceptable(a.count) || payload.size() != linkframe::kAddressSize + 2 * std::size_t(a.count))
            return Outcome::Refuse;
        std::vector<std::uint16_t> words(a.count);
        for (std::uint32_t i = 0; i < a.count; ++i)
            words[i] = linkframe::GetU16(payload, linkframe::kAddressSize + 2 * i);
        access = unit.Write(a.station, a.slot, a.wordAddress, a.count, words.data());
        break;
    }
    default:
        return Outcome::Refuse;
    }
    if (access == SimAccess::Silent)
        return Outcome::Silent;
    if (access == SimAccess::Dropped)
        return Outcome::Drop;
    linkframe::PutU32(body, std::uint32_t(StatusOf(access)));
    reply = linkframe::Encode(header.kind | linkframe::kReply, header.sequence, body);
    return Outcome::Reply;
}

}  // namespace

FrameVerdict ServeFrames(CSimUnit& unit, QByteArray& buffer, std::string& out) {
    qsizetype used = 0;
    FrameVerdict verdict = FrameVerdict::Continue;
    while (verdict == FrameVerdict::Continue && buffer.size() - used >= qsizetype(linkframe::kHeaderSize)) {
        linkframe::Header header;
        if (!linkframe::DecodeHeader(reinterpret_cast<const unsigned char*>(buffer.constData() + used), header)) {
            // No sequence number can be relied on after a bad header, so the refusal carries 0.
            // The start of the next frame is unknown too, hence the close.
            out += Refusal(0);
            verdict = FrameVerdict::Close;
            break;
        }
        // The rest of the payload has not arrived; the header stays in the buffer and is decoded
        // again on the next call.
        if (buffer.size() - used < qsizetype(linkframe::kHeaderSize + header.length))
            break;
        const std::string_view payload(buffer.constData() + used + linkframe::kHeaderSize, header.length);
        // Counted before the frame is handled, so a refused or dropped frame is removed as well.
        used += qsizetype(linkframe::kHeaderSize + header.length);
        std::string reply;
        switch (Handle(unit, header, payload, reply)) {
        case Outcome::Reply:
            out += reply;
            break;
        case Outcome::Silent:
            break;
        case Outcome::Drop:
            verdict = FrameVerdict::Drop;
            break;
        case Outcome::Refuse:
            out += Refusal(header.sequence);
            verdict = FrameVerdict::Close;
            break;
        }
    }
    // Removal waits until the loop is over because payload is a view into the buffer.
    buffer.remove(0, used);
    return verdict;
}
