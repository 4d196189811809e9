#pragma once
// What a bonus leaves running, as rules over the level record: the six bonus slots with their
// timers and scanner sweeps (GBonusSlots.cpp), the impact rings that impact balls set off
// (GImpactRings.cpp), and the split of a fired hammer into three more shots (GHammerSplit.cpp).
// The level object adds the rings' particles and the balls they blow up (GLevelBonuses.cpp).

#include "GGeometry.h"
#include "GStateFormat.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace GBonusRules {

constexpr int32_t kSpeedShot = 5;

/** A launcher's shot speed: 2 s + 7, or 2 s + 11 under the speed shot, s the speed-shot
 *  upgrade level (0 to 5). */
double shotSpeed(const GState &state, bool bSpeedShot);

/** The line where a scanner's sweep ends: the top of the launcher bar, 600 - h / 4 for a bar
 *  picture of height h. */
double scannerEnd(double fBarHeight);

/** One tick of the bonus slots, group 0 to 5: a scanner sweeps 4 pixels down and ends at the
 *  end line; a timed bonus counts down and ends when its time is up (an untimed one at once).
 *  An ending bonus of group 0 releases the waves it slowed, stopped or rewound; an ending speed
 *  shot gives its launcher the normal shot speed back. A slot of a kind that does not exist (a
 *  damaged saved game) is freed. */
void moveSlots(GState &state, double fElapsed, double fScannerEnd);

} // namespace GBonusRules

namespace GImpactRings {

constexpr double kMaxRadius = 200;
constexpr double kParticleFloor = -100;
constexpr double kParticlePeriod = 20;

/** A ring's particle timer drops by the elapsed milliseconds (never below -100); returns how
 *  many rings of particles are due now (each puts the timer 20 further): at most five. */
int32_t particlesDue(GLauncher &launcher, int32_t nImpact, double fElapsed);

/** The ring slows by 0.2 and grows by its new speed; it ends (idle, no id) at radius 200 or
 *  once its speed falls below 0. True while it still runs. */
bool grow(GLauncher &launcher, int32_t nImpact);

/** Calls fn(wave, ball) for every live ball of a moving wave that has its place on the path, is
 *  not a pusher and lies closer to the centre than the radius. */
template <class Fn> void forBallsInside(const GState &state, const GPoint &centre, double fRadius, Fn fn) {
    const int32_t nWaves = std::clamp(state._nWaveCount, 0, GState::kMaxWaves);
    for (int32_t w = 0; w < nWaves; w++) {
        const GWave &wave = state._wave[w];
        if (wave.nState != 3)
            continue;
        const int32_t nBalls = std::clamp(wave.nBalls, 0, GWave::kMaxBalls);
        for (int32_t b = 0; b < nBalls; b++) {
            const GBall &ball = wave.ball[b];
            const GPoint pos = ball.pos;
            if (ball.nState == 0 && ball.nKind != 5 && ball.nLayer != 32767 &&
                std::hypot(pos.x - centre.x, pos.y - centre.y) < fRadius)
                fn(w, b);
        }
    }
}

} // namespace GImpactRings

namespace GHammerSplit {

/** One tick of a launcher's hammer split: the pieces (shots 1 to 3) fly out from the split point
 *  at -45, -22.5 and +22.5 degrees from shot 0's flight in shot 0's colour, held still until
 *  they are 36 pixels out; then they become balls of their own at the split's speed. */
void move(GLauncher &launcher);

} // namespace GHammerSplit
