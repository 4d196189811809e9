// The text-field edit rule. Desktop text arrives as UTF-8 while lengths and validation work
// on UTF-16 code units, as the text fields count them: the replacement is converted first.

#include "TesselAppDelegate.h"

#include <vector>

namespace {

/** UTF-16 code units of a UTF-8 text; a malformed byte counts as one unit U+FFFD. */
std::vector<uint16_t> toUtf16(const char *lpszText) {
    std::vector<uint16_t> units;
    const unsigned char *p = reinterpret_cast<const unsigned char *>(lpszText ? lpszText : "");
    while (*p) {
        uint32_t c = *p;
        int nMore = c >= 0xF0 ? 3 : c >= 0xE0 ? 2 : c >= 0xC0 ? 1 : 0;
        if (c >= 0x80 && c < 0xC0) {
            units.push_back(0xFFFD);
            p++;
            continue;
        }
        c = nMore == 3 ? (c & 0x07) : nMore == 2 ? (c & 0x0F) : nMore == 1 ? (c & 0x1F) : c;
        const unsigned char *q = p + 1;
        bool bOk = true;
        for (int i = 0; i < nMore; i++, q++) {
            if ((*q & 0xC0) != 0x80) {
                bOk = false;
                break;
            }
            c = (c << 6) | (*q & 0x3F);
        }
        if (!bOk || c > 0x10FFFF) {
            units.push_back(0xFFFD);
            p++;
            continue;
        }
        p = q;
        if (c >= 0x10000) {
            c -= 0x10000;
            units.push_back(static_cast<uint16_t>(0xD800 + (c >> 10)));
            units.push_back(static_cast<uint16_t>(0xDC00 + (c & 0x3FF)));
        } else {
            units.push_back(static_cast<uint16_t>(c));
        }
    }
    return units;
}

} // namespace

bool TesselAppDelegate::shouldChangeCharacters(int32_t nOldLength, int32_t nRangeLength, const char *lpszReplacement,
                                               int32_t nMaxChars, bool (*lpValidator)(uint16_t nChar)) {
    std::vector<uint16_t> units = toUtf16(lpszReplacement);
    if (lpValidator)
        for (uint16_t nUnit : units)
            if (!lpValidator(nUnit))
                return false;
    int64_t nNewLength = static_cast<int64_t>(nOldLength) + static_cast<int64_t>(units.size()) - nRangeLength;
    if (nNewLength >= nOldLength && nMaxChars > 0)
        return nNewLength <= nMaxChars;
    return true;
}
