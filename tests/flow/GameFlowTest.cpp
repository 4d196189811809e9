// The game flow between levels with scripted fake screens: which screens come in which order for
// a fresh game, a won level, a replay, the last level, resumed games and a new game, and when a
// minigame is due.

#include "FlowFixture.h"

#include "GFlowScreens.h"
#include "GGame.h"
#include "GGameFlow.h"
#include "GLevel.h"
#include "GMinigame.h"
#include "GMinigameRules.h"
#include "GOptions.h"
#include "GPlayFlow.h"
#include "KMiscTools.h"
#include "SoundTestKit.h"

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

/** What the fake screens do: each screen records its name and answers from its script; the
 *  level's script may also change the game as a real level would. */
struct Script {
    std::vector<std::string> calls;
    std::vector<std::function<int32_t(GState &)>> levels;
    std::vector<int32_t> minigames, stories, maps, shops;
    size_t nLevel = 0, nMinigame = 0, nStory = 0, nMap = 0, nShop = 0;
};
Script g_script;

GState &playSlot() { return GGame::_lpLevel->state(); }

int32_t next(const std::vector<int32_t> &answers, size_t &nIndex, int32_t nDefault) {
    return nIndex < answers.size() ? answers[nIndex++] : nDefault;
}

int32_t fakeLevel() {
    g_script.calls.push_back("level");
    if (g_script.nLevel < g_script.levels.size())
        return g_script.levels[g_script.nLevel++](playSlot());
    return 1;
}
int32_t fakeMinigame() {
    g_script.calls.push_back("minigame");
    playSlot().bMinigame = 0; // a finished minigame clears the flag
    return next(g_script.minigames, g_script.nMinigame, 3);
}
int32_t fakeStory() {
    g_script.calls.push_back("story");
    return next(g_script.stories, g_script.nStory, 1);
}
int32_t fakeMap() {
    g_script.calls.push_back("map");
    return next(g_script.maps, g_script.nMap, 1);
}
int32_t fakeShop() {
    g_script.calls.push_back("shop");
    return next(g_script.shops, g_script.nShop, 1);
}
int32_t fakeCompletion() {
    g_script.calls.push_back("completion");
    return 0;
}

// What a level leaves at its end, through the level object's own calls: the completion card
// marks the won level completed as it comes in; its forward button advances the level and clears
// the mark, its menu button advances the level and keeps the mark; a window closed after the win
// keeps the win alone.
void winToTheCard(GState &s) {
    s.bWon[0] = 1;
    s.bLevelCompleted = 1;
    s.nScore[0] += 1000;
}
int32_t winAndGoOn(GState &s) {
    winToTheCard(s);
    GGame::_lpLevel->advanceLevel();
    s.bLevelCompleted = 0;
    return 3;
}
int32_t winAndGoToMenu(GState &s) {
    winToTheCard(s);
    GGame::_lpLevel->advanceLevel();
    return 1;
}
int32_t winAndCloseInThePayoff(GState &s) {
    s.bWon[0] = 1;
    s.bInProgress = 1;
    s.nScore[0] += 1000;
    GGame::_lpLevel->keepWinAtQuit();
    return 0;
}
// A saved game left so: by the menu button of a won level's card, and by a window closed on the
// card (the game's older saves too, which did not yet go on from it).
void leftByTheMenuButton(GState &s) {
    s.bLevelCompleted = 1;
    s.bAdvanceMap = 1;
}
void closedOnTheCard(GState &s) { s.bLevelCompleted = 1; }
int32_t again(GState &) { return 2; }
int32_t toMenu(GState &) { return 1; }
int32_t quit(GState &) { return 0; }

using Strings = std::vector<std::string>;

