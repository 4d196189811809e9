// The tutorial of the first level: a step machine that feeds waves by hand, stops them, opens
// the speech bubbles and waits for the player, then ends the level as won or to be played
// again. The bubbles fade in and out here too, and their buttons with them.

#include "GLevel.h"

#include "GGame.h"
#include "GLevelIds.h"
#include "GLevelUi.h"
#include "GOptions.h"
#include "KQRN.h"
#include "KSysDebug.h"
#include "KWidgetButton.h"

#include <algorithm>

namespace {

// Added or taken once per moveBubble call, so a full fade takes about 50 ticks.
constexpr float kBubbleFade = 0.02f;
/** The launcher's state while it swaps its two balls. */
constexpr int32_t kSwapping = 1;

bool anyFalling(const GState &s) {
    for (const GCatchable &item : s._catchable)
        if (item.nState == 1)
            return true;
    return false;
}

// A bubble that is closed but still fading out no longer counts as visible, here and in isShowing.
bool anyVisible(const GState &s) { return s.bubble[0].bVisible || s.bubble[1].bVisible; }

bool isShowing(const GState &s, uint32_t nMessage) {
    for (const GTutorialBubble &bubble : s.bubble)
        if (bubble.bVisible && bubble.nMessage == static_cast<int32_t>(nMessage))
            return true;
    return false;
}

void setBlend(KWidgetButton *lpButton, float fBlend) {
    if (lpButton)
        lpButton->setBlendingFactor(fBlend);
}

} // namespace

// Bubbles move before the step runs, so a Skip click is acted on in the same tick, while a bubble
// opened by a step starts to appear on the next. During the startup card the steps run but the
// bubbles stand still, so the first message waits at alpha 0 until the card has gone.
void GLevel::moveTutorial() {
    GState &s = state();
    if (!s.bTutorial)
        return;
    _fTutorialClock += _fElapsedMillis;
    if (_nPhase != G_PHASE_STARTUP_CARD && _nPhase != G_PHASE_STARTUP_CARD_LEAVING)
        for (int32_t j = 0; j < 2; j++)
            moveBubble(j);
    moveTutorialStep();
}

// showTutorial sets bAppearing and bHiding together. The first visible tick uses up bAppearing
// and, for a bubble with OK, adds one to nLauncherFrozen; the tick in which the fade-out ends uses
// up bHiding and takes that one off again. The two must stay paired, or the launcher stays frozen
// or is released too early.
void GLevel::moveBubble(int32_t j) {
    GState &s = state();
    GTutorialBubble &bubble = s.bubble[j];
    KWidgetButton *lpOk = _lpTutorialOk[j];
    KWidgetButton *lpSkip = _lpTutorialSkip[j];
    if (!bubble.bVisible) {
        bubble.fAlpha = std::max(bubble.fAlpha - kBubbleFade, 0.0f);
        if (bubble.fAlpha > 0) {
            if (bubble.bOk)
                setBlend(lpOk, bubble.fAlpha);
            if (bubble.bSkip)
                setBlend(lpSkip, bubble.fAlpha);
            return;
        }
        // A bubble closed before its first visible tick still has bAppearing set; it never added
        // to the freeze, so it must not take from it.
        if (!bubble.bHiding || bubble.bAppearing)
            return;
        bubble.bHiding = 0;
        if (bubble.bOk) {
            KAssert(s.nLauncherFrozen > 0);
            // A count, not a flag: if two OK bubbles overlap in time, going from 2 to 1 leaves the
            // interface disabled, and only 0 enables it.
            if (s.nLauncherFrozen > 0 && --s.nLauncherFrozen == 0)
                GLevelUi::setEnabled(_lpInterface, true);
            setBlend(lpOk, 0);
        }
        if (bubble.bSkip)
            setBlend(lpSkip, 0);
        return;
    }
    bubble.fElapsed = bubble.fElapsed + _fElapsedMillis;
    if (bubble.bAppearing) {
        bubble.bAppearing = 0;
        if (bubble.bOk) {
            GLevelUi::setEnabled(lpOk, true);
            if (s.nLauncherFrozen == 0)
                GLevelUi::setEnabled(_lpInterface, false);
            s.nLauncherFrozen++;
        }
        if (bubble.bSkip)
            GLevelUi::setEnabled(lpSkip, true);
    }
    bubble.fAlpha = std::min(bubble.fAlpha + kBubbleFade, 1.0f);
    if (bubble.bOk)
        setBlend(lpOk, bubble.fAlpha);
    if (bubble.bSkip)
        setBlend(lpSkip, bubble.fAlpha);
    // Closes both bubbles, not just this one; the alpha is left alone, so each fades out from
    // where it is.
    if (bubble.bOk && lpOk && lpOk->isClicked())
        hideTutorial();
    if (bubble.bSkip && lpSkip && lpSkip->isClicked())
        s._nTutorialStep = 30;
}

