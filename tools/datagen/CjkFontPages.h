#pragma once
// The Japanese, Korean and simplified Chinese font pages: the characters of each language drawn
// from the bold Noto CJK faces (sans for the small and big fonts, serif for the newspaper's news
// fonts) at the pixel sizes of the Latin fonts, on the Latin fonts' baseline, as page 1 of the
// language's glyph tables.

#include "FontPages.h"

#include <string>

namespace datagen {

/** The three pages of one language and the page-1 records of its four tables. */
CjkFonts buildCjkFonts(CjkLanguage language, const std::string &languageDir);

/** The characters of one CJK font: the language's common set, and every character of its
 *  language file in dir that is a CJK character or that the Latin face lacks; the small Japanese
 *  font also the first level of JIS kanji, for the names of the player's songs. */
std::vector<uint32_t> cjkFontCharset(CjkLanguage language, FontKind kind, const std::string &languageDir);

} // namespace datagen
