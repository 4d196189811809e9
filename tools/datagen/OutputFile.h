#pragma once
// One generated file: its path inside the bundle folder and its bytes.

#include <cstdint>
#include <string>
#include <vector>

namespace datagen {

struct OutputFile {
    std::string path; // relative to the bundle folder, '/' separated, e.g. "data/sfx/click.ogg"
    std::vector<uint8_t> bytes;
};

inline OutputFile textFile(const std::string &path, const std::string &text) {
    return {path, std::vector<uint8_t>(text.begin(), text.end())};
}

} // namespace datagen
