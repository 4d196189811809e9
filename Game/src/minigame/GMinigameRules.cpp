/*
 * Holds the arithmetic and small tables of the minigame. Apart from unit(), which draws from the
 * random generator, and linkFreeList and wrap, which change what they are given, the functions
 * only turn arguments into results. A position that wrap has just handled near an edge is the kind
 * wrappedPositions expects: at most one copy per axis is made.
 */
#include "GMinigameRules.h"

#include "GRandom.h"

#include <cmath>

namespace GMinigameRules {

double unit() { return GRandom::thousandths(); }

// The integer division makes mines rise in steps: worlds 1 to 3 give 1, world 4 gives (4 - 1) / 3
// + 1 = 2 beside 8 colour balloons.
GBalloonCounts countsForWorld(int32_t nWorld) { return {nWorld + 4, (nWorld - 1) / 3 + 1}; }

void linkFreeList(GMinigameState &state) {
    for (int32_t i = 0; i < GMinigameState::kBalloons; i++) {
        state.balloons[i].nState = 0;
        state.balloons[i].nNextFree = i + 1 < GMinigameState::kBalloons ? i + 1 : -1;
    }
    state.nFreeHead = 0;
}

void wrap(double &x, double &y, double f) {
    if (x <= -kBalloonRadius)
        x += kScreenWidth;
    // A value moved by the test above cannot move back here: -49 becomes 751, well short of 849.
    if (x >= kScreenWidth + kBalloonRadius)
        x -= kScreenWidth;
    if (y <= -kBalloonRadius)
        y += f;
    if (y >= f + kBalloonRadius)
        y -= f;
}

int32_t wrappedPositions(double x, double y, double f, GPoint lpPositions[4]) {
    double dx = 0, dy = 0;
    if (x < kBalloonRadius)
        dx = kScreenWidth;
    else if (x > kScreenWidth - kBalloonRadius)
        dx = -kScreenWidth;
    if (y < kBalloonRadius)
        dy = f;
    else if (y > f - kBalloonRadius)
        dy = -f;
    int32_t n = 0;
    lpPositions[n++] = GPoint{x, y};
    if (dx != 0)
        lpPositions[n++] = GPoint{x + dx, y};
    if (dy != 0)
        lpPositions[n++] = GPoint{x, y + dy};
    if (dx != 0 && dy != 0)
        lpPositions[n++] = GPoint{x + dx, y + dy};
    return n;
}

bool isShotHit(double fDistance, double fScale) { return fDistance <= kBalloonRadius * fScale + kShotReach; }

bool isRingHit(double fDistance, double fScale, double fRadius) {
    return fDistance - kBalloonRadius * fScale <= fRadius;
}

int32_t gaugePieces(int32_t nLeft, int32_t nTotal, GGaugePiece lpPieces[6]) {
    // The test keeps a zero total out of the division; the ratio 1 then gives the same pieces as
    // all balloons left.
    const double fRatio = nTotal > 0 ? double(nLeft) / nTotal : 1.0;
    const double g = fRatio * kGaugeWidth;
    int32_t n = 0;
    if (fRatio < 0) {
        lpPieces[n++] = {264, 393, 414, 413, 524, 12, 1};
        return n;
    }
    lpPieces[n++] = {264 + g, 393, 414, 413, 524 + g, 12, 1};
    // The body stops 2 pixels before the edge and four overlapping strips, each a pixel further
    // on, fade it out. With half left g is 75: the body ends at source x 337 and the strips start
    // at 337 to 340 with opacity 1, 0.75, 0.5 and 0.25.
    if (g > 2) {
        lpPieces[n++] = {264, 365, 262 + g, 386, 524, 12, 1};
        for (int32_t k = 0; k < 4; k++)
            lpPieces[n++] = {262 + g + k, 365, 264 + g + k, 386, 522 + g + k, 12, (4 - k) / 4.0};
    }
    return n;
}

GStatRow statRow(int32_t nRow) {
    static const GStatRow kRows[kStatRows] = {{0, -1}, {1, -1}, {2, 5}, {3, 6}, {4, -1}};
    return nRow >= 0 && nRow < kStatRows ? kRows[nRow] : GStatRow{-1, -1};
}

int32_t statDigits(int32_t nRow) { return nRow == 0 ? 10 : nRow == 1 ? 4 : 3; }

} // namespace GMinigameRules
