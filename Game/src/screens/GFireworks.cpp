// The completion screen's rockets: a show's making, their steps, trails and bursts.

#include "GFireworks.h"

#include "GGame.h"
#include "GParticleSystem.h"
#include "GRandom.h"

#include <algorithm>
#include <cmath>

// Takes a fixed array of rockets through waiting, rising, exploded and done, and feeds particle
// systems for their trails and bursts into the caller's list. makeRockets has to fill the array
// first, as a default rocket counts as done. In each frame stepsOf turns the elapsed time into
// steps and stepRockets runs once per step: the rise is counted in steps, the timers in
// milliseconds.
GFirework GGame::_firework[100];

namespace GFireworks {

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr double kLifeMillis = 1000;
constexpr double kBurstMillis = 100;
constexpr int32_t kBursts = 3;
constexpr double kTrailMillis = 33;
// Limits the trails made up after a slow frame: from -100 the timer climbs by 33 to -67, -34, -1
// and 32, so one step makes at most four.
constexpr double kTimerFloor = -100;
constexpr double kAccumulatorFloor = -200;

double r() { return GRandom::thousandths(); }

void colourOf(GFirework &rocket, int32_t nKind) {
    switch (nKind) {
    case 0: // red
        rocket.fRed = 255, rocket.fGreen = 64 + 64 * r(), rocket.fBlue = 64 + 64 * r();
        break;
    case 1: // pink
        rocket.fRed = 255, rocket.fGreen = 96 + 96 * r(), rocket.fBlue = 192 + 64 * r();
        break;
    case 3: // yellow-green
        rocket.fRed = 192 + 64 * r(), rocket.fGreen = 255, rocket.fBlue = 96 + 96 * r();
        break;
    case 5: // cyan
        rocket.fRed = 96 + 96 * r(), rocket.fGreen = 255, rocket.fBlue = 192 + 64 * r();
        break;
    case 2: // green, twice as likely
    case 4:
    default:
        rocket.fRed = 96 + 96 * r(), rocket.fGreen = 255, rocket.fBlue = 96 + 96 * r();
        break;
    }
}

GParticleSystem *addEffect(KList<GParticleSystem> &effects, int32_t nCell, double red, double green, double blue,
                           double alpha, const GPoint &at, double fSpread, double fDistance, int32_t nBehavior) {
    auto *lpSystem = new GParticleSystem(nCell, red, green, blue, alpha, 1, at, fSpread, fDistance, nBehavior);
    lpSystem->_row.nMode = 0;
    effects.addToTail(lpSystem);
    return lpSystem;
}

void trail(const GFirework &rocket, KList<GParticleSystem> &effects) {
    const GPoint at{rocket.x, rocket.y};
    addEffect(effects, 0, 130, 130, 255, 255, at, 4, 15, 23)->_fStep = 2;
    addEffect(effects, 0, 180, 220, 255, 255, at, 0, 25, 24)->_fStep = 10;
}

void burst(const GFirework &rocket, KList<GParticleSystem> &effects) {
    const GPoint at{rocket.x, rocket.y};
    // The random start at or below 0 turns the star, so that bursts do not line up. A start near
    // -0.686 gives 23 directions (6.969 / 0.314 = 22.2, rounded up), each with a glow and a spark.
    for (double a = -0.6858407 * r(); a < 2 * kPi; a += kPi / 10) {
        const double s = 1 + 0.5 * r();
        const float vx = static_cast<float>(s * std::cos(a)), vy = static_cast<float>(s * std::sin(a));
        GParticleSystem *lpGlow = addEffect(effects, 1, rocket.fRed, rocket.fGreen, rocket.fBlue, 128, at, 0,
                                            50 + 550 * r(), 25);
        GParticleSystem *lpSpark = addEffect(effects, 0, rocket.fRed, rocket.fGreen, rocket.fBlue, 255, at, 0,
                                             50 + 550 * r(), 26);
        // Both share one velocity, but each has drawn its own distance above.
        for (GParticleSystem *lpSystem : {lpGlow, lpSpark}) {
            lpSystem->getParticles()->vx = vx;
            lpSystem->getParticles()->vy = vy;
        }
    }
}

void stepRocket(GFirework &rocket, double fMillis, KList<GParticleSystem> &effects) {
    switch (rocket.nState) {
    case GFirework::kWaiting:
        // Time left over beyond the delay is not carried into the rise, which begins with the next
        // step.
        if (fMillis >= rocket.fDelay) {
            rocket.fDelay = 0;
            rocket.nState = GFirework::kRising;
        } else {
            rocket.fDelay -= fMillis;
        }
        break;
    case GFirework::kRising:
        rocket.y += rocket.fSpeedY;
        if (rocket.y <= rocket.fExplodeY) {
            rocket.nState = GFirework::kExploded;
            break;
        }
        rocket.fTrailTimer = std::max(rocket.fTrailTimer - fMillis, kTimerFloor);
        while (rocket.fTrailTimer <= 0) {
            trail(rocket, effects);
            rocket.fTrailTimer += kTrailMillis;
        }
        break;
    case GFirework::kExploded:
        rocket.fAge += fMillis;
        if (rocket.fAge >= kLifeMillis) {
            rocket.nState = GFirework::kDone;
            break;
        }
        // Bursts fall due at ages 0, 100 and 200; the loop catches up, so a first age of 250 makes
        // all three at once.
        while (rocket.nBursts < kBursts && std::floor(rocket.fAge / kBurstMillis) >= rocket.nBursts) {
            burst(rocket, effects);
            rocket.nBursts++;
        }
        break;
    default:
        break;
    }
}

} // namespace

void makeRockets(GFirework *lpRockets) {
    for (int32_t i = 0; i < kRockets; i++) {
        GFirework &rocket = lpRockets[i];
        // The remainder keeps the kind within 0 to 5 even if r() gives 1.
        const int32_t nKind = static_cast<int32_t>(std::floor(6 * r())) % 6;
        // Clears the age and burst count of the previous show; with nBursts still at 3 the rocket
        // would never burst.
        rocket = GFirework();
        rocket.nState = GFirework::kWaiting;
        // Delays add up along the array, so rockets must be filled in rising order: with r() at
        // 0.5 they are 0, 375, 750 and so on.
        rocket.fDelay = i == 0 ? 0 : lpRockets[i - 1].fDelay + 250 + 250 * r();
        rocket.fSpeedY = -1 - 2.5 * r();
        rocket.x = 800 * r();
        rocket.y = 601;
        rocket.fExplodeY = 100 + 333 * r();
        colourOf(rocket, nKind);
    }
}

bool stepRockets(GFirework *lpRockets, double fMillis, KList<GParticleSystem> &effects) {
    bool bAlive = false;
    for (int32_t i = 0; i < kRockets; i++) {
        // Kept apart from the test below, whose short circuit would skip the remaining rockets
        // once one is alive.
        stepRocket(lpRockets[i], fMillis, effects);
        bAlive = bAlive || lpRockets[i].nState != GFirework::kDone;
    }
    return bAlive;
}

int32_t stepsOf(double &fAccumulator, double fFrameMillis) {
    // From 0, a 16 ms frame gives -16, two steps and a remainder of 4; a 3 ms frame after it
    // leaves 1 and runs none.
    fAccumulator = std::max(fAccumulator - fFrameMillis, kAccumulatorFloor);
    int32_t nSteps = 0;
    while (fAccumulator <= 0) {
        fAccumulator += kStepMillis;
        nSteps++;
    }
    return nSteps;
}

} // namespace GFireworks
