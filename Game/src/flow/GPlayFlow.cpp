// The game flow. Each cycle runs pass A (the way to the next level: the minigame due after a won
// level, the story page, the map) and pass B (a minigame under way, the ending, or the level
// itself), then the cycle end (the upgrade shop after a won level). The result R of the last
// screen has the level's meanings: 0 quit, 1 back to the menu, 2 the same level again, 3 go on;
// -1 is a minigame that ended with the window.

#include "GPlayFlow.h"

#include "GApp.h"
#include "GGame.h"
#include "GLevel.h"
#include "GOptions.h"
#include "GText.h"
#include "KSysDebug.h"
#include "KWindow.h"

namespace {

constexpr int32_t kQuit = 0;
constexpr int32_t kMenu = 1;
constexpr int32_t kAgain = 2;
constexpr int32_t kGoOn = 3;
constexpr int32_t kLastStoryWorld = 9;
constexpr GMusicId kIngameMusic = 1;
constexpr GMusicId kBreakMusic = 4;
constexpr uint32_t kLoadingMessage = 1002;

void saveAll() {
    GGame::saveGame();
    GGame::savePlayers();
}

bool minigameDueFor(const GState &s) {
    int32_t nWorld = 1, nLevelInWorld = 1;
    GGame::getLocation(s.nLevel, nWorld, nLevelInWorld);
    int32_t nWorldLevels = nWorld >= 1 && nWorld <= GResources::kWorldCount ? GGame::_mapWorld[nWorld - 1].nLevels : 0;
    return GFlow::isMinigameDue(s.bGameFinished != 0, nWorld, nLevelInWorld, nWorldLevels);
}

/** The minigame due now, then the saves; 3 when none is due. */
int32_t minigameIfDue(const GState &s) {
    if (!minigameDueFor(s))
        return kGoOn;
    int32_t nResult = GFlow::runMinigame();
    saveAll();
    return nResult;
}

bool isFirstLevelOfStoryWorld(const GState &s) {
    int32_t nWorld = 1, nLevelInWorld = 1;
    GGame::getLocation(s.nLevel, nWorld, nLevelInWorld);
    return nLevelInWorld == 1 && nWorld <= kLastStoryWorld;
}

/** A won level whose card was left without its buttons: completed, and not yet advanced (the
 *  card's buttons advance the level and mark the map's advance, which the map clears before the
 *  next level; the menu button keeps the completed flag with the level advanced). */
bool isWonLevelLeftOnItsCard(const GState &s) { return s.bLevelCompleted && !s.bAdvanceMap; }

/** The new-game request: the old game's scores enter both tables, its file is emptied, the
 *  running scores start at 0 and the slot is reset. */
void startNewGame(GLevel &level, int32_t nSlot) {
    int32_t nActive = GGame::_nActivePlayer;
    if (nActive >= 0 && nActive < GGame::kPlayerCount) {
        GPlayer &player = GGame::_player[nActive];
        GGame::tryNewScore(GGame::_highScore[0], player.nScore[0]);
        GGame::tryNewScore(GGame::_highScore[1], player.nScore[1]);
        GGame::deleteSavedGame(nActive);
        player.nScore[0] = player.nScore[1] = 0;
    }
    level.resetState(nSlot);
}

class GPlayFlowRun {
public:
    explicit GPlayFlowRun(GLevel &level) : _level(level) {}

    /** The loop of cycles; the flow's last result. */
    int32_t run() {
        for (;;) {
            if (!passA())
                passB();
            if (_bEnded)
                return _nResult;
            if (!cycleEnd())
                return _nResult;
        }
    }

private:
    GState &state() { return _level.state(); }

