// The pause: the interface bar's Menu button, Esc or a focus loss opens the pause menu in play or
// in the payoff run; its buttons (and Esc) go on, show the help page or leave for the menu; near
// the end of a level the music turns to suspense.

#include "GLevel.h"

#include "GLevelHelp.h"
#include "GLevelUi.h"
#include "GParticleSystem.h"
#include "GVrxLib.h"
#include "KWidgetButton.h"
#include "KWidgetGraphic.h"

#include <utility>

namespace {

constexpr uint32_t kMenuMillis = 400;
constexpr uint32_t kHelpMillis = 500;
constexpr GMusicId kSuspenseMusic = 3;
constexpr double kSuspenseProgress = 0.8;

enum : int32_t { kContinue = 0, kHelp = 1, kMenu = 2 };

} // namespace

void GLevel::popupRestingPlace(float &x, float &y) const {
    float w = _lpPopupMenu ? _lpPopupMenu->_fWidth : 0;
    float h = _lpPopupMenu ? _lpPopupMenu->_fHeight : 0;
    x = (GLevelUi::kScreenWidth - w) / 2;
    y = (GLevelUi::barTop() - h) / 2;
}

void GLevel::moveInterface() {
    GState &s = state();
    bool bButton = _lpMenuButton && _lpMenuButton->isClicked();
    if ((bButton || _bFocusPauseReq || _bEscapeReq) && (_nPhase == G_PHASE_PLAYING || _nPhase == G_PHASE_PAYOFF)) {
        const bool bAtOnce = _bFocusPauseReq || _bEscapeReq;
        // This Esc has paused: it does not go on at once.
        _bEscapeReq = false;
        _bPaused = true;
        s.nResumePhase = _nPhase;
        GLevelUi::setEnabled(_lpInterface, false);
        float x = 0, y = 0;
        popupRestingPlace(x, y);
        if (!bAtOnce) {
            _screenFade.startFade(1, 0.5f, 0, kMenuMillis);
            if (_lpPopupMenu)
                _lpPopupMenu->animatePosition(x, -_lpPopupMenu->_fHeight, x, y, 0, kMenuMillis);
        } else {
            // The game is leaving the screen, or the player asked by key: the menu is there at
            // once.
            _screenFade.startFade(0.5f, 0.5f, 0, 0);
            if (_lpPopupMenu)
                _lpPopupMenu->setPosition(x, y, _lpPopupMenu->_fWidth, _lpPopupMenu->_fHeight);
        }
        GLevelUi::setEnabled(_lpPopupMenu, true);
        setPhase(G_PHASE_PAUSED);
    }
    _bFocusPauseReq = false;

    // Suspense near the end.
    double fProgress = s.nPuzzles > 0 ? s.fPuzzleProgress : s.fProgress;
    if (fProgress >= kSuspenseProgress && !s.bGameOverStarted[0] && !s.bGameOverStarted[1] && !s.bWon[0] &&
        !s.bWon[1] && _nMusicCurrent != kSuspenseMusic && _nMusicNext != kSuspenseMusic)
        startMusicCrossFade(kSuspenseMusic);
}

void GLevel::movePopupMenu() {
    if (_nPhase == G_PHASE_PAUSED)
        showSaveStatus();
    bool bOpen = _lpPopupMenu && _lpPopupMenu->_bActive && _nPhase == G_PHASE_PAUSED;
    // A second Esc goes on as the continue button does; like a press, only while nothing moves.
    const bool bEscape = std::exchange(_bEscapeReq, false) && KWidget::_nAnimCount == 0;
    bool bContinue = (_lpPopupButton[kContinue] && _lpPopupButton[kContinue]->isClicked()) || bEscape;
    bool bHelp = _lpPopupButton[kHelp] && _lpPopupButton[kHelp]->isClicked();
    bool bMenu = _lpPopupButton[kMenu] && _lpPopupButton[kMenu]->isClicked();
    if (bOpen && bContinue)
        closePopupMenu(false);
    else if (bOpen && bHelp)
        openHelp();
    else if (bOpen && bMenu)
        closePopupMenu(true);

    // The publisher's dashboard asked for the main menu: the level ends from where it stands.
    if (GVrxLib::mustGoToMainMenu() && _nResult == -1) {
        _screenFade.startFade(_screenFade._fFadeValue, 0, 0, kMenuMillis);
        _nResult = 1;
    }
}

void GLevel::openHelp() {
    if (_lpHelp)
        _lpHelp->reset();
    GParticleSystem::destroyList(_particles[12]);
    GParticleSystem::destroyList(_particles[13]);
    GLevelUi::setEnabled(_lpPopupMenu, false);
    if (!_lpHelpGraphic)
        return;
    GLevelUi::setEnabled(_lpHelpGraphic, true);
    _lpHelpGraphic->setBlendingFactor(0.0001f);
    _lpHelpGraphic->animateBlendingFactor(0, 1, 0, kHelpMillis);
    _lpHelpGraphic->animatePosition(0, GLevelUi::kScreenHeight, 0, 0, 0, kHelpMillis);
}

void GLevel::closePopupMenu(bool bToMenu) {
    if (bToMenu) {
        _screenFade.startFade(0.5f, 0, 0, kMenuMillis);
        _nResult = 1;
    } else {
        _screenFade.startFade(0.5f, 1, 0, kMenuMillis);
    }
    GLevelUi::setEnabled(_lpPopupMenu, false);
    if (_lpPopupMenu) {
        float x = 0, y = 0;
        popupRestingPlace(x, y);
        _lpPopupMenu->animatePosition(x, y, x, -_lpPopupMenu->_fHeight, 0, kMenuMillis);
    }
    setPhase(G_PHASE_PAUSE_CLOSING);
}

void GLevel::updateCheatKeys() {}
