/*
 * Chain balls shove the head markers forward here, and heads left untouched slide back or fade.
 * pushByBall runs for balls as they move and writes bTouched and fPull; settle then reads both at
 * the end of the sub-step, so the pushes must come first. Neither function clears bTouched, so the
 * caller has to start each sub-step with it false. A head's nState is 0 while live, 1 while fading
 * and 2 once gone.
 */
#include "GPathHeads.h"

#include "GBallPath.h"
#include "GChainMotionRules.h"

#include <algorithm>

namespace GPathHeads {

namespace {

constexpr int32_t kPhasePlaying = 3;
constexpr double kHeadFreeLength = 66;

// A head pushed past the end of its sub-path goes on along the main path of a switch whose side
// path it is on, else it is gone.
void leaveSubPath(GState &s, GBall &head) {
    const double fLength = GBallPath::length(s, head.nPath);
    if (head.fDistance <= fLength) return;
    for (int32_t i = 0; i < GBallPath::switchCount(s); i++) {
        const GSwitch &sw = s._switch[i];
        if (sw.nSidePath != head.nPath || sw.fExit < 0) continue;
        head.nPath = sw.nMainPath;
        // The overshoot carries over: with a side path 400 long and fExit at 900, a head at 410
        // lands at 910.
        head.fDistance = (head.fDistance - fLength) + sw.fExit;
        return;
    }
    head.nState = 2;
}

// A head still before a switch's re-join point on the main path, with another live head behind
// it on that path, is gone.
void dropOvertaken(GState &s, int32_t j) {
    GBall &head = s.headMarker[j];
    for (int32_t i = 0; i < GBallPath::switchCount(s); i++) {
        const GSwitch &sw = s._switch[i];
        if (sw.nMainPath != head.nPath || head.fDistance >= sw.fExit) continue;
        for (int32_t k = 0; k < headCount(s); k++) {
            const GBall &other = s.headMarker[k];
            if (k != j && other.nState == 0 && other.nPath == head.nPath && other.fDistance < head.fDistance) {
                head.nState = 2;
                return;
            }
        }
    }
}

void movePosition(GBall &ball, double fDelta) {
    ball.fDistance = ball.fDistance + fDelta;
    ball.fLastDistance = ball.fLastDistance + fDelta;
}

}  // namespace

int32_t headCount(const GState &s) {
    return s.ballPath.pathCount();
}

void pushByBall(GState &s, const GBall &ball, bool bOnPath, bool bTouched[2], double fPull[2]) {
    if (!bOnPath) return;
    const double fAhead = (1 - ball.fBlend) * GChainMotionRules::kBallSpacing;
    for (int32_t j = 0; j < headCount(s); j++) {
        GBall &head = s.headMarker[j];
        if (ball.nPath != head.nPath && head.fDistance > kHeadFreeLength) continue;
        if (ball.nPath < 0 || ball.nPath >= headCount(s)) continue;
        const double h = GBallPath::distance(s, head, ball) + fAhead;
        // h is the move that puts the head fAhead in front of the ball. A negative h means the
        // head is already farther on; the upper bound leaves out heads that the ball is a full
        // spacing or more beyond.
        if (h < 0 || h >= fAhead + GChainMotionRules::kBallSpacing) continue;
        bTouched[j] = true;
        fPull[j] = 0;
        movePosition(head, h);
        // Must precede dropOvertaken, which compares heads on the path this one ends up on.
        leaveSubPath(s, head);
        dropOvertaken(s, j);
    }
}

void settle(GState &s, const bool bTouched[2], double fPull[2], int32_t nPhase) {
    const double fLimit = GChainMotionRules::headPullLimit(s.nUpgrade[3]);
    for (int32_t j = 0; j < headCount(s); j++) {
        GBall &head = s.headMarker[j];
        if (bTouched[j] && head.bFlag8) head.fBlendSpeed = head.fDistance;
        if (!bTouched[j]) head.bFlag8 = 0;
        if (s.nUpgrade[3] != 0 && nPhase == kPhasePlaying && !bTouched[j]) {
            const double fRest = head.fBlendSpeed;
            fPull[j] = GChainMotionRules::headPullStep(fPull[j], head.fDistance, fRest, fLimit);
            // fBlendSpeed is the floor of the slide: at 500 with a pull of -4 and a rest of 498,
            // the head moves only -2.
            movePosition(head, std::max(head.fDistance + fPull[j], fRest) - head.fDistance);
        }
        for (int32_t i = 0; i < GBallPath::switchCount(s); i++) {
            const GSwitch &sw = s._switch[i];
            if (sw.nMainPath != head.nPath) continue;
            const double fPrev = head.fPrevDistance;
            // Crossing the branch point sets a new resting place; -1 means there is no earlier
            // position, so nothing counts as crossed.
            if (fPrev != -1 && fPrev < sw.fEntry && head.fDistance >= sw.fEntry) {
                head.fBlendSpeed = head.fDistance;
                head.bFlag8 = 1;
            }
            if (!bTouched[j] && !head.bFlag8 && fPull[j] < 0 && sw.fExit < head.fDistance && sw.fExit < fPrev)
                head.fBlendSpeed = sw.fExit;
        }
        // Stored after the switch tests, which need the previous sub-step's value.
        head.fPrevDistance = head.fDistance;
        GBallPath::place(s, head);
        if (head.nState == 1) {
            head.fAlpha = std::max(head.fAlpha - 0.05, 0.0);
            if (head.fAlpha <= 0) head.nState = 2;
        }
    }
}

}  // namespace GPathHeads
