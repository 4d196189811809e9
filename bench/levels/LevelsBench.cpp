// Levels benchmark: the headless player plays every level of the game with one seed, nothing
// drawn, each until it is decided and its end cards are up. Prints the game time played per
// second of real time (target: at least 50, a tick with its physics steps at most 2 % of its
// 10 ms) and the process's peak memory.

#include "LevelRun.h"
#include "LevelTable.h"

#include <sys/resource.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>

namespace {

constexpr uint32_t kSeed = 1;
constexpr double kMaxSeconds = 1200;
constexpr double kTargetSpeed = 50;

} // namespace

int main() {
    setenv("ALSOFT_DRIVERS", "null", 0);
    levelplayer::LevelHost host(ORV_BUNDLE_DIR);
    if (!host.ok()) {
        fprintf(stderr, "%s\n", host.error().c_str());
        return 1;
    }
    int32_t nLevels = 0, nWon = 0;
    const uint32_t nGameStart = host.now();
    const auto start = std::chrono::steady_clock::now();
    for (const datagen::LevelEntry &e : datagen::levelTable()) {
        const levelplayer::LevelOutcome outcome = levelplayer::playLevel(host, e.level, kSeed, {}, kMaxSeconds);
        nLevels++;
        nWon += outcome.row.result == "won";
    }
    const double fReal = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    const double fGame = (host.now() - nGameStart) / 1000.0;
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    printf("levels: %d played, %d won; %.0f s of game time in %.1f s: %.0f times real time (target at least %.0f); "
           "peak memory %.1f MiB\n",
           nLevels, nWon, fGame, fReal, fGame / (fReal > 0 ? fReal : 1), kTargetSpeed, usage.ru_maxrss / 1024.0);
    return 0;
}
