#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "platform/LineAlignedBytes.h"

namespace {

bool startsOnALine(const LineAlignedBytes& bytes) {
    return reinterpret_cast<std::uintptr_t>(bytes.data()) % LineAlignedBytes::kAlignment == 0;
}

// A project is read in steps (the header, then the rest, growing as it comes): what was read
// before a step must still be there after it.
TEST(LineAlignedBytes, KeepsItsBytesAndItsAlignmentWhileItGrowsAndShrinks) {
    LineAlignedBytes bytes;
    EXPECT_EQ(bytes.size(), 0u);
    const std::string text = "VLMF header";
    bytes.resize(text.size());
    text.copy(bytes.data(), text.size());
    // How much of the text the buffer still holds: a shrink gives the rest up.
    std::size_t held = text.size();
    for (const std::size_t size : {std::size_t(100), std::size_t(1) << 20, std::size_t(5), std::size_t(70000)}) {
        bytes.resize(size);
        ASSERT_EQ(bytes.size(), size);
        EXPECT_TRUE(startsOnALine(bytes)) << size;
        held = std::min(held, size);
        EXPECT_EQ(std::string(bytes.data(), held), text.substr(0, held)) << size;
    }
    bytes.truncate(3);
    EXPECT_EQ(std::string(bytes.data(), bytes.size()), "VLM");
    bytes.truncate(10);
    EXPECT_EQ(bytes.size(), 3u) << "truncating never adds bytes";
}

}  // namespace
