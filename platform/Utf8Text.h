#pragma once
// Byte limits on UTF-8 text that never cut a character in two: one cut for every limit of the
// program (grid cells, project file fields, the link's texts).
#include <cstddef>
#include <string_view>

namespace utf8detail {

inline bool IsContinuation(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

// The length of the sequence a lead byte starts; 1 for ASCII and for bytes that start none.
inline std::size_t SequenceLength(char lead) {
    const auto b = static_cast<unsigned char>(lead);
    if ((b & 0xE0) == 0xC0)
        return 2;
    if ((b & 0xF0) == 0xE0)
        return 3;
    if ((b & 0xF8) == 0xF0)
        return 4;
    return 1;
}

}  // namespace utf8detail

// The longest prefix of at most maxBytes bytes that does not end inside a UTF-8 sequence. Bytes
// that belong to no character (continuation bytes without their lead) are cut where the limit
// falls, so that they are kept, not dropped.
inline std::string_view Utf8Prefix(std::string_view text, std::size_t maxBytes) {
    if (text.size() <= maxBytes)
        return text;
    // The character that the first byte past the limit belongs to starts at most three bytes back.
    std::size_t start = maxBytes;
    for (int i = 0; i < 3 && start > 0 && utf8detail::IsContinuation(text[start]); ++i)
        --start;
    if (utf8detail::IsContinuation(text[start]))
        return text.substr(0, maxBytes);
    if (start + utf8detail::SequenceLength(text[start]) <= maxBytes)
        return text.substr(0, maxBytes);
    return text.substr(0, start);
}
