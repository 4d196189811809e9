// The help demonstration's lower middle square: a falling bonus item (the impact hammer's) and
// a coin bob, tilt and sparkle side by side. Their motion follows the demonstration clock.

#include "GHelpDemo.h"

#include "GHelpParticles.h"
#include "GHelpRules.h"
#include "GLevel.h"

#include <cmath>
#include <numbers>

namespace {

constexpr int32_t kItemKind = 13;
// The item's animation strips start in picture 126 and run on into the pictures after it.
constexpr int32_t kBasePicture = 125, kFirstAnimPicture = 126, kCoinPicture = 130;
constexpr int32_t kItemFrames = 36, kCellsPerPicture = 144, kAnimPerRow = 12, kCoinsPerRow = 10;
// The inset of 9 is half of 60 - 42, so the animated cell sits in the middle of the base.
constexpr float kBaseSize = 60, kAnimCell = 42, kAnimInset = 9, kCoinCell = 50;
constexpr float kItemX = 328, kCoinX = 418;
constexpr double kItemY = 390, kCoinY = 395, kSparkleY = 420;
// Middles of the two pictures at rest: 328 + 30 and 418 + 25 across. Down, 390 + 30 and 395 + 25
// both give kSparkleY, 420.
constexpr double kRingX = 358, kCoinSparkleX = 443;
/** Milliseconds between the item's rings and between the coin's sparkles. */
constexpr double kRingEvery = 75, kCoinSparkleEvery = 50;

double sinDegrees(double fDegrees) { return std::sin(fDegrees * std::numbers::pi / 180); }

// Draws the base, then the animated cell over it, both with one bob and one tilt so that they move
// as a single item.
void drawItem(const GHelpFrame &frame, double fBob) {
    const double t = frame.t;
    const auto y = static_cast<float>(GHelpRules::bobY(kItemY, fBob)) + frame.fPanelY;
    // The sine takes degrees: at 0.4 a millisecond, a full swing of 5 degrees either way lasts 900
    // ms.
    const auto fTilt = static_cast<float>(5 * sinDegrees(t * 0.4));
    GHelpDraw::sprite(kBasePicture, 0, 0, kBaseSize, kBaseSize, kItemX, y, fTilt, 1, frame.fAlpha);
    const int32_t nStrip = GLevel::_nCatchableBonusAnim[kItemKind];
    // A negative strip number leaves the base without an animation.
    if (nStrip < 0)
        return;
    // Strips are numbered on across the pictures, 144 / 36 = 4 in each. Strip 5 at frame 7 gives n
    // = 187: picture 127, cell 43, so column 7 of row 3 with its source corner at (294, 126).
    const int32_t n = GHelpRules::itemFrame(t) + kItemFrames * nStrip;
    const int32_t c = n % kCellsPerPicture;
    const float sx = kAnimCell * static_cast<float>(c % kAnimPerRow);
    const float sy = kAnimCell * static_cast<float>(c / kAnimPerRow);
    GHelpDraw::sprite(kFirstAnimPicture + n / kCellsPerPicture, sx, sy, sx + kAnimCell, sy + kAnimCell,
                      kItemX + kAnimInset, y + kAnimInset, fTilt, 1, frame.fAlpha);
}

void drawCoin(const GHelpFrame &frame, double fBob) {
    const double t = frame.t;
    const auto y = static_cast<float>(GHelpRules::bobY(kCoinY, fBob)) + frame.fPanelY;
    // 35 degrees ahead of the item's tilt, so the two do not swing in step.
    const auto fTilt = static_cast<float>(5 * sinDegrees(t * 0.4 + 35));
    const int32_t n = GHelpRules::coinFrame(t);
    const float sx = kCoinCell * static_cast<float>(n % kCoinsPerRow);
    const float sy = kCoinCell * static_cast<float>(n / kCoinsPerRow);
    GHelpDraw::sprite(kCoinPicture, sx, sy, sx + kCoinCell, sy + kCoinCell, kCoinX, y, fTilt, 1, frame.fAlpha);
}

} // namespace

namespace GHelpSquares {

void bonus(GHelpDemo &demo, const GHelpFrame &frame) {
    const bool bPanelStill = frame.fPanelY <= 0;

    const double b0 = frame.t * 0.2 + 40;
    drawItem(frame, b0);
    // The timer is also asked while the panel slides; the loop's condition drops the rings due
    // then instead of saving them up.
    const int32_t nRings = GHelpRules::dueSparkles(demo.fHelpBonusParticlesDelay[0], frame.fElapsed, kRingEvery);
    // Shares the item's phase b0, so the ring rides up and down with it.
    const GPoint ringCentre{kRingX, GHelpRules::bobY(kSparkleY, b0) + frame.fPanelY};
    for (int32_t i = 0; i < nRings && bPanelStill; i++)
        GHelpParticles::bonusRing(frame.listA, ringCentre);

    const double b1 = frame.t * 0.2 + 122;
    drawCoin(frame, b1);
    const int32_t nSparkles =
        GHelpRules::dueSparkles(demo.fHelpBonusParticlesDelay[1], frame.fElapsed, kCoinSparkleEvery);
    const GPoint sparkle{kCoinSparkleX, GHelpRules::bobY(kSparkleY, b1) + frame.fPanelY};
    // Unlike the ring, the sparkle also appears during the slide, but coinSparkle then adds
    // nothing to list A.
    for (int32_t i = 0; i < nSparkles; i++)
        GHelpParticles::coinSparkle(frame.listA, frame.listB, sparkle, bPanelStill);
}

} // namespace GHelpSquares
