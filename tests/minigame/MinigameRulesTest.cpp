// The minigame's arithmetic by tables: balloons per world, the wrap and its copies, the hit
// tests, the gauge's pieces, the completion card's rows and the tick scheduler's catch-up.

#include "GLevelLoopRules.h"
#include "GMinigameRules.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using namespace GMinigameRules;

TEST(MinigameRules, BalloonsAndMinesPerWorld) {
    const struct {
        int32_t nWorld, nColors, nMines;
    } cases[] = {{1, 5, 1}, {2, 6, 1}, {3, 7, 1}, {4, 8, 2}, {7, 11, 3}, {9, 13, 3}, {10, 14, 4}};
    for (const auto &c : cases) {
        const GBalloonCounts counts = countsForWorld(c.nWorld);
        EXPECT_EQ(counts.nColors, c.nColors) << "world " << c.nWorld;
        EXPECT_EQ(counts.nMines, c.nMines) << "world " << c.nWorld;
    }
}

TEST(MinigameRules, WrapAndTheCopiesThatTakeHits) {
    const double f = 552;
    const struct {
        double x, y;
        std::vector<GPoint> positions;
    } cases[] = {
        {400, 300, {{400, 300}}},
        {30, 300, {{30, 300}, {830, 300}}},
        {780, 300, {{780, 300}, {-20, 300}}},
        {400, 20, {{400, 20}, {400, 572}}},
        {400, 540, {{400, 540}, {400, -12}}},
        {30, 20, {{30, 20}, {830, 20}, {30, 572}, {830, 572}}},
        {49, 503, {{49, 503}}},
    };
    for (const auto &c : cases) {
        GPoint positions[4];
        const int32_t n = wrappedPositions(c.x, c.y, f, positions);
        ASSERT_EQ(n, int32_t(c.positions.size())) << c.x << ", " << c.y;
        for (int32_t i = 0; i < n; i++) {
            EXPECT_DOUBLE_EQ(positions[i].x, c.positions[i].x);
            EXPECT_DOUBLE_EQ(positions[i].y, c.positions[i].y);
        }
    }
    const struct {
        double x, y, wx, wy;
    } wraps[] = {{-49, 10, 751, 10}, {-48, 10, -48, 10}, {849, 10, 49, 10}, {10, -49, 10, 503}, {10, 601, 10, 49}};
    for (const auto &c : wraps) {
        double x = c.x, y = c.y;
        wrap(x, y, f);
        EXPECT_DOUBLE_EQ(x, c.wx);
        EXPECT_DOUBLE_EQ(y, c.wy);
    }
}

TEST(MinigameRules, ShotReachAndRingTouch) {
    EXPECT_TRUE(isShotHit(77, 1));
    EXPECT_FALSE(isShotHit(77.01, 1));
    EXPECT_TRUE(isShotHit(52.5, 0.5f));
    EXPECT_FALSE(isShotHit(53, 0.5f));
    EXPECT_TRUE(isRingHit(149, 1, 100));
    EXPECT_FALSE(isRingHit(149.5, 1, 100));
    EXPECT_TRUE(isRingHit(20, 1, 0)) << "a balloon over the ring's centre is touched at once";
}

TEST(MinigameRules, GaugePiecesAtFullHalfAndNone) {
    GGaugePiece pieces[6];
    // A fresh minigame: the filled part has no width and the empty part spans the gauge.
    ASSERT_EQ(gaugePieces(5, 5, pieces), 6);
    EXPECT_DOUBLE_EQ(pieces[0].sx1, 414);
    EXPECT_DOUBLE_EQ(pieces[0].sx2, 414);
    EXPECT_DOUBLE_EQ(pieces[1].sx2, 412);
    EXPECT_DOUBLE_EQ(pieces[1].x, 524);
    EXPECT_DOUBLE_EQ(pieces[2].x, 672);
    EXPECT_DOUBLE_EQ(pieces[5].fAlpha, 0.25);
    // Half: the filled part from 599, the empty part to 337 and the soft edge after it.
    ASSERT_EQ(gaugePieces(3, 6, pieces), 6);
    EXPECT_DOUBLE_EQ(pieces[0].sx1, 339);
    EXPECT_DOUBLE_EQ(pieces[0].x, 599);
    EXPECT_DOUBLE_EQ(pieces[1].sx2, 337);
    EXPECT_DOUBLE_EQ(pieces[2].sx1, 337);
    EXPECT_DOUBLE_EQ(pieces[2].x, 597);
    EXPECT_DOUBLE_EQ(pieces[2].fAlpha, 1);
    // All popped: the whole strip filled and nothing empty.
    ASSERT_EQ(gaugePieces(0, 12, pieces), 1);
    EXPECT_DOUBLE_EQ(pieces[0].sx1, 264);
    EXPECT_DOUBLE_EQ(pieces[0].x, 524);
    EXPECT_DOUBLE_EQ(pieces[0].y, 12);
    // No colour balloon at all: drawn empty, as a fresh one.
    ASSERT_EQ(gaugePieces(0, 0, pieces), 6);
    EXPECT_DOUBLE_EQ(pieces[0].sx1, 414);
    // A negative count (a damaged record): the whole filled strip.
    ASSERT_EQ(gaugePieces(-1, 4, pieces), 1);
    EXPECT_DOUBLE_EQ(pieces[0].sx1, 264);
}

TEST(MinigameRules, CompletionRowsShowScoreCoinsPoppedCaughtAndMines) {
    const struct {
        int32_t nFirst, nSecond, nDigits;
    } rows[kStatRows] = {{0, -1, 10}, {1, -1, 4}, {2, 5, 3}, {3, 6, 3}, {4, -1, 3}};
    for (int32_t i = 0; i < kStatRows; i++) {
        EXPECT_EQ(statRow(i).nFirst, rows[i].nFirst) << "row " << i;
        EXPECT_EQ(statRow(i).nSecond, rows[i].nSecond) << "row " << i;
        EXPECT_EQ(statDigits(i), rows[i].nDigits) << "row " << i;
    }
    EXPECT_EQ(statRow(5).nFirst, -1);
}

TEST(MinigameRules, TicksCatchUpAtMostOneSecond) {
    double fLag = 0;
    std::vector<int32_t> ticks;
    for (int32_t i = 0; i < 4; i++)
        ticks.push_back(GLevelLoopRules::scheduleTicks(fLag, 25, kMaxCatchUpMillis));
    EXPECT_EQ(ticks, (std::vector<int32_t>{3, 3, 2, 3})) << "25 ms frames carry their remainder";
    fLag = 0;
    int32_t nTotal = 0;
    for (int32_t i = 0; i < 40; i++)
        nTotal += GLevelLoopRules::scheduleTicks(fLag, 25, kMaxCatchUpMillis);
    EXPECT_EQ(nTotal, 101) << "one second of 25 ms frames: the tick at 0 and one per 10 ms";
    fLag = 0;
    EXPECT_EQ(GLevelLoopRules::scheduleTicks(fLag, 2000, kMaxCatchUpMillis), 101);
    EXPECT_DOUBLE_EQ(fLag, 10);
    fLag = 0;
    EXPECT_EQ(GLevelLoopRules::scheduleTicks(fLag, 2000), 21) << "a level catches up 200 ms";
}

} // namespace
