// Runs a fuzz target over saved inputs without libFuzzer: every file named on the command line,
// and every file in a folder named there. A folder without inputs fails, so that a corpus cannot
// go missing unnoticed; an input that makes the target fail ends the run as it would the fuzzer.
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);

namespace {

bool Replay(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in)
        return false;
    const std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // A copy of exactly the input's size, so that a read past its end is caught by the sanitizers.
    std::vector<std::uint8_t> exact(bytes.begin(), bytes.end());
    std::printf("%s (%zu bytes)\n", file.string().c_str(), exact.size());
    std::fflush(stdout);
    LLVMFuzzerTestOneInput(exact.empty() ? nullptr : exact.data(), exact.size());
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    int replayed = 0;
    for (int i = 1; i < argc; ++i) {
        const std::filesystem::path path(argv[i]);
        std::error_code error;
        if (std::filesystem::is_directory(path, error)) {
            int inFolder = 0;
            for (const auto& entry : std::filesystem::directory_iterator(path))
                if (entry.is_regular_file() && Replay(entry.path()))
                    ++inFolder;
            if (inFolder == 0) {
                std::fprintf(stderr, "%s: no inputs\n", argv[i]);
                return 1;
            }
            replayed += inFolder;
        } else if (Replay(path)) {
            ++replayed;
        } else {
            std::fprintf(stderr, "%s: cannot be read\n", argv[i]);
            return 1;
        }
    }
    std::printf("%d inputs replayed\n", replayed);
    return replayed > 0 ? 0 : 1;
}
