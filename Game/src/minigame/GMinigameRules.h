#pragma once
// The minigame's arithmetic, apart from the object so that tables can check it: how many
// balloons a world deals, the free list's first links, the wrap of a balloon around the
// playfield and the copies of it that take hits and are drawn, the hit tests of a shot and a
// shock ring, the progress gauge's pieces and the rows of the completion card.

#include "GGeometry.h"
#include "GMinigameState.h"

#include <cstdint>

namespace GMinigameRules {

/** Half the size of a balloon's 98-pixel cell: the wrap margin and the hit radius at scale 1. */
constexpr double kBalloonRadius = 49;
/** A shot ball's reach added to a balloon's radius. */
constexpr double kShotReach = 28;
constexpr double kScreenWidth = 800;
/** A frame catches up at most this much game time (101 ticks). */
constexpr double kMaxCatchUpMillis = 1000;
/** The gauge's full width in pixels. */
constexpr double kGaugeWidth = 150;

/** A random value from 0 to 1 in steps of 1/1000, from the game's generator. */
double unit();

struct GBalloonCounts {
    int32_t nColors;
    int32_t nMines;
};
/** World 1 deals 5 colour balloons and 1 mine; each world one balloon more, and a mine more
 *  every third world. */
GBalloonCounts countsForWorld(int32_t nWorld);

/** Every balloon free and linked in index order: 0 -> 1 -> ... -> 99, head 0. */
void linkFreeList(GMinigameState &state);

/** A balloon that drifted past an edge by its radius comes in at the other side: x around 800,
 *  y around the playfield's height f. */
void wrap(double &x, double &y, double f);

/** The positions where a balloon at (x, y) takes hits and is drawn: its own, then its copy 800
 *  to the other side when it is within a radius of the left or right edge, its copy f up or
 *  down near the top or bottom, and the copy shifted both ways when both apply. Returns 1 to
 *  4. */
int32_t wrappedPositions(double x, double y, double f, GPoint lpPositions[4]);

/** A shot at fDistance from a balloon's position of scale fScale hits it. */
bool isShotHit(double fDistance, double fScale);
/** A ring of radius fRadius whose centre is fDistance from a balloon's position touches it. */
bool isRingHit(double fDistance, double fScale, double fRadius);

/** One piece of picture 12 the gauge draws: source rectangle, place (y from the bar's top) and
 *  opacity. */
struct GGaugePiece {
    double sx1, sy1, sx2, sy2;
    double x, y;
    double fAlpha;
};
/** The gauge's pieces for nLeft of nTotal colour balloons left, at most 6; a gauge without any
 *  colour balloon (nTotal 0 or less) is drawn empty. */
int32_t gaugePieces(int32_t nLeft, int32_t nTotal, GGaugePiece lpPieces[6]);

/** What one row of the completion card shows: a statistic, and the one after its "/" (-1 for
 *  none). */
struct GStatRow {
    int32_t nFirst;
    int32_t nSecond;
};
constexpr int32_t kStatRows = 5;
GStatRow statRow(int32_t nRow);
/** The digits of the number in a row: 10 for the score, 4 for the coins, else 3. */
int32_t statDigits(int32_t nRow);

} // namespace GMinigameRules
