#pragma once
// The song picker's arithmetic and texts, apart from its widgets: the pages of rows, and texts
// shortened with "..." to fit a width in a font.

#include <cstdint>
#include <string>

class GText;

namespace GSongPickerLayout {

/** Rows of songs on a page. */
constexpr int32_t kRows = 6;

/** Pages for a number of songs (at least 1). */
int32_t pageCount(size_t nSongs);
/** The songs of a page: first index and count. */
size_t pageStart(int32_t nPage);
size_t pageSize(int32_t nPage, size_t nSongs);

/** The text as it stands when it fits the width, else cut at its end (bKeepEnd false) or at its
 *  start (bKeepEnd true, for a folder's path) with "..." in place of what was cut, never cutting
 *  a character in two. */
std::string fitText(GText *lpFont, const std::string &szText, float fWidth, float fKerning, float fZoom,
                    bool bKeepEnd);

} // namespace GSongPickerLayout
