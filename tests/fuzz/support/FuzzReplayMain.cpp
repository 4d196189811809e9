// Stand-in for libFuzzer's driver: runs the target once over every file named on the command
// line, or every file inside a named folder, so that a tree without libFuzzer replays the corpora
// as ordinary tests. Fails when a named file or folder is missing or no input was found.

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
    // Named before it runs, so that a crash says which input it was.
    printf("%s\n", path.c_str());
    fflush(stdout);
    LLVMFuzzerTestOneInput(exact.data(), exact.size());
    return true;
}

int main(int argc, char **argv) {
    int nRun = 0;
    for (int i = 1; i < argc; i++) {
        std::filesystem::path path(argv[i]);
        std::error_code ec;
        if (!std::filesystem::exists(path, ec)) {
            fprintf(stderr, "no such input: %s\n", argv[i]);
            return 1;
        }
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
