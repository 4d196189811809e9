// The completion screen after the last level: the closing picture with its caption and the
// congratulation, endless fireworks over them, and the button that ends the game's run.

#include "GFireworks.h"
#include "GScreenFrame.h"

#include "GApp.h"
#include "GGame.h"
#include "GLevelUi.h"
#include "GMessageIds.h"
#include "GParticleSystem.h"
#include "GText.h"
#include "KGraphic.h"
#include "KQRN.h"
#include "KWidget.h"
#include "KWidgetButton.h"
#include "KWidgetText.h"
#include "KWindow.h"

#include <cstring>

namespace {

// Runs the closing scene as a loop that ends on a quit or a finished fade-out. The widgets are
// built once; then each frame adjusts the brightness, advances the fireworks, draws, and only
// afterwards reads events and the button. A local state record carries the fade, the step
// accumulator and the widgets between frames, while rockets and particle systems live in GGame's
// shared arrays.
constexpr int32_t kGfxClosingPicture = 52;

/** The caption's font and the congratulation's extra width and kerning by language. */
struct GCompletionLook {
    const char *lpszLanguage;
    bool bSmallCaption;
    // Added to the message column's width of 375, with half taken off its left edge of 217, so the
    // column keeps its middle: 40 gives x 197 and width 415, still centred on 404.5.
    float fExtraWidth;
    float fKerning;
};
constexpr GCompletionLook kLooks[] = {
    {"japanese", true, 10, -1}, {"chinesesi", true, 6, -1}, {"korean", true, 0, -1},
    {"german", false, 40, -2},  {"swedish", false, 20, -1},
};
constexpr GCompletionLook kDefaultLook = {"", false, 0, -1};

const GCompletionLook &lookOfLanguage() {
    for (const GCompletionLook &look : kLooks)
        if (GLevelUi::isLanguage(look.lpszLanguage))
            return look;
    return kDefaultLook;
}

struct GCompletionState {
    float fBrightness = 0;
    bool bExitRequested = false;
    double fAccumulator = 0;
    // True at the start, so that a new run replaces whatever an earlier one left in the shared
    // rocket array.
    bool bMakeRockets = true;
    KWidget *lpContainer = nullptr;
    KWidgetButton *lpButton = nullptr;
};

void buildWidgets(GCompletionState &state) {
    const GCompletionLook &look = lookOfLanguage();
    state.lpContainer = new KWidget(GGame::_lpWidRoot, 0, 0, 800, 600, 1.0f);
    state.lpContainer->setLayer(1);
    GText *lpCaptionFont = look.bSmallCaption ? GGame::_lpFontSmall : GGame::_lpFontBig;
    const char *lpszCaption = GLevelUi::message(G_MSG_COMPLETION_CAPTION);
    const float fCaptionWidth = GLevelUi::textWidth(lpCaptionFont, lpszCaption);
    GLevelUi::makeText(state.lpContainer, (800 - fCaptionWidth) / 2, 175, fCaptionWidth, 40, lpCaptionFont,
                       lpszCaption);

    char szText[1024];
    GApp::strToUpper(szText, GLevelUi::message(G_MSG_COMPLETION_MESSAGE), sizeof(szText));
    if (GLevelUi::isLanguage("korean") || GLevelUi::isLanguage("japanese"))
        for (char *lp = szText; *lp; lp++)
            if (*lp == '.')
                *lp = 0x1E;
    float y = 234;
    const char *lpszRest = nullptr;
    GGame::createMultilineText(217 - look.fExtraWidth / 2, y, 375 + look.fExtraWidth, 0, state.lpContainer,
                               GGame::_lpFontSmall, 28, 1, 2, szText, lpszRest, look.fKerning, 0, false);

    state.lpButton = GLevelUi::makeButton(GGame::_lpWidRoot, 304, 519, 188, 60, 1.0f, GScreenFrame::kGfxLargeButton,
                                          GGame::_lpFontSmall, 30, GLevelUi::message(G_MSG_STORY_DONE), 1);
}

void runSteps(GCompletionState &state, double fMillis) {
    if (state.bMakeRockets) {
        GFireworks::makeRockets(GGame::_firework);
        state.bMakeRockets = false;
    }
    const int32_t nSteps = GFireworks::stepsOf(state.fAccumulator, fMillis);
    for (int32_t i = 0; i < nSteps; i++) {
        // Only the first step carries the frame's time, because the rockets' timers count
        // milliseconds: a 16 ms frame of two steps would otherwise age them by 32. A finished show
        // is only flagged here and remade in the next frame.
        if (!GFireworks::stepRockets(GGame::_firework, i == 0 ? fMillis : 0, GGame::_lSystems[0]))
            state.bMakeRockets = true;
        GParticleSystem::moveList(GGame::_lSystems[0], GPoint{0, 0});
    }
}

void drawFrame(const GCompletionState &state) {
    GGame::_lpKWindow->setWorldView(0, 0, 0, 1, false);
    if (KGraphic *lpPicture = GGame::_lpGfx[kGfxClosingPicture])
        lpPicture->blitAlphaRectFxF(0, 0, 800, 600, 0, 0, 0, 1, 1);
    KWidget::blitAllWidgets(1);
    GParticleSystem::blitList(GGame::_lSystems[0]);
    KWidget::blitAllWidgets(0);
    // The fade-out ends on a brightness below 0 and that frame is still drawn, hence the clamp.
    GGame::setGamma(state.fBrightness > 0 ? state.fBrightness : 0);
}

} // namespace

void GGame::showCompletionScreen() {
    if (!_lpWidRoot || !_lpKWindow) {
        KQRN::logMessage("Game: the completion screen needs the widget tree");
        return;
    }
    load(kGfxClosingPicture, false);
    GCompletionState state;
    buildWidgets(state);
    resetFrameClock();
    for (;;) {
        const double fMillis = beginFrame(0);
        const float fStep = static_cast<float>(fMillis / GScreenFrame::kFadeMillis);
        // A click during the fade-in turns the fade round from the brightness reached so far.
        if (state.bExitRequested)
            state.fBrightness -= fStep;
        else
            state.fBrightness = state.fBrightness + fStep < 1 ? state.fBrightness + fStep : 1;
        runSteps(state, fMillis);
        drawFrame(state);
        endFrame();
        _lpKWindow->processEvents();
        // A quit skips the fade but still passes through the cleanup below.
        if (_lpKWindow->isQuit() || (state.bExitRequested && state.fBrightness < 0))
            break;
        if (!state.bExitRequested && state.lpButton->isClicked()) {
            state.lpButton->_bActive = false;
            state.bExitRequested = true;
        }
    }
    GParticleSystem::destroyList(_lSystems[0]);
    // The button was made under the root, not under the container, so it needs its own delete;
    // both go before the root is checked.
    delete state.lpButton;
    delete state.lpContainer;
    GScreenFrame::checkRootIsEmpty("completion");
    unload(kGfxClosingPicture);
}
