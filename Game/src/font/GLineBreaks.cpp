// The places where a line of Japanese may end (see GLineBreaks.h).

#include "GLineBreaks.h"

#include <algorithm>
#include <cstddef>
#include <iterator>

namespace GLineBreaks {

namespace {

/** Characters that never start a line: closing brackets and quotes, the marks that end a
 *  clause or a sentence, the long-vowel and iteration marks, and the small kana. */
constexpr uint32_t kNoStart[] = {
    ')', ']', '}', ',', '.', '!', '?', ':', ';', '%',
    0x3001, 0x3002, 0xFF0C, 0xFF0E, 0x30FB, 0xFF1A, 0xFF1B, 0xFF1F, 0xFF01, 0xFF05, 0xFF09, 0xFF3D, 0xFF5D,
    0x3009, 0x300B, 0x300D, 0x300F, 0x3011, 0x3015, 0x3017, 0x3019, 0x201D, 0x2019, 0x2026, 0x2025,
    0x30FC, 0x3005, 0x309D, 0x309E, 0x30FD, 0x30FE, 0x301C, 0xFF5E,
    0x3041, 0x3043, 0x3045, 0x3047, 0x3049, 0x3063, 0x3083, 0x3085, 0x3087, 0x308E, 0x3095, 0x3096,
    0x30A1, 0x30A3, 0x30A5, 0x30A7, 0x30A9, 0x30C3, 0x30E3, 0x30E5, 0x30E7, 0x30EE, 0x30F5, 0x30F6,
};

/** Opening brackets and quotes, which never end a line. */
constexpr uint32_t kNoEnd[] = {'(', '[', '{', 0xFF08, 0xFF3B, 0xFF5B, 0x3008, 0x300A, 0x300C,
                               0x300E, 0x3010, 0x3014, 0x3016, 0x3018, 0x201C, 0x2018};

enum GKind { kSpace, kKanji, kHiragana, kKatakana, kLatin, kDigit, kOther };

template <size_t N> bool isOneOf(uint32_t c, const uint32_t (&list)[N]) {
    return std::find(std::begin(list), std::end(list), c) != std::end(list);
}

GKind kindOf(uint32_t c) {
    if (c == ' ' || c == '\t' || c == 0x3000)
        return kSpace;
    if ((c >= 0x4E00 && c <= 0x9FFF) || (c >= 0x3400 && c <= 0x4DBF) || c == 0x3005 || c == 0x3006)
        return kKanji;
    if (c >= 0x3041 && c <= 0x309F)
        return kHiragana;
    if ((c >= 0x30A1 && c <= 0x30FA) || c == 0x30FC)
        return kKatakana;
    if ((c >= '0' && c <= '9') || (c >= 0xFF10 && c <= 0xFF19))
        return kDigit;
    if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= 0xC0 && c <= 0x24F && c != 0xD7 && c != 0xF7) ||
        (c >= 0xFF21 && c <= 0xFF3A) || (c >= 0xFF41 && c <= 0xFF5A))
        return kLatin;
    return kOther;
}

} // namespace

uint32_t codeOf(const char *p, int32_t nBytes) {
    if (!p || nBytes <= 0)
        return 0;
    const auto b0 = static_cast<unsigned char>(p[0]);
    if (nBytes == 1 || b0 < 0xC0)
        return b0;
    uint32_t nCode = b0 & (0x3Fu >> (nBytes - 1));
    for (int32_t k = 1; k < nBytes; k++)
        nCode = (nCode << 6) | (static_cast<unsigned char>(p[k]) & 0x3Fu);
    return nCode;
}

GStrength strengthBetween(uint32_t a, uint32_t b) {
    if (isOneOf(b, kNoStart) || isOneOf(a, kNoEnd))
        return kNever;
    const GKind ka = kindOf(a), kb = kindOf(b);
    // A line ends before a space, which the next line then leaves out.
    if (ka == kSpace)
        return kNever;
    if (kb == kSpace || isOneOf(b, kNoEnd))
        return kBetweenWords;
    // After the punctuation that may end a line (the marks that never start one).
    if (isOneOf(a, kNoStart) && ka == kOther)
        return kBetweenWords;
    if (ka == kHiragana && kb != kHiragana)
        return kBetweenWords;
    if ((ka == kKanji && kb == kHiragana) || (ka == kKatakana && kb == kKatakana))
        return kInsideWord;
    // A Latin word or a number with its own letters, digits, particles or counter.
    const bool bLetters = ka == kLatin || ka == kDigit;
    if (bLetters && (kb == kLatin || kb == kDigit || kb == kHiragana))
        return kInsideWord;
    if (ka == kDigit && (kb == kKanji || kb == kKatakana))
        return kInsideWord;
    return kWeak;
}

} // namespace GLineBreaks
