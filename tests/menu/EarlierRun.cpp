// What an earlier run left for a menu run (see EarlierRun.h).

#include "EarlierRun.h"

#include "GApp.h"
#include "GGame.h"
#include "GGameFlow.h"
#include "GLevel.h"
#include "GMinigame.h"
#include "GMinigameRules.h"
#include "GOptions.h"
#include "KGameServiceLocal.h"

#include <cstdio>

namespace menutest {

void writeEarlierRun(const std::string &szStatePath) {
    GOptions options;
    GGame::_lpOptions = &options;
    GApp::setChannel("QuillmoorGames");
    GGame::resetPlayers();
    snprintf(GGame::_player[0].szName, sizeof(GGame::_player[0].szName), "%s", "Player");
    GGame::_nActivePlayer = 0;
    GGame::_lpLevel = new GLevel(nullptr);
    GGame::_lpMinigame = new GMinigame(nullptr);
    GGame::_lpLevel->_nActiveState = 1;
    GState &s = GGame::_lpLevel->state();
    s.nLevel = s.nBestLevel = 3;
    s.bInProgress = 1;
    // A level under way names what it starts again from: a level file of the data set and a
    // background.
    s.nLevelFile = 1;
    s.nBackground = 1;
    GMinigameRules::linkFreeList(GGame::_lpMinigame->_state[1]);
    GGame::saveGame();
    GGame::savePlayers();
    GFlow::deletePlayObjects();
    GGame::_lpOptions = nullptr;
    GGame::resetPlayers();
    KGameServiceLocal service(szStatePath.c_str(), nullptr);
    service.authenticate();
    service.reportScore("OrvaluneHDScore", 12345);
}

} // namespace menutest
