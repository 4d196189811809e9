// Every character of every text of a shipped language, as written and in capitals (headings are
// drawn in capitals), has a glyph in each of the four fonts the game makes for that language:
// the texts come from the bundle's language file and the game service's achievement
// descriptions for a device in that language, the fonts from the game's choice of tables.

#include "LanguageFixture.h"

#include "GApp.h"
#include "GText.h"
#include "KGameServiceLocal.h"
#include "ShippedLanguages.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using flowtest::LanguageFixture;

class LanguageGlyphs : public LanguageFixture {
protected:
    /** The characters of the text the font has no glyph for (line feeds are never drawn). */
    /** Every missing glyph of a text in the four fonts, as written and in capitals. */
    static void expectGlyphs(const std::string &szWhere, const char *lpszText) {
        char szCapitals[2048];
        GApp::strToUpper(szCapitals, lpszText, sizeof(szCapitals));
        for (GFlow::GFontKind nKind : {GFlow::kFontSmall, GFlow::kFontBig, GFlow::kFontSmallNews, GFlow::kFontBigNews})
            for (const char *lpszForm : {lpszText, static_cast<const char *>(szCapitals)})
                EXPECT_EQ(missingGlyphs(font(nKind), lpszForm), "") << szWhere << " in font " << nKind << ": " << lpszForm;
    }
    static std::string missingGlyphs(GText *lpFont, const char *lpszText) {
        std::string szMissing;
        for (const char *lpszCursor = lpszText; *lpszCursor;) {
            const char *lpszChar = lpszCursor;
            int32_t nPage = 0;
            const int32_t nGlyph = lpFont->getCharIndex(lpszCursor, nPage, false);
            if (nGlyph < 0 && *lpszChar != '\n')
                szMissing += "\"" + std::string(lpszChar, lpszCursor) + "\" ";
        }
        return szMissing;
    }
};

TEST_P(LanguageGlyphs, EveryCharacterOfTheTextsHasAGlyphInTheLanguagesFonts) {
    ASSERT_STREQ(GApp::_szLangName, language()) << "the bundle carries the language's file";
    for (uint32_t nId = GApp::kFirstMessage; nId <= GApp::kLastMessage; nId++) {
        const char *lpszName = GApp::_lpszIdTable[nId - GApp::kFirstMessage];
        if (!*lpszName)
            continue;
        const char *lpszText = GApp::getMessage(nId);
        ASSERT_NE(lpszText, nullptr) << lpszName;
        expectGlyphs(lpszName, lpszText);
    }
    orvtest::SavedEnv savedLanguage("LANGUAGE");
    orvtest::setEnv("LANGUAGE", orvtest::deviceCodeOf(language()));
    KGameServiceLocal service(statePath().c_str(), KGameServiceLocal::kDescriptionsName);
    std::vector<KGameServiceDescription> descriptions;
    ASSERT_TRUE(service.loadDescriptions(descriptions));
    EXPECT_FALSE(descriptions.empty());
    for (const KGameServiceDescription &description : descriptions)
        for (const std::string &szText :
             {description.szTitle, description.szUnachievedDescription, description.szAchievedDescription})
            expectGlyphs(description.szIdentifier, szText.c_str());
}

INSTANTIATE_TEST_SUITE_P(Languages, LanguageGlyphs, ::testing::ValuesIn(orvtest::kShippedLanguages),
                         orvtest::languageTestName);

} // namespace
