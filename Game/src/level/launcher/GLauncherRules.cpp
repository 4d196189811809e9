/*
 * Computes where the launcher and its parts stand and how a falling item is steered towards it.
 * The ball points go through launcherPoint, and catchRectangle turns its box about the same pivot,
 * so they stay aligned at any angle. applyMagnet alone changes what it is given, taking its reach
 * and force from magnetRange and magnetStrength.
 */
#include "GLauncherRules.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace GLauncherRules {

namespace {

constexpr double kMagnetStep = 0.2552;
constexpr double kMagnetReachY = 300;

} // namespace

double launcherDistance(double fPointerX, double fLength, bool bMirrored) {
    const double p = std::clamp(fPointerX, 0.0, 800.0);
    const double d = p * fLength / 800;
    return bMirrored ? fLength - d : d;
}

double launcherAngle(const GVector &tangent, bool bMirrored) {
    const double tx = bMirrored ? -tangent.x : tangent.x;
    const double ty = bMirrored ? -tangent.y : tangent.y;
    double fAngle = std::atan2(ty, tx) * (-180 / std::numbers::pi) + 180;
    // The sum runs from 0 to 360, and the remainder folds a full 360 back to 0.
    fAngle = std::fmod(fAngle, 360.0);
    return fAngle < 0 ? fAngle + 360 : fAngle;
}

GPoint launcherPoint(const GPoint &picture, double fAngle, double dx, double dy) {
    GPoint point{picture.x + dx, picture.y + dy};
    point.rotate(GPoint{picture.x + kPictureOffsetX, picture.y}, -fAngle);
    return point;
}

GPoint loadedBallPoint(const GPoint &picture, double fAngle, double fSwap) {
    // The loaded ball's offset goes from 18 to 46 while the next ball's goes from 46 to 18;
    // halfway both are at 32.
    return launcherPoint(picture, fAngle, 97.5, fSwap * 28 + 18);
}

GPoint nextBallPoint(const GPoint &picture, double fAngle, double fSwap) {
    return launcherPoint(picture, fAngle, 97.5, 46 - fSwap * 28);
}

GRectangle catchRectangle(const GPoint &picture, double fAngle) {
    GRectangle rect{picture.x + 15, picture.y + 25, picture.x + 175, picture.y + 59};
    rect.rotate(GPoint{picture.x + kPictureOffsetX, picture.y}, -fAngle);
    return rect;
}

double magnetRange(int32_t nLevel) { return 150 + (nLevel - 1) * 132.5; }

double magnetStrength(int32_t nLevel) {
    switch (nLevel) {
    case 1:
        return 0.33;
    case 2:
        return 0.5;
    case 3:
        return 0.66;
    default:
        return nLevel >= 4 ? 1.0 : 0.0;
    }
}

void applyMagnet(GMagnetItem &item, const GRectangle &rect, int32_t nLevel) {
    item.bHeld = item.bPulled = false;
    if (nLevel < 1)
        return;
    const double cx = (rect.x1 + rect.x2) / 2, cy = (rect.y1 + rect.y2) / 2;
    const double dx = std::fabs(cx - item.pos.x), dy = std::fabs(cy - item.pos.y);
    // Items that are out of reach or not falling keep their pull and speeds; only the flags have
    // been cleared.
    if (!(dx < magnetRange(nLevel) && dy < kMagnetReachY && item.fSpeedY > 0))
        return;
    const double s = magnetStrength(nLevel);
    const bool bAbove = item.pos.x >= rect.x1 && item.pos.x <= rect.x2;
    if (bAbove)
        item.fPull = 0;
    else
        item.fPull = item.pos.x > rect.x2 ? std::max(-kMagnetStep * s, -4 * s) : std::min(kMagnetStep * s, 4 * s);
    item.bHeld = item.bPulled = !bAbove;
    // The pull weakens near the centre. At level 2, an item 120 to the left gets 0.2552 * 0.5 =
    // 0.1276, halved to 0.0638.
    if (dx < 100)
        item.fPull *= 0.25;
    else if (dx < 150)
        item.fPull *= 0.5;
    else if (dx < 200)
        item.fPull *= 0.75;
    // The fall is matched to the sideways travel so that both end at the centre together: 100
    // across at speed 2 and 200 down gives a fall of 4. Below 0.1 sideways the quotient could come
    // close to 0 and leave the item hanging, so its own fall is kept.
    if (item.bHeld && dx != 0 && dy != 0 && std::fabs(item.fSpeedX) >= 0.1) {
        item.fSpeedY = dy * std::fabs(item.fSpeedX) / dx;
    } else if (bAbove) {
        item.fSpeedY += 0.05 * s;
        item.bPulled = true;
    }
}

}  // namespace GLauncherRules
