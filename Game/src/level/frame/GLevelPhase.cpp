// The level's phases: the start card, play, the payoff run after a win, the result card and the
// fade out, with the pause beside them. setPhase runs what entering a phase does (cards sliding,
// the brightness, the music, the score, achievements and events of a played level); movePhase
// decides every tick when to go on.

#include "GLevel.h"

#include "GApp.h"
#include "GGame.h"
#include "GLevelIds.h"
#include "GLevelLoopRules.h"
#include "GLevelUi.h"
#include "GOptions.h"
#include "GVrxLib.h"
#include "GWidgetNumber.h"
#include "KQRN.h"
#include "KSysDebug.h"
#include "KSysiPhone.h"
#include "KWidgetButton.h"
#include "KWidgetText.h"

#include <cstdio>

namespace {

constexpr uint32_t kCardMillis = 800;
constexpr double kStartCardMillis = 3000;
constexpr const char *kLeaderboard = "OrvaluneHDScore";
/** Ticks within which a payoff finishes at a quit: ten minutes of game time, far beyond the
 *  longest track's run. */
constexpr int32_t kMostPayoffTicksAtQuit = 60000;

enum : int32_t {
    kAchievementLevel = 0,
    kAchievementOneWave = 3,
    kAchievementFinished = 7,
};

bool isWon(const GState &s) { return s.bWon[0] || s.bWon[1]; }

bool isLost(const GState &s) {
    return (s.bGameOverStarted[0] && s.bHeadFree[0]) || (s.bGameOverStarted[1] && s.bHeadFree[1]);
}

/** The payoff run is over: every exit marker of the track has finished and no item falls to the
 *  winner. */
bool isPayoffDone(const GState &s) {
    for (int32_t p = 0; p < s.ballPath.pathCount(); p++)
        if (s.exitMarker[p].nState != 2)
            return false;
    int32_t nWinner = s.bWon[0] ? 0 : 1;
    for (const GCatchable &item : s._catchable)
        if (item.nState == 1 && item.nReserved == nWinner)
            return false;
    return true;
}

/** A card slides in from beyond the left edge to its place, or out beyond the right edge. */
void slideCard(KWidget *lpCard, int32_t nPicture, bool bIn, uint32_t nDelay) {
    if (!lpCard)
        return;
    float w = 0, h = 0;
    GLevelUi::pictureSize(nPicture, w, h);
    if (bIn)
        lpCard->animatePosition((GLevelUi::kScreenWidth - w) / 2 - GLevelUi::kScreenWidth, 0, 0, 0, nDelay,
                                kCardMillis);
    else
        lpCard->animatePosition(0, 0, (GLevelUi::kScreenWidth + w) / 2 + 10, 0, nDelay, kCardMillis);
}

bool clicked(KWidgetButton *lpButton) { return lpButton && lpButton->isClicked(); }

} // namespace

void GLevel::enableLayers(bool bEnabled) {
    GLevelUi::setEnabled(_lpInterface, bEnabled);
    GLevelUi::setEnabled(_lpTutorial, bEnabled);
}

void GLevel::setPhase(int32_t nPhase) {
    if (nPhase == _nPhase)
        return;
    if (nPhase < G_PHASE_STARTUP_CARD || nPhase > 11) {
        // A phase that does not exist would leave the level with no way on: it is refused.
        KAssert(false);
        KQRN::logMessage("Game: level phase %d refused", nPhase);
        return;
    }
    GState &s = state();
    switch (nPhase) {
    case G_PHASE_STARTUP_CARD:
        slideCard(_lpStartupCard, GLevelUi::kGfxStartupCard, true, 50);
        _fCardTimer = 0;
        _screenFade.startFade(0, 0.5f, 0, 400);
        enableLayers(false);
        _bPaused = true;
        setNormalCursor();
        break;
    case G_PHASE_STARTUP_CARD_LEAVING:
        slideCard(_lpStartupCard, GLevelUi::kGfxStartupCard, false, 125);
        _screenFade.startFade(0.5f, 1, 0, 400);
        moveLauncherAndFriendlyBall(0);
        moveLauncherAndFriendlyBall(1);
        break;
    case G_PHASE_PLAYING:
        _bPaused = false;
        s.bInProgress = 1;
        enableLayers(true);
        break;
    case G_PHASE_PAYOFF:
        if (s.headMarker[0].nState == 2 && s.headMarker[1].nState == 2)
            s.exitMarker[0].nState = 2;
        break;
    case G_PHASE_RESULT_CARD:
        enterResultCard();
        break;
    case G_PHASE_PAUSED:
        // The pause's callers move its menu in; what brings the player back here is written.
        saveAtPause();
        break;
    case G_PHASE_LEAVING:
        if (isWon(s))
            slideCard(_lpCompletionCard, GLevelUi::kGfxCompletionCard, false, 0);
        else
            slideCard(_lpGameOverCard, GLevelUi::kGfxGameOverCard, false, 0);
        _screenFade.startFade(0.5f, 0, 0, 800);
        break;
    default:
        break; // the other phases have none
    }
    _nPhase = nPhase;
}

