// Stand-ins for the parts of a level that are not built yet: the phases, cards, interface,
// pause menu and tutorial of the level's frame, and the bonus activation and aiming guide of
// its breadth. Each function here does the least
// that lets a level play from its first wave to its end: the phases run start-up card, play,
// payoff run and result without cards (a tap or three seconds choose the outcome: the next
// level after a win, the same level again after a loss), a tutorial level plays as an ordinary
// one, the music switches tracks without cross-fading, and everything else does nothing.
// When the real operation is built, its stand-in here is deleted.

#include "GLevel.h"

#include "GGame.h"
#include "KWidget.h"


namespace {

constexpr double kCardMillis = 3000;
constexpr int32_t kLevelMusic = 1;

bool isWon(const GState &s) { return s.bWon[0] || s.bWon[1]; }

bool isLost(const GState &s) {
    return (s.bGameOverStarted[0] && s.bHeadFree[0]) || (s.bGameOverStarted[1] && s.bHeadFree[1]);
}

/** The payoff run is over: every exit marker has finished and no item falls to the winner. */
bool isPayoffDone(const GState &s) {
    for (int32_t p = 0; p < s.ballPath.pathCount(); p++)
        if (s.exitMarker[p].nState != 2)
            return false;
    for (const GCatchable &item : s._catchable)
        if (item.nState == 1)
            return false;
    return true;
}

} // namespace

// Phases.

void GLevel::setPhase(int32_t nPhase) {
    if (nPhase == _nPhase)
        return;
    GState &s = state();
    switch (nPhase) {
    case G_PHASE_STARTUP_CARD:
        _fCardTimer = 0;
        _screenFade.startFade(0, 0.5f, 0, 400);
        _bPaused = true;
        setNormalCursor();
        break;
    case G_PHASE_STARTUP_CARD_LEAVING:
        _screenFade.startFade(0.5f, 1, 0, 400);
        moveLauncherAndFriendlyBall(0);
        moveLauncherAndFriendlyBall(1);
        break;
    case G_PHASE_PLAYING:
        _bPaused = false;
        s.bInProgress = 1;
        break;
    case G_PHASE_PAYOFF:
        if (s.headMarker[0].nState == 2 && s.headMarker[1].nState == 2)
            s.exitMarker[0].nState = 2;
        break;
    case G_PHASE_RESULT_CARD:
        s.bInProgress = 0;
        if (isWon(s)) {
            s.bLevelCompleted = 1;
            s.nStat[0] = s.nScore[0];
            s.nStat[1] = s.nCoins[0];
        }
        _fCardTimer = 0;
        _screenFade.startFade(1, 0.5f, 0, 400);
        setNormalCursor();
        break;
    case G_PHASE_LEAVING:
        _screenFade.startFade(0.5f, 0, 0, 800);
        break;
    default:
        break;
    }
    _nPhase = nPhase;
}

void GLevel::movePhase() {
    GState &s = state();
    GLevelInput &input = _input[0];
    switch (_nPhase) {
    case G_PHASE_STARTUP_CARD:
        _fCardTimer += _fElapsedMillis;
        if (_fCardTimer >= kCardMillis || input.bFire || input.bSwap) {
            input.bFire = input.bSwap = false;
            setPhase(G_PHASE_STARTUP_CARD_LEAVING);
        }
        break;
    case G_PHASE_STARTUP_CARD_LEAVING:
        if (KWidget::_nAnimCount == 0)
            setPhase(G_PHASE_PLAYING);
        break;
    case G_PHASE_PLAYING:
        if (isLost(s))
            setPhase(G_PHASE_RESULT_CARD);
        else if (isWon(s))
            setPhase(G_PHASE_PAYOFF);
        break;
    case G_PHASE_PAYOFF:
        if (isPayoffDone(s))
            setPhase(G_PHASE_RESULT_CARD);
        break;
    case G_PHASE_RESULT_CARD:
        _fCardTimer += _fElapsedMillis;
        if (_fCardTimer < kCardMillis && !input.bFire)
            break;
        input.bFire = false;
        if (isWon(s)) {
            if (s.nLevel < _nLastLevel)
                s.nLevel++;
            else
                s.bGameFinished = 1;
            if (s.nLevel > s.nBestLevel)
                s.nBestLevel = s.nLevel;
            s.bAdvanceMap = 1;
            _nResult = 3;
        } else {
            _nResult = 2;
        }
        s.bLevelCompleted = 0;
        setPhase(G_PHASE_LEAVING);
        break;
    default:
        break;
    }
}

// Tutorial: a tutorial level plays as an ordinary one.

void GLevel::moveTutorial() {
    GState &s = state();
    if (!s.bTutorial || s._nTutorialStep != 0 || _nPhase != G_PHASE_PLAYING)
        return;
    addFirstWaves();
    for (int32_t i = 0; i < 2; i++)
        if (s.launcher[i].nState != -1)
            _launcherFade[i].startFade(0, 1, 0, 500);
    s._nTutorialStep = 6;
}

// Music: tracks switch without cross-fading.

void GLevel::startMusicCrossFade(GMusicId nId) {
    if (_nMusicCurrent >= 0 && _nMusicCurrent != nId)
        GGame::stopMusic(_nMusicCurrent);
    _nMusicCurrent = _nMusicNext = nId;
    GGame::playMusic(nId);
}

void GLevel::resetMusicCrossFade() {
    if (_nMusicCurrent >= 0 && _nMusicCurrent != kLevelMusic)
        GGame::stopMusic(_nMusicCurrent);
    _nMusicCurrent = _nMusicNext = kLevelMusic;
    if (!GGame::isMusicPlaying(kLevelMusic))
        GGame::playMusic(kLevelMusic);
}

void GLevel::updateMusicCrossFade() {}

// The pause menu's logic: none yet.

void GLevel::moveInterface() { _bFocusPauseReq = false; }
void GLevel::movePopupMenu() {}
void GLevel::updateCheatKeys() {}

// Bonus activation and the aiming guide: none yet.

void GLevel::activateBonus(int32_t, int32_t) {}
void GLevel::blitLauncherAccuracyShot(int32_t) {}
