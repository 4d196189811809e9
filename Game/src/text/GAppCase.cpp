// UTF-8 case conversion for headings. The mapping is our own and ASCII-based, never the C
// library's, whose answer would follow the process locale.

#include "GApp.h"

#include "KSysDebug.h"

namespace {

// The small letters of Latin-1 with a capital 0x20 below them (every one from U+00E0 but the
// division sign; ÿ has no capital there), and œ with Œ one below it: a heading in capitals keeps
// no small letter ("CHAÎNES", not "CHAîNES").
constexpr uint32_t kFirstAccentedSmall = 0xE0, kLastAccentedSmall = 0xFE, kDivision = 0xF7;
constexpr uint32_t kSmallOe = 0x153, kCapitalOe = 0x152;

bool isAccentedSmall(uint32_t nChar) {
    return nChar >= kFirstAccentedSmall && nChar <= kLastAccentedSmall && nChar != kDivision;
}

uint32_t toUpper(uint32_t nChar) {
    if (nChar >= 'a' && nChar <= 'z')
        return nChar - 0x20;
    if (nChar == kSmallOe)
        return kCapitalOe;
    return isAccentedSmall(nChar) ? nChar - 0x20 : nChar;
}

uint32_t toLower(uint32_t nChar) {
    if (nChar >= 'A' && nChar <= 'Z')
        return nChar + 0x20;
    if (nChar == kCapitalOe)
        return kSmallOe;
    return isAccentedSmall(nChar + 0x20) ? nChar + 0x20 : nChar;
}

/** Decodes one character of at most three bytes; false at the end of the text. */
bool decode(const unsigned char *&p, uint32_t &nChar) {
    const unsigned char nLead = *p;
    if (nLead == 0)
        return false;
    p++;
    int nMore;
    if (nLead < 0xC0) {
        nChar = nLead;
        return true;
    } else if (nLead < 0xE0) {
        nChar = nLead & 0x1F;
        nMore = 1;
    } else if (nLead < 0xF0) {
        nChar = nLead & 0x0F;
        nMore = 2;
    } else {
        KAssert(nLead < 0xF0);
        nChar = 0;
        return true;
    }
    for (int i = 0; i < nMore; i++) {
        // A text cut inside a character ends there: the terminator is never read past.
        if (*p == 0) {
            KAssert(*p != 0);
            return false;
        }
        KAssert((*p & 0xC0) == 0x80);
        nChar = (nChar << 6) | (*p & 0x3F);
        p++;
    }
    return true;
}

int encodedLength(uint32_t nChar) { return nChar <= 0x7F ? 1 : nChar <= 0x7FF ? 2 : 3; }

void encode(uint32_t nChar, char *lpszOut) {
    if (nChar <= 0x7F) {
        lpszOut[0] = static_cast<char>(nChar);
    } else if (nChar <= 0x7FF) {
        lpszOut[0] = static_cast<char>(0xC0 | (nChar >> 6));
        lpszOut[1] = static_cast<char>(0x80 | (nChar & 0x3F));
    } else {
        lpszOut[0] = static_cast<char>(0xE0 | (nChar >> 12));
        lpszOut[1] = static_cast<char>(0x80 | ((nChar >> 6) & 0x3F));
        lpszOut[2] = static_cast<char>(0x80 | (nChar & 0x3F));
    }
}

void convert(char *lpszDest, const char *lpszSrc, int32_t nSize, uint32_t (*lpMap)(uint32_t)) {
    if (!lpszDest || nSize < 1)
        return;
    int32_t nOut = 0;
    const unsigned char *p = reinterpret_cast<const unsigned char *>(lpszSrc ? lpszSrc : "");
    uint32_t nChar;
    while (decode(p, nChar)) {
        nChar = lpMap(nChar);
        const int nLength = encodedLength(nChar);
        if (nOut + nLength + 1 > nSize)
            break;
        encode(nChar, lpszDest + nOut);
        nOut += nLength;
    }
    lpszDest[nOut] = 0;
}

} // namespace

void GApp::strToUpper(char *lpszDest, const char *lpszSrc, int32_t nSize) { convert(lpszDest, lpszSrc, nSize, toUpper); }

void GApp::strToLower(char *lpszDest, const char *lpszSrc, int32_t nSize) { convert(lpszDest, lpszSrc, nSize, toLower); }
