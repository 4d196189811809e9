// Stand-in for libFuzzer's driver: runs the target once over every file named on the command
// line, or every file inside a named folder. Fails when no input was found.

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *lpData, size_t nSize);

static bool runFile(const std::filesystem::path &path) {
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return false;
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // An exact-size heap copy, so that a read past the input is caught by the sanitizers.
    std::vector<uint8_t> exact(bytes.begin(), bytes.end());
    exact.shrink_to_fit();
    LLVMFuzzerTestOneInput(exact.data(), exact.size());
    return true;
}

int main(int argc, char **argv) {
    int nRun = 0;
    for (int i = 1; i < argc; i++) {
        std::filesystem::path path(argv[i]);
        std::error_code ec;
        if (std::filesystem::is_directory(path, ec)) {
            for (const auto &entry : std::filesystem::directory_iterator(path, ec))
                if (entry.is_regular_file() && runFile(entry.path()))
                    nRun++;
        } else if (runFile(path)) {
            nRun++;
        }
    }
    printf("replayed %d inputs\n", nRun);
    return nRun > 0 ? 0 : 1;
}
