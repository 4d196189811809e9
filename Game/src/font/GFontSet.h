#pragma once
// The game's four fonts for a language: each a glyph table with the pages it is drawn from
// (pictures of the graphics table), a kerning and a vertical offset per page. The Latin
// languages draw from the Latin page alone; Japanese, Korean and Chinese have a page of their
// own characters beside it.

#include <cstdint>

class GText;

namespace GFontSet {

enum GFontKind : int32_t { kFontSmall = 0, kFontBig = 1, kFontSmallNews = 2, kFontBigNews = 3 };

/** One of the four fonts with its glyph table, pages, kerning and offsets for the language, on
 *  the pictures loaded now. */
GText *makeFont(GFontKind nKind, const char *lpszLanguage);
/** Detaches the font's pages and deletes it; the pointer is cleared. */
void deleteFont(GText *&lpFont);
/** The picture of the page of the language's own characters of a font; -1 for a language whose
 *  characters all lie on the Latin page. */
int32_t ownPagePicture(GFontKind nKind, const char *lpszLanguage);

} // namespace GFontSet
