// The launcher, once per physics substep: it follows the player's pointer along its path, fires
// the loaded ball as a physics body, swaps the loaded and next balls, moves its flying shots and
// tests them against the chain and the puzzles, loads the next ball when its shots are done, and
// catches falling bonus items, helped by the magnet upgrade.

#include "GLevel.h"

#include "GBallEffectRules.h"
#include "GColorRules.h"
#include "GGame.h"
#include "GLauncherRules.h"
#include "GLauncherShots.h"
#include "GLevelIds.h"
#include "GLevelPuzzleEffects.h"
#include "KGraphic.h"

#include <cmath>
#include <numbers>
#include <utility>

namespace {

constexpr int32_t kSfxShoot = 1;
constexpr int32_t kSfxSwap = 5;
constexpr int32_t kSfxPuzzleMatch = 9;
constexpr int32_t kSfxPuzzleMiss = 10;
constexpr int32_t kSfxSoulShot = 12;
constexpr double kShotRadius = 14;
constexpr double kShotDensity = 0.25;
constexpr double kMaxCatchFall = 3.5;

double shotRadians(double fDegrees) { return fDegrees * std::numbers::pi / 180; }

/** The tutorial lets the launcher fire from step 3 on, except at step 4. */
bool tutorialAllowsShot(const GState &s) {
    return !s.bTutorial || (s._nTutorialStep > 2 && s._nTutorialStep != 4);
}

} // namespace

namespace GLauncherShots {

// The limits are inclusive and reach 36 beyond zero on the left and top. The bottom rises by a
// quarter of the bar's height: a bar 100 high gives 611, and no loaded picture gives 636.
bool isInPlayBox(const GPoint &shot) {
    KGraphic *lpBar = GGame::_lpGfx[GLevelIds::kBarPicture];
    const double fBottom = 636 - (lpBar ? lpBar->getHeight() : 0) / 4;
    return shot.x >= -36 && shot.x <= 836 && shot.y >= -36 && shot.y <= fBottom;
}

void finish(GLauncher &launcher, int32_t nShot) {
    launcher.bShotDone[nShot] = 1;
    // The position is saved before the body is reset and then put back, because moveShots goes on
    // copying a finished shot's place from its body while it fades. The in-play count is left to
    // the caller.
    const GPoint point = launcher.shotPos[nShot];
    launcher.body[nShot].initialize();
    launcher.body[nShot].setPosition(point.x, point.y);
}

void dropInPlay(int32_t &nCounter) { nCounter = nCounter > 0 ? nCounter - 1 : 0; }

} // namespace GLauncherShots

// Ends a flight or a swap by returning to state 0. Slot 0 keeps its ball kind, while the slots of
// the split pieces are emptied and parked.
void GLevel::readyLauncher(int32_t nLauncher) {
    if (nLauncher < 0 || nLauncher > 1)
        return;
    GLauncher &l = state().launcher[nLauncher];
    l.bOutOfReach = 0;
    l.body[0].setPosition(GLauncherShots::kParked, GLauncherShots::kParked);
    l.fShotFade[0] = 1.0;
    l.fSparkTimer[0] = 0;
    // An impact ring grows on after its ball is gone and clears its own detonation flag and id
    // when it ends: reloading leaves it alone (a new impact ball of that slot goes off once it
    // has ended).
    for (int32_t i = 1; i < GLauncherShots::kShots; i++) {
        l.nBallKind[i] = -1;
        l.body[i].setPosition(GLauncherShots::kParked, GLauncherShots::kParked);
        l.shotPos[i] = GPoint{GLauncherShots::kParked, GLauncherShots::kParked};
        l.fShotFade[i] = 0;
        l.fSparkTimer[i] = 0;
    }
    l.nState = 0;
}

