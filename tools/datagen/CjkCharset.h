#pragma once
// The characters the Japanese, Korean and simplified Chinese font pages carry: for each
// language its script's common set and punctuation, and every character of its language file
// that the Latin page cannot draw, read when the data set is made so that a changed text
// never lacks a glyph.

#include <cstdint>
#include <string>
#include <vector>

namespace datagen {

/** Characters from here on (the CJK radicals, ideographs, kana, Hangul and fullwidth forms) are
 *  left off the Latin pages. */
constexpr uint32_t kCjkFirst = 0x2E80;

enum class CjkLanguage { Japanese, Korean, ChineseSimplified };

constexpr CjkLanguage kCjkLanguages[] = {CjkLanguage::Japanese, CjkLanguage::Korean, CjkLanguage::ChineseSimplified};

/** "Jp", "Kr", "CnSimp": the language's part of the glyph tables' names. */
const char *cjkTableSuffix(CjkLanguage language);
/** "jp", "kr", "cnsimp": the language's part of the font pages' file names. */
const char *cjkPageSuffix(CjkLanguage language);
/** "japanese.lng", "korean.lng", "chinesesi.lng". */
const char *cjkLanguageFile(CjkLanguage language);
/** The face of the Noto CJK collections drawn for the language. */
int cjkFaceIndex(CjkLanguage language);

/** The set every page of the language carries: its script's letters (the kana, the Hangul
 *  jamo and common syllables, the common Chinese characters) and the CJK punctuation. */
std::vector<uint32_t> cjkCommonSet(CjkLanguage language);
/** The kanji of the first level of JIS X 0208 (its rows 16 to 47), the 2,965 in everyday use,
 *  as the C library's EUC-JP converter gives them: the small Japanese font carries them so that
 *  the song picker draws the player's Japanese file names in any language of the game. */
std::vector<uint32_t> jisFirstLevelKanji();
/** Whether a character of a language file belongs on the CJK page rather than the Latin one. */
bool isCjkCharacter(uint32_t code);

} // namespace datagen
