#pragma once
// Byte limits on UTF-8 text that never cut a character in two.
#include <cstddef>
#include <string_view>

// The longest prefix of at most maxBytes bytes that does not end inside a UTF-8 sequence. Bytes
// that are not UTF-8 at all are cut where the limit falls.
inline std::string_view Utf8Prefix(std::string_view text, std::size_t maxBytes) {
    if (text.size() <= maxBytes)
        return text;
    std::size_t end = maxBytes;
    // A sequence is at most four bytes, so at most three continuation bytes are stepped over.
    for (int i = 0; i < 3 && end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80; ++i)
        --end;
    if ((static_cast<unsigned char>(text[end]) & 0xC0) == 0x80)
        end = maxBytes;
    return text.substr(0, end);
}