    /** Pass A; true when the cycle goes straight to its end (or the flow ended). */
    bool passA() {
        if (_nResult == kGoOn && isWonLevelLeftOnItsCard(state())) {
            // The window closed after a win, before the card's button: the game goes on as the
            // card's forward button leads, once.
            _level.advanceLevel();
            state().bLevelCompleted = 0;
            saveAll();
            goOnAfterWin();
            return true;
        }
        bool bSkipMenu = GGame::_lpOptions && GGame::_lpOptions->bSkipMenu;
        if (bSkipMenu || _nResult != kGoOn)
            return false;
        _level._musicFade.initialize();
        bool bLevelEnded = state().bLevelCompleted != 0;
        state().bLevelCompleted = 0;
        int32_t nNext = bLevelEnded ? minigameIfDue(state()) : _nResult;
        if (!state().bMinigame) {
            if (GGame::_nCurMusic != kBreakMusic || _bFirstPass)
                _level.resetMusicCrossFade();
            else
                _level.startMusicCrossFade(kIngameMusic);
        }
        // Only a minigame that went on leads to the story page and the map: one that chose the
        // menu or ended with the window goes there at once.
        if (nNext == kGoOn && !state().bInProgress && !state().bMinigame) {
            if (isFirstLevelOfStoryWorld(state()) && GFlow::runStory() == 0)
                nNext = kMenu;
            if (!state().bGameFinished) {
                if (nNext == kMenu) {
                    end(kMenu);
                    return true;
                }
                if (GFlow::runMap() == 0)
                    nNext = kMenu;
            }
        }
        if (nNext == kGoOn)
            return false;
        _nResult = nNext;
        return true;
    }

    void passB() {
        if (state().bMinigame) {
            if (minigameDueFor(state())) {
                _nResult = minigameIfDue(state());
            } else {
                // No minigame belongs here (an edited or odd record): the flag goes, or the game
                // would wait for it for ever.
                state().bMinigame = 0;
                _nResult = kGoOn;
            }
            return;
        }
        if (state().bGameFinished) {
            ending();
            return;
        }
        _nResult = GFlow::runLevel();
        if (_nResult == kGoOn || _nResult == kMenu)
            GFlow::showLoadingFrame();
        saveAll();
        if (_nResult != kGoOn)
            return;
        goOnAfterWin();
    }

    /** After a won level's forward button: the ending after the last level, else the minigame
     *  due for the new level. */
    void goOnAfterWin() {
        if (state().bGameFinished)
            ending();
        else
            _nResult = minigameIfDue(state());
    }

    void ending() {
        GFlow::runStory();
        GFlow::runCompletion();
        _nResult = kMenu;
        _bFinished = true;
    }

    /** The cycle end; false when the flow ends here. */
    bool cycleEnd() {
        if (_nResult == kGoOn && !state().bGameFinished) {
            int32_t nShop = GFlow::runUpgradeShop();
            _nResult = nShop != 0 ? kGoOn : kMenu;
            saveAll();
            if (nShop == 0)
                return false;
        }
        if (_nResult != kAgain && _nResult != kGoOn)
            return false;
        _bFirstPass = false;
        return !_bFinished;
    }

    void end(int32_t nResult) {
        _nResult = nResult;
        _bEnded = true;
    }

    GLevel &_level;
    int32_t _nResult = kGoOn;
    bool _bFirstPass = true;
    bool _bFinished = false;
    bool _bEnded = false;
};

} // namespace

namespace GFlow {

bool isMinigameDue(bool bGameFinished, int32_t nWorld, int32_t nLevelInWorld, int32_t nWorldLevels) {
    return !bGameFinished && nWorld <= kLastStoryWorld && (nLevelInWorld == 1 || nLevelInWorld == nWorldLevels / 2 + 1);
}

bool playGame(const GMenuChoice &choice) {
    if (choice.bQuit)
        return false;
    GLevel *lpLevel = GGame::_lpLevel;
    KAssert(choice.nPlaySlot >= 0);
    // The game is played in slot 1 (slot 0 is the menu's demonstration); any other slot has no
    // saved game to go with it, and the menu comes back.
    if (!lpLevel || choice.nPlaySlot != 1)
        return true;
    lpLevel->_nActiveState = choice.nPlaySlot;
    GGame::restoreGame();
    if (choice.bNewGame)
        startNewGame(*lpLevel, choice.nPlaySlot);
    return GPlayFlowRun(*lpLevel).run() == kMenu;
}

void showLoadingFrame() {
    KWindow *lpWindow = GGame::_lpKWindow;
    if (!lpWindow)
        return;
    lpWindow->setWorldView(0, 0, 0, 1, true);
    if (GGame::_lpFontBig)
        GGame::_lpFontBig->drawStringCentered(GApp::getMessage(kLoadingMessage), 0, 800, 251, 0, 1);
    lpWindow->flipBackBuffer(true);
}

} // namespace GFlow
