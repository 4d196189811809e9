// Base64, three bytes to four characters at a time.

#include "vrxBase64.h"

#include <cstdint>

// Each pass packs up to three bytes into the top of a 24-bit word and cuts it into four 6-bit
// indexes into the alphabet.
std::string vrxBase64Encode(std::string_view szBytes, size_t nLineLength) {
    static const char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    // Rounded up so that a tail of one or two bytes gets a group: 4 bytes give (4 + 2) / 3 = 2
    // groups, 8 characters.
    const size_t nGroups = (szBytes.size() + 2) / 3;
    std::string szText;
    szText.reserve(nGroups * 4 + (nLineLength ? nGroups * 4 / nLineLength + 1 : 0));
    size_t nLine = 0;
    for (size_t i = 0; i < szBytes.size(); i += 3) {
        const size_t nTaken = szBytes.size() - i < 3 ? szBytes.size() - i : 3;
        uint32_t nBits = uint32_t(uint8_t(szBytes[i])) << 16;
        if (nTaken > 1)
            nBits |= uint32_t(uint8_t(szBytes[i + 1])) << 8;
        if (nTaken > 2)
            nBits |= uint32_t(uint8_t(szBytes[i + 2]));
        szText += kAlphabet[(nBits >> 18) & 63];
        szText += kAlphabet[(nBits >> 12) & 63];
        // Missing bytes left zero bits, so "M" alone becomes "TQ==".
        szText += nTaken > 1 ? kAlphabet[(nBits >> 6) & 63] : '=';
        szText += nTaken > 2 ? kAlphabet[nBits & 63] : '=';
        nLine += 4;
        if (nLineLength && nLine >= nLineLength) {
            szText += '\n';
            nLine = 0;
        }
    }
    return szText;
}
