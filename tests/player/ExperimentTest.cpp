/*
 * Plays a range of levels one after another on a single host and prints two lines for each: the
 * outcome of the run, then the design figures of the level. Only the host's start is asserted, so
 * a poor result shows in the printout and does not fail the test.
 */
#include "LevelRun.h"
#include "GLevel.h"
#include <gtest/gtest.h>
#include "LevelTable.h"
#include "LevelDesigns.h"
#include "Curve.h"
#include <chrono>
#include <cstdlib>

using namespace levelplayer;

TEST(Experiment, PlayLevels) {
    LevelHost host(ORV_BUNDLE_DIR);
    ASSERT_TRUE(host.ok()) << host.error();
    const char *env = getenv("PLAY_LEVELS");
    int first = 1, last = 3;
    // Both numbers are needed to set the range: "5-9" plays 5 to 9, while "2" alone changes only
    // the first and still ends at 3.
    if (env) sscanf(env, "%d-%d", &first, &last);
    for (int n = first; n <= last; n++) {
        auto t0 = std::chrono::steady_clock::now();
        LevelOutcome o = playLevel(host, n, 1234, PlayerRules{}, 1200);
        double real = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
        printf("level %3d %-10s %7.1f s shots %4d swaps %3d score %6d reach %.2f asserts %d still %.1f bodies %d real %.2f s %s kinds %d %d %d %d %d %d exploded %d runsok %d items %d/%d\n", n,
               o.row.result.c_str(), o.row.seconds, o.row.shots, o.nSwaps, o.row.score, o.row.reach, o.nAssertions,
               o.fLongestStandstill, o.nBodiesLeft, real, o.szAborted.c_str(), o.nShotsOfKind[0], o.nShotsOfKind[1], o.nShotsOfKind[2], o.nShotsOfKind[3], o.nShotsOfKind[4], o.nShotsOfKind[5], o.nExploded, o.nRunsExploded, o.nItemsCaught, o.nItemsReleased);
        // Levels count from 1 and the table from 0.
        const auto &e = datagen::levelTable()[n - 1];
        const auto *d = datagen::findLevelDesign(e.file);
        printf("      world %d file %d colors %d speed %d path %.0f puzzles %zu switches %zu overlays %zu\n", e.world + 1, e.file, e.colors, e.speed,
               datagen::curveLength(d->paths[0]), d->puzzles.size(), d->switches.size(), d->overlays.size());
        fflush(stdout);
    }
}