class GameFlowTest : public flowtest::FlowFixture {
protected:
    void SetUp() override {
        FlowFixture::SetUp();
        useStatePath();
        // The level file a saved level under way starts from again.
        ASSERT_TRUE(orvtest::writeFile(_gameDir.file("data/config/level1.ini"), "[assets]\nbackground=1\n"));
        KMiscTools::setGameFolder(_gameDir.path().c_str());
        g_script = Script();
        GFlowScreens fakes;
        fakes.level = fakeLevel;
        fakes.minigame = fakeMinigame;
        fakes.story = fakeStory;
        fakes.map = fakeMap;
        fakes.upgradeShop = fakeShop;
        fakes.completion = fakeCompletion;
        GFlow::setScreens(fakes);
        // Worlds 1 to 9 of 11 levels, world 10 of 12: 111 levels.
        for (int32_t w = 0; w < GResources::kWorldCount; w++)
            GGame::_mapWorld[w].nLevels = w < 9 ? 11 : w == 9 ? 12 : 0;
        GGame::_lpOptions = &_options;
        GGame::resetPlayers();
        snprintf(GGame::_player[0].szName, sizeof(GGame::_player[0].szName), "%s", "Player");
        GGame::_nActivePlayer = 0;
        GGame::_lpLevel = new GLevel(nullptr);
        GGame::_lpMinigame = new GMinigame(nullptr);
    }
    void TearDown() override {
        GFlow::setScreens(GFlow::gameScreens());
        GFlow::deletePlayObjects();
        GGame::_lpOptions = nullptr;
        GGame::resetPlayers();
        for (GMapWorld &world : GGame::_mapWorld)
            world = GMapWorld{};
        FlowFixture::TearDown();
    }

    /** A saved game at a level, with flags set by the caller on the slot before it is saved. */
    void saveGameAt(int32_t nLevel, const std::function<void(GState &)> &edit = nullptr) {
        GGame::_lpLevel->_nActiveState = 1;
        GState &s = playSlot();
        GGame::_lpLevel->resetState(1);
        s.nLevel = s.nBestLevel = nLevel;
        s.nScore[0] = 500;
        // What a level's set-up leaves, for a level under way.
        s.nLevelFile = 1;
        s.nBackground = 1;
        // The minigame slot as a minigame's set-up leaves it.
        GMinigameRules::linkFreeList(GGame::_lpMinigame->_state[1]);
        if (edit)
            edit(s);
        GGame::saveGame();
        GGame::_lpLevel->resetState(1); // the flow must find it on the disk
    }

    bool play(bool bNewGame = false) {
        GMenuChoice choice;
        choice.nPlaySlot = 1;
        choice.bNewGame = bNewGame;
        return GFlow::playGame(choice);
    }

    /** The level the saved game on the disk holds, 0 for none (or a fresh game). */
    int32_t savedLevel() {
        if (!GGame::checkSavedGame(1))
            return 0;
        GGame::restoreGame();
        return playSlot().nLevel;
    }

    GOptions _options;
    orvtest::TempDir _gameDir;
};

