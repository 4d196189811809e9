// Every generated level can be won: the headless player plays each level of a world with the
// same seed, with every mechanism of the game in place and nothing drawn, and must win it. The
// world's rows of the played-levels table are written for the generator's preview, where the
// difficulty curve across the worlds can be seen.

#include "KSafeFile.h"
#include "LevelRun.h"
#include "LevelTable.h"
#include "WorldMap.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

using namespace levelplayer;

namespace {

/** The seed every level is played with. */
constexpr uint32_t kSeed = 1;
/** A level still undecided after this much game time counts as not won. */
constexpr double kMaxSeconds = 1200;

class EveryLevel : public ::testing::TestWithParam<int> {};

TEST_P(EveryLevel, IsWonByThePlayer) {
    LevelHost host(ORV_BUNDLE_DIR);
    ASSERT_TRUE(host.ok()) << host.error();
    std::vector<datagen::PlayedLevel> rows;
    for (const datagen::LevelEntry &e : datagen::levelTable()) {
        if (e.world != GetParam())
            continue;
        const LevelOutcome outcome = playLevel(host, e.level, kSeed, PlayerRules{}, kMaxSeconds);
        const datagen::PlayedLevel &row = outcome.row;
        EXPECT_EQ(row.result, "won") << "level " << e.level << " after " << row.seconds << " s, " << row.shots << " shots";
        EXPECT_EQ(outcome.nAssertions, 0) << "level " << e.level;
        EXPECT_EQ(outcome.szAborted, "") << "level " << e.level;
        rows.push_back(row);
    }
    ASSERT_FALSE(rows.empty());
    char szName[32];
    snprintf(szName, sizeof(szName), "world%02d.csv", GetParam() + 1);
    std::filesystem::create_directories(ORV_PLAYED_DIR);
    EXPECT_TRUE(KSafeFile::write((std::filesystem::path(ORV_PLAYED_DIR) / szName).string(),
                                 datagen::formatPlayedLevels(rows)));
}

INSTANTIATE_TEST_SUITE_P(Worlds, EveryLevel, ::testing::Range(0, datagen::kWorldCount),
                         [](const ::testing::TestParamInfo<int> &world) { return "World" + std::to_string(world.param + 1); });

} // namespace
