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
    /** Worlds 1 to 9 of n levels each (world w has 10 + w), world 10 empty. */
    void writeWorlds() {
        std::string szIni;
        for (int w = 1; w <= 10; w++) {
            szIni += "[world" + std::to_string(w) + "]\n";
            szIni += "levels=" + std::to_string(w == 10 ? 0 : 10 + w) + "\n";
            szIni += "xmapcenter=12.5\nymapcenter=7\nxpathstart=1.25\nypathstart=2\nxpathctrl1=3\n"
                     "ypathctrl1=4\nxpathctrl2=5\nypathctrl2=6\nxpathend=7.75\nypathend=8\n";
        }
        writeData("data/config/worlds.ini", szIni);
    }
};

TEST_F(WorldsTest, RecordsUpToTheFirstEmptyWorld) {
    writeWorlds();
    GGame::_mapWorld[10].nLevels = 77; // past the end: left as it was
    GGame::readWorlds();
    for (int w = 1; w <= 9; w++) {
        const GMapWorld &world = GGame::_mapWorld[w - 1];
        EXPECT_EQ(world.nLevels, 10 + w);
        EXPECT_EQ(world.nMapStops, w == 9 ? 20 : 10 + w);
    }
    const GMapWorld &first = GGame::_mapWorld[0];
    EXPECT_FLOAT_EQ(first.fXMapCenter, 12.5f);
    EXPECT_DOUBLE_EQ(first.fXPathStart, 1.25);
    EXPECT_DOUBLE_EQ(first.fXPathEnd, 7.75);
    EXPECT_DOUBLE_EQ(first.fYPathEnd, 8);
    EXPECT_EQ(GGame::_mapWorld[9].nLevels, 0);
    EXPECT_EQ(GGame::_mapWorld[10].nLevels, 77);
}

TEST_F(WorldsTest, LocationOfALevel) {
    writeWorlds();
    GGame::readWorlds();
    struct Case {
        int32_t nLevel, nWorld, nInWorld;
    } cases[] = {
        {1, 1, 1}, {11, 1, 11}, {12, 2, 1}, {23, 2, 12}, {24, 3, 1}, {135, 9, 19},
        // Past every world (world 10 is empty): world 10, counting on.
        {136, 10, 1}, {140, 10, 5},
    };
    for (const Case &c : cases) {
        int32_t nWorld = 0, nInWorld = 0;
        GGame::getLocation(c.nLevel, nWorld, nInWorld);
        EXPECT_EQ(nWorld, c.nWorld) << "level " << c.nLevel;
        EXPECT_EQ(nInWorld, c.nInWorld) << "level " << c.nLevel;
    }
}

TEST_F(WorldsTest, NegativeLevelCountEndsTheWorlds) {
    writeData("data/config/worlds.ini", "[world1]\nlevels=5\n[world2]\nlevels=-3\n[world3]\nlevels=4\n");
    GGame::readWorlds();
    EXPECT_EQ(GGame::_mapWorld[0].nLevels, 5);
    EXPECT_EQ(GGame::_mapWorld[1].nLevels, 0);
    EXPECT_EQ(GGame::_mapWorld[2].nLevels, 0);
}

TEST_F(GGameFixture, MissingWorldsFileEndsTheGame) {
    std::string szText = ggametest::abortTextOf([] { GGame::readWorlds(); });
    EXPECT_NE(szText.find("worlds.ini"), std::string::npos) << szText;
}

} // namespace
