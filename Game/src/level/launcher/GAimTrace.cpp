#include "GAimTrace.h"

#include "GLauncherRules.h"
#include "GLevel.h"
#include "GStateOps.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace GAimTrace {

namespace {

constexpr int32_t kBumper = 3;
constexpr int32_t kHiddenLayer = 32767;
constexpr int32_t kAccuracyShot = 9;
/** The guide ends this far outside the screen. */
constexpr double kLeft = -36, kTop = -36, kRight = 836, kBottom = 592;
/** A bumper is met within its box widened by this, closer to its centre than 0.8 of its
 *  half-width plus kBumperReach. */
constexpr int32_t kBumperMargin = 14;
constexpr double kBumperReach = 13;
/** The normal part of the direction becomes vn - 2 (2 vn) / 1.25 at a bounce. */
constexpr double kBounce = 2 * 2 / 1.25;
/** A ball is looked at within this on both axes, met within kBallReach (squared); the ends of a
 *  wave within kEndReach (squared) are met at the path point kRearProbe behind or kFrontProbe
 *  ahead, within kProbeReach (squared). */
constexpr int32_t kBallBox = 46;
constexpr int32_t kBallReach = 900, kEndReach = 3969, kProbeReach = 784;
constexpr double kRearProbe = 16.5, kFrontProbe = 15.5;
/** A guide that meets a ball or a cell ends this far beyond the step. */
constexpr double kEndBeyond = 14;
/** Coordinates beyond this (a damaged record) take no part. */
constexpr double kFar = 1e6;
/** More unit steps than any trace of 16 segments on the screen can take. */
constexpr int32_t kMaxSteps = kMaxSegments * 2048;

double radians(double fDegrees) {
    return fDegrees * std::numbers::pi / 180;
}

bool isNear(const GPoint &p) {
    return std::fabs(p.x) < kFar && std::fabs(p.y) < kFar;
}

/** A bumper as the trace sees it: its integer top-left and half-sizes, its half-sizes. */
struct GBumperBox {
    int32_t nIndex = 0;
    int32_t nX = 0, nY = 0, nXRadius = 0, nYRadius = 0;
    double fXRadius = 0, fYRadius = 0;

    bool meets(int32_t x, int32_t y, const GPoint &p) const {
        if (x < nX - kBumperMargin || x > nX + 2 * nXRadius + kBumperMargin || y < nY - kBumperMargin ||
            y > nY + 2 * nYRadius + kBumperMargin)
            return false;
        return std::hypot(p.x - centre().x, p.y - centre().y) < 0.8 * fXRadius + kBumperReach;
    }
    GPoint centre() const { return GPoint{nX + fXRadius, nY + fYRadius}; }
};

int32_t collectBumpers(const GState &s, GBumperBox (&boxes)[GState::kMaxOverlays]) {
    int32_t n = 0;
    for (int32_t i = 0; i < std::clamp(s.nOverlays, 0, GState::kMaxOverlays); i++) {
        const GOverlay &o = s.overlay[i];
        const GPoint screen = o.ptScreen;
        const GRectangle src = o.rcSrc;
        const GPoint size{src.x2 - src.x1, src.y2 - src.y1};
        if (o.nType != kBumper || !isNear(screen) || !isNear(size)) continue;
        GBumperBox &box = boxes[n++];
        box.nIndex = i;
        box.nX = int32_t(screen.x);
        box.nY = int32_t(screen.y);
        box.fXRadius = size.x / 2;
        box.fYRadius = size.y / 2;
        box.nXRadius = int32_t(box.fXRadius);
        box.nYRadius = int32_t(box.fYRadius);
    }
    return n;
}

/** The direction after a bounce off a bumper's centre at the point. */
double bounce(const GPoint &p, const GPoint &centre, double fAngle) {
    const GVector v{std::cos(radians(fAngle)), std::sin(radians(fAngle))};
    const double d = std::hypot(p.x - centre.x, p.y - centre.y);
    // At the very centre there is no normal: the guide turns back.
    const GVector n = d > 0 ? GVector{(p.x - centre.x) / d, (p.y - centre.y) / d} : GVector{-v.x, -v.y};
    const double vn = v.x * n.x + v.y * n.y;
    const double fNormal = vn - kBounce * vn;
    const GVector out{v.x - vn * n.x + fNormal * n.x, v.y - vn * n.y + fNormal * n.y};
    return std::atan2(out.y, out.x) * 180 / std::numbers::pi;
}

int64_t squared(int64_t dx, int64_t dy) {
    return dx * dx + dy * dy;
}

/** True when the step at integer (x, y) meets a ball of the chain. */
bool meetsBall(const GState &s, int32_t x, int32_t y) {
    for (int32_t w = 0; w < std::clamp(s._nWaveCount, 0, GState::kMaxWaves); w++) {
        const GWave &wave = s._wave[w];
        if (wave.nState != 3) continue;
        const int32_t n = std::clamp(wave.nBalls, 0, GWave::kMaxBalls);
        for (int32_t i = 0; i < n; i++) {
            const GBall &ball = wave.ball[i];
            const GPoint pos = ball.pos;
            if (ball.nState != 0 || ball.nLayer == kHiddenLayer || !isNear(pos)) continue;
            const int32_t dx = x - int32_t(pos.x), dy = y - int32_t(pos.y);
            if (std::abs(dx) > kBallBox || std::abs(dy) > kBallBox) continue;
            const int64_t d2 = squared(dx, dy);
            if (d2 <= kBallReach) return true;
            if ((i != 0 && i != n - 1) || d2 > kEndReach) continue;
            if (ball.nPath < 0 || ball.nPath >= s.ballPath.pathCount()) continue;
            // Just behind the wave's rear ball or ahead of its front ball, on the path.
            auto probeMeets = [&](double fOffset) {
                GPoint probe;
                GVector tangent;
                int32_t nSegment = 0;
                s.ballPath.computeFromLength(probe, tangent, nSegment, ball.nPath, ball.fDistance + fOffset);
                return isNear(probe) && squared(x - int32_t(probe.x), y - int32_t(probe.y)) <= kProbeReach;
            };
            if ((i == 0 && probeMeets(-kRearProbe)) || (i == n - 1 && probeMeets(kFrontProbe))) return true;
        }
    }
    return false;
}

bool meetsPuzzle(const GState &s, const GPoint &p) {
    for (int32_t i = 0; i < std::clamp(s.nPuzzles, 0, GState::kMaxPuzzles); i++)
        if (s.puzzle[i].checkAccuracyShotCollision(p.x, p.y)) return true;
    return false;
}

}  // namespace

