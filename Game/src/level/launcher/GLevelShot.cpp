// A flying shot against the level: it vanishes into an entry, an exit or a tunnel, passes
// under a tunnel over the balls below it, and otherwise finds where it meets the chain. The
// best meeting point of all balls decides where the new ball goes in; a soul destroys what it
// touches and an impact ball goes off.

#include "GLevel.h"

#include "GGame.h"
#include "GLauncherShots.h"
#include "GLevelIds.h"
#include "GPictureSize.h"
#include "GShotRules.h"
#include "GStateOps.h"

#include <cmath>
#include <numbers>

namespace {

constexpr int32_t kSfxInsert = 2;
constexpr double kVanishRadius = 7;
constexpr int32_t kNoTunnel = 7;
constexpr int32_t kHiddenLayer = 32767;
/** Chain balls closer than this to the start of their sub-path are still in the entry. */
constexpr double kEntryHidden = 20;
constexpr double kEntryExtraWidth = 43;

double distance(const GPoint &a, const GPoint &b) { return std::hypot(a.x - b.x, a.y - b.y); }

/** True when the ball's 36 by 36 square lies wholly inside an entry's picture. */
bool isInsideEntry(const GState &s, const GPoint &ball) {
    for (const GArea &area : s.areas) {
        if (!area.bValid)
            continue;
        double w = 0, h = 0;
        GPictureSize::get(GLevelIds::kEntryPicture, w, h);
        const double x1 = area.fEntryX, y1 = area.fEntryY;
        if (ball.x - 18 >= x1 && ball.x + 18 <= x1 + w + kEntryExtraWidth && ball.y - 18 >= y1 && ball.y + 18 <= y1 + h)
            return true;
    }
    return false;
}

} // namespace

void GLevel::vanishShot(int32_t nLauncher, int32_t nShot) {
    GState &s = state();
    GLauncher &l = s.launcher[nLauncher];
    showFriendlyBallTunnelCollision(nLauncher, nShot);
    GLauncherShots::finish(l, nShot);
    GLauncherShots::dropInPlay(s.nInPlay);
}

void GLevel::collideBalls(int32_t nLauncher, int32_t nShot) {
    if (nLauncher < 0 || nLauncher > 1 || nShot < 0 || nShot >= GLauncherShots::kShots)
        return;
    GState &s = state();
    GLauncher &l = s.launcher[nLauncher];
    if (l.nState != 2 || l.bShotDone[nShot] || l.nBallKind[nShot] < 0)
        return;
    const GPoint shot = l.shotPos[nShot];

    for (const GArea &area : s.areas) {
        if (!area.bValid)
            continue;
        const GRectangle entry = area.entryRect, exit = area.exitRect;
        if (entry.intersectsWithCircle(shot, kVanishRadius) || exit.intersectsWithCircle(shot, kVanishRadius)) {
            vanishShot(nLauncher, nShot);
            return;
        }
    }

    // A tunnel over the shot hides it and the balls under it.
    int32_t nLimit = kNoTunnel;
    bool bHidden = false;
    const int32_t nOverlays = GStateOps::clampCount(s.nOverlays, GState::kMaxOverlays);
    for (int32_t i = 0; i < nOverlays; i++) {
        const GOverlay &overlay = s.overlay[i];
        const GRectangle rect = overlay.rcCollision;
        if (overlay.nType == 2 && rect.intersectsWithCircle(shot, kVanishRadius)) {
            nLimit = overlay.nLayer < nLimit ? overlay.nLayer : nLimit;
            bHidden = true;
        }
    }

    // The flight angle follows the body; a soul has no body shape and keeps its own.
    GVector velocity;
    l.body[nShot].getLinearVelocity(velocity);
    if (velocity.x != 0 || velocity.y != 0) {
        double fAngle = std::atan2(velocity.y, velocity.x) * 180 / std::numbers::pi;
        l.fShotAngle[nShot] = fAngle < 0 ? fAngle + 360 : fAngle;
    }

    GShotRules::GCandidate best;
    const int32_t nWaves = GStateOps::clampCount(s._nWaveCount, GState::kMaxWaves);
    for (int32_t w = 0; w < nWaves && !l.bShotDone[nShot]; w++) {
        const GWave &wave = s._wave[w];
        if (wave.nState != 3)
            continue;
        const int32_t nBalls = GStateOps::clampCount(wave.nBalls, GWave::kMaxBalls);
        for (int32_t b = 0; b < nBalls; b++)
            if (wave.ball[b].nState == 0 && wave.ball[b].nLayer < nLimit)
                checkCollision(nLauncher, nShot, w, b, best);
    }

    if (!best.bFound) {
        if (bHidden) {
            vanishShot(nLauncher, nShot);
            return;
        }
        const int32_t nPaths = s.ballPath.pathCount();
        for (int32_t j = 0; j < nPaths; j++) {
            const GBall &head = s.headMarker[j];
            if (head.nState == 0 && head.nLayer != kHiddenLayer &&
                distance(shot, head.pos) <= GShotRules::kBallSpacing) {
                vanishShot(nLauncher, nShot);
                return;
            }
        }
        return;
    }
    if (s.bTutorial && (s._nTutorialStep == 5 || s._nTutorialStep == 23)) {
        vanishShot(nLauncher, nShot);
        return;
    }
    insertShot(nLauncher, nShot, best);
}