// The order matters: aiming comes first so that a shot starts from the current place, firing comes
// before the swap, and the draw positions are taken last. A shot fired here already passes through
// moveShots in the same call.
void GLevel::moveLauncherAndFriendlyBall(int32_t nLauncher) {
    if (nLauncher < 0 || nLauncher > 1)
        return;
    GState &s = state();
    GLauncher &l = s.launcher[nLauncher];
    GLevelInput &input = _input[nLauncher];
    if (l.nState == -1 || (s.bTutorial && s._nTutorialStep > 29))
        return;
    // An empty loaded slot or two equal balls force a new choice before the firing test below
    // reads the kind.
    if (l.nBallKind[GColorRules::kLoaded] == -1 || l.nBallKind[GColorRules::kLoaded] == l.nBallKind[GColorRules::kNext])
        selectFriendlyBallColors(nLauncher, true);
    // Once this is set, aiming, firing, new swaps and catching stop, but shots in flight and a
    // swap already begun run to their end.
    const bool bRush = s.bGameOverStarted[0] != 0;

    // Follow the pointer along the launcher's path.
    if (!bRush) {
        const GBezier &path = s.launcherPath[nLauncher];
        const bool bMirrored = s.bMirror != 0;
        GPoint point;
        GVector tangent;
        int32_t nSegment = 0;
        const double fLength = path.getTotalLength(0);
        path.computeFromLength(point, tangent, nSegment, 0, GLauncherRules::launcherDistance(input.x, fLength, bMirrored));
        l.fAngle = GLauncherRules::launcherAngle(tangent, bMirrored);
        // The path point is where the launcher sits; pos is that point less the picture offset,
        // and the ball points and catch rectangle are worked out from pos.
        l.pos = GPoint{point.x - GLauncherRules::kPictureOffsetX, point.y - GLauncherRules::kPictureOffsetY};
    }
    // Clamped to exactly 0, because the drawing skips its glow pass only when the product with the
    // alpha is 0.
    l.fRecoil = l.fRecoil <= GLauncherRules::kRecoilStep ? 0 : l.fRecoil - GLauncherRules::kRecoilStep;
    const GPoint picture = l.pos;
    const double fAngle = l.fAngle;

    // Fire: a pending swap completes first.
    if ((l.nState == 0 || l.nState == 1) && l.nBallKind[GColorRules::kLoaded] != -1 && input.bFire &&
        !s.nLauncherFrozen && tutorialAllowsShot(s) && !bRush) {
        if (l.nState == 1) {
            // The progress is cleared along with the early exchange, or the draw positions below
            // would still be those of a half-done swap.
            l.fSwap = 0;
            std::swap(l.nBallKind[GColorRules::kLoaded], l.nBallKind[GColorRules::kNext]);
            if (l.nBallKind[GColorRules::kLoaded] != -1)
                updateCursor(nLauncher);
        }
        const int32_t nKind = l.nBallKind[GColorRules::kLoaded];
        const double fSpeed = nKind == GBallEffectRules::kSoul ? GLauncherRules::kSoulSpeed : l.fShotSpeed;
        l.nState = 2;
        const GPoint start = GLauncherRules::loadedBallPoint(picture, fAngle, 0);
        l.shotPos[0] = start;
        l.bOutOfReach = 0;
        l.bShotDone[0] = 0;
        // Degrees with y growing downwards: a launcher angle of 0 gives -90, straight up, and 30
        // gives -120, a direction of about (-0.5, -0.87).
        l.fShotAngle[0] = -90 - fAngle;
        l.fShotFade[0] = 1;
        // Kinds above 5 take a fresh id, which the pieces of a split copy and a detonation keeps
        // for its ring.
        if (nKind > 5)
            l.nBonusId[0] = getBonusId();
        for (int32_t i = 1; i < GLauncherShots::kShots; i++) {
            l.shotPos[i] = GPoint{GLauncherShots::kParked, GLauncherShots::kParked};
            l.fShotFade[i] = 0;
            l.bShotDone[i] = 0;
            l.nBonusId[i] = -1;
        }
        for (int32_t i = 0; i < GLauncherShots::kShots; i++)
            l.fSparkTimer[i] = 0;
        GBody &body = l.body[0];
        body.initialize();
        if (nKind != GBallEffectRules::kSoul)
            body.setShape(kShotDensity, G_GEOM_CIRCLE, kShotRadius, 0, 0);
        body.setPosition(start.x, start.y);
        const double a = shotRadians(l.fShotAngle[0]);
        body.setLinearVelocity(std::cos(a) * fSpeed, std::sin(a) * fSpeed);
        body.setZAngle(l.fShotAngle[0]);
        // Each shot counted here must be taken off once when it ends, through dropInPlay.
        s.nInPlay++;
        GGame::playSfx(nKind == GBallEffectRules::kSoul ? kSfxSoulShot : kSfxShoot, true, 100);
        // The request is spent here: input is refreshed once a frame, while this method runs on
        // each physics substep.
        input.bFire = false;
    }

    // Swap request.
    if (l.nState == 0 && input.bSwap && !s.bMinigame && !s.nLauncherFrozen && !(s.bTutorial && s._nTutorialStep == 4) &&
        !bRush) {
        l.nState = 1;
        l.fSwap = 0;
        GGame::playSfx(kSfxSwap, true, 100);
        input.bSwap = false;
    }
    if (l.nState == 1) {
        l.fSwap += GLauncherRules::kSwapStep;
        if (l.fSwap >= 1) {
            l.fSwap = 0;
            // The kinds change places only when the progress reaches 1, in the same step that
            // resets it, so the balls' places and kinds switch together.
            std::swap(l.nBallKind[GColorRules::kLoaded], l.nBallKind[GColorRules::kNext]);
            readyLauncher(nLauncher);
            if (l.nBallKind[GColorRules::kLoaded] != -1)
                updateCursor(nLauncher);
        }
    }
    if (l.nState == 2)
        moveShots(nLauncher);

    // Where the balls are drawn: on the launcher, or where the shots fly.
    const double fSwap = l.fSwap;
    const GPoint loaded = GLauncherRules::loadedBallPoint(picture, fAngle, fSwap);
    for (int32_t i = 0; i < GLauncherShots::kShots; i++)
        l.ballPos[i] = l.nState == 2 ? GPoint(l.shotPos[i]) : loaded;
    l.nextPos = GLauncherRules::nextBallPoint(picture, fAngle, fSwap);
    // Both slots feed the same pair of particle lists, chosen by the launcher alone.
    applyBallEffect(nLauncher, GColorRules::kLoaded);
    applyBallEffect(nLauncher, GColorRules::kNext);

    if (!bRush)
        catchItems(nLauncher);
}

