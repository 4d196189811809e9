/*
 * Maps a ball's rolled distance, kind and colour to a cell in the ball pictures, without keeping
 * any state. A chain ball's frame comes from rollingFrame and goes through chainBall to
 * colorFrame, while launcherBall uses frame 0 for plain colours. An unknown colour yields the
 * default sprite, whose picture -1 means nothing to draw.
 */
#include "GBallSprites.h"

#include <cmath>

namespace GBallSprites {

namespace {

// Two units of rolling step one frame backwards, so the result is usually negative.
double framePosition(double fRolled, double fRollPhase) { return std::fmod((fRolled + fRollPhase) * -0.5, kFrames); }

} // namespace

int32_t rollingFrame(double fRolled, double fRollPhase) {
    const double fPos = framePosition(fRolled, fRollPhase);
    // Converting NaN or infinity to an integer is undefined, so such input shows frame 0.
    if (!std::isfinite(fPos))
        return 0;
    int32_t nFrame = static_cast<int32_t>(std::trunc(fPos));
    // A roll of 3 gives position -1.5, which truncates to -1 and wraps to frame 71, with a
    // fraction of 0.5.
    return nFrame < 0 ? nFrame + kFrames : nFrame;
}

double rollingFraction(double fRolled, double fRollPhase) {
    const double fPos = framePosition(fRolled, fRollPhase);
    return std::isfinite(fPos) ? std::fabs(fPos - std::trunc(fPos)) : 0;
}

GSprite colorFrame(int32_t nColor, int32_t nFrame) {
    static const int32_t kPicture[6] = {kBalls01, kBalls01, kBalls23, kBalls23, kBalls54, kBalls54};
    // Colours 4 and 5 are swapped in their picture: 4 is the lower one.
    static const bool kSecond[6] = {false, true, false, true, true, false};
    if (nColor < 0 || nColor > 5)
        return {};
    // The double modulo brings negative frames into range, so -1 becomes 71. Colour 1 at frame 15
    // is then at (36, 252).
    nFrame = ((nFrame % kFrames) + kFrames) % kFrames;
    return {kPicture[nColor], (nFrame % kFramesPerRow) * kBallSize,
            (nFrame / kFramesPerRow) * kBallSize + (kSecond[nColor] ? kSecondColorY : 0)};
}

GSprite chainBall(int32_t nKind, int32_t nColor, int32_t nFrame) {
    // The kind is tested before the colour, so a pusher looks the same whatever colour it holds.
    if (nKind == 5)
        return {kLaunchBall, 144, 0};
    if (nColor == 6)
        return {kLaunchBall, 72, 36};
    return colorFrame(nColor, nFrame);
}

GSprite launcherBall(int32_t nKind) {
    switch (nKind) {
    case 6:
        return {kLaunchBall, 72, 36};
    case 8:
    case 10:
        return {kLaunchBall, 36, 36};
    case 9:
        return {kLaunchBall, 0, 36};
    default:
        // Kinds -1 and 7 also end here and get the empty sprite.
        return colorFrame(nKind, 0);
    }
}

bool isPastEntry(bool bOnOwnPath, double fDistance) { return !bOnOwnPath || fDistance >= kEntryHidden; }

double launcherAlpha(int32_t nPhase, double fScreenFade, double fLauncherFade) {
    double a = 1.0;
    if (nPhase != 8 && nPhase != 9)
        a = fScreenFade < 0.5 ? 0 : (fScreenFade - 0.5) * 2;
    return a * fLauncherFade;
}

}  // namespace GBallSprites
