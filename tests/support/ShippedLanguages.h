#pragma once
// The languages the game ships texts for, by the game's language names, for the tests that run
// over every one of them (the files load, every character has a glyph, every text fits its
// place), and the languages whose glyph tables this build does not hold yet.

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

/** Languages whose characters the glyph tables of this build do not hold yet, with the tables
 *  that are missing them: their cases are skipped until the tables come. */
struct MissingTables {
    const char *lpszLanguage;
    const char *lpszTables;
};
inline constexpr MissingTables kMissingTables[] = {
    {"japanese", "g_fontSmallJpData, g_fontBigJpData, g_fontSmallNewsJpData and g_fontBigNewsJpData hold only "
                 "the Latin characters until the Japanese font pages come"},
};

/** The missing tables of a language, or null when its tables hold its characters. */
inline const char *missingTablesOf(const char *lpszLanguage) {
    for (const MissingTables &missing : kMissingTables)
        if (std::strcmp(missing.lpszLanguage, lpszLanguage) == 0)
            return missing.lpszTables;
    return nullptr;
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

/** Skips the running test when the language's glyph tables do not hold its characters yet. */
#define ORV_SKIP_WITHOUT_GLYPH_TABLES(lpszLanguage)                                                                     \
    do {                                                                                                               \
        if (const char *lpszMissing_ = orvtest::missingTablesOf(lpszLanguage))                                         \
            GTEST_SKIP() << (lpszLanguage) << ": " << lpszMissing_;                                                    \
    } while (false)