void GLevel::enterResultCard() {
    GState &s = state();
    bool bWon = isWon(s);
    s.bInProgress = 0;
    KSysiPhone::gameCenterUploadScore(kLeaderboard, static_cast<int64_t>(s.nScore[0]));
    // A level played to its end, won or lost, counts as played through; only winning the last
    // one finishes the game.
    if (!s.bTutorial)
        completeAchievement(kAchievementLevel);
    if (bWon && s.nLevel > kLastLevel - 1) {
        completeAchievement(kAchievementFinished);
        GVrxLib::logAnalyticsEvent("Finished Orvalune HD");
    }
    char szLevel[31];
    snprintf(szLevel, sizeof(szLevel), "%d", s.nLevel);
    GVrxLib::logAnalyticsEvent1Param("Level completed", "Level", szLevel);
    GVrxLib::signalSignificantRatingEvent();
    if (bWon) {
        s.bLevelCompleted = 1;
        startMusicCrossFade(GLevelIds::kBreakMusic);
        s.nStat[0] = s.nScore[0];
        s.nStat[1] = s.nCoins[0];
        for (int32_t i = 0; i < 5; i++)
            if (_lpCompletionStat[i])
                _lpCompletionStat[i]->setNumber(static_cast<uint32_t>(s.nStat[i]));
        if (_lpCompletionStatMax)
            _lpCompletionStatMax->setNumber(static_cast<uint32_t>(s.nStat[5]));
        if (s.nStat[3] == 1 && _lpCompletionWavesText)
            _lpCompletionWavesText->setText(GLevelUi::message(G_MSG_LEVELUP_WAVES_SINGULAR));
        if (s.nStat[4] == 1 && _lpCompletionBallsText)
            _lpCompletionBallsText->setText(GLevelUi::message(G_MSG_LEVELUP_BALLS_SINGULAR));
        if (s.nLevel >= 2 && s.nStat[3] == 1)
            completeAchievement(kAchievementOneWave);
        slideCard(_lpCompletionCard, GLevelUi::kGfxCompletionCard, true, 125);
    } else {
        slideCard(_lpGameOverCard, GLevelUi::kGfxGameOverCard, true, 125);
    }
    _screenFade.startFade(1, 0.5f, 0, 400);
    enableLayers(false);
    setNormalCursor();
}

void GLevel::advanceLevel() {
    GState &s = state();
    if (s.nLevel < _nLastLevel)
        s.nLevel++;
    else
        s.bGameFinished = 1;
    if (s.nLevel > s.nBestLevel)
        s.nBestLevel = s.nLevel;
    s.bAdvanceMap = 1;
}

void GLevel::keepWinAtQuit() {
    GState &s = state();
    if (_nResult != -1 || !isWon(s))
        return;
    if (_nPhase != G_PHASE_RESULT_CARD && _nPhase != G_PHASE_LEAVING)
        finishPayoffAtQuit();
    s.bInProgress = 0;
    s.bLevelCompleted = 1;
}

