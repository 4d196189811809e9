// UTF-8 decoding and glyph lookup of the bitmap fonts. Malformed text never makes the decoder
// read past the terminating zero: a cut or broken sequence yields the question mark.

#include "GText.h"

#include "KSysDebug.h"

#include <algorithm>

namespace {

constexpr uint32_t kQuestionMark = 0x3F;

bool isContinuation(unsigned char c) { return c >= 0x80 && c <= 0xBF; }

/** Decodes one character at p; returns the code and stores the bytes consumed in nLength. The
 *  length never covers the terminating zero. */
uint32_t decodeOne(const unsigned char *p, int32_t &nLength) {
    unsigned char b0 = p[0];
    if (b0 < 0xC0) {
        nLength = 1;
        return b0;
    }
    int32_t nWanted = b0 < 0xE0 ? 2 : (b0 < 0xF0 ? 3 : 4);
    // Step over the bytes of the sequence, stopping at the terminating zero.
    nLength = 1;
    bool bValid = true;
    while (nLength < nWanted && p[nLength] != 0) {
        if (!isContinuation(p[nLength]))
            bValid = false;
        // A four-byte lead only swallows its continuation bytes, never a following character.
        if (nWanted == 4 && !isContinuation(p[nLength]))
            break;
        nLength++;
    }
    if (nWanted == 4 || nLength < nWanted || !bValid)
        return kQuestionMark;
    if (nWanted == 2)
        return ((b0 & 0x1Fu) << 6) | (p[1] & 0x3Fu);
    return ((b0 & 0x0Fu) << 12) | ((p[1] & 0x3Fu) << 6) | (p[2] & 0x3Fu);
}

} // namespace

int32_t GText::getNumChars(const char *lpszText) {
    if (!lpszText)
        return 0;
    int32_t nCount = 0;
    for (const unsigned char *p = reinterpret_cast<const unsigned char *>(lpszText); *p; p++)
        if (!isContinuation(*p))
            nCount++;
    return nCount;
}

int32_t GText::getCharIndex(const char *&lpszCursor, int32_t &nPage, bool bBackwards) {
    nPage = 0;
    if (!lpszCursor)
        return -1;
    const unsigned char *p = reinterpret_cast<const unsigned char *>(lpszCursor);
    if (bBackwards) {
        // Back to the first byte of the character whose last byte the cursor stands on.
        for (int32_t n = 0; n < 3 && isContinuation(*p); n++)
            p--;
    }
    int32_t nLength = 0;
    uint32_t nCode = *p ? decodeOne(p, nLength) : 0;
    lpszCursor = reinterpret_cast<const char *>(bBackwards ? p - 1 : p + nLength);
    if (!_lpFontTable || nCode == 0)
        return -1;

    const auto found = std::lower_bound(_byCode.begin(), _byCode.end(), nCode,
                                        [](const std::pair<uint16_t, int32_t> &entry, uint32_t nWanted) { return entry.first < nWanted; });
    if (found == _byCode.end() || found->first != nCode)
        return -1;
    const int32_t i = found->second;
    int32_t nGlyphPage = _lpFontTable[i].nPage;
    // A record on a page outside the four slots cannot be drawn or measured.
    KAssert(nGlyphPage >= 0 && nGlyphPage < kPages);
    if (nGlyphPage < 0 || nGlyphPage >= kPages)
        return -1;
    nPage = nGlyphPage;
    return i;
}
