// Every glyph of every font page stands on the line as its source face has it. Each glyph is
// drawn for real after a Latin letter (the game's fonts by language, the data set's pages, a
// headless window read back), and the height of its ink, taken from the letter's, is held to
// the one FreeType gives the two characters in the faces and sizes the data-set generator drew
// the pages from: the stop, the comma, the quotes, the dashes and the accented letters alike,
// on the Latin page and on the Japanese, Korean and Chinese ones.

#include "ScreenTestKit.h"

#include "CjkCharset.h"
#include "FontFace.h"
#include "FontPages.h"
#include "GFontSet.h"
#include "GGame.h"
#include "GText.h"
#include "KWindow.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace {

// The view is zoomed about the screen's middle so that one pixel of a page is one pixel of the
// window: nothing is resampled between the page and the pixels read back. (The view's vertical
// shift counts upwards.)
constexpr float kViewZoom = 800.0f / 1024.0f;
constexpr float kViewShiftX = 400 * (kViewZoom - 1), kViewShiftY = -300 * (kViewZoom - 1);
constexpr int32_t kWindowWidth = 1024, kWindowHeight = 768;
// The code the screens write in place of "." in their descriptions: the face's full stop.
constexpr uint16_t kScreensStop = 0x1E;
// The letter every glyph is drawn after; its ink gives the line's baseline.
constexpr char kLetter[] = "x";
// Extra pen advance after each glyph, so that the letter's ink and the glyph's never meet; any
// kerning but 0 also puts every glyph on whole pixels.
constexpr float kKerning = 8;
constexpr int32_t kCellWidth = 80, kCellHeight = 50, kLineTop = 8;
constexpr int32_t kColumns = 12, kRows = 15;
// How far a glyph's ink may stand from where its face puts it, in pixels of its page.
constexpr double kTolerance = 0.5;

struct PageLanguage {
    const char *lpszName;
    datagen::CjkLanguage cjk;
    bool bCjk;
};

const PageLanguage kPageLanguages[] = {
    {"english", datagen::CjkLanguage::Japanese, false},
    {"japanese", datagen::CjkLanguage::Japanese, true},
    {"korean", datagen::CjkLanguage::Korean, true},
    {"chinesesi", datagen::CjkLanguage::ChineseSimplified, true},
};

const GFontSet::GFontKind kKinds[] = {GFontSet::kFontSmall, GFontSet::kFontBig, GFontSet::kFontSmallNews,
                                      GFontSet::kFontBigNews};

/** The height of a glyph's ink below the baseline as the face draws it (negative above it). */
bool faceInkMiddle(const datagen::FontFace &face, uint32_t nCode, double &fMiddle) {
    datagen::GlyphBitmap g;
    if (!face.render(nCode, g) || std::none_of(g.alpha.begin(), g.alpha.end(), [](uint8_t a) { return a > 0; }))
        return false;
    fMiddle = datagen::inkMiddleRow(g) - g.top;
    return true;
}

/** A pixel word's brightness, 0 to 255. */
double inkBrightness(uint32_t p) { return ((p & 0xff) + ((p >> 8) & 0xff) + ((p >> 16) & 0xff)) / 3.0; }

/** The middle of the ink that frame a holds and frame b does not (or, without b, that differs
 *  from the background) over a rectangle of the window, in pixels; false when there is none. */
bool drawnInkMiddle(const gfxtest::Frame &a, const gfxtest::Frame *b, double fBackground, int32_t x1, int32_t y1,
                    int32_t x2, int32_t y2, double &fMiddle) {
    double fSum = 0, fWeighted = 0;
    for (int32_t y = y1; y < y2; y++)
        for (int32_t x = x1; x < x2; x++) {
            const double fOther = b ? inkBrightness(b->at(x, y)) : fBackground;
            const double fInk = std::abs(inkBrightness(a.at(x, y)) - fOther);
            fSum += fInk;
            fWeighted += fInk * (y + 0.5);
        }
    if (fSum <= 0)
        return false;
    fMiddle = fWeighted / fSum;
    return true;
}

