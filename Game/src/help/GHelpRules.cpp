// The help demonstration's arithmetic (see GHelpRules.h).

#include "GHelpRules.h"

#include <cmath>
#include <numbers>

namespace GHelpRules {

namespace {

// Stateless functions turn a clock, a cycle time or a path position into offsets, fades, angles
// and frames. Those taking a reference write results through it or advance a timer or position
// that the caller keeps between calls.
constexpr double kDegrees = std::numbers::pi / 180;

double sinDegrees(double fDegrees) { return std::sin(fDegrees * kDegrees); }

constexpr double kSwapStart = 4500, kSwapEnd = 5500, kSwapTravel = 28, kSwapTime = 250;
constexpr double kShotStart = 500, kShotEnd = 1000, kShotRise = 90;
constexpr double kGridShotStart = 2000, kGridShotEnd = 2500, kGridShotTop = 257, kGridShotRise = 45;
constexpr double kMaskStart = 7250, kMaskTime = 250;
constexpr double kEdgeFade = 16;
constexpr double kExitFadeEnd = 33;
constexpr double kChainShotStart = 30, kChainShotEnd = 48, kChainShotBottom = 450, kChainShotRise = 75;
constexpr double kBob = 4;
constexpr double kFramesPerMilli = 0.02;
constexpr int32_t kItemFrames = 36;
constexpr int32_t kCoinFrameOffset = 10;
constexpr double kLowestTimer = -100;

} // namespace

// The sines repeat every 1350 and 2700 ms, so the swing repeats every 2700 ms and stays within 70
// to 190.
double launcherX(double t) { return 130 + 30 * sinDegrees(t * 4 / 15) + 30 * sinDegrees(t * 2 / 15 + 70); }

double firstBlockFactor(double e, double fSwitch, double fBack) {
    if (e < fSwitch)
        return 1;
    if (e < fSwitch + kCrossFade)
        return 1 - (e - fSwitch) / kCrossFade;
    if (e < fBack)
        return 0;
    // Both callers pass an fBack 250 ms before their cycle ends, so the factor is back at 1 just
    // as the cycle restarts.
    const double f = (e - fBack) / kCrossFade;
    return f < 1 ? f : 1;
}

double launcherBlockFactor(double e) { return firstBlockFactor(e, 3500, 7250); }

double puzzleBlockFactor(double h) { return firstBlockFactor(h, 5000, 9750); }

double swapOffset(double e) {
    if (e < kSwapStart)
        return 0;
    // At e = 4600 the offset is 100 * 28 / 250 = 11.2; the full 28 holds from 4750 to 5250.
    if (e < kSwapStart + kSwapTime)
        return (e - kSwapStart) * kSwapTravel / kSwapTime;
    if (e < kSwapEnd - kSwapTime)
        return kSwapTravel;
    if (e < kSwapEnd)
        return (kSwapEnd - e) * kSwapTravel / kSwapTime;
    return 0;
}

bool launcherShot(double e, double &fAlpha, double &fRise) {
    if (e < kShotStart || e >= kShotEnd)
        return false;
    fAlpha = (kShotEnd - e) / (kShotEnd - kShotStart);
    fRise = (e - kShotStart) * kShotRise / (kShotEnd - kShotStart);
    return true;
}

bool puzzleShot(double h, double &fTop) {
    if (h < kGridShotStart || h > kGridShotEnd)
        return false;
    // The top goes from 257 to 212; at h = 2450 it is 257 - 450 * 45 / 500 = 216.5.
    fTop = kGridShotTop - (h - kGridShotStart) * kGridShotRise / (kGridShotEnd - kGridShotStart);
    return true;
}

double maskBlend(double h, double e2) {
    if (h < kMaskStart)
        return 0;
    if (h < kMaskStart + kMaskTime)
        return (h - kMaskStart) / kMaskTime * e2;
    return e2;
}

double chainFade(double fPosition, double fLength) {
    if (fPosition < kEdgeFade)
        return fPosition / kEdgeFade;
    if (fPosition >= fLength - kEdgeFade)
        return (fLength - fPosition) / kEdgeFade;
    return 1;
}

double exitFade(double fPosition) {
    if (fPosition < kEdgeFade)
        return 0;
    if (fPosition < kExitFadeEnd) {
        const double f = (fPosition - kEdgeFade) / kEdgeFade;
        // The ramp is full at 32 but the branch runs to 33, so the upper clamp is needed there.
        return f < 0 ? 0 : f > 1 ? 1 : f;
    }
    return 1;
}

bool rollBall(double &fPosition, double fStep) {
    fPosition += fStep;
    if (fPosition < kChainWrap)
        return false;
    // The overshoot is dropped: a ball at 263 stepped by 3 restarts at 0, not 2.
    fPosition = 0;
    return true;
}

double tangentAngle(double dx, double dy) {
    // Negated because screen y grows downwards: (0, 1) gives -90, then 270.
    double fAngle = -std::atan2(dy, dx) / kDegrees;
    if (fAngle < 0)
        fAngle += 360;
    // A tiny negative angle plus 360 can round to 360 itself, which must become 0.
    return fAngle >= 360 ? fAngle - 360 : fAngle;
}

bool chainShot(double p0, double &fY) {
    if (p0 < kChainShotStart || p0 > kChainShotEnd)
        return false;
    fY = kChainShotBottom - (p0 - kChainShotStart) * kChainShotRise / (kChainShotEnd - kChainShotStart);
    return true;
}

double bobY(double fBaseY, double fBobDegrees) { return fBaseY + kBob * sinDegrees(fBobDegrees); }

int32_t itemFrame(double t) {
    const double f = std::floor(t * kFramesPerMilli);
    // A frame lasts 50 ms and the strip 1800 ms; fmod runs before the cast so that a large clock
    // still fits an int32_t.
    return f >= 0 ? static_cast<int32_t>(std::fmod(f, kItemFrames)) : 0;
}

int32_t coinFrame(double t) {
    const double f = std::floor(t * kFramesPerMilli);
    const int32_t n = f >= 0 ? static_cast<int32_t>(std::fmod(f + kCoinFrameOffset, kItemFrames)) : 0;
    // At t = 0 n is 10 and the frame 25; at t = 50 it is 24.
    return kItemFrames - 1 - n;
}

int32_t dueSparkles(double &fTimer, double fElapsed, double fStep) {
    fTimer -= fElapsed;
    // The floor bounds the catch-up after a long frame: with a step of 50, -100 yields three
    // sparkles and leaves 50.
    if (fTimer < kLowestTimer)
        fTimer = kLowestTimer;
    // Without a positive step the loop below would never end.
    if (fStep <= 0)
        return 0;
    int32_t nDue = 0;
    while (fTimer <= 0) {
        fTimer += fStep;
        nDue++;
    }
    return nDue;
}

bool countDown(double &fDelay, double fElapsed) {
    // An elapsed time equal to the delay fires, and firing leaves fDelay unchanged.
    if (fElapsed < fDelay) {
        fDelay -= fElapsed;
        return false;
    }
    return true;
}

} // namespace GHelpRules