void GLevel::finishPayoffAtQuit() {
    GState &s = state();
    // Paused or not yet in the payoff (the tutorial waits for its last items and bubbles first):
    // the payoff is taken up as the pause menu's close takes it up.
    _bPaused = false;
    for (GLevelInput &input : _input)
        input.bFire = input.bSwap = false;
    if (_nPhase != G_PHASE_PAYOFF) {
        setPhase(G_PHASE_PLAYING);
        setPhase(G_PHASE_PAYOFF);
        s.nResumePhase = G_PHASE_PLAYING;
    }
    // The rest of the run in the level's own ticks, unseen and unheard, with the player's hands
    // off: the coins it still drops fall, and are counted, as they would have been.
    const int32_t nSoundVolume = GGame::_lpOptions ? GGame::_lpOptions->nSoundVolume : 0;
    if (GGame::_lpOptions)
        GGame::_lpOptions->nSoundVolume = 0;
    for (int32_t i = 0; i < kMostPayoffTicksAtQuit && _nPhase == G_PHASE_PAYOFF && !isPayoffDone(s); i++) {
        _fElapsedMillis = GLevelLoopRules::kTickMillis;
        tick();
    }
    _fElapsedMillis = 0;
    if (GGame::_lpOptions)
        GGame::_lpOptions->nSoundVolume = nSoundVolume;
    if (_nPhase == G_PHASE_PAYOFF)
        setPhase(G_PHASE_RESULT_CARD);
}

void GLevel::movePhase() {
    GState &s = state();
    GLevelInput &input = _input[0];
    switch (_nPhase) {
    case G_PHASE_STARTUP_CARD:
        if (KWidget::_nAnimCount != 0)
            break;
        if (_fCardTimer <= 0 && _lpStartupLevelNumber)
            _lpStartupLevelNumber->setNumber(static_cast<uint32_t>(s.nLevel));
        _fCardTimer += _fElapsedMillis;
        if (_fCardTimer >= kStartCardMillis || input.bFire || input.bSwap) {
            input.bFire = input.bSwap = false;
            setPhase(G_PHASE_STARTUP_CARD_LEAVING);
        }
        break;
    case G_PHASE_STARTUP_CARD_LEAVING:
        if (KWidget::_nAnimCount == 0)
            setPhase(G_PHASE_PLAYING);
        break;
    case G_PHASE_PLAYING:
        if (isLost(s)) {
            if (!s.bTutorial)
                setPhase(G_PHASE_RESULT_CARD);
            else if (s._nTutorialStep < 20)
                s._nTutorialStep = 20;
        } else if (isWon(s)) {
            if (!s.bTutorial)
                setPhase(G_PHASE_PAYOFF);
            else if (s._nTutorialStep == 6)
                s._nTutorialStep = 7;
        }
        break;
    case G_PHASE_PAYOFF:
        if (!isPayoffDone(s))
            break;
        if (!s.bTutorial)
            setPhase(G_PHASE_RESULT_CARD);
        else if (s._nTutorialStep == 9)
            s._nTutorialStep = 10;
        break;
    case G_PHASE_RESULT_CARD:
        moveResultButtons();
        break;
    case G_PHASE_PAUSE_CLOSING:
        if (KWidget::_nAnimCount == 0 && _nResult == -1) {
            int32_t nResume = s.nResumePhase == G_PHASE_PAYOFF ? G_PHASE_PAYOFF : G_PHASE_PLAYING;
            if (nResume == G_PHASE_PAYOFF)
                setPhase(G_PHASE_PLAYING);
            setPhase(nResume);
            s.nResumePhase = G_PHASE_PLAYING;
        }
        if (_nResult == 1)
            setMusicVolumeWithBrightness();
        break;
    default:
        break;
    }
}

void GLevel::moveResultButtons() {
    GState &s = state();
    if (clicked(_lpCompletionOk)) {
        advanceLevel();
        s.bLevelCompleted = 0;
        _nResult = 3;
    } else if (clicked(_lpCompletionReplay)) {
        if (!s.bTutorial)
            return;
        // Playing the tutorial again starts the game afresh.
        for (int32_t &nUpgrade : s.nUpgrade)
            nUpgrade = 0;
        s.nScore[0] = s.nScore[1] = s.nCoins[0] = s.nCoins[1] = 0;
        _nResult = 2;
        s.bLevelCompleted = 0;
    } else if (clicked(_lpGameOverReplay)) {
        _nResult = 2;
        s.bLevelCompleted = 0;
    } else if (clicked(_lpCompletionMenu)) {
        // Back to the menu after a win still goes on: the next level, or the game finished.
        advanceLevel();
        _nResult = 1;
    } else if (clicked(_lpGameOverMenu)) {
        _nResult = 1;
        s.bLevelCompleted = 0;
    } else {
        return;
    }
    setPhase(G_PHASE_LEAVING);
}
