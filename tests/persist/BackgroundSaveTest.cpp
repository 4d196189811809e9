// The focus-loss save: what it writes is what the game held when it was called, whatever the
// game does while the writing thread runs, and every other save or read waits for it.

#include "PersistFixture.h"
#include "SavedGameSamples.h"

#include "GBackgroundSave.h"
#include "GGame.h"
#include "GLevel.h"
#include "GMinigame.h"
#include "GOptions.h"

namespace {

class BackgroundSaveTest : public persisttest::PersistFixture {
protected:
    GState &slot() { return _lpLevel->_state[1]; }
};

TEST_F(BackgroundSaveTest, WritesWhatWasCopiedAndEveryOtherSaveWaitsForIt) {
    GOptions options;
    options.nMusicVolume = 33;
    GGame::_lpOptions = &options;
    persisttest::makeLevel(slot(), 2);
    persisttest::makeMinigame(_lpMinigame->_state[1], 2);

    // The game goes on at once and changes; the files hold the moment of the call.
    slot().nScore[0] = 111;
    GGame::_player[0].nScore[0] = 111;
    GBackgroundSave::saveAll();
    slot().nScore[0] = 222;
    GGame::_player[0].nScore[0] = 222;
    options.nMusicVolume = 44;
    GBackgroundSave::wait();
    GGame::restoreGame();
    EXPECT_EQ(slot().nScore[0], 111);
    GGame::restorePlayers();
    EXPECT_EQ(GGame::_player[0].nScore[0], 111u);
    std::vector<uint8_t> text = persisttest::bytesOf(path("options.ini"));
    EXPECT_NE(std::string(text.begin(), text.end()).find("musicvol=33\n"), std::string::npos);

    // A save made while the thread writes comes after it: the later state is what stays.
    slot().nScore[0] = 333;
    GBackgroundSave::saveAll();
    slot().nScore[0] = 444;
    GGame::saveGame();
    GGame::restoreGame();
    EXPECT_EQ(slot().nScore[0], 444);
    EXPECT_EQ(files(), (std::vector<std::string>{"options.ini", "player.gam", "players.dat"}));
    GGame::_lpOptions = nullptr;
}

} // namespace
