// The main menu's arithmetic by tables: the tick scheduler the menu runs its logic with, the
// options panel's wheels, the requesters' button places, the machine's tiles and mechanism
// frames, the shake preview's swap and the TV noise's strength.

#include "GLevelLoopRules.h"
#include "GMenuRules.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using namespace GMenuRules;

TEST(MenuTicks, AFrameRunsTheTicksItOwesAndAtMost21AfterASlowFrame) {
    struct Case {
        double fReserve, fElapsed;
        int32_t nTicks;
        double fReserveAfter;
    } cases[] = {
        {0, 16, 2, 4},       // a frame of 16 ms from an empty reserve
        {4, 16, 2, 8},       // the reserve carries over
        {10, 0, 0, 10},      // nothing owed
        {0, 0, 1, 10},       // a reserve of exactly 0 still runs one tick
        {0, 5000, 21, 10},   // a stall catches up 200 ms at most
        {-150, 100, 21, 10}, // so does a reserve already owed
    };
    for (const Case &c : cases) {
        double fReserve = c.fReserve;
        EXPECT_EQ(GLevelLoopRules::scheduleTicks(fReserve, c.fElapsed), c.nTicks) << c.fReserve << " " << c.fElapsed;
        EXPECT_DOUBLE_EQ(fReserve, c.fReserveAfter);
    }
}

TEST(OptionsWheels, SourcesFollowTheSequenceAndTheWheelsRingTheDisc) {
    // k0 = 3, k(i+1) = (7k + 3) & 0x7FFF: 3, 24, 171, 1200, 8403, 25596, ... mod 5.
    const int32_t nExpected[6] = {3, 4, 1, 0, 3, 1};
    for (int32_t i = 0; i < 6; i++)
        EXPECT_EQ(wheelSource(i), nExpected[i]) << "wheel " << i;
    for (int32_t i = 0; i < kWheels; i++) {
        const GPoint c = wheelCentre(i);
        EXPECT_NEAR(std::hypot(c.x - 405, c.y - 301), 135, 1e-9) << "wheel " << i;
    }
    EXPECT_NEAR(wheelCentre(0).x, 540, 1e-9);
    EXPECT_NEAR(wheelCentre(0).y, 301, 1e-9);
    EXPECT_NEAR(wheelCentre(3).y, 436, 1e-9); // 90 degrees: below the centre
    // The last wheel sits at -30 degrees, where wheel 11 (330 degrees) already is.
    EXPECT_NEAR(wheelCentre(17).x, wheelCentre(11).x, 1e-9);
    EXPECT_NEAR(wheelCentre(17).y, wheelCentre(11).y, 1e-9);
    EXPECT_EQ(wheelTurn(0), -0.5);
    EXPECT_EQ(wheelTurn(1), 0.5);
}

TEST(Requester, OneButtonIsCentredAndTwoAreCentredAsAPair) {
    EXPECT_FLOAT_EQ(requesterButtonX(500, 1, 0), 178);
    EXPECT_FLOAT_EQ(requesterButtonX(500, 2, 0), 96);
    EXPECT_FLOAT_EQ(requesterButtonX(500, 2, 1), 260);
    // The pair spans 144 + 20 + 144 pixels about the middle.
    EXPECT_FLOAT_EQ(requesterButtonX(500, 2, 1) + 144 - requesterButtonX(500, 2, 0), 308);
}

TEST(MenuMachine, TilesGoInMapOrderNineToASourceRow) {
    GMachineTile tiles[88];
    ASSERT_EQ(machineTiles(tiles, 88), 66);
    // Row 0 starts at column 2; tile 9 starts the second row of sources.
    EXPECT_EQ(tiles[0].x, 230);
    EXPECT_EQ(tiles[0].y, 88);
    EXPECT_EQ(tiles[0].nSourceX, 3);
    EXPECT_EQ(tiles[0].nSourceY, 3);
    EXPECT_EQ(tiles[8].nSourceX, 3 + 56 * 8);
    EXPECT_EQ(tiles[9].nSourceX, 3);
    EXPECT_EQ(tiles[9].nSourceY, 62);
    // Tile 7 is the first of map row 1, at column 0.
    EXPECT_EQ(tiles[7].x, 130);
    EXPECT_EQ(tiles[7].y, 141);
    // The last tile: map row 7, column 8, source column 65 mod 9 = 2 of source row 7.
    EXPECT_EQ(tiles[65].x, 530);
    EXPECT_EQ(tiles[65].y, 459);
    EXPECT_EQ(tiles[65].nSourceX, 3 + 56 * 2);
    EXPECT_EQ(tiles[65].nSourceY, 3 + 59 * 7);
    // No tile in the machine's screen (rows 2 to 5, columns 4 to 6).
    for (const GMachineTile &tile : tiles) {
        const bool bInHole = tile.x >= 330 && tile.x < 480 && tile.y >= 194 && tile.y < 406;
        EXPECT_FALSE(bInHole) << tile.x << "," << tile.y;
    }
}