/** The UTF-8 bytes of a code below U+10000. */
std::string utf8(uint16_t nCode) {
    std::string s;
    if (nCode < 0x80) {
        s += static_cast<char>(nCode);
    } else if (nCode < 0x800) {
        s += static_cast<char>(0xC0 | (nCode >> 6));
        s += static_cast<char>(0x80 | (nCode & 0x3F));
    } else {
        s += static_cast<char>(0xE0 | (nCode >> 12));
        s += static_cast<char>(0x80 | ((nCode >> 6) & 0x3F));
        s += static_cast<char>(0x80 | (nCode & 0x3F));
    }
    return s;
}

/** The glyphs a page draws from its face: the first record of each code on that page, but for
 *  those that draw nothing and the game's own symbols below the space, which no face has. */
std::vector<uint16_t> faceGlyphsOfPage(const GFont *lpTable, int32_t nPage) {
    std::vector<uint16_t> codes;
    std::set<uint16_t> seen;
    for (const GFont *g = lpTable; g->nCode; g++) {
        if (!seen.insert(g->nCode).second || g->nPage != nPage)
            continue;
        const bool bBlank = g->nX1 == 504 && g->nY1 == 54;
        if (bBlank || (g->nCode < 32 && g->nCode != kScreensStop))
            continue;
        codes.push_back(g->nCode);
    }
    return codes;
}

class FontBaseline : public screentest::ScreenTest {
protected:
    struct Cell {
        int32_t x, y;
    };
    static Cell cell(int32_t i) { return {10 + (i % kColumns) * kCellWidth, 5 + (i / kColumns) * kCellHeight}; }

    /** Draws one string in each of the first n cells and reads the frame back. */
    gfxtest::Frame drawCells(GText &font, const std::vector<std::string> &texts, float fBackground) {
        GGame::_lpKWindow->setClearColor(fBackground, fBackground, fBackground, 1);
        GGame::_lpKWindow->setWorldView(kViewShiftX, kViewShiftY, 0, kViewZoom, true);
        for (size_t i = 0; i < texts.size(); i++) {
            const Cell c = cell(static_cast<int32_t>(i));
            font.drawStringFromLeft(texts[i].c_str(), static_cast<float>(c.x), static_cast<float>(c.y + kLineTop),
                                    kKerning, 1, false);
        }
        return grab();
    }
};

} // namespace

