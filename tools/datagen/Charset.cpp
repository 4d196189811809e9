// Character set of the Latin fonts.

#include "Charset.h"

#include "CjkCharset.h"

#include "FontFace.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>

namespace datagen {

// Language files are read whole as raw bytes and decoded from UTF-8, and a file that cannot be
// opened counts as empty text. latinCharset merges those characters with fixed ranges in a set,
// which makes its result sorted and unique.
std::vector<uint32_t> languageFileCharacters(const std::string &path) {
    std::ifstream in(path, std::ios::binary);
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return decodeUtf8(text);
}

std::vector<uint32_t> latinCharset(const std::string &languageDir) {
    std::set<uint32_t> codes;
    for (uint32_t c = 33; c <= 126; c++) codes.insert(c);
    // Starting at 0xA1 leaves out the no-break space, and 0xAD is the soft hyphen.
    for (uint32_t c = 0xA1; c <= 0xFF; c++)
        if (c != 0xAD) codes.insert(c);
    for (uint32_t c : {0x152u, 0x153u, 0x2013u, 0x2014u, 0x2018u, 0x2019u, 0x201Cu, 0x201Du, 0x2026u}) codes.insert(c);
    std::error_code ec;
    // With the error code, a missing folder tests false instead of throwing, leaving just the
    // fixed characters.
    if (!languageDir.empty() && std::filesystem::is_directory(languageDir, ec)) {
        std::vector<std::filesystem::path> files;
        for (const auto &entry : std::filesystem::directory_iterator(languageDir, ec))
            if (entry.path().extension() == ".lng") files.push_back(entry.path());
        std::sort(files.begin(), files.end());
        for (const auto &file : files)
            for (uint32_t c : languageFileCharacters(file.string()))
                if (c > 32 && c != 0xFFFD && c != 0xFEFF && c < kCjkFirst) codes.insert(c);
    }
    return {codes.begin(), codes.end()};
}

} // namespace datagen