TEST_F(GameFlowTest, ScreensInTheirOrder) {
    struct Case {
        const char *lpszName;
        int32_t nSavedLevel; // 0: no saved game
        std::function<void(GState &)> saved;
        std::vector<std::function<int32_t(GState &)>> levels;
        std::vector<int32_t> minigames, stories, maps, shops;
        Strings calls;
        bool bMenuAgain;
        int32_t nSavedAfter;
    };
    const Case cases[] = {
        {"a fresh game: story, map and level 1", 0, nullptr, {toMenu}, {}, {}, {}, {},
         {"story", "map", "level"}, true, 0},
        {"a win into a due level: minigame, then shop", 5, nullptr, {winAndGoOn, toMenu}, {}, {}, {}, {},
         {"map", "level", "minigame", "shop", "map", "level"}, true, 6},
        {"a win into a level with no minigame: the shop only", 3, nullptr, {winAndGoOn, toMenu}, {}, {}, {}, {},
         {"map", "level", "shop", "map", "level"}, true, 4},
        {"a replay: neither story nor map nor shop", 0, nullptr, {again, toMenu}, {}, {}, {}, {},
         {"story", "map", "level", "level"}, true, 0},
        {"the last level: story and completion, no shop", 111, nullptr, {winAndGoOn}, {}, {}, {}, {},
         {"map", "level", "story", "completion"}, true, 111},
        {"a finished game shows the ending again", 111, [](GState &s) { s.bGameFinished = 1; }, {}, {}, {}, {}, {},
         {"story", "completion"}, true, 111},
        {"into the first level of world 10: no minigame, no story", 99, nullptr, {winAndGoOn, toMenu}, {}, {}, {},
         {}, {"map", "level", "shop", "map", "level"}, true, 100},
        {"back from the menu after a won level: its minigame first", 12,
         leftByTheMenuButton, {toMenu}, {}, {}, {}, {},
         {"minigame", "story", "map", "level"}, true, 12},
        {"that minigame chose the menu: no story page before it", 12, leftByTheMenuButton, {},
         {1}, {}, {}, {}, {"minigame"}, true, 12},
        {"that minigame ended with the window: nothing after it", 12, leftByTheMenuButton, {},
         {-1}, {}, {}, {}, {"minigame"}, false, 12},
        {"a minigame under way resumes straight away", 6, [](GState &s) { s.bMinigame = 1; }, {toMenu}, {}, {}, {},
         {}, {"minigame", "shop", "map", "level"}, true, 6},
        {"a level under way resumes straight away", 7, [](GState &s) { s.bInProgress = 1; }, {toMenu}, {}, {}, {},
         {}, {"level"}, true, 7},
        {"a won level going to the menu: no minigame, no shop yet", 5, nullptr, {winAndGoToMenu}, {}, {}, {}, {},
         {"map", "level"}, true, 6},
        {"the story page back to the menu: no map", 0, nullptr, {}, {}, {0}, {}, {}, {"story"}, true, 0},
        {"the map back to the menu: no level", 0, nullptr, {}, {}, {}, {0}, {}, {"story", "map"}, true, 0},
        {"the window closed on a won tutorial's card: on to the shop and level 2", 1, closedOnTheCard, {toMenu},
         {}, {}, {}, {}, {"shop", "map", "level"}, true, 2},
        {"closed on a won card: the minigame due for the next level, then the shop", 5, closedOnTheCard, {toMenu},
         {}, {}, {}, {}, {"minigame", "shop", "map", "level"}, true, 6},
        {"closed on the last level's card: the ending", 111, closedOnTheCard, {}, {}, {}, {}, {},
         {"story", "completion"}, true, 111},
        {"the shop back to the menu", 3, nullptr, {winAndGoOn}, {}, {}, {}, {0}, {"map", "level", "shop"}, true, 4},
        {"the window quits in a level: saved, the game ends", 3, nullptr, {quit}, {}, {}, {}, {},
         {"map", "level"}, false, 3},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.lpszName);
        std::filesystem::remove(statePath() + "/player.gam");
        if (c.nSavedLevel)
            saveGameAt(c.nSavedLevel, c.saved);
        g_script = Script();
        g_script.levels = c.levels;
        g_script.minigames = c.minigames;
        g_script.stories = c.stories;
        g_script.maps = c.maps;
        g_script.shops = c.shops;
        EXPECT_EQ(play(), c.bMenuAgain);
        EXPECT_EQ(g_script.calls, c.calls);
        EXPECT_EQ(savedLevel(), c.nSavedAfter) << "the saved game after the flow";
    }
}

TEST_F(GameFlowTest, AWinClosedInItsPayoffGoesOnOnceAtTheNextStart) {
    saveGameAt(3);
    g_script.levels = {winAndCloseInThePayoff};
    EXPECT_FALSE(play()) << "the window closed: the game ends";
    EXPECT_EQ(g_script.calls, (Strings{"map", "level"}));
    g_script = Script();
    g_script.levels = {toMenu};
    EXPECT_TRUE(play());
    EXPECT_EQ(g_script.calls, (Strings{"shop", "map", "level"})) << "as the card's forward button leads";
    EXPECT_EQ(savedLevel(), 4);
    EXPECT_EQ(playSlot().nScore[0], 1500) << "the won level's points, once";
}