TEST_F(FontBaseline, EveryGlyphOfEveryPageStandsOnTheLineAsItsFaceHasIt) {
    int32_t nJudged = 0;
    for (const PageLanguage &language : kPageLanguages) {
        for (GFontSet::GFontKind nKind : kKinds) {
            const int32_t nOwnPicture = GFontSet::ownPagePicture(nKind, language.lpszName);
            if (nOwnPicture >= 0)
                loadPicture(nOwnPicture);
            const std::unique_ptr<GText, void (*)(GText *)> lpFont(GFontSet::makeFont(nKind, language.lpszName),
                                                                   [](GText *lp) { GFontSet::deleteFont(lp); });
            ASSERT_NE(lpFont, nullptr);
            const datagen::FontSpec &spec = datagen::fontSpec(static_cast<datagen::FontKind>(nKind));
            const bool bNews = nKind == GFontSet::kFontSmallNews || nKind == GFontSet::kFontBigNews;
            const datagen::FontFace latin(datagen::dejavuPath(spec.file), spec.pixelSize);
            std::unique_ptr<datagen::FontFace> own;
            if (language.bCjk)
                own = std::make_unique<datagen::FontFace>(datagen::notoCjkPath(bNews), spec.pixelSize,
                                                          datagen::cjkFaceIndex(language.cjk));
            ASSERT_TRUE(latin.isOk() && (!own || own->isOk())) << spec.file;
            // The game's fonts are white, tinted where they are drawn; the news fonts print in ink.
            const float fBackground = bNews ? 1.0f : 0.0f;
            double fLetterFace = 0;
            ASSERT_TRUE(faceInkMiddle(latin, kLetter[0], fLetterFace));

            // The letter alone in every cell: its ink says where each cell's baseline lies.
            const std::vector<std::string> letters(kColumns * kRows, kLetter);
            const gfxtest::Frame lettersFrame = drawCells(*lpFont, letters, fBackground);
            ASSERT_TRUE(lettersFrame.nWidth == kWindowWidth && lettersFrame.nHeight == kWindowHeight);
            std::vector<double> baselines;
            for (int32_t i = 0; i < kColumns * kRows; i++) {
                const Cell c = cell(i);
                double fMiddle = 0;
                ASSERT_TRUE(drawnInkMiddle(lettersFrame, nullptr, fBackground * 255, c.x, c.y, c.x + kCellWidth,
                                           c.y + kCellHeight, fMiddle))
                    << language.lpszName << " " << spec.name << ": the letter left no ink in cell " << i;
                baselines.push_back(fMiddle - fLetterFace);
            }

            for (int32_t nPage = 0; nPage < (language.bCjk ? 2 : 1); nPage++) {
                const datagen::FontFace &face = nPage == 0 ? latin : *own;
                const std::vector<uint16_t> codes = faceGlyphsOfPage(lpFont->_lpFontTable, nPage);
                const std::string szWhat =
                    std::string(language.lpszName) + " " + spec.name + " font, page " + std::to_string(nPage);
                ASSERT_FALSE(codes.empty()) << szWhat;
                std::string szOff;
                int32_t nOff = 0;
                for (size_t nFirst = 0; nFirst < codes.size(); nFirst += kColumns * kRows) {
                    const size_t nCount = std::min<size_t>(kColumns * kRows, codes.size() - nFirst);
                    std::vector<std::string> pairs;
                    for (size_t k = 0; k < nCount; k++)
                        pairs.push_back(kLetter + utf8(codes[nFirst + k]));
                    const gfxtest::Frame pairsFrame = drawCells(*lpFont, pairs, fBackground);
                    for (size_t k = 0; k < nCount; k++) {
                        const uint16_t nCode = codes[nFirst + k];
                        const Cell c = cell(static_cast<int32_t>(k));
                        double fFace = 0, fDrawn = 0;
                        ASSERT_TRUE(faceInkMiddle(face, nCode == kScreensStop ? '.' : nCode, fFace))
                            << szWhat << ": the face has no ink for U+" << std::hex << nCode;
                        ASSERT_TRUE(drawnInkMiddle(pairsFrame, &lettersFrame, 0, c.x, c.y, c.x + kCellWidth,
                                                   c.y + kCellHeight, fDrawn))
                            << szWhat << ": nothing drawn for U+" << std::hex << nCode;
                        nJudged++;
                        const double fOff = fDrawn - (baselines[k] + fFace);
                        if (std::abs(fOff) <= kTolerance)
                            continue;
                        char szLine[96];
                        std::snprintf(szLine, sizeof szLine, "%sU+%04X \"%s\" %.1f px %s", nOff ? ", " : "",
                                      unsigned(nCode), utf8(nCode == kScreensStop ? '.' : nCode).c_str(),
                                      std::abs(fOff), fOff < 0 ? "higher" : "lower");
                        if (nOff++ < 12)
                            szOff += szLine;
                    }
                }
                EXPECT_EQ(nOff, 0) << szWhat << ": " << nOff << " of " << codes.size()
                                   << " glyphs stand off the line their face gives them: " << szOff;
            }
        }
    }
    // Every font of every language judged, each with its whole Latin page at least.
    EXPECT_GT(nJudged, 16 * 150);
    GGame::_lpKWindow->setClearColor(0, 0, 0, 1);
}
