// Every generated level that uses switches, overlays (covers, tunnels, bumpers, steam) or puzzles
// played for a minute of game time by a plain scripted finger, begun again whenever it ends: no
// failed assertion, no error box, no chain standing still while it should move, no physics body
// left behind (and, under the address sanitizer, no leak). One test per world, so that ctest runs
// the worlds side by side. Under a sanitizer, which makes a minute of play many times slower, a
// world plays only the levels that bring a mechanism its earlier levels did not (each kind of
// overlay, switches, puzzles), so that every mechanism of the world still runs checked; the
// optimised tree plays them all.

#include "LevelDesigns.h"
#include "LevelRun.h"
#include "LevelTable.h"
#include "WorldMap.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <set>
#include <string>

using namespace levelplayer;

namespace {

constexpr double kMinute = 60;
/** A chain may stand this long (seconds) while balls settle after a hit. */
constexpr double kLongestStandstill = 1.0;

/** The mechanisms a level brings: each kind of overlay it has, switches, puzzles; none for a
 *  plain level. */
std::set<std::string> mechanismsOf(const datagen::LevelDesign &design) {
    std::set<std::string> kinds;
    for (const datagen::OverlayDesign &overlay : design.overlays)
        kinds.insert("overlay " + std::to_string(static_cast<int>(overlay.kind)));
    if (!design.switches.empty())
        kinds.insert("switches");
    if (!design.puzzles.empty())
        kinds.insert("puzzles");
    return kinds;
}

#ifdef ORV_SANITIZED
constexpr bool kEveryLevel = false;
#else
constexpr bool kEveryLevel = true;
#endif

class Mechanisms : public ::testing::TestWithParam<int> {};

TEST_P(Mechanisms, PlayAMinuteWithoutFault) {
    LevelHost host(ORV_BUNDLE_DIR);
    ASSERT_TRUE(host.ok()) << host.error();
    int32_t nPlayed = 0, nWithMechanisms = 0;
    std::set<std::string> played;
    for (const datagen::LevelEntry &e : datagen::levelTable()) {
        const datagen::LevelDesign *lpDesign = datagen::findLevelDesign(e.file);
        if (e.world != GetParam() || !lpDesign)
            continue;
        const std::set<std::string> kinds = mechanismsOf(*lpDesign);
        if (kinds.empty())
            continue;
        nWithMechanisms++;
        const size_t nKnown = played.size();
        played.insert(kinds.begin(), kinds.end());
        if (!kEveryLevel && played.size() == nKnown)
            continue;
        SCOPED_TRACE("level " + std::to_string(e.level));
        const LevelOutcome outcome = tapLevel(host, e.level, uint32_t(e.level), kMinute);
        EXPECT_EQ(outcome.nAssertions, 0);
        EXPECT_EQ(outcome.szAborted, "");
        EXPECT_LT(outcome.fLongestStandstill, kLongestStandstill);
        EXPECT_EQ(outcome.nBodiesLeft, 0);
        EXPECT_GT(outcome.row.shots, 50);
        nPlayed++;
    }
    printf("world %d: %d of its %d levels with mechanisms played, %zu kinds of mechanism\n", GetParam() + 1,
           int(nPlayed), int(nWithMechanisms), played.size());
    // The tutorial's world has its one puzzle; every other world brings its mechanism.
    EXPECT_GE(nPlayed, 1);
}

INSTANTIATE_TEST_SUITE_P(Worlds, Mechanisms, ::testing::Range(0, datagen::kWorldCount),
                         [](const ::testing::TestParamInfo<int> &world) { return "World" + std::to_string(world.param + 1); });

} // namespace
