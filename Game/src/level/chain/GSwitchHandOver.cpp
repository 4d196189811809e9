/*
 * Balls change sub-path here by having nPath rewritten and fDistance converted to the new path's
 * scale. All three checks change the GBall passed in, although the state is const. checkEntry
 * handles the branch point, checkExit both ends of the side path, and checkExitReEntry reverses a
 * forward exit for a train that backs up.
 */
#include "GSwitchHandOver.h"

#include "GBallPath.h"
#include "GWaveOrder.h"
#include "KSysDebug.h"


namespace GSwitchHandOver {

namespace {

// The foremost wave of the train that the wave belongs to: waves ahead of it until one that is
// driven by a pusher of its own.
int32_t leadingWave(const GState &s, int32_t nWave) {
    int32_t f = nWave;
    // Bounded by the wave count, so a ring of next waves cannot loop forever.
    for (int32_t nSteps = 0; nSteps < GWaveOrder::count(s); nSteps++) {
        const int32_t nNext = GWaveOrder::getNextWave(s, f);
        if (nNext < 0) break;
        const GWave &next = s._wave[nNext];
        if (GWaveOrder::balls(next) == 0 || next.ball[0].nKind == 5) break;
        f = nNext;
    }
    return f;
}

}  // namespace

void checkEntry(const GState &s, GBall &ball, int32_t nWave) {
    for (int32_t i = 0; i < GBallPath::switchCount(s); i++) {
        const GSwitch &sw = s._switch[i];
        const double fEntry = sw.fEntry;
        if (fEntry < 0 || ball.nPath != sw.nMainPath) continue;
        const double fPrev = ball.fPrevDistance;
        if (ball.fDistance < fEntry || fPrev == -1 || fPrev >= fEntry) continue;
        const bool bHasBalls = GWaveOrder::valid(s, nWave) && GWaveOrder::balls(s._wave[nWave]) > 0;
        KAssert(bHasBalls);
        if (!bHasBalls) return;
        const GWave &lead = s._wave[leadingWave(s, nWave)];
        const GBall &front = lead.ball[GWaveOrder::balls(lead) - 1];
        // The front ball is recognised by its address, so ball must be the element in the wave
        // table, not a copy. Followers go by the path the front ball is on.
        if ((&front == &ball && sw.nKind == 2) || front.nPath == sw.nSidePath) {
            ball.nPath = sw.nSidePath;
            // With fEntry at 300, a ball that went from 298 to 303 gets 3 for both distances, so
            // the old path's 298 is not compared on the new one.
            ball.fDistance = ball.fDistance - fEntry;
            ball.fPrevDistance = ball.fDistance;
        }
    }
}

void checkExit(const GState &s, GBall &ball) {
    for (int32_t i = 0; i < GBallPath::switchCount(s); i++) {
        const GSwitch &sw = s._switch[i];
        if (sw.nSidePath != ball.nPath) continue;
        // The length of the path the ball is on now: an earlier switch may have moved it.
        const double fLength = GBallPath::length(s, ball.nPath);
        const double d = ball.fDistance;
        if (d >= fLength && sw.fExit >= 0) {
            const double fNew = (d - fLength) + sw.fExit;
            ball.nPath = sw.nMainPath;
            // The roll phase plus the last distance stays the same across the change of scale.
            ball.fRollPhase = ball.fRollPhase + (ball.fLastDistance - fNew);
            ball.fLastDistance = fNew;
            ball.fDistance = fNew;
        } else if (d < 0 && sw.fEntry >= 0) {
            ball.nPath = sw.nMainPath;
            ball.fDistance = d + sw.fEntry;
        }
    }
}

void checkExitReEntry(const GState &s, GBall &ball, int32_t nSidePath) {
    if (ball.nPath == nSidePath) return;
    for (int32_t i = 0; i < GBallPath::switchCount(s); i++) {
        const GSwitch &sw = s._switch[i];
        if (sw.nMainPath != ball.nPath || sw.nSidePath != nSidePath || sw.fExit < 0) continue;
        if (ball.fDistance >= sw.fExit) continue;
        ball.nPath = nSidePath;
        // The reverse of checkExit: length 400, fExit 900 and a ball at 890 give 390.
        ball.fDistance = GBallPath::length(s, nSidePath) + (ball.fDistance - sw.fExit);
        return;
    }
}

}  // namespace GSwitchHandOver
