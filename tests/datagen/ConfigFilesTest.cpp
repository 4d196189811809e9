// The small text outputs: the bundle switches, the achievement descriptions of every language
// and the worlds of the map.

#include "Achievements.h"
#include "ConfigFiles.h"
#include "WorldMap.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <sstream>

using namespace datagen;

TEST(ConfigFiles, BundleSwitchesAsTheGameExpects) {
    std::string plist = makeInfoPlist();
    // Looks up the string that follows a key. An absent key gives "missing", which equals neither
    // "yes" nor "no", so the expectation fails with a readable value.
    auto value = [&](const std::string &key) {
        size_t k = plist.find("<key>" + key + "</key>");
        if (k == std::string::npos) return std::string("missing");
        // The 8 is the length of "<string>", so s points at the first character of the value.
        // Searching from k skips the strings of earlier keys.
        size_t s = plist.find("<string>", k) + 8;
        return plist.substr(s, plist.find("</string>", s) - s);
    };
    EXPECT_EQ(value("enable_GLES2"), "yes");
    EXPECT_EQ(value("enable_AutoRotateLandscape"), "yes");
    EXPECT_EQ(value("enable_AutoRotatePortrait"), "no");
    EXPECT_EQ(value("enable_SplashScreen"), "no");
}

TEST(ConfigFiles, AchievementDescriptionsNameTheGamesAchievementsInEveryLanguage) {
    std::set<std::string> paths;
    for (const OutputFile &file : makeConfigFiles())
        if (file.path.find("achievements.txt") != std::string::npos)
            paths.insert(file.path);
    // Comparing whole sets catches a surplus path as well as a missing one.
    EXPECT_EQ(paths, (std::set<std::string>{"achievements.txt", "fr.lproj/achievements.txt", "de.lproj/achievements.txt",
                                            "it.lproj/achievements.txt", "es.lproj/achievements.txt",
                                            "sv.lproj/achievements.txt", "nl.lproj/achievements.txt",
                                            "ja.lproj/achievements.txt"}));
    for (const AchievementLanguage &language : achievementLanguages()) {
        SCOPED_TRACE(language.language);
        std::istringstream in(makeAchievementsTxt(language));
        std::string line;
        int lines = 0;
        while (std::getline(in, line)) {
            lines++;
            EXPECT_EQ(line.rfind("OrvaluneHDFull_achievement_0" + std::to_string(lines) + "\t", 0), 0u) << line;
            // Three tabs separate four fields, and the check for two tabs in a row rules out an
            // empty field between them.
            EXPECT_EQ(std::count(line.begin(), line.end(), '\t'), 3) << line;
            EXPECT_EQ(line.find("\t\t"), std::string::npos) << line;
        }
        EXPECT_EQ(lines, 8);
    }
}

TEST(ConfigFiles, WorldsHold111LevelsOnTheMapAndChainUp) {
    std::istringstream in(makeWorldsIni());
    std::string line;
    int total = 0, sections = 0, lastLevels = -1;
    while (std::getline(in, line)) {
        if (line.rfind("[world", 0) == 0) sections++;
        // The assignment runs before the addition, so lastLevels ends up holding the count of the
        // last world in the file.
        if (line.rfind("levels=", 0) == 0) total += lastLevels = std::stoi(line.substr(7));
        size_t eq = line.find('=');
        if (eq == std::string::npos) continue;
        // Every line with an equals sign must carry a number; std::stoi throws on anything else
        // and the test fails.
        int v = std::stoi(line.substr(eq + 1));
        EXPECT_GE(v, 0) << line;
        // Keys that begin with y are held to the map's height. All others, the levels counts
        // included, are held to its width.
        EXPECT_LE(v, line[0] == 'y' ? kMapHeight : kMapWidth) << line;
    }
    EXPECT_EQ(sections, 11);
    // The last world has no levels of its own, so the 111 counted below belong to the worlds
    // before it.
    EXPECT_EQ(lastLevels, 0);
    EXPECT_EQ(total, 111);
    const auto &worlds = worldPaths();
    // Starts at 1 because the first world has no predecessor. The coordinates are compared
    // exactly, so even a small gap between two paths fails.
    for (size_t i = 1; i < worlds.size(); i++) {
        EXPECT_EQ(worlds[i].start.x, worlds[i - 1].end.x);
        EXPECT_EQ(worlds[i].start.y, worlds[i - 1].end.y);
    }
}

TEST(ConfigFiles, UpgradePricesArePositiveAndRising) {
    std::istringstream in(makeUpgradesIni());
    std::string line;
    std::getline(in, line);
    EXPECT_EQ(line, "[cost]");
    // Starting from 0 makes one comparison do both jobs: the first price must be positive and each
    // later one higher than the one before, so equal prices fail.
    int last = 0;
    for (int n = 1; n <= 5; n++) {
        ASSERT_TRUE(std::getline(in, line));
        std::string key = "strength" + std::to_string(n) + "=";
        // Fatal, since the price is cut out right behind the key and would be meaningless on
        // another line. The keys must follow the header in order, strength1 to strength5.
        ASSERT_EQ(line.rfind(key, 0), 0u) << line;
        int price = std::stoi(line.substr(key.size()));
        EXPECT_GT(price, last);
        last = price;
    }
}
