// The screens' shared frame pattern: brightness, steps, the loading text and their buttons.

#include "GScreenFrame.h"

#include "GApp.h"
#include "GGame.h"
#include "GLevel.h"
#include "GLevelUi.h"
#include "GText.h"
#include "KQRN.h"
#include "KSysDebug.h"
#include "KWidget.h"
#include "KWidgetButton.h"
#include "KWindow.h"

namespace GScreenFrame {

namespace {

// Drives a full-screen screen frame by frame and supplies the helpers around it. GScreenLoop::run
// measures the frame, moves the brightness first, then lets the screen advance, step and draw, and
// reads input last, so a click takes effect from the next frame. The loop goes on after an exit
// request until the fade reaches 0.
constexpr float kLoadingTextY = 251;
constexpr float kScreenWidth = 800;

} // namespace

void GScreenFade::advance(double fFrameMillis) {
    const float fStep = static_cast<float>(fFrameMillis / kFadeMillis);
    if (bExitRequested)
        fBrightness = fBrightness - fStep > 0 ? fBrightness - fStep : 0;
    else
        fBrightness = fBrightness + fStep < 1 ? fBrightness + fStep : 1;
}

void GScreenLoop::run() {
    GGame::resetFrameClock();
    for (;;) {
        const double fMillis = GGame::beginFrame(0);
        fade.advance(fMillis);
        // Runs after the fade has moved, so the volume matches this frame's brightness: 0.3 gives
        // 30.
        if (_bTitleMusicFollows && fade.bExitRequested && bToMenu)
            GGame::setMusicFadingVolume(0, static_cast<int32_t>(fade.fBrightness * 100));
        advance(fMillis);
        for (int32_t i = stepsOf(fMillis); i > 0; i--)
            step();
        draw();
        GGame::endFrame();
        // A quit ends the loop at once, without the fade to black and without reading input.
        if (!GGame::_lpKWindow || GGame::_lpKWindow->isQuit())
            break;
        handleInput();
        if (fade.isOver())
            break;
    }
}

// A part step counts as a whole one and nothing is carried over: 16 ms gives 2 steps, 20 gives 2
// and 25 gives 3.
int32_t stepsOf(double fFrameMillis) {
    int32_t nSteps = 0;
    for (double fRest = fFrameMillis; fRest > 0; fRest -= kStepMillis)
        nSteps++;
    return nSteps;
}

void advanceLevelMusic(double fFrameMillis) {
    GLevel *lpLevel = GGame::_lpLevel;
    if (!lpLevel)
        return;
    // The cross-fade takes its time from this field, so it is lent the frame's time and set back
    // to 0 afterwards.
    lpLevel->_fElapsedMillis = fFrameMillis;
    lpLevel->updateMusicCrossFade();
    lpLevel->_fElapsedMillis = 0;
}

float fadeLoadingText(float fOpacity) { return fOpacity - kLoadingTextStep > 0 ? fOpacity - kLoadingTextStep : 0; }

void drawLoadingText(float fOpacity) {
    GText *lpFont = GGame::_lpFontBig;
    const char *lpszText = GApp::getMessage(G_MSG_MAIN_LOADING);
    if (!(fOpacity > 0) || !lpFont || !lpszText)
        return;
    lpFont->setBlend(fOpacity);
    lpFont->drawStringCentered(lpszText, 0, kScreenWidth, kLoadingTextY, 0, 1);
    // The font is shared, so full opacity is restored for whatever draws with it next.
    lpFont->setBlend(1);
}

void showLoadingFrame() {
    if (!GGame::_lpKWindow)
        return;
    GGame::_lpKWindow->setWorldView(0, 0, 0, 1, true);
    drawLoadingText(1);
    GGame::_lpKWindow->flipBackBuffer(true);
}

KWidgetButton *makeLargeButton(KWidget *lpParent, float x, float y, uint32_t nMessage, float fTextOffsetX) {
    return GLevelUi::makeButton(lpParent, x, y, 188, 60, 1.0f, kGfxLargeButton, GGame::_lpFontSmall,
                                GLevelUi::isCJK() ? 28.0f : 30.0f, GLevelUi::message(nMessage), fTextOffsetX);
}

void checkRootIsEmpty(const char *lpszScreen) {
    KWidget *lpRoot = GGame::_lpWidRoot;
    if (lpRoot && lpRoot->_children._nCount != 0) {
        KQRN::logMessage("Game: the %s screen left %d widgets under the root", lpszScreen, lpRoot->_children._nCount);
        KAssert(lpRoot->_children._nCount == 0);
    }
}

} // namespace GScreenFrame
