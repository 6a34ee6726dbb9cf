// Line texts come from the clipboard and from files: splitting and rebuilding them must stay
// inside their buffers and keep a line's part count whatever the bytes are.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "velgrid/Utilities.h"

namespace {

std::string firstLine(const std::string& text) {
    const size_t end = text.find_first_of("\r\n");
    return end == std::string::npos ? text : text.substr(0, end);
}

// Takes a copy because DivideString is given a writable buffer.
int partCount(std::string text) { return DivideString(text.data()); }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size) {
    const std::string input(reinterpret_cast<const char*>(data), size);
    // The first NUL separates the line from the replacement parts, and a second one ends the
    // parts. Neither text then holds a NUL, so c_str() passes it whole.
    const size_t split = input.find('\0');
    const std::string line = firstLine(input.substr(0, split));
    const std::string other = split == std::string::npos ? std::string() : input.substr(split + 1);
    const std::string parts = other.substr(0, other.find('\0'));
    const int count = partCount(line);

    std::vector<char> dst(line.size() + 3);
    // Parts 0 to -1 must give the whole line back with the same count.
    if (GetPartsOfTabSeparatedString(line.c_str(), dst.data(), 0, -1) != count)
        std::abort();
    if (firstLine(dst.data()) != line)
        std::abort();

    std::vector<char> rebuilt(line.size() + parts.size() + count + 3);
    std::memcpy(rebuilt.data(), line.c_str(), line.size() + 1);
    // The start may lie beyond the last part; the count must hold even then.
    const int at = size ? data[0] % 4 : 0;
    const int replaced = SetPartsOfTabSeparatedString(rebuilt.data(), parts.c_str(), at);
    if (replaced < 0 || replaced > count || partCount(rebuilt.data()) != count)
        std::abort();

    // Zero filling keeps the text terminated after a copy of up to kNumTextMax bytes.
    char text[kNumTextMax + 1] = {};
    std::memcpy(text, line.c_str(), std::min<size_t>(line.size(), kNumTextMax));
    // Gives -10 to 109, so negative and reversed selections occur; a byte of 200 gives 70.
    const int selStart = size > 1 ? int(data[1] % 120) - 10 : 0;
    const int selEnd = size > 2 ? int(data[2] % 120) - 10 : 0;
    const char* end = InsertNumString(text, parts.c_str(), size > 3 ? data[3] % 20 : 0, 0, selStart, selEnd);
    if (std::strlen(text) > size_t(kNumTextMax) || end < text || end > text + std::strlen(text))
        std::abort();

    int first = 0;
    int last = 0;
    SearchPartialString(line.c_str(), parts.c_str(), kSearchIgnoreCase, &first, &last);
    // The cast keeps the comparison signed, so a negative last passes, and for an empty line
    // nothing else does.
    if (first > last || last >= int(line.size()))
        std::abort();
    SearchPartialString(line.c_str(), parts.c_str(), 0, &first, &last);
    // Without the ignore-case flag, a reported match must equal the searched bytes exactly.
    if (first >= 0 && line.compare(size_t(first), parts.size(), parts) != 0)
        std::abort();
    return 0;
}
