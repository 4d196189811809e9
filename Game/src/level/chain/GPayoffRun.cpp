/*
 * Markers run backwards along their paths after a win until they burst on a live head or run out
 * of path. Each call of run works out the sparks owed, moves each marker, tests it against the
 * heads, lets marker 0 start marker 1 at a switch, and last places the marker and emits its coins
 * and sparks. A marker's nState is 0 while live, 1 while fading and 2 once gone.
 */
#include "GPayoffRun.h"

#include "GBallPath.h"
#include "GPathHeads.h"

#include <algorithm>
#include <cmath>

namespace GPayoffRun {

namespace {

constexpr double kStep = 3;
constexpr double kMeet = 33;
constexpr int32_t kSoundMatch = 4;
constexpr int32_t kCoinKind = 11;
constexpr int32_t kHidden = 32767;

// Pairs of sparks owed for the elapsed time: one per 10 ms step that brings the timer back to 0.
int32_t sparkSteps(GState &s, double fElapsedMillis) {
    // A timer at 4 with 25 ms elapsed gives -21, which takes 3 steps to reach 9. The floor of -100
    // caps one call at 10 pairs.
    double t = std::max(s.fExitMarkerTimer - fElapsedMillis, -100.0);
    int32_t k = 0;
    while (t < 0) {
        t += 10;
        k++;
    }
    s.fExitMarkerTimer = t;
    return k;
}

// Once a level with switches: marker 0 reaching a switch's re-join point on the main path sends
// marker 1 back along the side path.
void forkAtSwitch(GState &s) {
    if (s.bExitMarkerSwitched || s.ballPath.pathCount() < 2) return;
    const GBall &m0 = s.exitMarker[0];
    for (int32_t i = 0; i < GBallPath::switchCount(s); i++) {
        const GSwitch &sw = s._switch[i];
        if (sw.nMainPath != m0.nPath || sw.fExit < 0 || m0.fDistance > sw.fExit || m0.nState != 0) continue;
        GBall &m1 = s.exitMarker[1];
        m1 = m0;
        m1.nPath = sw.nSidePath;
        // Marker 1 starts as far before the side path's end as marker 0 is before the re-join
        // point: length 400, fExit 900 and marker 0 at 898 give 398.
        m1.fDistance = GBallPath::length(s, sw.nSidePath) + m0.fDistance - sw.fExit;
        s.bExitMarkerSwitched = 1;
        return;
    }
}

void meetHeads(GState &s, GBall &marker, GChainEffects &effects) {
    for (int32_t j = 0; j < GPathHeads::headCount(s); j++) {
        GBall &head = s.headMarker[j];
        if (head.nState != 0 || head.nPath != marker.nPath) continue;
        if (std::fabs(GBallPath::distance(s, head, marker)) >= kMeet) continue;
        marker.nState = 1;
        head.nState = 1;
        effects.explodeCursor(head);
        effects.explodePayoff(marker);
        effects.playSound(kSoundMatch);
        return;
    }
}

}  // namespace

bool dropsCoin(double fRolled) {
    // Rolled distances of -66 and -165 give 99 and 198 and drop a coin; 33 gives 0 and does not,
    // nor does a value with a fraction.
    const double v = 33 - fRolled;
    return v > 0 && v == std::floor(v) && std::fmod(v, 99) == 0;
}

void run(GState &s, double fElapsedMillis, GChainEffects &effects) {
    const int32_t k = sparkSteps(s, fElapsedMillis);
    const int32_t nWinner = s.bWon[0] ? 0 : 1;
    const int32_t nMarkers = std::min(s.ballPath.pathCount(), 2);
    for (int32_t i = 0; i < nMarkers; i++) {
        GBall &marker = s.exitMarker[i];
        if (marker.nState == 2) continue;
        marker.fDistance = marker.fDistance - kStep;
        marker.fLastDistance = marker.fLastDistance - kStep;
        if (marker.nState == 0) meetHeads(s, marker, effects);
        // Comes after meetHeads, so a marker that has just burst cannot fork, and before marker
        // 1's turn, so the new copy moves in this same call.
        if (i == 0) forkAtSwitch(s);
        if (marker.nState == 0 && s.headMarker[i].nState == 2) marker.nState = 2;
        if (marker.nState == 0 && marker.fDistance < 0) marker.nState = 2;
        if (marker.nState == 1) {
            marker.fAlpha = std::max(marker.fAlpha - 0.05, 0.0);
            if (marker.fAlpha <= 0) marker.nState = 2;
        }
        if (marker.nState == 2) continue;
        GBallPath::place(s, marker);
        if (marker.nState != 0 || marker.nLayer == kHidden) continue;
        if (dropsCoin(marker.fLastDistance)) effects.addCatchable(nWinner, GPoint(marker.pos), kCoinKind);
        if (k > 0) effects.payoffSparks(marker, k);
    }
}

}  // namespace GPayoffRun
