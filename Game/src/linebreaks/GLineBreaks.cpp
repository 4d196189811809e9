// The places where a line of Japanese may end (see GLineBreaks.h).

#include "GLineBreaks.h"

#include <algorithm>
#include <cstddef>
#include <iterator>

namespace GLineBreaks {

namespace {

/** Closing brackets and quotes and the marks that end a clause or a sentence: they never start
 *  a line, and a line may end after them. */
constexpr uint32_t kClosing[] = {
    ')', ']', '}', ',', '.', '!', '?', ':', ';',
    0x3001, 0x3002, 0xFF0C, 0xFF0E, 0x30FB, 0xFF1A, 0xFF1B, 0xFF1F, 0xFF01, 0xFF09, 0xFF3D, 0xFF5D,
    0x3009, 0x300B, 0x300D, 0x300F, 0x3011, 0x3015, 0x3017, 0x3019, 0x201D, 0x2019, 0x2026, 0x2025,
};

/** The other characters that never start a line, as they belong to the one before them: the
 *  per cent sign, the long-vowel, iteration and wave marks and the small kana. */
constexpr uint32_t kNoStart[] = {
    '%', 0xFF05, 0x30FC, 0x3005, 0x309D, 0x309E, 0x30FD, 0x30FE, 0x301C, 0xFF5E,
    0x3041, 0x3043, 0x3045, 0x3047, 0x3049, 0x3063, 0x3083, 0x3085, 0x3087, 0x308E, 0x3095, 0x3096,
    0x30A1, 0x30A3, 0x30A5, 0x30A7, 0x30A9, 0x30C3, 0x30E3, 0x30E5, 0x30E7, 0x30EE, 0x30F5, 0x30F6,
};

/** The closing brackets and quotes among them: a particle after one belongs to the quoted word. */
constexpr uint32_t kClosingBrackets[] = {')', ']', '}', 0xFF09, 0xFF3D, 0xFF5D, 0x3009, 0x300B, 0x300D,
                                         0x300F, 0x3011, 0x3015, 0x3017, 0x3019, 0x201D, 0x2019};

/** Opening brackets and quotes, which never end a line. */
constexpr uint32_t kNoEnd[] = {'(', '[', '{', 0xFF08, 0xFF3B, 0xFF5B, 0x3008, 0x300A, 0x300C,
                               0x300E, 0x3010, 0x3014, 0x3016, 0x3018, 0x201C, 0x2018};

/** The particles of one hiragana that end a phrase: を, は, が, に, で, と, の, も, へ, や. */
constexpr uint32_t kParticles[] = {0x3092, 0x306F, 0x304C, 0x306B, 0x3067, 0x3068, 0x306E, 0x3082, 0x3078, 0x3084};
constexpr uint32_t kParticleWo = 0x3092;
/** The te-form's て. */
constexpr uint32_t kTe = 0x3066;

/** The kana of the i and e rows that end a verb's stem (受け, 守り, 書き): between two kanji such a
 *  lone kana joins them into one word (受け止める, 守り人, 書き込み). The particles are not among
 *  them. */
constexpr uint32_t kStemEndings[] = {0x304D, 0x3057, 0x3061, 0x3072, 0x307F, 0x308A, 0x304E, 0x3058, 0x3073,
                                     0x3051, 0x305B, 0x306D, 0x3081, 0x308C, 0x3052, 0x305C, 0x3079, 0x3048};

enum GKind { kSpace, kKanji, kHiragana, kKatakana, kMark, kLatin };

template <size_t N> bool isOneOf(uint32_t c, const uint32_t (&list)[N]) {
    return std::find(std::begin(list), std::end(list), c) != std::end(list);
}

GKind kindOf(uint32_t c) {
    if (c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == 0x3000)
        return kSpace;
    if ((c >= 0x4E00 && c <= 0x9FFF) || (c >= 0x3400 && c <= 0x4DBF) || (c >= 0xF900 && c <= 0xFAFF) ||
        (c >= 0x3005 && c <= 0x3007))
        return kKanji;
    if (c >= 0x3041 && c <= 0x309F)
        return kHiragana;
    if ((c >= 0x30A0 && c <= 0x30FF && c != 0x30FB) || (c >= 0x31F0 && c <= 0x31FF) || (c >= 0xFF66 && c <= 0xFF9F))
        return kKatakana;
    // Full-width letters and digits are letters; the rest of the full-width forms and the CJK
    // symbols are the marks of Japanese writing.
    const bool bWideLetter = (c >= 0xFF10 && c <= 0xFF19) || (c >= 0xFF21 && c <= 0xFF3A) || (c >= 0xFF41 && c <= 0xFF5A);
    if ((c >= 0x3000 && c <= 0x303F) || c == 0x30FB || (c >= 0xFF00 && c <= 0xFF65 && !bWideLetter))
        return kMark;
    return kLatin;
}

bool isDigit(uint32_t c) { return (c >= '0' && c <= '9') || (c >= 0xFF10 && c <= 0xFF19); }

GStrength afterHiragana(uint32_t a, uint32_t b, uint32_t c) {
    const GKind kc = kindOf(c);
    // A particle on its own after a word (人々は, 玉の): what follows begins a new phrase.
    const bool bParticle = isOneOf(b, kParticles);
    const bool bLoneParticle = bParticle && kindOf(a) != kHiragana;
    const bool bParticleNext = isOneOf(c, kParticles);
    if (b == kParticleWo)
        return kBetweenWords;
    // After the te-form an auxiliary verb may follow (して / ください, 書いて / みませんか), but
    // not a particle (すべての, とても).
    if (kc == kHiragana)
        return bLoneParticle || (b == kTe && !bParticleNext) ? kBetweenRuns : kInsidePhrase;
    if (bParticle)
        return kBetweenWords;
    if (kc == kKanji && kindOf(a) == kKanji && isOneOf(b, kStemEndings))
        return kInsidePhrase;
    return kBetweenRuns;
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

GStrength strengthAt(uint32_t a, uint32_t b, uint32_t c, uint32_t d) {
    if (b == 0 || c == 0)
        return kNever;
    const GKind kb = kindOf(b), kc = kindOf(c);
    // A line ends before a space, which the next line then leaves out, and never after one.
    if (kb == kSpace || isOneOf(c, kClosing) || isOneOf(c, kNoStart) || isOneOf(b, kNoEnd))
        return kNever;
    if (kc == kSpace)
        return kb == kLatin && kindOf(d) == kLatin ? kInsidePhrase : kBetweenWords;
    // A run of Latin letters, digits and signs breaks only at its spaces.
    if (kb == kLatin && kc == kLatin)
        return kNever;
    if (isOneOf(b, kClosingBrackets) && kc == kHiragana)
        return kInsideWord;
    if (isOneOf(c, kNoEnd) || isOneOf(b, kClosing))
        return kBetweenWords;
    switch (kb) {
    case kHiragana:
        return afterHiragana(a, b, c);
    case kKanji:
        return kc == kHiragana ? kInsideWord : kInsidePhrase;
    case kKatakana:
        return kc == kKatakana || kc == kHiragana ? kInsideWord : kInsidePhrase;
    case kLatin:
        // A number and its counter, a Latin word and its particle.
        return isDigit(b) || kc == kHiragana ? kInsideWord : kInsidePhrase;
    default:
        return kInsidePhrase;
    }
}

void GPlaces::note(GStrength nStrength, int32_t nAt, float fWidth) {
    _bSeen[nStrength] = true;
    _nAt[nStrength] = nAt;
    _fWidth[nStrength] = fWidth;
}

bool GPlaces::best(float fLineWidth, int32_t &nAt, float &fWidth) const {
    // An end of a phrase in the line's last part; a place in its first third would leave it
    // short. A weaker place does not count there: it could part a word, or a verb's ending from
    // its stem (受け / 止める, しよ / う), which a shorter line does not.
    for (int32_t nStrength = kBetweenWords; nStrength >= kBetweenRuns; nStrength--) {
        if (!_bSeen[nStrength] || _fWidth[nStrength] < fLineWidth * kLastPart)
            continue;
        nAt = _nAt[nStrength];
        fWidth = _fWidth[nStrength];
        return true;
    }
    for (int32_t nStrength = kBetweenWords; nStrength > kNever; nStrength--) {
        if (!_bSeen[nStrength])
            continue;
        nAt = _nAt[nStrength];
        fWidth = _fWidth[nStrength];
        return true;
    }
    return false;
}

} // namespace GLineBreaks