double guideLength(const GState &s, int32_t nLauncher) {
    const GBonusSlot &accuracy = s.bonus[GLevel::_nBonusGroup[kAccuracyShot]];
    if (GStateOps::hasOwnLauncherPath(s) || (accuracy.nKind == kAccuracyShot && accuracy.nLauncher == nLauncher))
        return kUnlimited;
    const int32_t nUpgrade = s.nUpgrade[0];
    return nUpgrade > 0 ? (double(nUpgrade) + 1) * 100 : kNoGuide;
}

bool showsGuide(const GState &s, int32_t nLauncher, double fFade) {
    if (nLauncher < 0 || nLauncher > 1 || s.launcher[nLauncher].nState == -1 || !(fFade > 0)) return false;
    return !s._bChainAtExit && !s._bChainCleared && !s._bStopGuide[0] && !s._bStopGuide[1];
}

GPoint muzzle(const GLauncher &launcher) {
    return GLauncherRules::launcherPoint(launcher.pos, launcher.fAngle, 97.5, launcher.fSwap * 28 + 18);
}

double firingAngle(const GLauncher &launcher) {
    return -90 - launcher.fAngle;
}

GTrace trace(const GState &s, const GPoint &from, double fAngle, double fLimit) {
    GBumperBox bumpers[GState::kMaxOverlays];
    const int32_t nBumpers = collectBumpers(s, bumpers);

    GTrace t;
    GVector dir{std::cos(radians(fAngle)), std::sin(radians(fAngle))};
    GPoint p{from.x + dir.x * kStartAhead, from.y + dir.y * kStartAhead};
    t.nSegments = 1;
    t.segment[0] = GSegment{p, p, fAngle};
    int32_t nLastBumper = -1;
    auto finish = [&](GEnd nEnd, const GPoint &end) {
        t.nEnd = nEnd;
        t.endPoint = end;
        t.segment[t.nSegments - 1].end = end;
        return t;
    };
    auto beyond = [&] { return GPoint{p.x + dir.x * kEndBeyond, p.y + dir.y * kEndBeyond}; };

    for (int32_t nStep = 0; nStep < kMaxSteps; nStep++) {
        // Written so that a point that is not a number ends the trace too.
        if (!(p.x >= kLeft && p.y >= kTop && p.x <= kRight && p.y <= kBottom)) return finish(GEnd::Screen, p);
        t.fLength += 1;
        if (fLimit > 0 && t.fLength > fLimit) {
            t.fLength -= 1;
            return finish(GEnd::Length, p);
        }
        const int32_t x = int32_t(p.x), y = int32_t(p.y);
        bool bBounced = false;
        for (int32_t b = 0; b < nBumpers && !bBounced; b++) {
            const GBumperBox &bumper = bumpers[b];
            if (bumper.nIndex == nLastBumper || !bumper.meets(x, y, p)) continue;
            bBounced = true;
            nLastBumper = bumper.nIndex;
            if (t.nSegments == kMaxSegments) return finish(GEnd::Segments, p);
            fAngle = bounce(p, bumper.centre(), fAngle);
            dir = GVector{std::cos(radians(fAngle)), std::sin(radians(fAngle))};
            t.segment[t.nSegments - 1].end = p;
            t.segment[t.nSegments++] = GSegment{p, p, fAngle};
        }
        if (!bBounced && meetsBall(s, x, y)) return finish(GEnd::Ball, beyond());
        if (meetsPuzzle(s, p)) return finish(GEnd::Puzzle, beyond());
        p.x += dir.x;
        p.y += dir.y;
    }
    return finish(GEnd::Screen, p);
}

}  // namespace GAimTrace
