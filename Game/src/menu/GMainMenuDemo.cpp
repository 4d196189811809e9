// The demonstration level behind the main menu: slot 0 of the level object plays "menu.ini"
// with five waves that roll through the machine's tracks for ever (a wave whose pusher has
// rolled well past the end of its track is replaced by a fresh one), its explosions joining the
// smoke behind the machine; and the smoke rising from the machine's two chimneys.

#include "GMainMenu.h"

#include "GBezier.h"
#include "GBody.h"
#include "GGame.h"
#include "GLevel.h"
#include "GMenuRules.h"
#include "GParticleSystem.h"

namespace {

constexpr int32_t kDemoSlot = 0;
constexpr int32_t kWaveBalls = 20;
constexpr int32_t kPusherKind = 5;
constexpr int32_t kWaveMoving = 3;
constexpr double kMaxSmokeLag = 200;
constexpr double kChimneyX[2] = {172, 636};
constexpr double kChimneyY = 170;

/** The first waves: start distance, speed, sub-path. */
struct GDemoWave {
    double fStart;
    double fSpeed;
    int32_t nPath;
};
constexpr GDemoWave kFirstWaves[] = {{0, 1.0, 0}, {0, 0.75, 1}, {800, 1.0, 0}, {3200.0 / 3, 0.75, 1}, {1090, 0.85, 0}};

/** Replaces the first wave whose pusher has rolled past its track's end by 400 / its speed. */
void recycleOneWave(GLevel &level) {
    GState &s = level.state();
    const int32_t nWaves = s._nWaveCount < 0 ? 0 : s._nWaveCount > GState::kMaxWaves ? GState::kMaxWaves : s._nWaveCount;
    for (int32_t w = 0; w < nWaves; w++) {
        const GWave &wave = s._wave[w];
        if (wave.nState != kWaveMoving || wave.nBalls <= 0 || !(wave.fSpeed > 0))
            continue;
        const GBall &rear = wave.ball[0];
        if (rear.nKind != kPusherKind)
            continue;
        if (rear.fDistance < s.ballPath.getTotalLength(rear.nPath) + 400 / wave.fSpeed)
            continue;
        const double fSpeed = wave.fSpeed;
        const int32_t nPath = wave.nPath;
        const int32_t nBalls = wave.nBalls;
        level.removeWave(w);
        level.addWave(0, fSpeed, kWaveBalls, nPath);
        if (nBalls > kWaveBalls)
            level.addWave(1300, 0.75, kWaveBalls, nPath);
        return;
    }
}

/** One puff of a chimney: four systems of smoke behind the machine, two glowing in front. */
void puff(double x) {
    const double u = GMenuRules::unit();
    const double r = 10 + 50 * u;
    const GPoint at{x, kChimneyY};
    for (int32_t nCell : {0, 0, 1, 1}) {
        auto *lpSmoke = new GParticleSystem(nCell, 240, 240, 255, 255, 1, at, r / 10, r, 0);
        lpSmoke->_row.fAx = static_cast<float>((GMenuRules::unit() - 0.5) * 0.003125);
        lpSmoke->_fStep = static_cast<float>(0.25 + 0.5 * GMenuRules::unit());
        GGame::_lSystems[0].addToTail(lpSmoke);
    }
    for (int32_t nCell : {1, 3}) {
        auto *lpGlow = new GParticleSystem(nCell, 240, 240, 255, 128, 1, at, r / 10, r, 0);
        lpGlow->_row.nMode = 0;
        lpGlow->_fStep = static_cast<float>(0.25 + 0.5 * GMenuRules::unit());
        GGame::_lSystems[1].addToTail(lpGlow);
    }
}

} // namespace

void GMainMenu::startDemo() {
    GLevel *lpLevel = GGame::_lpLevel;
    if (!lpLevel)
        return;
    GBody::initializeAll();
    lpLevel->_nActiveState = kDemoSlot;
    // The demonstration never raises the danger warning nor its music.
    lpLevel->_bWarningAllowed = false;
    lpLevel->resetState(kDemoSlot);
    lpLevel->setup();
    lpLevel->_lpExplosionParticles = &GGame::_lSystems[0];
    lpLevel->readLevel("menu.ini");
    lpLevel->resetForMenu();
    for (const GDemoWave &wave : kFirstWaves)
        lpLevel->addWave(wave.fStart, wave.fSpeed, kWaveBalls, wave.nPath);
}

void GMainMenu::tickDemo() {
    const GPoint origin{0, 0};
    GParticleSystem::moveList(GGame::_lSystems[0], origin);
    GParticleSystem::moveList(GGame::_lSystems[1], origin);
    GLevel *lpLevel = GGame::_lpLevel;
    if (!lpLevel)
        return;
    GState &s = lpLevel->state();
    lpLevel->moveWavesOnPath();
    s.bChainSettled = 0;
    // The chain settles in a few sub-steps; the bound only guards against a broken record.
    for (int32_t nSteps = 0; !s.bChainSettled && nSteps < 10000; nSteps++) {
        lpLevel->moveBallsOnPath();
        lpLevel->matchBallsOnPath();
        lpLevel->collideWaves();
        lpLevel->intersectWaves();
    }
    lpLevel->moveGates();
    recycleOneWave(*lpLevel);
}

void GMainMenu::puffSmoke() {
    fSmokeReserve -= fFrameMillis;
    if (fSmokeReserve < -kMaxSmokeLag)
        fSmokeReserve = -kMaxSmokeLag;
    while (fSmokeReserve <= 0) {
        for (double x : kChimneyX)
            puff(x);
        fSmokeReserve += 75 + 50 * GMenuRules::unit();
    }
}

void GMainMenu::stopDemo() {
    if (GLevel *lpLevel = GGame::_lpLevel) {
        lpLevel->cleanup();
        lpLevel->_lpExplosionParticles = nullptr;
    }
    for (KList<GParticleSystem> &list : GGame::_lSystems)
        GParticleSystem::destroyList(list);
}
