// The world map's two labels beside the airship ("Level n of 111" and the level's name) read on
// real frames of the map in the languages and at the levels where the map under them is pale
// (beads, flags, castles): the labels are drawn alone on black to find their glyphs, and the
// frame's pixels around the glyphs, inside the labels' boxes, must stay dark against the glyphs'
// own brightness.

#include "ScreenTestKit.h"

#include "GApp.h"
#include "GGame.h"
#include "GLevelUi.h"
#include "GMapAirship.h"
#include "GMessageIds.h"
#include "GText.h"
#include "KGraphic.h"
#include "KWindow.h"
#include "ShippedLanguages.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

namespace {

using gfxtest::Frame;
using screentest::gamePixel;

/** The relative luminance (0 to 1) of a read-back pixel. */
double luminance(uint32_t nPixel) {
    auto linear = [](uint32_t c) {
        const double v = c / 255.0;
        return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * linear(nPixel & 0xff) + 0.7152 * linear((nPixel >> 8) & 0xff) + 0.0722 * linear((nPixel >> 16) & 0xff);
}

/** The two labels as the map writes them for a level. */
struct Labels {
    char szLevel[256] = {};
    char szName[256] = {};
    float fLevelWidth = 0, fNameWidth = 0;
    GPoint origin;
};

Labels labelsOf(int32_t nLevel) {
    Labels labels;
    snprintf(labels.szLevel, sizeof(labels.szLevel), GLevelUi::message(G_MSG_MAP_LEVEL), nLevel, 111);
    GApp::strToLower(labels.szName, GLevelUi::message(static_cast<uint32_t>(1248 + nLevel)), sizeof(labels.szName));
    labels.fLevelWidth = GLevelUi::textWidth(GGame::_lpFontSmall, labels.szLevel, -1);
    labels.fNameWidth = GLevelUi::textWidth(GGame::_lpFontSmall, labels.szName, -1);
    labels.origin = GMapAirship::labelOrigin(screentest::airshipOver(nLevel), labels.fLevelWidth, labels.fNameWidth, true);
    return labels;
}

class MapLabels : public screentest::ScreenTest, public ::testing::WithParamInterface<const char *> {
protected:
    const char *language() const override { return GetParam(); }

    /** The contrast ratio (1 to 21) of the labels' glyphs against the brightest tenth of the
     *  pixels around them in their boxes, read on the map of a level with the labels shown. */
    double labelContrast(int32_t nLevel) {
        game().nLevel = nLevel;
        game().nBestLevel = nLevel;
        setFrameMillis(40);
        Frame shown, alone;
        Labels labels;
        const int32_t nShownAt = frames() + 90;
        onFrame = [&](int32_t nFrame) {
            if (nFrame != nShownAt)
                return;
            shown = grab();
            dump(std::string("map_labels_") + language() + "_" + std::to_string(nLevel));
            labels = labelsOf(nLevel);
            // The labels alone on black, where the screen puts them.
            GGame::_lpKWindow->setWorldView(0, 0, 0, 1, true);
            GGame::_lpGammaGraphics->drawRect(-1, -1, 801, 601, 0, 0, 0, 1);
            GGame::_lpFontSmall->setBlend(1);
            GGame::_lpFontSmall->drawStringFromLeft(labels.szLevel, float(labels.origin.x), float(labels.origin.y), -1,
                                                    1, false);
            GGame::_lpFontSmall->drawStringFromLeft(labels.szName, float(labels.origin.x),
                                                    float(labels.origin.y + GMapAirship::kLabelLineHeight), -1, 1, false);
            alone = grab();
            tap(519 + 94, 487 + 30);
        };
        EXPECT_EQ(GGame::showMapScreen(), 1);
        if (alone.pixels.empty())
            return 0;
        // Glyph pixels, and their surroundings (2 pixels: the labels bob by one), in game pixels.
        const int32_t x1 = int32_t(labels.origin.x) - 2, y1 = int32_t(labels.origin.y) - 2;
        const int32_t x2 = int32_t(labels.origin.x + std::max(labels.fLevelWidth, labels.fNameWidth)) + 2;
        const int32_t y2 = int32_t(labels.origin.y + 2 * GMapAirship::kLabelLineHeight) + 2;
        auto glyph = [&](int32_t x, int32_t y) { return luminance(gamePixel(alone, x, y)) > 0.5; };
        auto nearGlyph = [&](int32_t x, int32_t y) {
            for (int32_t dy = -3; dy <= 3; dy++)
                for (int32_t dx = -2; dx <= 2; dx++)
                    if (luminance(gamePixel(alone, x + dx, y + dy)) > 0.02)
                        return true;
            return false;
        };
        std::vector<double> text, around;
        for (int32_t y = y1; y < y2; y++)
            for (int32_t x = x1; x < x2; x++) {
                const bool bInBox = (y < labels.origin.y + GMapAirship::kLabelLineHeight + 2)
                                        ? x < labels.origin.x + labels.fLevelWidth + 2
                                        : x < labels.origin.x + labels.fNameWidth + 2;
                if (!bInBox)
                    continue;
                if (glyph(x, y))
                    text.push_back(luminance(gamePixel(shown, x, y)));
                else if (!nearGlyph(x, y))
                    around.push_back(luminance(gamePixel(shown, x, y)));
            }
        EXPECT_GT(text.size(), 50u);
        EXPECT_GT(around.size(), 50u);
        if (text.empty() || around.empty())
            return 0;
        std::sort(text.begin(), text.end());
        std::sort(around.begin(), around.end());
        const double fText = text[text.size() / 2], fAround = around[around.size() * 9 / 10];
        return (fText + 0.05) / (fAround + 0.05);
    }
};

TEST_P(MapLabels, ReadAgainstWhatTheMapShowsUnderThem) {
    // Contrast 4.5 is what small text needs to read; white on the map's pale beads gave 1.5.
    for (int32_t nLevel : {6, 21, 43})
        EXPECT_GE(labelContrast(nLevel), 4.5) << "level " << nLevel;
}

/** The languages where the labels were seen over pale drawings: every one in optimised trees
 *  without a sanitizer (as the text-fit sweep), two elsewhere. */
std::vector<const char *> mapLanguages() {
#if defined(ORV_FULL_TEXT_SWEEP)
    return {"japanese", "spanish", "swedish", "dutch", "italian"};
#else
    return {"japanese", "spanish"};
#endif
}

INSTANTIATE_TEST_SUITE_P(Languages, MapLabels, ::testing::ValuesIn(mapLanguages()), orvtest::languageTestName);

} // namespace