// The lesson runs through steps 0 to 5, then 23 and 6. No case here leads to 7, 10 or 20, where
// the endings start, so look for what sets them before changing a number. Each tick runs one case
// at most, and a case that breaks early is tried again on the next tick.
void GLevel::moveTutorialStep() {
    GState &s = state();
    int32_t nPath = s._nMainPath;
    GWave &first = s._wave[0];
    bool bWave = s._nWaveCount > 0;
    switch (s._nTutorialStep) {
    case 0:
        addWave(0, 12.0, 6, nPath);
        showTutorial(G_MSG_TUTORIAL_1);
        s._nTutorialStep = 1;
        break;
    case 1:
        // Without a wave this does not wait; the recolouring loop is then skipped as well.
        if (bWave && first.nState == 1)
            break;
        // One colour for the first lesson: the chain's plain balls and the launchers' balls.
        for (int32_t i = 0; bWave && i < std::clamp(first.nBalls, 0, GWave::kMaxBalls); i++)
            if (first.ball[i].nKind == 0)
                first.ball[i].nColor = 3;
        for (int32_t l = 0; l < 2; l++) {
            if (l == 1 && s.launcher[1].nState == -1)
                continue;
            s.launcher[l].nBallKind[0] = 3;
            s.launcher[l].nBallKind[5] = 3;
        }
        s._nTutorialStep = 2;
        break;
    case 2:
        if (!bWave || first.nBalls < 1 || first.ball[0].fDistance < 190)
            break;
        // Repeated every tick until the chain has come to rest and no OK bubble holds the
        // launcher. Only then do the launchers fade in and the next message open.
        first.fAccel = 0;
        if (first.fVelocity > 0 || s.nLauncherFrozen > 0)
            break;
        _launcherFade[0].startFade(0, 1, 0, 500);
        if (s.launcher[1].nState != -1)
            _launcherFade[1].startFade(0, 1, 0, 500);
        showTutorial(G_MSG_TUTORIAL_2_DEVICE);
        s._nTutorialStep = 3;
        break;
    case 3:
        if (bWave && first.nState != 4)
            break;
        // The closed bubble is still fading, so the new message takes the other one. showTutorial
        // drops a message without notice if neither bubble has reached alpha 0.
        hideTutorial();
        showTutorial(G_MSG_TUTORIAL_3);
        s._nTutorialStep = 4;
        break;
    case 4:
        if (anyFalling(s) || anyVisible(s))
            break;
        addWave(0, 3.0, 9, nPath);
        showTutorial(G_MSG_TUTORIAL_4);
        s._nTutorialStep = 5;
        break;
    case 5:
        if (!s.bGateBroken[0]) {
            // Holds the chain's drive at zero once its first ball reaches 300, until the gate is
            // broken; moveSwapLesson sets it going again.
            if (bWave && first.nBalls > 0 && first.ball[0].fDistance >= 300)
                first.fAccel = 0;
            break;
        }
        hideTutorial();
        if (GGame::_lpOptions && GGame::_lpOptions->bTwoFingerSwap)
            showTutorial(G_MSG_TUTORIAL_11_DEVICE_TWOFINGERS);
        else
            showTutorial(G_MSG_TUTORIAL_11_DEVICE_SHAKE);
        s._nTutorialStep = 23;
        break;
    case 23:
        moveSwapLesson();
        break;
    case 6:
        // The step stays 6, so this is tested on every tick. It replaces the message only while a
        // visible bubble lies at the left, with x at 32 or less.
        if (s.headMarker[0].fDistance >= 2200 &&
            ((s.bubble[0].bVisible && s.bubble[0].fX <= 32) || (s.bubble[1].bVisible && s.bubble[1].fX <= 32))) {
            hideTutorial();
            showTutorial(G_MSG_TUTORIAL_9);
        }
        break;
    case 7:
        if (anyFalling(s))
            break;
        hideTutorial();
        showTutorial(G_MSG_TUTORIAL_6);
        s._nTutorialStep = 8;
        break;
    case 8:
        // Waits for the fade to end, not just for the closing, so moveBubble has already taken
        // back the bubbles' launcher freeze when the phase changes.
        if (anyVisible(s) || s.bubble[0].fAlpha > 0 || s.bubble[1].fAlpha > 0)
            break;
        setPhase(G_PHASE_PAYOFF);
        s._nTutorialStep = 9;
        break;
    case 10:
        showTutorial(G_MSG_TUTORIAL_7);
        s._nTutorialStep = 11;
        break;
    case 11:
        if (anyVisible(s))
            break;
        setPhase(G_PHASE_RESULT_CARD);
        s._nTutorialStep = 12;
        break;
    case 20:
        hideTutorial();
        showTutorial(G_MSG_TUTORIAL_8);
        s._nTutorialStep = 21;
        break;
    case 21:
        if (anyVisible(s))
            break;
        // Lost: the tutorial is played again.
        _screenFade.startFade(1, 0, 0, 800);
        // This ending sets result 2 and leaves the level uncompleted, without advanceLevel; the
        // skipped ending in step 31 sets 3 and calls it.
        _nResult = 2;
        s.bInProgress = 0;
        enableLayers(false);
        s.bLevelCompleted = 0;
        setNormalCursor();
        s._nTutorialStep = 22;
        break;
    case 30:
        // The Skip click only changes the step, so the bubble it was pressed in is closed here.
        hideTutorial();
        showTutorial(G_MSG_TUTORIAL_10);
        startMusicCrossFade(GLevelIds::kBreakMusic);
        s._nTutorialStep = 31;
        break;
    case 31:
        if (anyVisible(s))
            break;
        // Skipped: the tutorial counts as won and the game goes on.
        s.bWon[0] = 1;
        s.bInProgress = 0;
        s.bLevelCompleted = 1;
        enableLayers(false);
        advanceLevel();
        _screenFade.startFade(1, 0, 0, 800);
        _nResult = 3;
        setNormalCursor();
        s._nTutorialStep = 32;
        break;
    case 9:
    case 12:
    case 22:
    case 32:
        break; // waiting for the phases, or the end
    default:
        // A step no tutorial has (a damaged saved game): the tutorial ends as if skipped.
        KAssert(false);
        // Logged before the step is overwritten, so that the log shows the bad number.
        KQRN::logMessage("Game: tutorial step %d unknown, the tutorial is skipped", s._nTutorialStep);
        s._nTutorialStep = 30;
        break;
    }
}

// Its stage is told by which message is visible, not by a step number. While the swap message
// shows, it waits for launcher 0 to swap, then explains; once no bubble is visible, it opens the
// next message and restarts the chain. Closing the swap message without swapping also moves the
// lesson on.
void GLevel::moveSwapLesson() {
    GState &s = state();
    // Both variants are checked, so the lesson does not depend on the option still being what it
    // was when the message opened.
    if (isShowing(s, G_MSG_TUTORIAL_11_DEVICE_SHAKE) || isShowing(s, G_MSG_TUTORIAL_11_DEVICE_TWOFINGERS)) {
        if (s.launcher[0].nState == kSwapping) {
            hideTutorial();
            showTutorial(G_MSG_TUTORIAL_12_DEVICE);
        }
        return;
    }
    if (anyVisible(s))
        return;
    showTutorial(G_MSG_TUTORIAL_5);
    if (s._nWaveCount > 0) {
        // Undoes the zero that step 5 may have left in fAccel; without this the chain would not be
        // driven on.
        s._wave[0].fAccel = 1.0;
        s._wave[0].fSpeed = 0.25;
    }
    s._nTutorialStep = 6;
}