// Works in three passes: refresh all shot positions, split a hammer, then test for hits and fade
// finished shots. When no shot is busy any more, the launcher is reloaded.
void GLevel::moveShots(int32_t nLauncher) {
    GState &s = state();
    GLauncher &l = s.launcher[nLauncher];
    for (int32_t i = 0; i < GLauncherShots::kShots; i++) {
        if (l.nBallKind[i] == -1)
            continue;
        if (l.nBallKind[i] == GBallEffectRules::kSoul && !l.bShotDone[i]) {
            // A soul has no shape: it moves itself and its body follows.
            const double a = shotRadians(l.fShotAngle[i]);
            GPoint point = l.shotPos[i];
            point.x += GLauncherRules::kSoulStep * std::cos(a);
            point.y += GLauncherRules::kSoulStep * std::sin(a);
            l.shotPos[i] = point;
            l.body[i].setPosition(point.x, point.y);
        } else {
            // Other shots are moved by the physics, so the body is the source and shotPos the
            // copy. A finished soul takes this branch too and stays where it ended.
            GPoint point;
            l.body[i].getPosition(point);
            l.shotPos[i] = point;
        }
    }

    // Out of the launcher's reach a hammer splits into three pieces.
    if (!l.bOutOfReach && l.shotPos[0].y + 18 <= l.pos.y) {
        l.bOutOfReach = 1;
        const int32_t nKind = l.nBallKind[0];
        if (nKind == 9 || nKind == 10) {
            l.bSplit = 1;
            l.splitPos = GPoint(l.shotPos[0]);
            l.fSplitTimer = 0;
            l.fSplitSpeed = l.fShotSpeed;
            // Kind 9 becomes 6 and kind 10 becomes 8 before the loop, which copies the changed
            // kind to the pieces.
            l.nBallKind[0] = nKind == 9 ? 6 : 8;
            // The original shot stays in play beside the three pieces, so a count of 1 becomes 4
            // and each of the four is taken off separately.
            s.nInPlay += 3;
            for (int32_t i = 1; i <= 3; i++) {
                // Fresh bodies without a shape: the pieces touch nothing until the split
                // lets them go.
                l.body[i].initialize();
                l.body[i].setPosition(GLauncherShots::kParked, GLauncherShots::kParked);
                l.shotPos[i] = GPoint{GLauncherShots::kParked, GLauncherShots::kParked};
                l.fShotFade[i] = 1;
                l.bShotDone[i] = 0;
                l.nBallKind[i] = l.nBallKind[0];
                l.nBonusId[i] = l.nBonusId[0];
            }
        }
    }

    bool bBusy = false;
    for (int32_t i = 0; i < GLauncherShots::kShots && l.nState == 2; i++) {
        if (i > 0 && l.nBallKind[i] == -1)
            continue;
        if (!l.bShotDone[i]) {
            const GPoint point = l.shotPos[i];
            if (GLauncherShots::isInPlayBox(point)) {
                collideBalls(nLauncher, i);
                hitPuzzles(nLauncher, i);
            } else if (l.fShotFade[i] > 0 && point.x > GLauncherShots::kParked) {
                // It left the screen.
                GLauncherShots::dropInPlay(s.nInPlay);
                l.fShotFade[i] = 0;
            }
        }
        // Asked again because the collision calls above may have finished the shot. An unfinished
        // shot outside the box does not hold up the reload.
        if (!l.bShotDone[i]) {
            bBusy = bBusy || GLauncherShots::isInPlayBox(l.shotPos[i]);
        } else if (l.fShotFade[i] - 0.05 > 0) {
            l.fShotFade[i] -= 0.05;
            bBusy = true;
        }
    }
    if (l.nState == 2 && !bBusy) {
        readyLauncher(nLauncher);
        selectFriendlyBallColors(nLauncher, true);
    }
}

