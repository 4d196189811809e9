// Minigame tick benchmark: the mean wall time of one logic tick of the minigame as it plays,
// printed as a share of the 10 ms of game time the tick stands for (target: at most 2 %), and
// beside it, as a ratio, the ten physics steps of the same world alone, measured in the same run.
//
// The scene is busy on purpose: 100 balloons (96 colour balloons and 4 mines, as many mines as
// the last world deals) drift over the playfield, the launcher fires whenever it is loaded,
// sweeping across the screen, and the four mines' shock rings run from the start, popping what
// they touch and bursting their particles. Every 2 seconds of game time the scene is dealt
// again, as a new minigame would be. Headless: nothing is drawn.

#include "GBody.h"
#include "GGame.h"
#include "GLevel.h"
#include "GMinigame.h"
#include "GParticleSystem.h"
#include "GRandom.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <memory>
#include <numbers>
#include <vector>

namespace {

constexpr int32_t kTicks = 6000;
constexpr int32_t kTicksPerDeal = 200;
constexpr int32_t kRounds = 5;
constexpr double kTickMillis = 10;
constexpr double kTargetShare = 0.02;
constexpr int32_t kMines = 4;

using Clock = std::chrono::steady_clock;

double millisSince(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

/** The launcher runs along a straight path near the bottom of the screen. */
void setLauncherPath(GState &s) {
    std::vector<GSegment> segments;
    for (int32_t i = 0; i < 8; i++) {
        const double a = 100.0 * i;
        GSegment segment;
        segment._p[0] = GPoint{a, 540};
        segment._p[1] = GPoint{a + 33, 540};
        segment._p[2] = GPoint{a + 67, 540};
        segment._p[3] = GPoint{a + 100, 540};
        segments.push_back(segment);
    }
    s.launcherPath[0].setSegments(0, int32_t(segments.size()), segments.data(), false);
}

/** 96 colour balloons and 4 mines whose rings run, at random places and headings. */
GMinigameState deal(GMinigame &minigame) {
    GMinigameState &s = minigame.state();
    memset(static_cast<void *>(&s), 0, sizeof(s));
    for (int32_t i = 0; i < GMinigameState::kBalloons; i++)
        s.balloons[i].nNextFree = i + 1 < GMinigameState::kBalloons ? i + 1 : -1;
    s.nFreeHead = 0;
    for (int32_t i = 0; i < GMinigameState::kBalloons; i++) {
        GMinigameBalloon &b = s.balloons[minigame.allocateBalloon()];
        const bool bMine = i < kMines;
        b.nState = 1;
        b.nHitBy = -1;
        b.nType = bMine ? GMinigameState::kMine : GRandom::below(5);
        b.fX = GRandom::unit() * 800;
        b.fY = GRandom::unit() * 552;
        const double fSpeed = 0.3 + GRandom::unit() * 1.7, fAngle = GRandom::unit() * 2 * std::numbers::pi;
        b.fSpeed = fSpeed;
        b.fAngle = fAngle;
        b.fVX = fSpeed * std::cos(fAngle);
        b.fVY = fSpeed * std::sin(fAngle);
        b.fAlpha = 1;
        b.fScale = 1;
        if (bMine) {
            b.nState = 2;
            b.bRing = 1;
            b.fRingSpeed = 6;
            b.fRingX = b.fX;
            b.fRingY = b.fY;
        } else {
            s.nColorLeft++;
            s.nColorTotal++;
        }
    }
    return s;
}

void clearEffects(GLevel &level) {
    for (KList<GParticleSystem> &list : level._particles)
        GParticleSystem::destroyList(list);
    for (GCatchable &item : level.state()._catchable)
        item.nState = 0;
}

struct Round {
    double fTickMillis;
    double fPhysicsMillis;
};

Round measure(GLevel &level, GMinigame &minigame, const GMinigameState &dealt) {
    GState &s = level.state();
    Round round{};
    auto start = Clock::now();
    for (int32_t i = 0; i < kTicks; i++) {
        if (i % kTicksPerDeal == 0) {
            minigame.state() = dealt;
            clearEffects(level);
        }
        level._input[0].x = (i * 7) % 800;
        level._input[0].bFire = s.launcher[0].nState == 0;
        minigame._fElapsedMillis = kTickMillis;
        minigame.tick();
    }
    round.fTickMillis = millisSince(start) / kTicks;
    clearEffects(level);
    start = Clock::now();
    for (int32_t i = 0; i < kTicks; i++)
        for (int32_t k = 0; k < 10; k++)
            GBody::moveAll();
    round.fPhysicsMillis = millisSince(start) / kTicks;
    return round;
}

} // namespace

int main() {
    GRandom::seed(2024);
    GBody::initializeAll();
    auto lpLevel = std::make_unique<GLevel>(nullptr);
    auto lpMinigame = std::make_unique<GMinigame>(nullptr);
    GGame::_lpLevel = lpLevel.get();
    GGame::_lpMinigame = lpMinigame.get();
    lpLevel->_nActiveState = 1;
    lpMinigame->_nActiveState = 1;
    GState &s = lpLevel->state();
    setLauncherPath(s);
    lpLevel->setup();
    s.bMinigame = 1;
    lpLevel->_nPhase = G_PHASE_PLAYING;
    lpMinigame->_nPhase = G_MINIGAME_PLAYING;
    lpMinigame->_bPaused = false;
    const GMinigameState dealt = deal(*lpMinigame);

    std::vector<Round> rounds;
    for (int32_t r = 0; r < kRounds; r++)
        rounds.push_back(measure(*lpLevel, *lpMinigame, dealt));
    std::sort(rounds.begin(), rounds.end(),
              [](const Round &a, const Round &b) { return a.fTickMillis < b.fTickMillis; });
    const Round &median = rounds[kRounds / 2];
    const double fShare = median.fTickMillis / kTickMillis;
    printf("minigame tick: %.4f ms of wall time per 10 ms tick (median of %d rounds of %d ticks)\n", median.fTickMillis,
           kRounds, kTicks);
    printf("share of the tick's 10 ms: %.2f %% (target: at most %.0f %%)\n", fShare * 100, kTargetShare * 100);
    printf("ten physics steps alone: %.4f ms; tick / physics alone: %.2f\n", median.fPhysicsMillis,
           median.fTickMillis / std::max(median.fPhysicsMillis, 1e-9));
    GGame::_lpMinigame = nullptr;
    GGame::_lpLevel = nullptr;
    lpLevel.reset();
    GBody::cleanupAll();
    return fShare <= kTargetShare ? 0 : 1;
}
