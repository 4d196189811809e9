// The Japanese, Korean and Chinese fonts drawn for real from the data set's pages (the game's
// start-up fonts by language, on a headless window): in each of the four fonts every character
// of a line mixing Latin and CJK characters (kana, Hangul, common Chinese characters and the
// fullwidth question mark) leaves ink in its own cell, and nothing of the line falls outside
// its height.

#include "ScreenTestKit.h"

#include "GGame.h"
#include "GGameFlow.h"
#include "GText.h"
#include "KWindow.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace {

struct Language {
    const char *lpszName;
    int32_t nPages[3]; // small, big, news
    const char *lpszLine;
};

const Language kLanguages[] = {
    {"japanese", {1, 2, 38}, "Orvalune\xE3\x82\xB2\xE3\x83\xBC\xE3\x83\xA0\xE3\x82\x92\xE3\x82\x84\xE3\x82\x81\xE3\x81\xBE\xE3\x81\x99\xE3\x81\x8B\xEF\xBC\x9F" "2"}, // Orvaluneゲームをやめますか？2
    {"korean", {3, 4, 39}, "Orvalune\xEA\xB2\x8C\xEC\x9E\x84\xEC\x9D\x84\xEC\xA2\x85\xEB\xA3\x8C\xED\x95\xA0\xEA\xB9\x8C\xEC\x9A\x94?" "2"}, // Orvalune게임을종료할까요?2
    {"chinesesi", {5, 6, 40}, "Orvalune\xE9\x80\x80\xE5\x87\xBA\xE6\xB8\xB8\xE6\x88\x8F\xE8\xAE\xBE\xE7\xBD\xAE\xE5\x90\x97\xEF\xBC\x9F" "2"}, // Orvalune退出游戏设置吗？2
};

/** The bytes of each character of a UTF-8 line. */
std::vector<std::string> charactersOf(const char *lpszLine) {
    std::vector<std::string> out;
    for (const char *p = lpszLine; *p;) {
        const unsigned char b = static_cast<unsigned char>(*p);
        const size_t n = b < 0xC0 ? 1 : b < 0xE0 ? 2 : 3;
        out.emplace_back(p, n);
        p += n;
    }
    return out;
}

/** The largest distance of a pixel's brightness from the background's over a game rectangle. */
double strongestInk(const gfxtest::Frame &frame, double fBase, double x1, double y1, double x2, double y2) {
    double fInk = 0;
    for (double y = y1; y < y2; y += 1)
        for (double x = x1; x < x2; x += 1) {
            const uint32_t p = screentest::gamePixel(frame, x, y);
            fInk = std::max(fInk, std::abs(((p & 0xff) + ((p >> 8) & 0xff) + ((p >> 16) & 0xff)) / 3.0 - fBase));
        }
    return fInk;
}

class CjkFontsDraw : public screentest::ScreenTest {};

} // namespace

TEST_F(CjkFontsDraw, EveryCharacterLeavesInkInItsCellInEveryFont) {
    const float fX = 40, fY = 200;
    for (const Language &language : kLanguages) {
        for (int32_t nPage : language.nPages)
            loadPicture(nPage);
        for (GFlow::GFontKind nKind : {GFlow::kFontSmall, GFlow::kFontBig, GFlow::kFontSmallNews, GFlow::kFontBigNews}) {
            GText *lpFont = GFlow::makeFont(nKind, language.lpszName);
            // The game's fonts are white, tinted where they are drawn; the news fonts print in ink.
            const bool bNews = nKind == GFlow::kFontSmallNews || nKind == GFlow::kFontBigNews;
            const float fBackground = bNews ? 1.0f : 0.0f;
            GGame::_lpKWindow->setClearColor(fBackground, fBackground, fBackground, 1);
            GGame::_lpKWindow->setWorldView(0, 0, 0, 1, true);
            lpFont->drawStringFromLeft(language.lpszLine, fX, fY, 0, 1, false);
            const gfxtest::Frame frame = grab();
            dump(std::string("cjkfont_") + language.lpszName + "_" + std::to_string(nKind));

            const std::string szWhat = std::string(language.lpszName) + " font " + std::to_string(nKind);
            const double fBase = fBackground * 255;
            std::string szPrefix;
            for (const std::string &szChar : charactersOf(language.lpszLine)) {
                const float fLeft = fX + (szPrefix.empty() ? 0 : lpFont->getStringWidth(szPrefix.c_str(), 0, 1, false));
                szPrefix += szChar;
                const float fRight = fX + lpFont->getStringWidth(szPrefix.c_str(), 0, 1, false);
                ASSERT_GT(fRight, fLeft + 2) << szWhat << ": \"" << szChar << "\" has no glyph";
                EXPECT_GT(strongestInk(frame, fBase, fLeft, fY, fRight, fY + 40), 100) << szWhat << ": nothing drawn for \"" << szChar << "\"";
            }
            // Nothing above the line's top nor far below it.
            const float fRight = fX + lpFont->getStringWidth(language.lpszLine, 0, 1, false);
            EXPECT_LT(strongestInk(frame, fBase, fX, fY - 30, fRight, fY - 2), 30) << szWhat;
            EXPECT_LT(strongestInk(frame, fBase, fX, fY + 42, fRight, fY + 80), 30) << szWhat;
            GFlow::deleteFont(lpFont);
        }
    }
    GGame::_lpKWindow->setClearColor(0, 0, 0, 1);
}