TEST_F(GameFlowTest, NewGameScoresTheOldOneAndStartsAtLevelOne) {
    saveGameAt(40, [](GState &s) { s.bInProgress = 1; });
    GGame::_player[0].nScore[0] = 150000;
    GGame::_player[0].nScore[1] = 45000;
    g_script.levels = {toMenu};
    EXPECT_TRUE(play(true));
    EXPECT_EQ(g_script.calls, (Strings{"story", "map", "level"}));
    EXPECT_STREQ(GGame::_highScore[0][4].szName, "Player") << "below the equal 150,000";
    EXPECT_EQ(GGame::_highScore[0][4].nScore, 150000u);
    EXPECT_STREQ(GGame::_highScore[1][8].szName, "Player");
    EXPECT_EQ(GGame::_highScore[1][8].nScore, 45000u);
    EXPECT_EQ(GGame::_player[0].nScore[0], 0u);
    EXPECT_EQ(GGame::_player[0].nScore[1], 0u);
    EXPECT_EQ(playSlot().nLevel, 1);
    EXPECT_EQ(savedLevel(), 0) << "the level-1 game saved after the level is no game under way";
}

TEST_F(GameFlowTest, QuitRequestOrNoGameSlotPlaysNothing) {
    GMenuChoice choice;
    choice.nPlaySlot = 1;
    choice.bQuit = true;
    EXPECT_FALSE(GFlow::playGame(choice));
    choice.bQuit = false;
    choice.nPlaySlot = 0;
    EXPECT_TRUE(GFlow::playGame(choice)) << "only slot 1 holds the player's game: back to the menu";
    EXPECT_TRUE(g_script.calls.empty());
    EXPECT_TRUE(std::filesystem::is_empty(statePath()));
}

TEST_F(GameFlowTest, MissingScreensAreSkippedWithOneLineEach) {
    GFlow::setScreens(GFlowScreens{});
    saveGameAt(6, [](GState &s) { s.bMinigame = 1; });
    GGame::_nActivePlayer = -1; // the menu's stand-in makes player 0 active
    soundtest::LogCapture log;
    EXPECT_FALSE(GGame::showMainMenuScreen()) << "without a menu the game is played once";
    for (const char *lpszLine : {"Game: no main menu yet", "Game: no minigame screen yet", "Game: no map screen yet",
                                 "Game: no upgrade shop screen yet", "Game: no level can be played yet"})
        EXPECT_EQ(log.count(lpszLine), 1) << lpszLine;
    EXPECT_EQ(log.count("Game: no story screen yet"), 0) << "level 6 has no story page";
    EXPECT_EQ(GGame::_nActivePlayer, 0);
    // The minigame's stand-in cleared its flag; the level's answered "back to the menu".
    EXPECT_EQ(playSlot().bMinigame, 0);
    EXPECT_EQ(playSlot().nLevel, 6);
    EXPECT_EQ(savedLevel(), 6);
}

TEST(MinigameDue, FirstLevelAndTheLevelAfterTheMiddleOfWorldsOneToNine) {
    struct Case {
        bool bFinished;
        int32_t w, l, n;
        bool bDue;
    };
    const Case cases[] = {
        {false, 1, 1, 11, true},  {false, 1, 6, 11, true},  {false, 1, 5, 11, false}, {false, 1, 7, 11, false},
        {false, 9, 1, 10, true},  {false, 9, 6, 10, true},  {false, 9, 5, 10, false}, {false, 2, 4, 7, true},
        {false, 2, 4, 6, true},   {false, 2, 3, 6, false},  {false, 10, 1, 12, false}, {false, 10, 7, 12, false},
        {true, 1, 1, 11, false},  {true, 3, 6, 11, false},  {false, 4, 2, 2, true},   {false, 4, 1, 1, true},
    };
    for (const Case &c : cases)
        EXPECT_EQ(GFlow::isMinigameDue(c.bFinished, c.w, c.l, c.n), c.bDue)
            << "finished " << c.bFinished << ", world " << c.w << ", level " << c.l << " of " << c.n;
}

} // namespace
