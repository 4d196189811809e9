// Level tick benchmark: levels of the game played headless without drawing, each from its start
// for up to 60 s of game time, by a finger that taps every 400 ms at the lowest ball of the
// launcher's colour. Every logic tick is timed; the mean cost of one tick (with its ten physics
// steps) is printed as a share of the 10 ms of game time it stands for. Target: at most 2 %, so
// that the game could run its logic 50 times faster than real time.

#include "GGame.h"
#include "GLevel.h"
#include "GOptions.h"
#include "GRandom.h"
#include "KEvent.h"
#include "LevelPlayer.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>

namespace {

constexpr int32_t kTicksPerLevel = 6000;
constexpr int32_t kTapTicks = 40;
constexpr double kTickMillis = 10;
constexpr double kTargetShare = 0.02;
constexpr int32_t kLevels[] = {2, 12, 25, 47, 68, 90, 110};

using Clock = std::chrono::steady_clock;

/** A finger lifted where the scripted player aims. */
void tap(GLevel &level) {
    const double x = levelplayer::aimX(level.state(), true, 520);
    KEvent event = makeKEvent(K_EVENT_TOUCH);
    event.nTouchPhase = K_TOUCH_ENDED;
    event.nTouchPosX = static_cast<int32_t>(x);
    event.nTouchPosY = 300;
    event.nTouchCount = event.nTouchChanged = 1;
    level.handleDeviceEvent(&event);
}

/** Plays a level from its start; adds the ticks and their time. */
void playLevel(GLevel &level, int32_t nLevel, int64_t &nTicks, double &fMillis, double &fWorst) {
    level.resetState(1);
    level.state().nLevel = nLevel;
    level.beginLevel();
    for (int32_t t = 0; t < kTicksPerLevel && level._nResult == -1; t++) {
        if (t % kTapTicks == 0)
            tap(level);
        level.updateInput();
        level._fElapsedMillis = kTickMillis;
        const auto start = Clock::now();
        level.tick();
        const double f = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
        fMillis += f;
        fWorst = f > fWorst ? f : fWorst;
        nTicks++;
    }
    level.endLevel();
}

} // namespace

int main(int argc, char **argv) {
    int nRounds = argc > 1 ? atoi(argv[1]) : 1;
    nRounds = nRounds < 1 ? 1 : nRounds > 10 ? 10 : nRounds;
    // The level's music has no use here: OpenAL Soft's silent device.
    setenv("ALSOFT_DRIVERS", "null", 0);
    if (!levelplayer::mountBundle(ORV_BUNDLE_DIR))
        return 1;
    GOptions options;
    options.bSkipMenu = true;
    GGame::_lpOptions = &options;
    auto level = std::make_unique<GLevel>(nullptr);
    level->_nActiveState = 1;

    double fBest = 1e9;
    for (int nRound = 0; nRound < nRounds; nRound++) {
        GRandom::seed(2026);
        int64_t nTicks = 0;
        double fMillis = 0, fWorst = 0;
        for (int32_t nLevel : kLevels)
            playLevel(*level, nLevel, nTicks, fMillis, fWorst);
        const double fMean = fMillis / static_cast<double>(nTicks > 0 ? nTicks : 1);
        printf("round %d: %lld ticks, mean %.4f ms, worst %.3f ms, share of a tick %.2f %%\n", nRound,
               static_cast<long long>(nTicks), fMean, fWorst, 100 * fMean / kTickMillis);
        fBest = fMean < fBest ? fMean : fBest;
    }
    printf("level tick (best mean) %.4f ms of its %.0f ms: share %.2f %% (target at most %.0f %%), %.0f times faster "
           "than real time\n",
           fBest, kTickMillis, 100 * fBest / kTickMillis, 100 * kTargetShare, kTickMillis / fBest);
    level.reset();
    GGame::_lpOptions = nullptr;
    return 0;
}
