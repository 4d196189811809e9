// A saved level under way goes through the saved game's check, the restore and the level's
// start: one that the level can start again resumes paused, its launcher where it was; one whose
// background or level file the level cannot load is refused, kept as "player.gam.bad", and the
// fresh game that takes its place starts, where before the error box ended the program on every
// start.

#include "GApp.h"
#include "GGame.h"
#include "GMinigame.h"
#include "GSavedGameFile.h"
#include "LoopFixture.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

namespace {

class SavedLevelStart : public leveltest::LoopFixture {
protected:
    void SetUp() override {
        LoopFixture::SetUp();
        snprintf(GGame::_szGameStatePath, sizeof(GGame::_szGameStatePath), "%s", _stateDir.path().c_str());
        snprintf(GApp::_szChannelName, sizeof(GApp::_szChannelName), "%s", "test channel");
        GGame::resetPlayers();
        snprintf(GGame::_player[0].szName, sizeof(GGame::_player[0].szName), "%s", "Player");
        GGame::_nActivePlayer = 0;
        _minigame = std::make_unique<GMinigame>(nullptr);
        GGame::_lpLevel = _level.get();
        GGame::_lpMinigame = _minigame.get();
    }
    void TearDown() override {
        GGame::_lpLevel = nullptr;
        GGame::_lpMinigame = nullptr;
        GGame::_szGameStatePath[0] = '\0';
        GGame::resetPlayers();
        _minigame.reset();
        LoopFixture::TearDown();
    }

    /** Writes the saved game of a level record after an edit, sealed as the game seals it. */
    void writeSaved(const GState &level, const std::function<void(GState &)> &edit) {
        auto lpImage = std::make_unique<GSavedGameImage>();
        GSavedGameFile::fill(lpImage->record, level, _minigame->_state[1], GApp::_szChannelName);
        if (edit)
            edit(lpImage->record.level);
        GSavedGameFile::seal(*lpImage);
        ASSERT_TRUE(orvtest::writeFile(_stateDir.file("player.gam"), lpImage.get(), sizeof(GSavedGameImage)));
    }

    orvtest::TempDir _stateDir;
    std::unique_ptr<GMinigame> _minigame;
};

TEST_F(SavedLevelStart, ALevelThatCannotStartAgainIsRefusedAndAFreshGameStarts) {
    // Level 2 under way (its level file "level2.ini", background 1), as a focus loss saves it.
    begin(2);
    ASSERT_TRUE(s().bInProgress);
    ASSERT_EQ(s().nLevelFile, 2);
    _level->endLevel();
    auto lpUnderWay = std::make_unique<GState>(s());

    const struct {
        const char *lpszName;
        std::function<void(GState &)> edit;
        bool bResumes;
    } cases[] = {
        {"as saved", nullptr, true},
        {"background 0", [](GState &l) { l.nBackground = 0; }, false},
        {"level file 0", [](GState &l) { l.nLevelFile = 0; }, false},
        {"a level file the data set does not hold", [](GState &l) { l.nLevelFile = 5; }, false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.lpszName);
        std::filesystem::remove(_stateDir.file("player.gam.bad"));
        writeSaved(*lpUnderWay, c.edit);
        EXPECT_EQ(GGame::checkSavedGame(1), c.bResumes) << "the menu offers to resume";
        GGame::restoreGame();
        EXPECT_EQ(std::filesystem::exists(_stateDir.file("player.gam.bad")), !c.bResumes);

        EXPECT_EQ(ggametest::abortTextOf([&] { _level->beginLevel(); }), "");
        if (c.bResumes) {
            EXPECT_EQ(s().nLevel, 2);
            EXPECT_EQ(_level->_nPhase, G_PHASE_PAUSED) << "a resumed level opens paused";
        } else {
            EXPECT_EQ(s().nLevel, 1) << "a fresh game";
            EXPECT_EQ(_level->_nPhase, G_PHASE_PLAYING);
        }
        _level->endLevel();
    }
}

TEST_F(SavedLevelStart, AResumedLevelHasItsLauncherWhereItWasSaved) {
    const struct {
        const char *lpszName;
        double fPointer;
        bool bMirrored;
    } cases[] = {
        {"right of the middle", 650, false},
        {"near the left end", 120, false},
        {"a mirrored level", 560, true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.lpszName);
        // Level 2 under way with the launcher where the player's finger left it.
        begin(2);
        s().bMirror = c.bMirrored;
        _level->_input[0].x = c.fPointer;
        _level->moveLauncherAndFriendlyBall(0);
        const GPoint saved = s().launcher[0].pos;
        const double fAngle = s().launcher[0].fAngle;
        _level->endLevel();
        auto lpUnderWay = std::make_unique<GState>(s());
        writeSaved(*lpUnderWay, nullptr);

        // A later start of the program: its pointer has never been anywhere.
        _level->_input[0].x = _level->_input[0].y = 0;
        GGame::restoreGame();
        EXPECT_EQ(ggametest::abortTextOf([&] { _level->beginLevel(); }), "");
        ASSERT_EQ(_level->_nPhase, G_PHASE_PAUSED);
        EXPECT_NEAR(s().launcher[0].pos.x, saved.x, 0.5);
        EXPECT_NEAR(s().launcher[0].pos.y, saved.y, 0.5);
        EXPECT_NEAR(s().launcher[0].fAngle, fAngle, 0.5);
        EXPECT_NEAR(_level->_input[0].x, c.fPointer, 0.5) << "the pointer that leads there";
        _level->endLevel();
    }
}

} // namespace
