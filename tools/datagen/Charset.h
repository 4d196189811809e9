#pragma once
// The characters the Latin fonts must draw: ASCII, the Latin-1 letters and signs of the
// European languages, typographic quotes and dashes, the ellipsis, and every further
// character (below the CJK ranges) found in the shipped language files.

#include <cstdint>
#include <string>
#include <vector>

namespace datagen {

/** Sorted, unique code points, space excluded. */
std::vector<uint32_t> latinCharset(const std::string &languageDir);
/** Code points of the text of one language file (UTF-8). */
std::vector<uint32_t> languageFileCharacters(const std::string &path);

} // namespace datagen
