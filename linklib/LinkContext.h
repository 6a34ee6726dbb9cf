#pragma once
// The 304-byte block in which the link library keeps its state for one caller. Bytes 2..81 hold
// the application name; the rest is laid out here. Everything that does not fit (the transport,
// the chosen settings) lives in a table of the library, found through the context's id, so a
// stale or foreign block can never make the library follow a wild pointer.
#include <cstddef>
#include <cstdint>

struct LinkContext {
    unsigned char bytes[304];
};
static_assert(sizeof(LinkContext) == 304);

namespace linklib::layout {

inline constexpr std::size_t kKind = 0;         // u16: the constant given to PrepareContext
inline constexpr std::size_t kName = 2;         // application name, zero-terminated
inline constexpr std::size_t kNameBytes = 80;   // including the terminating zero
inline constexpr std::size_t kLanguage = 82;    // u16: 0 Japanese messages, 1 English
inline constexpr std::size_t kFlags = 84;       // u32
inline constexpr std::size_t kId = 88;          // u64: the library's table entry, 0 = none

inline constexpr std::uint32_t kFlagPrepared = 0x1;
inline constexpr std::uint32_t kFlagInitialised = 0x2;
inline constexpr std::uint32_t kFlagConnected = 0x4;

}  // namespace linklib::layout
