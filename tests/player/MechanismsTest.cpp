// Every generated level that uses switches, overlays (covers, tunnels, bumpers, steam) or puzzles
// played for a minute of game time by a plain scripted finger, begun again whenever it ends: no
// failed assertion, no error box, no chain standing still while it should move, no physics body
// left behind (and, under the address sanitizer, no leak). One test per world, so that ctest runs
// the worlds side by side.

#include "LevelDesigns.h"
#include "LevelRun.h"
#include "LevelTable.h"
#include "WorldMap.h"

#include <gtest/gtest.h>

#include <string>

using namespace levelplayer;

namespace {

constexpr double kMinute = 60;
/** A chain may stand this long (seconds) while balls settle after a hit. */
constexpr double kLongestStandstill = 1.0;

bool hasMechanisms(const datagen::LevelDesign &design) {
    return !design.overlays.empty() || !design.switches.empty() || !design.puzzles.empty();
}

class Mechanisms : public ::testing::TestWithParam<int> {};

TEST_P(Mechanisms, PlayAMinuteWithoutFault) {
    LevelHost host(ORV_BUNDLE_DIR);
    ASSERT_TRUE(host.ok()) << host.error();
    int32_t nPlayed = 0;
    for (const datagen::LevelEntry &e : datagen::levelTable()) {
        const datagen::LevelDesign *lpDesign = datagen::findLevelDesign(e.file);
        if (e.world != GetParam() || !lpDesign || !hasMechanisms(*lpDesign))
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
    // The tutorial's world has its one puzzle; every other world brings its mechanism.
    EXPECT_GE(nPlayed, 1);
}

INSTANTIATE_TEST_SUITE_P(Worlds, Mechanisms, ::testing::Range(0, datagen::kWorldCount),
                         [](const ::testing::TestParamInfo<int> &world) { return "World" + std::to_string(world.param + 1); });

} // namespace
