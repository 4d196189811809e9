// The loading screen's progress balls and text position, and the television noise's pixels.

#include "GLoadingScreen.h"
#include "GTvNoise.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

namespace {

// Checks three pieces of plain arithmetic without a window: how many progress balls a pair of load
// and finish counters gives, where the loading text sits for each language, and how the noise
// fades out at its edges. The last test reseeds the random generator to predict whole pixels,
// relying on the column function tested just before it.
TEST(LoadingScreen, BallCounts) {
    struct Case {
        int32_t nNextLoad, nNextFinish, nBalls;
    } cases[] = {
        {12, 12, 0},   // start
        {188, 12, 4},  // loading done
        {188, 160, 6}, // every texture made
        {100, 12, 2},  {188, 100, 5}, {1000, 1000, 6},
    };
    for (const Case &c : cases)
        EXPECT_EQ(GLoadingScreen::ballCount(c.nNextLoad, c.nNextFinish), c.nBalls)
            << c.nNextLoad << "/" << c.nNextFinish;
}

TEST(LoadingScreen, TextSitsLowerForCjkLanguages) {
    EXPECT_EQ(GLoadingScreen::textY("english"), 449);
    EXPECT_EQ(GLoadingScreen::textY("french"), 449);
    EXPECT_EQ(GLoadingScreen::textY(nullptr), 449);
    for (const char *lpszName : {"japanese", "korean", "chinesesi", "chinesetr"})
        EXPECT_EQ(GLoadingScreen::textY(lpszName), 452) << lpszName;
}

// The expected value is the smallest of e, ten times x and ten times (236 - x): column 22 caps 230
// at 220, column 23 lets 200 through, and columns from 236 on give 0.
TEST(TvNoise, ColumnsRampAtBothEdges) {
    struct Case {
        int32_t x, e, nAlpha;
    } cases[] = {
        {0, 255, 0},   {1, 230, 10}, {22, 230, 220}, {23, 200, 200}, {200, 200, 200},
        {214, 230, 220}, {236, 255, 0}, {237, 255, 0}, {255, 255, 0},
    };
    for (const Case &c : cases)
        EXPECT_EQ(GTvNoise::shapeColumn(c.x, 236, c.e), c.nAlpha) << "column " << c.x;
}

TEST(TvNoise, PixelBytesComeFromThreeRandomValues) {
    constexpr int32_t n = 256;
    std::vector<uint32_t> pixels(n * n);
    srand(7);
    GTvNoise::fill(pixels.data(), n, 236);
    // Seeding again replays the sequence that fill() consumed, so the draws below must keep its
    // order of three per pixel.
    srand(7);
    for (int32_t i = 0; i < 3; i++) { // the first pixels of row 0
        uint32_t r1 = static_cast<uint32_t>(rand());
        uint32_t r2 = static_cast<uint32_t>(rand());
        int32_t r3 = rand();
        uint32_t e = static_cast<uint32_t>(GTvNoise::shapeColumn(i, 236, r3 % 224 + 32));
        EXPECT_EQ(pixels[i], (r1 << 24) | 0xFF0000u | ((r2 & 0xFF) << 8) | e);
    }
    for (int32_t y = 0; y < n; y++) {
        EXPECT_EQ(pixels[y * n + 0] & 0xFF, 0u);
        EXPECT_EQ(pixels[y * n + 236] & 0xFF, 0u);
        EXPECT_EQ(pixels[y * n + 237] & 0xFF, 0u);
        // Column 100 is far from both ramps, so the low byte keeps its full range, 32 to 255.
        EXPECT_GE(pixels[y * n + 100] & 0xFF, 32u);
        EXPECT_EQ((pixels[y * n + 100] >> 16) & 0xFF, 0xFFu);
    }
}

} // namespace
