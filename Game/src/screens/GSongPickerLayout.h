#pragma once
// The song picker's arithmetic, apart from its widgets: the pages of rows.

#include <cstddef>
#include <cstdint>

namespace GSongPickerLayout {

/** Rows of songs on a page. */
constexpr int32_t kRows = 6;

/** Pages for a number of songs (at least 1). */
int32_t pageCount(size_t nSongs);
/** The songs of a page: first index and count. */
size_t pageStart(int32_t nPage);
size_t pageSize(int32_t nPage, size_t nSongs);

} // namespace GSongPickerLayout