// Runs after collideBalls for the same shot and does nothing if that finished it. The loop stops
// at the first puzzle hit, so one shot strikes at most one.
void GLevel::hitPuzzles(int32_t nLauncher, int32_t nShot) {
    GState &s = state();
    GLauncher &l = s.launcher[nLauncher];
    const int32_t nPuzzles = s.nPuzzles < 0 ? 0 : s.nPuzzles > GState::kMaxPuzzles ? GState::kMaxPuzzles : s.nPuzzles;
    GLevelPuzzleEffects effects(*this);
    for (int32_t p = 0; p < nPuzzles && l.nState == 2 && !l.bShotDone[nShot]; p++) {
        bool bMatched = false;
        if (!s.puzzle[p].checkFriendlyBallCollision(s, effects, nLauncher, nShot, bMatched))
            continue;
        GGame::playSfx(bMatched ? kSfxPuzzleMatch : kSfxPuzzleMiss, true, 100);
        // The fade is left as it is, so the shot fades out where it struck.
        GLauncherShots::finish(l, nShot);
        GLauncherShots::dropInPlay(s.nInPlay);
    }
}

void GLevel::catchItems(int32_t nLauncher) {
    GState &s = state();
    GLauncher &l = s.launcher[nLauncher];
    const GRectangle rect = GLauncherRules::catchRectangle(l.pos, l.fAngle);
    // Levels outside 0 to 4 are clamped: 7 counts as 4 and -1 as 0.
    const int32_t nMagnet = s.nUpgrade[2] < 0 ? 0 : s.nUpgrade[2] > 4 ? 4 : s.nUpgrade[2];
    // The game-over flag is read on each turn, so if handling one item sets it, the rest are left
    // alone.
    for (int32_t i = 0; i < GState::kMaxCatchables && !s.bGameOverStarted[0]; i++) {
        GCatchable &item = s._catchable[i];
        if (item.nState != 1)
            continue;
        // Both marks are rebuilt on each call, so an item that is caught or no longer pulled does
        // not keep old ones.
        item.bMagnet = 0;
        item.bTrail = 0;
        if (rect.intersectsWithCircle(item.pos, GLauncherRules::kCatchRadius)) {
            activateBonus(nLauncher, i);
            explodeCatchable(nLauncher, i);
            s.nStat[2]++;
            // Caps the fall of a caught item: 5 becomes 3.5, while 2 stays 2.
            if (item.fSpeedY > kMaxCatchFall)
                item.fSpeedY = kMaxCatchFall;
            continue;
        }
        // The magnet works on a copy. Only the fall speed, the pull and the two marks are written
        // back; position and sideways speed serve as input.
        GLauncherRules::GMagnetItem magnet;
        magnet.pos = item.pos;
        magnet.fSpeedY = item.fSpeedY;
        magnet.fSpeedX = item.fSpeedX;
        magnet.fPull = item.fMagnetAccel;
        GLauncherRules::applyMagnet(magnet, rect, nMagnet);
        item.fSpeedY = magnet.fSpeedY;
        item.fMagnetAccel = magnet.fPull;
        item.bMagnet = magnet.bHeld;
        item.bTrail = magnet.bPulled;
    }
}
