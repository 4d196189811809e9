// The minigame's phases: the start card, play, the completion card and the fade-out, with the
// level object's pause menu beside them. setPhase runs a phase's entry actions (cards sliding,
// the brightness, the launchers' visibility, music, achievement, analytics, result); movePhase
// waits for a button or for the widget animations; moveInterface opens the pause menu and
// movePopupMenu reads its buttons.

#include "GMinigame.h"

#include "GGame.h"
#include "GLevel.h"
#include "GLevelUi.h"
#include "GMinigameIds.h"
#include "GVrxLib.h"
#include "GWidgetNumber.h"
#include "KSysDebug.h"
#include "KWidgetButton.h"

#include <cstdio>
#include <utility>

namespace {

constexpr uint32_t kSlideMillis = 800;
constexpr int32_t kMinigameAchievement = 1;
constexpr GMusicId kBreakMusic = 4;
/** The pause menu's buttons in the borrowed pointers (entry 0 is its root). */
constexpr int32_t kContinue = 1, kHelp = 2, kMenu = 3;

/** A card slides in from the left to its place, or out to the right. */
void slideCard(KWidget *lpCard, int32_t nPicture, bool bIn, uint32_t nDelay) {
    if (!lpCard)
        return;
    float w = 0, h = 0;
    GLevelUi::pictureSize(nPicture, w, h);
    const float fMargin = (GLevelUi::kScreenWidth - w) / 2;
    if (bIn)
        lpCard->animatePosition(fMargin - GLevelUi::kScreenWidth, 0, 0, 0, nDelay, kSlideMillis);
    else
        lpCard->animatePosition(0, 0, 810 - fMargin, 0, nDelay, kSlideMillis);
}

/** Where the pause menu rests over the playfield, and its height (it hides at y = -height). */
void pauseMenuPlace(float &x, float &y, float &h) {
    float w = 0;
    GLevelUi::pictureSize(GMinigameIds::kPauseMenuPicture, w, h);
    x = (GLevelUi::kScreenWidth - w) / 2;
    y = (GLevelUi::barTop() - h) / 2;
}

bool wasClicked(KWidget *lpButton) { return lpButton && static_cast<KWidgetButton *>(lpButton)->isClicked(); }

} // namespace

void GMinigame::setPhase(int32_t nPhase) {
    if (nPhase == _nPhase)
        return;
    GLevel *lpLevel = GGame::_lpLevel;
    KAssert(lpLevel && nPhase >= 1 && nPhase <= 10);
    if (!lpLevel) {
        _nPhase = nPhase;
        return;
    }
    GState &level = lpLevel->state();
    switch (nPhase) {
    case G_MINIGAME_STARTUP_CARD:
        slideCard(_lpStartupCard, G_GFX_BIG_SCREEN_BLANK, true, 50);
        _screenFade.startFade(0, 0.5f, 0, GMinigameIds::kFadeMillis);
        GLevelUi::setEnabled(_lpInterface, false);
        _bPaused = true;
        level.bMinigame = 1;
        break;
    case G_MINIGAME_STARTUP_LEAVING:
        slideCard(_lpStartupCard, G_GFX_BIG_SCREEN_BLANK, false, 125);
        _screenFade.startFade(0.5f, 1, 0, GMinigameIds::kFadeMillis);
        for (GFade &fade : lpLevel->_launcherFade)
            fade.startFade(0, 1, 0, GMinigameIds::kFadeMillis);
        lpLevel->moveLauncherAndFriendlyBall(0);
        lpLevel->moveLauncherAndFriendlyBall(1);
        _bPaused = false;
        GLevelUi::setEnabled(_lpInterface, true);
        break;
    case G_MINIGAME_COMPLETED: {
        level.bMinigame = 0;
        lpLevel->completeAchievement(kMinigameAchievement);
        GVrxLib::signalSignificantRatingEvent();
        char szLevel[16];
        snprintf(szLevel, sizeof(szLevel), "%ld", static_cast<long>(level.nLevel));
        GVrxLib::logAnalyticsEvent1Param("Minigame completed", "After level", szLevel);
        GMinigameState &s = state();
        s.nStat[0] = level.nScore[0];
        s.nStat[1] = level.nCoins[0];
        s.nStat[3] = level.nStat[2];
        s.nStat[6] = level.nStat[5];
        for (int32_t i = 0; i < kStatNumbers; i++)
            if (_lpStatNumber[i])
                _lpStatNumber[i]->setNumber(s.nStat[i] < 0 ? 0 : uint32_t(s.nStat[i]));
        slideCard(_lpCompletionCard, G_GFX_BIG_SCREEN, true, 125);
        _screenFade.startFade(1, 0.5f, 0, GMinigameIds::kFadeMillis);
        for (GFade &fade : lpLevel->_launcherFade)
            fade.startFade(1, 0, 0, GMinigameIds::kFadeMillis);
        _bPaused = true;
        GLevelUi::setEnabled(_lpInterface, false);
        lpLevel->startMusicCrossFade(kBreakMusic);
        break;
    }
    case G_MINIGAME_LEAVING:
        slideCard(_lpCompletionCard, G_GFX_BIG_SCREEN, false, 0);
        _screenFade.startFade(0.5f, 0, 0, 2 * GMinigameIds::kFadeMillis);
        break;
    case G_MINIGAME_PAUSED:
        // The pause's callers move its menu in; what brings the player back here is written.
        lpLevel->saveAtPause();
        break;
    default:
        // Play and the pause menu's closing only change the phase; nothing enters the others.
        break;
    }
    _nPhase = nPhase;
}

