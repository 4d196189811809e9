// The played-levels table: what the player's tests write reads back as it was, lines that are
// not rows are passed over, a folder of such files gives one row per level, and the worlds'
// figures come out of the rows.

#include "PlayedLevels.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

using namespace datagen;

TEST(PlayedLevels, TextReadsBackAndSkipsWhatIsNoRow) {
    const std::vector<PlayedLevel> rows = {{12, "won", 143.2, 96, 15230, 0.612}, {13, "lost", 20.5, 40, 900, 1.0},
                                           {14, "unfinished", 1200, 2000, 0, 0.5}};
    std::string text = formatPlayedLevels(rows);
    EXPECT_EQ(text.substr(0, text.find('\n')), "level,result,seconds,shots,score,reach");
    text += "15,drawn,1,1,1,0.1\n"     // no such result
            "0,won,1,1,1,0.1\n"        // no such level
            "16,won,1,1\n"             // cut short
            "17,won,-3,1,1,0.1\n";     // time before the start
    const std::vector<PlayedLevel> back = parsePlayedLevels(text);
    ASSERT_EQ(back.size(), rows.size());
    for (size_t i = 0; i < rows.size(); i++) {
        EXPECT_EQ(back[i].level, rows[i].level);
        EXPECT_EQ(back[i].result, rows[i].result);
        EXPECT_NEAR(back[i].seconds, rows[i].seconds, 0.05);
        EXPECT_EQ(back[i].shots, rows[i].shots);
        EXPECT_EQ(back[i].score, rows[i].score);
        EXPECT_NEAR(back[i].reach, rows[i].reach, 0.0005);
    }
}

TEST(PlayedLevels, FolderGivesOneRowPerLevelAndTheWorldsFigures) {
    orvtest::TempDir dir;
    ASSERT_TRUE(orvtest::writeFile(dir.file("world01.csv"), formatPlayedLevels({{2, "won", 30, 50, 100, 0.4}, {1, "won", 20, 30, 50, 0.2}})));
    ASSERT_TRUE(orvtest::writeFile(dir.file("world02.csv"), formatPlayedLevels({{2, "lost", 10, 5, 0, 1.0}})));
    ASSERT_TRUE(orvtest::writeFile(dir.file("notes.txt"), formatPlayedLevels({{3, "won", 1, 1, 1, 0.1}})));
    const std::vector<PlayedLevel> rows = readPlayedLevels(dir.path());
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].level, 1);
    EXPECT_EQ(rows[1].result, "lost") << "the later file's row";
    EXPECT_TRUE(readPlayedLevels(dir.file("missing")).empty());

    const std::vector<WorldDifficulty> worlds = worldDifficulty(rows);
    ASSERT_EQ(worlds.size(), 10u);
    EXPECT_EQ(worlds[0].played, 2);
    EXPECT_EQ(worlds[0].won, 1);
    EXPECT_DOUBLE_EQ(worlds[0].meanReach, 0.6);
    EXPECT_DOUBLE_EQ(worlds[0].maxReach, 1.0);
    EXPECT_DOUBLE_EQ(worlds[0].meanSeconds, 15);
    EXPECT_EQ(worlds[1].played, 0);
    EXPECT_NE(describePlayedLevels(rows).find("lost"), std::string::npos);
}
