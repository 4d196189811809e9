// The screens' texts fit their places in every shipped language, measured with the language's
// real fonts as the screens measure them: every story headline, in capitals (the big one at its
// language's zoom without tightening, the smaller ones fitting their places where they are
// shrunk no further than to stay readable, their words still apart), and every text of the upgrade shop's description
// screen, line by line, in its 250 by 170 pixels.

#include "LanguageFixture.h"

#include "GApp.h"
#include "GGame.h"
#include "GLevelUi.h"
#include "GStoryPage.h"
#include "ShippedLanguages.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

using ScreenTextsFit = flowtest::LanguageFixture;

TEST_P(ScreenTextsFit, EveryStoryHeadlineFitsReadably) {
    for (int32_t w = 1; w <= 10; w++) {
        for (int32_t i = 0; i < 3; i++) {
            char szText[256];
            GApp::strToUpper(szText, GLevelUi::message(1052 + 3 * w + i), sizeof(szText));
            GText *lpFont = i == 0 ? GGame::_lpFontBigNews : GGame::_lpFontSmallNews;
            auto widthOf = [&](float k, float z) { return GLevelUi::textWidth(lpFont, szText, k, z); };
            EXPECT_EQ(orvtest::smallLettersIn(szText), "") << "left small in capitals: " << szText;
            if (i == 0) {
                const float fZoom = GStoryPage::bigHeadlineZoom(language(), w);
                EXPECT_FLOAT_EQ(GStoryPage::fitBigHeadline(widthOf, fZoom).fKerning, 0) << szText;
            } else {
                // Fitted, it fits: no smaller than its legible zoom, no wider than its place; and
                // shrunk, its words stay apart (a word space of 3 pixels or more as drawn).
                const GStoryPage::GFit fit = GStoryPage::fitSmallText(widthOf, GStoryPage::kMaxWidth[i]);
                EXPECT_LE(widthOf(fit.fKerning, fit.fZoom), GStoryPage::kMaxWidth[i]) << szText;
                if (strchr(szText, ' ')) {
                    const float fSpace = widthOf(fit.fKerning, fit.fZoom) - [&] {
                        std::string szJoined(szText);
                        szJoined.erase(szJoined.find(' '), 1);
                        return GLevelUi::textWidth(lpFont, szJoined.c_str(), fit.fKerning, fit.fZoom);
                    }();
                    EXPECT_GE(fSpace, 3.0f) << "words run together at zoom " << fit.fZoom << ": " << szText;
                }
            }
        }
    }
}

TEST_P(ScreenTextsFit, EveryUpgradeShopPanelTextFitsTheDescriptionScreen) {
    // The panels break only at the texts' own line breaks: each line must fit the 250-pixel screen
    // and the lines its 170-pixel height.
    for (uint32_t nMessage : {1214u, 1215u, 1223u, 1224u, 1225u, 1226u, 1227u}) {
        std::string szText = GLevelUi::message(nMessage);
        int32_t nLines = 0;
        for (size_t nStart = 0; nStart <= szText.size(); nLines++) {
            size_t nEnd = szText.find('\n', nStart);
            if (nEnd == std::string::npos)
                nEnd = szText.size();
            const std::string szLine = szText.substr(nStart, nEnd - nStart);
            EXPECT_LE(GLevelUi::textWidth(GGame::_lpFontSmall, szLine.c_str(), -1), 250) << szLine;
            nStart = nEnd + 1;
        }
        EXPECT_LE(nLines * 30, 170) << szText;
    }
}

INSTANTIATE_TEST_SUITE_P(Languages, ScreenTextsFit, ::testing::ValuesIn(orvtest::kShippedLanguages),
                         orvtest::languageTestName);

} // namespace