void GMinigame::movePhase() {
    switch (_nPhase) {
    case G_MINIGAME_STARTUP_CARD:
        if (wasClicked(_lpPlayButton))
            setPhase(G_MINIGAME_STARTUP_LEAVING);
        break;
    case G_MINIGAME_STARTUP_LEAVING:
        if (KWidget::_nAnimCount == 0)
            setPhase(G_MINIGAME_PLAYING);
        break;
    case G_MINIGAME_COMPLETED:
        _bPaused = true;
        if (wasClicked(_lpOkButton)) {
            _nResult = 3;
            setPhase(G_MINIGAME_LEAVING);
        } else if (wasClicked(_lpLeaveButton)) {
            _nResult = 1;
            setPhase(G_MINIGAME_LEAVING);
        }
        break;
    case G_MINIGAME_PAUSE_CLOSING:
        if (_nResult == 1) {
            // Leaving for the menu: the music fades out with the screen.
            if (GLevel *lpLevel = GGame::_lpLevel) {
                const int32_t nVolume = int32_t(_screenFade._fFadeValue * 200);
                GGame::setMusicFadingVolume(lpLevel->_nMusicCurrent, nVolume > 100 ? 100 : nVolume);
            }
        } else if (KWidget::_nAnimCount == 0) {
            setPhase(G_MINIGAME_PLAYING);
            GLevelUi::setEnabled(_lpInterface, true);
            _bPaused = false;
        }
        break;
    default:
        break;
    }
}

void GMinigame::moveInterface() {
    const bool bClicked = wasClicked(_lpMenuButton);
    if ((bClicked || _bPauseReq || _bEscapeReq) && _nPhase == G_MINIGAME_PLAYING) {
        const bool bAtOnce = _bPauseReq || _bEscapeReq;
        // This Esc has paused: it does not go on at once.
        _bEscapeReq = false;
        _bPaused = true;
        GLevelUi::setEnabled(_lpInterface, false);
        float x = 0, y = 0, h = 0;
        pauseMenuPlace(x, y, h);
        if (KWidget *lpMenu = _lpPopup[0]) {
            if (bAtOnce) {
                lpMenu->setPosition(x, y, lpMenu->_fWidth, lpMenu->_fHeight);
            } else {
                lpMenu->animatePosition(x, -h, x, y, 0, GMinigameIds::kFadeMillis);
            }
        }
        if (bAtOnce)
            _screenFade.startFade(0.5f, 0.5f, 0, 0);
        else
            _screenFade.startFade(1, 0.5f, 0, GMinigameIds::kFadeMillis);
        GLevelUi::setEnabled(_lpPopup[0], true);
        setPhase(G_MINIGAME_PAUSED);
    }
    _bPauseReq = false;
}

void GMinigame::movePopupMenu() {
    // A second Esc goes on as the continue button does; like a press, only while nothing moves.
    const bool bEscape = std::exchange(_bEscapeReq, false) && KWidget::_nAnimCount == 0;
    if (_nPhase == G_MINIGAME_PAUSED) {
        if (GGame::_lpLevel)
            GGame::_lpLevel->showSaveStatus();
        const bool bMenu = wasClicked(_lpPopup[kMenu]);
        const bool bContinue = wasClicked(_lpPopup[kContinue]) || bEscape;
        // The help page is not offered here: its button is disabled and a click is dropped.
        wasClicked(_lpPopup[kHelp]);
        if (bMenu || bContinue) {
            _nResult = bMenu ? 1 : -1;
            _screenFade.startFade(0.5f, bMenu ? 0.0f : 1.0f, 0, GMinigameIds::kFadeMillis);
            GLevelUi::setEnabled(_lpPopup[0], false);
            if (KWidget *lpMenu = _lpPopup[0]) {
                float x = 0, y = 0, h = 0;
                pauseMenuPlace(x, y, h);
                lpMenu->animatePosition(x, y, x, -h, 0, GMinigameIds::kFadeMillis);
            }
            setPhase(G_MINIGAME_PAUSE_CLOSING);
        }
    }
    if (GVrxLib::mustGoToMainMenu() && _nResult == -1) {
        _screenFade.startFade(0.5f, 0, 0, GMinigameIds::kFadeMillis);
        _nResult = 1;
    }
}
