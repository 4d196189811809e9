// The song picker's arithmetic and texts (see GSongPickerLayout.h).

#include "GSongPickerLayout.h"

#include "GText.h"

namespace GSongPickerLayout {

namespace {

constexpr const char *kEllipsis = "...";

float widthOf(GText *lpFont, const std::string &szText, float fKerning, float fZoom) {
    if (!lpFont || szText.empty())
        return 0;
    const float fWidth = lpFont->getStringWidth(szText.c_str(), fKerning, fZoom, false);
    return fWidth > 0 ? fWidth : 0;
}

bool isContinuation(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

} // namespace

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

std::string fitText(GText *lpFont, const std::string &szText, float fWidth, float fKerning, float fZoom,
                    bool bKeepEnd) {
    if (widthOf(lpFont, szText, fKerning, fZoom) <= fWidth)
        return szText;
    std::string szKept = szText;
    while (!szKept.empty()) {
        // One whole character less at the cut end.
        if (bKeepEnd) {
            size_t n = 1;
            while (n < szKept.size() && isContinuation(szKept[n]))
                n++;
            szKept.erase(0, n);
        } else {
            size_t n = szKept.size() - 1;
            while (n > 0 && isContinuation(szKept[n]))
                n--;
            szKept.erase(n);
        }
        const std::string szShown = bKeepEnd ? kEllipsis + szKept : szKept + kEllipsis;
        if (widthOf(lpFont, szShown, fKerning, fZoom) <= fWidth)
            return szShown;
    }
    return kEllipsis;
}

} // namespace GSongPickerLayout
