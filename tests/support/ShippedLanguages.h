#pragma once
// The languages the game ships texts for, by the game's language names, for the tests that run
// over every one of them (the files load, every character has a glyph, every text fits its
// place), with the device code that chooses each.

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>

namespace orvtest {

inline constexpr const char *kShippedLanguages[] = {"english", "french", "german",  "italian",
                                                    "spanish", "swedish", "dutch", "japanese"};

/** The device language code that chooses each of them (the first the game knows for it). */
struct LanguageCode {
    const char *lpszLanguage;
    const char *lpszCode;
};
inline constexpr LanguageCode kLanguageCodes[] = {
    {"english", "en"}, {"french", "fr"}, {"german", "de"}, {"italian", "it"},
    {"spanish", "es"}, {"swedish", "sv"}, {"dutch", "nl"}, {"japanese", "ja"},
};

/** The device code of a shipped language; "en" for any other name. */
inline const char *deviceCodeOf(const char *lpszLanguage) {
    for (const LanguageCode &language : kLanguageCodes)
        if (std::strcmp(language.lpszLanguage, lpszLanguage) == 0)
            return language.lpszCode;
    return "en";
}

/** The small letters left in a text that the game has put in capitals (ASCII and Latin-1 small
 *  letters, and œ; ß has no capital and ÿ none in Latin-1), as UTF-8; "" when there are none. */
inline std::string smallLettersIn(const std::string &szText) {
    std::string szFound;
    for (size_t i = 0; i < szText.size();) {
        const unsigned char c = static_cast<unsigned char>(szText[i]);
        const size_t nBytes = c < 0x80 ? 1 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4;
        uint32_t nCode = nBytes == 1 ? c : c & (0x3F >> (nBytes - 1));
        for (size_t k = 1; k < nBytes && i + k < szText.size(); k++)
            nCode = (nCode << 6) | (static_cast<unsigned char>(szText[i + k]) & 0x3F);
        const bool bSmall = (nCode >= 'a' && nCode <= 'z') ||
                            (nCode >= 0xE0 && nCode <= 0xFE && nCode != 0xF7) || nCode == 0x153;
        if (bSmall)
            szFound += szText.substr(i, nBytes);
        i += nBytes;
    }
    return szFound;
}

/** The test's name for a language parameter. */
inline std::string languageTestName(const ::testing::TestParamInfo<const char *> &info) { return info.param; }

} // namespace orvtest
