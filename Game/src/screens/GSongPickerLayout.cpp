// The song picker's arithmetic (see GSongPickerLayout.h).

#include "GSongPickerLayout.h"

namespace GSongPickerLayout {

// Splits songs into pages of six, numbered from 0: 13 songs make 3 pages, and page 2 starts at
// song 12 and holds 1. Pages past the end hold 0.
int32_t pageCount(size_t nSongs) {
    return nSongs == 0 ? 1 : static_cast<int32_t>((nSongs + kRows - 1) / kRows);
}

size_t pageStart(int32_t nPage) { return nPage > 0 ? static_cast<size_t>(nPage) * kRows : 0; }

size_t pageSize(int32_t nPage, size_t nSongs) {
    const size_t nStart = pageStart(nPage);
    if (nStart >= nSongs)
        return 0;
    return nSongs - nStart < static_cast<size_t>(kRows) ? nSongs - nStart : kRows;
}

} // namespace GSongPickerLayout
