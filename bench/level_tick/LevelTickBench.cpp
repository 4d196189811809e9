// Level tick benchmark: levels of the game played headless without drawing, each from its start
// for up to 60 s of game time, by the headless player (a shot at most every 300 ms, where it
// completes a run or else meets the ball nearest the exit). Every logic tick is timed; the mean
// cost of one tick (with its ten physics steps) is printed as a share of the 10 ms of game time
// it stands for. Target: at most 2 %, so that the game could run its logic 50 times faster than
// real time.

#include "GLevel.h"
#include "LevelHost.h"
#include "LevelPlayer.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>

namespace {

constexpr int32_t kTicksPerLevel = 6000;
constexpr uint32_t kTickMillis = 10;
constexpr double kTargetShare = 0.02;
constexpr uint32_t kSeed = 2026;
constexpr int32_t kLevels[] = {2, 12, 25, 47, 68, 90, 110};

using Clock = std::chrono::steady_clock;

/** Plays a level from its start, a logic tick at a time; adds the ticks and their time. */
void playLevel(levelplayer::LevelHost &host, int32_t nLevel, int64_t &nTicks, double &fMillis, double &fWorst) {
    host.begin(nLevel, kSeed);
    GLevel &level = host.level();
    levelplayer::LevelPlayer player;
    for (int32_t t = 0; t < kTicksPerLevel && level._nResult == -1 && host.aborted().empty(); t++) {
        player.look(level, uint32_t(t) * kTickMillis, host);
        level.updateInput();
        level._fElapsedMillis = kTickMillis;
        const auto start = Clock::now();
        level.tick();
        const double f = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
        fMillis += f;
        fWorst = f > fWorst ? f : fWorst;
        nTicks++;
    }
    host.end();
}

} // namespace

int main(int argc, char **argv) {
    int nRounds = argc > 1 ? atoi(argv[1]) : 1;
    nRounds = nRounds < 1 ? 1 : nRounds > 10 ? 10 : nRounds;
    // The level's music has no use here: OpenAL Soft's silent device.
    setenv("ALSOFT_DRIVERS", "null", 0);
    levelplayer::LevelHost host(ORV_BUNDLE_DIR);
    if (!host.ok()) {
        fprintf(stderr, "%s\n", host.error().c_str());
        return 1;
    }
    double fBest = 1e9;
    for (int nRound = 0; nRound < nRounds; nRound++) {
        int64_t nTicks = 0;
        double fMillis = 0, fWorst = 0;
        for (int32_t nLevel : kLevels)
            playLevel(host, nLevel, nTicks, fMillis, fWorst);
        const double fMean = fMillis / static_cast<double>(nTicks > 0 ? nTicks : 1);
        printf("round %d: %lld ticks, mean %.4f ms, worst %.3f ms, share of a tick %.2f %%\n", nRound,
               static_cast<long long>(nTicks), fMean, fWorst, 100 * fMean / kTickMillis);
        fBest = fMean < fBest ? fMean : fBest;
    }
    printf("level tick (best mean) %.4f ms of its %u ms: share %.2f %% (target at most %.0f %%), %.0f times faster "
           "than real time\n",
           fBest, kTickMillis, 100 * fBest / kTickMillis, 100 * kTargetShare, kTickMillis / fBest);
    return 0;
}