TEST(MenuMachine, MechanismFramesCrossFadeIntoTheNext) {
    struct Case {
        double fPosition;
        int32_t nFrame, nNext;
        double fBlend;
    } cases[] = {{0, 0, 1, 0}, {71, 0, 1, 0}, {70.5, 70, 0, 0.5}, {22.25, 22, 23, 0.25}, {142.75, 0, 1, 0.75}, {-3, 0, 1, 0}};
    for (const Case &c : cases) {
        const GMechanismFrame frame = mechanismFrame(c.fPosition);
        EXPECT_EQ(frame.nFrame, c.nFrame) << c.fPosition;
        EXPECT_EQ(frame.nNext, c.nNext) << c.fPosition;
        EXPECT_NEAR(frame.fNextBlend, c.fBlend, 1e-9) << c.fPosition;
    }
    int32_t x = 0, y = 0;
    mechanismSource(15, x, y);
    EXPECT_EQ(x, 36);
    EXPECT_EQ(y, 96);
}

TEST(ShakePreview, TheSwapRunsItsCourseAndFlipsOnlyAtRest) {
    double fSwap = 0;
    bool bDirection = false;
    // At rest a request flips the direction (its sound plays); without the panel it does not.
    EXPECT_FALSE(stepSwap(fSwap, bDirection, 16, false, true));
    EXPECT_TRUE(stepSwap(fSwap, bDirection, 16, true, true));
    EXPECT_TRUE(bDirection);
    // Moving, a request is dropped.
    EXPECT_FALSE(stepSwap(fSwap, bDirection, 100, true, true));
    EXPECT_DOUBLE_EQ(fSwap, 100);
    EXPECT_FALSE(stepSwap(fSwap, bDirection, 200, true, false));
    EXPECT_DOUBLE_EQ(fSwap, 250);
    EXPECT_TRUE(stepSwap(fSwap, bDirection, 16, true, true));
    EXPECT_FALSE(bDirection);
    EXPECT_DOUBLE_EQ(swapOffset(125), 14);
    EXPECT_DOUBLE_EQ(swapOffset(250), 28);
    EXPECT_DOUBLE_EQ(swapOffset(0), 0);
}

TEST(TvNoise, StrengthPeaksWhileADescriptionFadesAndFallsUnderTheConfirmation) {
    EXPECT_DOUBLE_EQ(noiseStrength(0.5, -1, 0, 0), 0.25);
    EXPECT_DOUBLE_EQ(noiseStrength(0.5, 1, 0.5, 0), 0.5);
    EXPECT_DOUBLE_EQ(noiseStrength(0.5, 1, 1, 0), 0);
    EXPECT_DOUBLE_EQ(noiseStrength(0.5, 1, 0.25, 0), 0.25);
    EXPECT_DOUBLE_EQ(noiseStrength(0.5, -1, 0, 0.5), 0.125);
}

TEST(MenuLook, ChannelZoomBrightnessAndTellAFriendZoom) {
    EXPECT_DOUBLE_EQ(channelZoom(6), 1);
    EXPECT_DOUBLE_EQ(channelZoom(7), 1);
    EXPECT_NEAR(channelZoom(0), 1.3, 1e-12);
    EXPECT_NEAR(channelZoom(3), 1 + 0.3 * (1 - std::sqrt(0.5)), 1e-12);
    EXPECT_DOUBLE_EQ(stepBrightness(1, 0.1, true, false), 0.9);
    EXPECT_DOUBLE_EQ(stepBrightness(1, 0.1, true, true), 0.95);
    EXPECT_DOUBLE_EQ(stepBrightness(0.05, 0.1, true, false), 0);
    EXPECT_DOUBLE_EQ(stepBrightness(0.55, 0.1, false, true), 0.5);
    EXPECT_DOUBLE_EQ(stepBrightness(0.95, 0.1, false, false), 1);
    EXPECT_FLOAT_EQ(tellAFriendZoom(225), 0.6f);
    EXPECT_FLOAT_EQ(tellAFriendZoom(185), 1);
    EXPECT_FLOAT_EQ(tellAFriendZoom(205), 0.8f);
    EXPECT_FLOAT_EQ(tellAFriendZoom(100), 1);
}

} // namespace