void GLevel::insertShot(int32_t nLauncher, int32_t nShot, const GShotRules::GCandidate &best) {
    GState &s = state();
    GLauncher &l = s.launcher[nLauncher];
    GWave &wave = s._wave[best.nWave];
    const GBall &hit = wave.ball[best.nBall];
    const GPoint shot = l.shotPos[nShot];
    const int32_t nKind = l.nBallKind[nShot];

    GBall ball;
    ball.initialize();
    ball.nKind = 3;
    ball.bMatchMark = 0;
    ball.nReserved = nLauncher;
    ball.fDistance = best.fInsertPos;
    ball.nPath = hit.nPath;
    ball.nColor = nKind == 9 ? 6 : nKind;
    ball.posBlendFrom = shot;
    ball.fBlend = 0.925;
    ball.fBlendSpeed = 0.075;
    ball.fLastDistance = best.fInsertPos - hit.fDistance + hit.fLastDistance;
    // A trick shot: it bounced off something first, or it caught a pushed wave still rushing in
    // while a bonus of the time group other than slow or stop runs (a rewind). Every wave rushes
    // in when it leaves the entry: with no bonus running, a plain shot into it is no trick.
    const int32_t nTimeBonus = s.bonus[0].nKind;
    const bool bBounced = l.body[nShot].hasCollided();
    const bool bRushing = nTimeBonus != -1 && nTimeBonus != 0 && nTimeBonus != 1 && wave.ball[0].nKind == 5 &&
                          wave.fSpeed != 0 && wave.fSpeed < wave.fVelocity;
    ball.bFlag8 = bBounced || bRushing;
    const bool bAfter = best.bAfter || hit.nKind == 5;
    ball.fPrevDistance = bAfter ? hit.fPrevDistance : best.fInsertPos;
    insertBall(&ball, best.nWave, best.nBall, bAfter);

    // The shot's ball moves from the launcher's count into the chain's.
    GLauncherShots::dropInPlay(nLauncher == 0 ? s.nInPlay : s.nInPlay2);
    s.nInPlay++;
    GGame::playSfx(kSfxInsert, true, 100);
    l.fShotFade[nShot] = 0;
    GLauncherShots::finish(l, nShot);
}

void GLevel::checkCollision(int32_t nLauncher, int32_t nShot, int32_t nWave, int32_t nBall,
                            GShotRules::GCandidate &best) {
    GState &s = state();
    GLauncher &l = s.launcher[nLauncher];
    const GWave &wave = s._wave[nWave];
    const GBall &ball = wave.ball[nBall];
    const double fPos = ball.fDistance;
    const int32_t nPath = ball.nPath;
    if (fPos < kEntryHidden || fPos >= s.ballPath.getTotalLength(nPath) || ball.nLayer == kHiddenLayer ||
        ball.nLayer == kNoTunnel || isInsideEntry(s, ball.pos))
        return;

    const GPoint shot = l.shotPos[nShot];
    auto pathPoint = [&](double d) {
        GPoint point;
        GVector tangent;
        int32_t nSegment = 0;
        s.ballPath.computeFromLength(point, tangent, nSegment, nPath, d);
        return point;
    };
    double fRange = GShotRules::kFineRange;
    if (distance(shot, ball.pos) > GShotRules::kNearBall) {
        // Far from the ball: only the ends of a wave, tried a little beyond them.
        const bool bRear = nBall == 0, bFront = nBall == wave.nBalls - 1;
        const bool bRearNear =
            bRear && distance(shot, pathPoint(fPos - GShotRules::kEndProbe)) <= GShotRules::kNearBall;
        const bool bFrontNear =
            bFront && distance(shot, pathPoint(fPos + GShotRules::kEndProbe)) <= GShotRules::kNearBall;
        if (!bRearNear && !bFrontNear)
            return;
        fRange = GShotRules::kEndRange;
    }
    const GShotRules::GSearch search =
        GShotRules::searchAround(shot, l.fShotAngle[nShot], fRange, [&](double t) { return pathPoint(fPos + t); });
    if (!(search.fScore <= GShotRules::hitLimit(fRange)))
        return;
    const int32_t nKind = l.nBallKind[nShot];
    if (nKind == 7) {
        // The soul destroys the ball it touches (not a pusher) and scores nothing.
        if (ball.nKind != 5)
            explodeBalls(nWave, nBall, nBall + 1, false, nLauncher);
        return;
    }
    if (nKind == 8 || nKind == 10) {
        l.nBallKind[nShot] = 8;
        detonateImpactBomb(nLauncher, nShot);
        return;
    }
    if (GShotRules::isBetterHit(best, search.fScore, search.point.y, search.t, shot.y))
        GShotRules::takeHit(best, nWave, nBall, fPos, search);
}
