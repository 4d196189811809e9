// The story page: its fitting of the headlines and its spin as tables (every headline of every
// language is fitted with the real news fonts in ScreenTextsFitTest), and whole runs: a fresh
// game's page of world 1, whose button works only once the page has come to rest, and world
// 10's page at the last level; the continue button covers no line of any world's page.

#include "DataPictures.h"
#include "ScreenTestKit.h"
#include "WidgetClearance.h"

#include "GApp.h"
#include "GGame.h"
#include "GLevel.h"
#include "GStoryPage.h"
#include "KWidget.h"
#include "KWidgetButton.h"

#include <algorithm>
#include <cstdio>
#include <string>

namespace {

using gfxtest::Frame;
using screentest::gamePixel;
using screentest::meanBrightness;

TEST(StoryPage, BigHeadlineTightensItsKerningSmallTextsShrink) {
    // 800 pixels at kerning 0, 20 fewer for each unit of kerning less: 723 is reached at -3.85.
    const GStoryPage::GFit big = GStoryPage::fitBigHeadline([](float k, float z) { return (800 + 20 * k) * z; }, 1);
    EXPECT_NEAR(big.fKerning, -3.9f, 1e-4);
    EXPECT_FLOAT_EQ(big.fZoom, 1);
    // A big headline that fits keeps kerning 0 and its language zoom.
    const GStoryPage::GFit fits = GStoryPage::fitBigHeadline([](float, float z) { return 700 * z; }, 0.75f);
    EXPECT_FLOAT_EQ(fits.fKerning, 0);
    EXPECT_FLOAT_EQ(fits.fZoom, 0.75f);
    // 200 pixels at zoom 1: 136 is reached below 0.68, in steps of 0.0125 from 0.8.
    const GStoryPage::GFit mid = GStoryPage::fitSmallText([](float, float z) { return 200 * z; }, 136);
    EXPECT_NEAR(mid.fZoom, 0.675f, 1e-5);
    EXPECT_FLOAT_EQ(mid.fKerning, 0);
    EXPECT_FLOAT_EQ(GStoryPage::fitSmallText([](float, float z) { return 100 * z; }, 112).fZoom, 0.8f);
    // A text that never fits stops shrinking where it still reads, three quarters of its size.
    EXPECT_NEAR(GStoryPage::fitSmallText([](float, float) { return 1000.0f; }, 112).fZoom, 0.6f, 1e-5);
    EXPECT_LT(GStoryPage::fitBigHeadline([](float, float) { return 1000.0f; }, 1).fKerning, -100);
}

TEST(StoryPage, LanguageZoomsOfTheBigHeadline) {
    EXPECT_FLOAT_EQ(GStoryPage::bigHeadlineZoom("german", 5), 0.75f);
    EXPECT_FLOAT_EQ(GStoryPage::bigHeadlineZoom("german", 9), 0.85f);
    EXPECT_FLOAT_EQ(GStoryPage::bigHeadlineZoom("french", 2), 0.75f);
    EXPECT_FLOAT_EQ(GStoryPage::bigHeadlineZoom("dutch", 8), 0.85f);
    EXPECT_FLOAT_EQ(GStoryPage::bigHeadlineZoom("german", 1), 1);
    for (int32_t w = 1; w <= 10; w++) {
        EXPECT_FLOAT_EQ(GStoryPage::bigHeadlineZoom("english", w), 1);
        // No language starts a headline below three quarters of its size.
        for (const char *lpszLanguage : {"french", "german", "italian", "spanish", "swedish", "dutch", "japanese"})
            EXPECT_GE(GStoryPage::bigHeadlineZoom(lpszLanguage, w), 0.75f) << lpszLanguage << " " << w;
    }
}

TEST(StoryPage, SpinsEightTurnsToRestAndZoomsToOne) {
    GStoryPage::GPageSpin spin;
    int32_t nSteps = 0;
    bool bZoomedIn = false;
    while (spin.isTurning() && nSteps < 1000) {
        spin.step();
        nSteps++;
        if (spin.fZoom == 1 && !bZoomedIn) {
            bZoomedIn = true;
            EXPECT_NEAR(nSteps, 182, 1) << "the zoom comes to 1 in about 1.8 s";
        }
    }
    EXPECT_EQ(nSteps, 240);
    EXPECT_FLOAT_EQ(spin.fAngle, 0);
    EXPECT_FLOAT_EQ(spin.fZoom, 1);
    spin.step();
    EXPECT_FLOAT_EQ(spin.fAngle, 0);
    EXPECT_FLOAT_EQ(spin.fZoom, 1);
}

class StoryScreen : public screentest::ScreenTest {};

TEST_F(StoryScreen, FreshGameShowsWorldOnesPageAndItsButtonOnlyAtRest) {
    Frame spinning, resting;
    onFrame = [&](int32_t nFrame) {
        if (nFrame == 60) {
            spinning = grab();
            dump("story_spinning");
            tap(605 + 94, 536 + 30); // the button does not take input yet
        } else if (nFrame == 320) {
            resting = grab();
            dump("story_world1");
            tap(605 + 94, 536 + 30);
        }
    };
    EXPECT_EQ(GGame::showStoryScreen(), 1);
    ASSERT_FALSE(resting.pixels.empty());
    EXPECT_GT(frames(), 320);
    EXPECT_LT(frames(), 400);
    // At rest the page fills the screen: paper in the corners of the page, the headline's ink
    // across its band, and the button.
    EXPECT_GT(meanBrightness(resting, 30, 10, 90, 40), 150);
    EXPECT_LT(meanBrightness(resting, 200, 154, 430, 172), meanBrightness(resting, 200, 133, 430, 146) - 25);
    EXPECT_GT(meanBrightness(resting, 620, 545, 780, 580), 60);
    // While spinning, the page is zoomed in and turned.
    EXPECT_GT(screentest::meanDifference(spinning, resting, 0, 0, 800, 600), 20);
    EXPECT_EQ(GGame::_lpGfx[41], nullptr) << "its pictures are freed";
    EXPECT_EQ(GGame::_lpGfx[42], nullptr);
    EXPECT_EQ(GGame::_lpWidRoot->_children._nCount, 0);
}

TEST_F(StoryScreen, LastLevelShowsTheMoonPalacesPage) {
    game().nLevel = 111;
    bool bWorld10Loaded = false;
    onFrame = [&](int32_t nFrame) {
        if (nFrame == 300) {
            bWorld10Loaded = GGame::_lpGfx[51] != nullptr && GGame::_lpGfx[42] == nullptr;
            dump("story_world10");
            tap(605 + 94, 536 + 30);
        }
    };
    EXPECT_EQ(GGame::showStoryScreen(), 1);
    EXPECT_TRUE(bWorld10Loaded);
    EXPECT_EQ(GGame::_lpGfx[51], nullptr);
}

/** Where the page lies on the screen at rest, and the part of it where print stands: inside its
 *  margins, away from the paper's darkened edges. */
constexpr float kPaperX = 22, kPaperY = 3;
constexpr int32_t kPaperPrintLeft = 24, kPaperPrintRight = 732, kPaperPrintBottom = 575;
/** A pixel of print: the ink of the page's lines, darker than any of its paper. */
bool isPaperPrint(uint32_t nPixel) {
    const uint32_t r = nPixel & 0xFF, g = (nPixel >> 8) & 0xFF, b = (nPixel >> 16) & 0xFF;
    return r + g + b < 3 * 140;
}

TEST_F(StoryScreen, TheContinueButtonCoversNoLineOfAnyPage) {
    // 100 ms a frame: the page rests and the button shows by the 35th.
    setFrameMillis(100);
    textfit::Rect button;
    onFrame = [&](int32_t nFrame) {
        if (nFrame != 35)
            return;
        for (KObjectListable *p = GGame::_lpWidRoot->_children._lpHead; p; p = p->_lpNext)
            if (auto *lpButton = dynamic_cast<KWidgetButton *>(static_cast<KWidget *>(p)))
                button = clearance::inkOf(*lpButton);
        tap(605 + 94, 536 + 30);
    };
    EXPECT_EQ(GGame::showStoryScreen(), 1);
    ASSERT_FALSE(button.empty());
    float fLeast = 1e9f;
    for (int32_t nWorld = 1; nWorld <= 10; nWorld++) {
        const std::string szPage = "storypaper" + std::to_string(nWorld) + ".jpg";
        const std::unique_ptr<KImage> lpPage = textfit::loadDataPicture(szPage.c_str());
        ASSERT_TRUE(lpPage) << szPage;
        // The room between the button's ink and the print nearest to it, above it or under it.
        int32_t nUnder = 0;
        float fRoom = 1e9f;
        for (int32_t y = 0; y < kPaperPrintBottom && y < static_cast<int32_t>(lpPage->getImageHeight()); y++)
            for (int32_t x = kPaperPrintLeft; x < kPaperPrintRight && x < static_cast<int32_t>(lpPage->getImageWidth()); x++) {
                if (!isPaperPrint(lpPage->getPixels()[static_cast<size_t>(y) * lpPage->getImageWidth() + x]))
                    continue;
                const textfit::Rect dot{kPaperX + x, kPaperY + y, kPaperX + x + 1, kPaperY + y + 1};
                const float fApart = clearance::roomApart(dot, button);
                nUnder += fApart < 0;
                fRoom = std::min(fRoom, fApart);
            }
        EXPECT_EQ(nUnder, 0) << "pixels of print under the button on " << szPage;
        EXPECT_GE(fRoom, clearance::kLeastRoom) << szPage;
        fLeast = std::min(fLeast, fRoom);
    }
    printf("the continue button keeps %.0f pixels from the print of the ten pages\n", fLeast);
}

} // namespace
