/*
 * Works out overlay behaviour from values passed in and keeps no state, so the caller stores each
 * timer, countdown and angle it gets back. For a vent, steamTimer comes first, and its result
 * decides through steamPushes and steamPuffs whether steamForce and puffStrength apply. ventPoint
 * gives the origin that inSteam tests shots against. arrowSwitch must accept an overlay before
 * turnArrow has a target to turn to.
 */
#include "GOverlayRules.h"

#include "GBallPath.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace GOverlayRules {

namespace {

// duePuffs stops its countdown at this floor, while dueSparks takes a timer below it as a sign to
// start over.
constexpr double kTimerFloor = -100;
constexpr double kPushForce = 500;
constexpr double kFirstStrength = 0.1;
constexpr double kSparkInterval = 100;

double radians(double fDegrees) {
    return fDegrees * std::numbers::pi / 180;
}

}  // namespace

double steamTimer(double fTimer, double fElapsed, double fPeriod) {
    // A timer that is not a number (a damaged record) starts its period again.
    return fTimer <= fElapsed || !std::isfinite(fTimer) ? fPeriod : fTimer - fElapsed;
}

bool steamPushes(double fTimer) {
    return fTimer <= kPushFirst;
}

double steamForce(double fTimer) {
    // Falls in a straight line with the timer: 500 at 1750, 250 at 875.
    return fTimer * kPushForce / kPushFirst;
}

bool steamPuffs(double fTimer) {
    return fTimer >= kPuffLast && fTimer <= kPuffFirst;
}

double puffStrength(double fTimer) {
    if (fTimer <= kPushFirst) return 1.0;
    // At 2000 this gives 0.1, at 1875 it gives 0.55 and at 1750 it meets the constant 1.
    return (kPuffFirst - fTimer) * (1 - kFirstStrength) / (kPuffFirst - kPushFirst) + kFirstStrength;
}

int32_t duePuffs(double &fCountdown, double fElapsed) {
    // The floor limits a long tick to four puffs: -100 climbs through -67, -34 and -1 to 32.
    fCountdown = std::max(fCountdown - fElapsed, kTimerFloor);
    int32_t n = 0;
    // Not a number in a damaged record compares false and ends the loop.
    while (fCountdown < 0) {
        fCountdown += kPuffInterval;
        n++;
    }
    return n;
}

GPoint ventPoint(const GOverlay &overlay) {
    const GPoint screen = overlay.ptScreen, offset = overlay.ptRotateOffs;
    const GRectangle src = overlay.rcSrc;
    const GPoint centre{screen.x + (src.x2 - src.x1) / 2 + offset.x, screen.y + (src.y2 - src.y1) / 2 + offset.y};
    GPoint vent = overlay.ptSteam;
    vent.rotate(centre, -double(overlay.fAngle));
    return vent;
}

GVector steamDirection(double fAngle) {
    return GVector{std::cos(radians(fAngle)), std::sin(radians(fAngle))};
}

bool inSteam(const GPoint &vent, double fAngle, const GPoint &shot) {
    // Laid out for angle 0, reaching right from the vent, then turned.
    GRectangle box{vent.x, vent.y - kSteamHalfWidth, vent.x + kSteamReach, vent.y + kSteamHalfWidth};
    box.rotate(vent, fAngle);
    return box.intersectsWithCircle(shot, kShotRadius);
}

double bumperTarget(double fPhase, double fMin, double fMax, double fSize) {
    // With min 100, max 300 and size 40, phase 0 gives 180 and phase 90 gives 280.
    return fMin + (std::sin(radians(fPhase)) + 1) / 2 * (fMax - fMin) - fSize / 2;
}

double easeTowards(double fFrom, double fTo) {
    return fFrom + (fTo - fFrom) / 10;
}

int32_t arrowSwitch(const GState &s, const GOverlay &overlay) {
    if (overlay.nType == 0 || overlay.nSwitch < 1 || overlay.nSwitch > GBallPath::switchCount(s)) return -1;
    // Level files count switches from 1, the state's array from 0.
    return overlay.nSwitch - 1;
}

double turnArrow(double fAngle, double fTarget) {
    if (fAngle == -1.0 || !std::isfinite(fAngle) || std::fabs(fTarget - fAngle) <= 1) return fTarget;
    return fAngle + (fTarget > fAngle ? 1 : -1);
}

int32_t dueSparks(double &fTimer, double fElapsed) {
    fTimer -= fElapsed;
    if (fTimer < kTimerFloor || !std::isfinite(fTimer)) {
        fTimer = kSparkInterval;
        return 0;
    }
    int32_t n = 0;
    // The timer is at least -100 here, so one step of 100 ends the loop and a call yields one
    // spark at most.
    while (fTimer < 0) {
        fTimer += kSparkInterval;
        n++;
    }
    return n;
}

int32_t maskPicture(int32_t nMask) {
    return nMask >= 0 && nMask <= kMasks ? kMaskBase + nMask : -1;
}

}  // namespace GOverlayRules
