/*
 * Moves each unsettled wave by one bounded step and brings its balls' state up to date. moveBalls
 * takes the step off the wave's travel, moveWave shifts the leading ball and spaces the others
 * from it, and updateBalls then places, hides, grows or burns each ball. What concerns the whole
 * chain, such as the closest distance to the exit and the touched path heads, gathers in a SubStep
 * and is used after the last wave. Travel that is left stays in the wave for a further call, and a
 * wave marked settled is skipped.
 */
#include "GChainMotion.h"

#include "GBallPath.h"
#include "GChainMotionRules.h"
#include "GPathHeads.h"
#include "GPayoffRun.h"
#include "GSwitchHandOver.h"
#include "GWaveOrder.h"

#include <algorithm>
#include <cmath>
#include <optional>

namespace GChainMotion {

namespace {

constexpr int32_t kHidden = 32767;
constexpr int32_t kPhasePlaying = 3;
constexpr int32_t kPhasePayoff = 4;
constexpr double kRushSpeed = 128;
constexpr double kFrameMax = 24;

void moveBy(GBall &ball, double fDelta) {
    // Both distances shift together, so the difference between them survives a correction of the
    // spacing.
    ball.fDistance = ball.fDistance + fDelta;
    ball.fLastDistance = ball.fLastDistance + fDelta;
}

// Keeps ball `moved` exactly fSpacing from ball `fixed` (ahead of it when bAhead).
void space(const GState &s, const GBall &fixed, GBall &moved, double fSpacing, bool bAhead) {
    // With spacing 33 and a measured 30, the moved ball goes 3 forward when it is ahead and 3 back
    // when it is behind.
    const double d = bAhead ? GBallPath::distance(s, fixed, moved) : GBallPath::distance(s, moved, fixed);
    // Balls whose distance cannot be compared stay where they are, and an exact fit keeps the
    // angle valid.
    if (d >= GBallPath::kNotComparable || d == fSpacing) return;
    moveBy(moved, bAhead ? fSpacing - d : d - fSpacing);
    moved.bAngleValid = 0;
}

void handOver(const GState &s, GBall &ball, int32_t nWave, int32_t nPusherPath) {
    GSwitchHandOver::checkEntry(s, ball, nWave);
    GSwitchHandOver::checkExitReEntry(s, ball, nPusherPath);
    GSwitchHandOver::checkExit(s, ball);
}

// The wave's balls move by the step, kept spaced behind or ahead of the ball that leads.
void moveWave(GState &s, int32_t w, double fStep) {
    GWave &wave = s._wave[w];
    const int32_t n = GWaveOrder::balls(wave);
    const int32_t nPusher = GWaveOrder::getPusherWave(s, w);
    const int32_t nPusherPath = nPusher >= 0 ? s._wave[nPusher].ball[0].nPath : -1;
    // All old distances are saved before the first move, since spacing one ball shifts the next.
    for (int32_t i = 0; i < n; i++) wave.ball[i].fPrevDistance = wave.ball[i].fDistance;
    if (fStep >= 0) {
        // Forwards the rear ball leads and pushes the rest. Each ball passes its switch checks
        // before the next is spaced from it, so the gap is measured on the path it is on by then.
        moveBy(wave.ball[0], fStep);
        handOver(s, wave.ball[0], w, nPusherPath);
        for (int32_t i = 1; i < n; i++) {
            // The rear ball of a pair sets the gap in both directions: a blend of 1 gives 0, 0.25
            // gives 24.75 and 0 the full 33.
            space(s, wave.ball[i - 1], wave.ball[i], (1 - wave.ball[i - 1].fBlend) * GChainMotionRules::kBallSpacing,
                  true);
            handOver(s, wave.ball[i], w, nPusherPath);
        }
    } else {
        // Backwards the front ball leads and the others give way towards the rear.
        moveBy(wave.ball[n - 1], fStep);
        handOver(s, wave.ball[n - 1], w, nPusherPath);
        for (int32_t i = n - 2; i >= 0; i--) {
            space(s, wave.ball[i + 1], wave.ball[i], (1 - wave.ball[i].fBlend) * GChainMotionRules::kBallSpacing,
                  false);
            handOver(s, wave.ball[i], w, nPusherPath);
        }
    }
}

// The end of a tick's travel for one ball: growing into place, burning out.
void settleBall(GState &s, GBall &ball) {
    double fBlend = ball.fBlend - ball.fBlendSpeed;
    if (fBlend <= 0) {
        fBlend = 0;
        // An exploding shot is in state 1 and fails this test, so the combo lives on.
        if (ball.nKind == 3 && ball.nState == 0) {
            // The shot settled without exploding anything: the combo is over.
            s.nCombo[0] = 0;
            s.nComboBalls[0] = 0;
            ball.nKind = 0;
            ball.bFlag8 = 0;
            ball.nReserved = -1;
        }
    }
    ball.fBlend = fBlend;
    if (ball.nState == 1) {
        // Half a frame per call: an explosion starting at 0 reaches frame 24 after 48 calls and
        // then counts as burnt out.
        const double fFrame = std::min(ball.fReserved + 0.5, kFrameMax);
        ball.fReserved = fFrame;
        if (fFrame >= kFrameMax) ball.nState = 2;
    }
}

void startGameOverRush(GState &s, GChainEffects &effects) {
    // updateBalls tests this flag, so further balls past the end do not start the rush again.
    s.bGameOverStarted[0] = 1;
    s._bChainAtExit = 1;
    for (int32_t i = 0; i < GWaveOrder::count(s); i++) {
        GWave &w = s._wave[i];
        if (w.nState != 3) continue;
        w.bTimeBonus = 0;
        w.fSpeed = kRushSpeed;
    }
    effects.startGameOverRush();
}

// What the waves of one sub-step share. lpPull points to the struct's own zeros unless the caller
// gives an array, so it is never null, but a copy of the struct would still point into the
// original.
struct SubStep {
    const Context &ctx;
    GChainEffects &effects;
    double fEntryLength = 0;
    double fClosest = 0;
    bool bTouched[2] = {false, false};
    double fNoPull[2] = {0, 0};
    double *lpPull = fNoPull;
};

// The balls of a wave after its move, rear to front; returns the share of the way to the exit
// that its front-most live ball on the path has come, none when it has no such ball.
std::optional<double> updateBalls(GState &s, int32_t w, bool bSettled, SubStep &step) {
    GWave &wave = s._wave[w];
    std::optional<double> fProgress;
    for (int32_t i = 0; i < GWaveOrder::balls(wave); i++) {
        GBall &ball = wave.ball[i];
        // Fading goes on in every sub-step, while growing and burning wait for the wave's last
        // one, so a long travel does not speed them up.
        if (ball.nState == 1) ball.fAlpha = std::max(ball.fAlpha - 0.05, 0.0);
        if (bSettled) settleBall(s, ball);

        const double d = ball.fDistance, fLength = GBallPath::length(s, ball.nPath);
        const bool bOwn = ball.nPath == wave.nPath;
        // At distance 15 a ball is still hidden on its wave's own path, but already visible on
        // another.
        const bool bOff = d < (bOwn ? GChainMotionRules::kEntryHidden : 0) || d > fLength;
        if (bOff) {
            ball.nLayer = kHidden;
            ball.fRange = 0;
            if (d > fLength && step.ctx.nSlot == 1 && step.ctx.nPhase == kPhasePlaying && !s.bGameOverStarted[0])
                startGameOverRush(s, step.effects);
        } else {
            s.bHeadFree[0] = 0;
            GBallPath::place(s, ball);
            const double fExit = GBallPath::distanceToEnd(s, ball, s._nMainPath);
            ball.fRange = fExit;
            if (fExit >= 0 && fExit < step.fClosest) step.fClosest = fExit;
            // Later balls overwrite the value, so the front-most counts: 300 left of an entry
            // length of 1200 gives 0.75. Exploding balls are passed over.
            if (ball.nState != 1 && step.fEntryLength > 0)
                fProgress = std::min(1 - fExit / step.fEntryLength, 1.0);
        }
        GPathHeads::pushByBall(s, ball, !bOff, step.bTouched, step.lpPull);
    }
    return fProgress;
}

}  // namespace

void moveBalls(GState &s, const Context &ctx, GChainEffects &effects) {
    SubStep step{ctx, effects};
    if (ctx.lpHeadPull) step.lpPull = ctx.lpHeadPull;
    step.fEntryLength = GBallPath::length(s, s._nMainPath);
    step.fClosest = step.fEntryLength + 1;
    s.bChainSettled = 1;
    s.bHeadFree[0] = 1;
    s.bHeadFree[1] = 1;

    for (int32_t w = 0; w < GWaveOrder::count(s); w++) {
        GWave &wave = s._wave[w];
        if ((wave.nState != 3 && wave.nState != 4) || GWaveOrder::balls(wave) == 0 || wave.bSettled) continue;
        // A travel that is not a number (a damaged record) would never be used up.
        const double fTravel = std::isfinite(wave.fTravel) ? wave.fTravel : 0;
        // A travel of 20 is used up in steps of 9, 9 and 2.
        const double fStep = GChainMotionRules::subStep(fTravel);
        const double fLeft = fTravel - fStep;
        wave.fTravel = fLeft;
        // A travel of 0 settles at once, but the wave still passes through the update below, so
        // its balls grow and burn while it stands still.
        const bool bSettled = fTravel >= 0 ? fLeft <= 0 : fLeft >= 0;
        if (bSettled)
            wave.bSettled = 1;
        else
            s.bChainSettled = 0;

        moveWave(s, w, fStep);
        const std::optional<double> fProgress = updateBalls(s, w, bSettled, step);
        const GBall &rear = wave.ball[0];
        if (rear.nKind == 5 && rear.nState == 0 && rear.nLayer != kHidden && fProgress)
            wave.fSpeedFactor = GChainMotionRules::pusherSpeedFactor(*fProgress, wave.fSpeedFactor);
    }

    if (ctx.nSlot == 1) {
        // The value falls as the chain comes closer: 800 units from the exit give 1, 400 give 0.5.
        s.fDanger[0] = step.fClosest / 800;
        // Waiting for all waves to settle keeps the warning from switching in the middle of a
        // travel.
        if (s.bChainSettled) {
            const int32_t nChange = GChainMotionRules::warningChange(s.bWarning[0], step.fClosest);
            if (nChange != 0) effects.setWarning(0, nChange > 0);
        }
    }
    GPathHeads::settle(s, step.bTouched, step.lpPull, ctx.nPhase);
    if (ctx.nPhase == kPhasePayoff) GPayoffRun::run(s, ctx.fElapsedMillis, effects);
}

}  // namespace GChainMotion
