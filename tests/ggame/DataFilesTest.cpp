// Where game files are looked for, and the small files read at start: "channel.dat" and
// "worlds.ini", with the split of a level number into world and level.

#include "GGameFixture.h"

#include "GApp.h"
#include "KMiscTools.h"

#include <cstring>

using ggametest::GGameFixture;

namespace {

TEST_F(GGameFixture, PathsByType) {
    const std::string szBundle = KMiscTools::getGameFolder();
    strcpy(GGame::_szGameStatePath, "/state/Quillmoor Games/Orvalune HD");
    struct Case {
        int32_t nType;
        std::string szExpected;
    } cases[] = {
        {0, szBundle + "/data/a.txt"},        {1, szBundle + "/data/config/a.txt"},
        {2, szBundle + "/data/images/a.txt"}, {3, szBundle + "/data/sfx/a.txt"},
        {4, szBundle + "/mp3_music/a.txt"},   {5, "/state/Quillmoor Games/Orvalune HD/a.txt"},
        {6, szBundle + "/data/a.txt"},        {-1, szBundle + "/data/a.txt"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(GGame::getPath("a.txt", c.nType), c.szExpected) << "type " << c.nType;
    GGame::_szGameStatePath[0] = '\0';
}

TEST_F(GGameFixture, LongPathIsCutNotOverrun) {
    std::string szLong(400, 'x');
    std::string szPath = GGame::getPath(szLong.c_str(), 2);
    EXPECT_LT(szPath.size(), 260u + strlen(KMiscTools::getGameFolder()) + 1);
    EXPECT_EQ(strlen(GGame::_szPathBuffer), 259u);
}

TEST_F(GGameFixture, ChannelIsTheFirstLine) {
    struct Case {
        const char *lpszFile;
        const char *lpszChannel;
    } cases[] = {
        {"ABC\r\nmore text", "ABC"},
        {"", "QuillmoorGames"},
        {"\nsecond", "QuillmoorGames"},
        {"Web\n", "Web"},
    };
    for (const Case &c : cases) {
        writeData("data/config/channel.dat", c.lpszFile);
        GGame::readChannel();
        EXPECT_STREQ(GApp::_szChannelName, c.lpszChannel) << c.lpszFile;
    }
    writeData("data/config/channel.dat", std::string(400, 'q'));
    GGame::readChannel();
    EXPECT_EQ(strlen(GApp::_szChannelName), 255u);
}

TEST_F(GGameFixture, MissingChannelFileGivesTheDefault) {
    GGame::readChannel();
    EXPECT_STREQ(GApp::_szChannelName, "QuillmoorGames");
}

class WorldsTest : public GGameFixture {
protected:
    /** The level counts of the ten worlds: 111 in all. */
    static constexpr int32_t kLevels[10] = {10, 10, 11, 11, 11, 11, 11, 12, 12, 12};

    /** The ten worlds of kLevels (or of the given counts), then an empty eleventh. */
    void writeWorlds(const std::vector<int32_t> &levels = {kLevels, kLevels + 10}) {
        std::string szIni;
        for (size_t w = 0; w <= levels.size(); w++) {
            szIni += "[world" + std::to_string(w + 1) + "]\n";
            szIni += "levels=" + std::to_string(w < levels.size() ? levels[w] : 0) + "\n";
            szIni += "xmapcenter=12.5\nymapcenter=7\nxpathstart=1.25\nypathstart=2\nxpathctrl1=3\n"
                     "ypathctrl1=4\nxpathctrl2=5\nypathctrl2=6\nxpathend=7.75\nypathend=8\n";
        }
        writeData("data/config/worlds.ini", szIni);
    }
};

TEST_F(WorldsTest, RecordsUpToTheFirstEmptyWorld) {
    writeWorlds();
    GGame::readWorlds();
    for (int w = 1; w <= 10; w++) {
        const GMapWorld &world = GGame::_mapWorld[w - 1];
        EXPECT_EQ(world.nLevels, kLevels[w - 1]);
        // World 9 has one stop more on the map than it has levels.
        EXPECT_EQ(world.nMapStops, w == 9 ? 13 : kLevels[w - 1]);
    }
    const GMapWorld &first = GGame::_mapWorld[0];
    EXPECT_FLOAT_EQ(first.fXMapCenter, 12.5f);
    EXPECT_DOUBLE_EQ(first.fXPathStart, 1.25);
    EXPECT_DOUBLE_EQ(first.fXPathEnd, 7.75);
    EXPECT_DOUBLE_EQ(first.fYPathEnd, 8);
    EXPECT_EQ(GGame::_mapWorld[10].nLevels, 0);
}

TEST_F(WorldsTest, LocationOfALevel) {
    writeWorlds();
    GGame::readWorlds();
    struct Case {
        int32_t nLevel, nWorld, nInWorld;
    } cases[] = {
        {1, 1, 1}, {10, 1, 10}, {11, 2, 1}, {20, 2, 10}, {21, 3, 1}, {87, 8, 12}, {88, 9, 1}, {100, 10, 1},
        {111, 10, 12},
        // Past the last level: world 10, counting from 1 past the end of the worlds.
        {112, 10, 1}, {115, 10, 4},
    };
    for (const Case &c : cases) {
        int32_t nWorld = 0, nInWorld = 0;
        GGame::getLocation(c.nLevel, nWorld, nInWorld);
        EXPECT_EQ(nWorld, c.nWorld) << "level " << c.nLevel;
        EXPECT_EQ(nInWorld, c.nInWorld) << "level " << c.nLevel;
    }
}

TEST_F(WorldsTest, OtherThanTenWorldsOf111LevelsEndsTheGame) {
    const std::vector<int32_t> refused[] = {
        {10, 10, 11, 11, 11, 11, 11, 12, 12, 13}, // 112 levels
        {10, 10, 11, 11, 11, 11, 11, 12, 12, 11}, // 110 levels
        {21, 11, 11, 11, 11, 11, 12, 12, 11},     // 111 levels in nine worlds
        {10, 10, 11, 11, 11, 11, 11, 12, 12, 6, 6}, // 111 levels in eleven worlds
        {10, 10, 11, -11, 11, 11, 11, 12, 12, 12}, // a negative count ends the worlds early
        {10, 10, 11, 11, 11, 11, 11, 12, INT32_MAX, 12}, // more levels in a world than the game has
    };
    for (const std::vector<int32_t> &levels : refused) {
        writeWorlds(levels);
        std::string szText = ggametest::abortTextOf([] { GGame::readWorlds(); });
        EXPECT_NE(szText.find("A game file is damaged"), std::string::npos) << szText;
        EXPECT_NE(szText.find("worlds.ini"), std::string::npos) << szText;
    }
}

TEST_F(GGameFixture, MissingWorldsFileEndsTheGame) {
    std::string szText = ggametest::abortTextOf([] { GGame::readWorlds(); });
    EXPECT_NE(szText.find("worlds.ini"), std::string::npos) << szText;
}

} // namespace
