// Each file goes through the engine's crash-safe writer, so an interrupted run never leaves a
// half-written file behind.

#include "BundleWriter.h"

#include "KSafeFile.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>

namespace datagen {
namespace fs = std::filesystem;

namespace {

bool sameContents(const fs::path &path, const std::vector<uint8_t> &bytes) {
    std::error_code ec;
    if (!fs::exists(path, ec) || fs::file_size(path, ec) != bytes.size()) return false;
    std::ifstream in(path, std::ios::binary);
    std::vector<uint8_t> old((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return old == bytes;
}

} // namespace

bool writeBundle(const std::string &root, const std::vector<OutputFile> &files) {
    for (const OutputFile &f : files) {
        fs::path path = fs::path(root) / f.path;
        if (sameContents(path, f.bytes)) continue;
        std::error_code ec;
        fs::create_directories(path.parent_path(), ec);
        // The writer logs why it failed.
        if (!KSafeFile::write(path.c_str(), f.bytes.data(), f.bytes.size())) {
            std::fprintf(stderr, "datagen: cannot write %s\n", path.c_str());
            return false;
        }
    }
    return true;
}

} // namespace datagen
