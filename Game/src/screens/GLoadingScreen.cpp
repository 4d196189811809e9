// The loading screen: resources 12 to 187 are loaded one at a time on a worker thread while
// the main thread draws the progress balls; then the main thread makes the textures of the
// decoded pictures, one a frame, and the screen fades out. A failure found by the worker ends
// the game on the main thread; a quit joins the worker before returning.

#include "GGame.h"
#include "GGameLoader.h"
#include "GLoadingScreen.h"
#include "GOptions.h"

#include "GApp.h"
#include "GText.h"
#include "KGraphic.h"
#include "KQRN.h"
#include "KSysThread.h"
#include "KWindow.h"

#include <cstring>

namespace GLoadingScreen {

int32_t ballCount(int32_t nNextLoad, int32_t nNextFinish) {
    int32_t nBalls = static_cast<int32_t>((nNextLoad + nNextFinish * 0.5) * 6 / 267 + 0.5);
    return nBalls > kBalls ? kBalls : nBalls;
}

float textY(const char *lpszLanguage) {
    static const char *const kCjk[] = {"japanese", "korean", "chinesesi", "chinesetr"};
    for (const char *lpszName : kCjk)
        if (lpszLanguage && strcmp(lpszLanguage, lpszName) == 0)
            return 452;
    return 449;
}

} // namespace GLoadingScreen

namespace {

enum Phase { kLoading = 0, kFinishing = 1, kFadingOut = 2, kDone = 3 };

constexpr double kFadeMillis = 500;
constexpr double kChannelMillis = 1500;

/** Everything one run of the loading screen keeps between frames. */
struct LoadingState {
    int32_t nPhase = kLoading;
    int32_t nNextLoad = GResources::kFirstLoadingId;
    int32_t nNextFinish = GResources::kFirstLoadingId;
    float fScreenAlpha = 0;
    float fChannelAlpha = 1;
    double fChannelMillis = kChannelMillis;
    float fBallAlpha[GLoadingScreen::kBalls] = {};
    float fTextY = 449;
    KSysThread *lpThread = nullptr;
};

/** Deletes a completed worker; a failure it found ends the game here, on the main thread. */
void retireWorker(LoadingState &state) {
    delete state.lpThread;
    state.lpThread = nullptr;
    GLoader::Failure failure = GLoader::takeWorkerFailure();
    if (failure.isSet())
        GLoader::abortWith(failure);
}

void startWorker(LoadingState &state) {
    state.lpThread = new KSysThread(GGame::loadThreadFunc, nullptr, state.nNextLoad);
    if (!state.lpThread->isStarted()) {
        // No thread to be had: load it here rather than skip it.
        KQRN::logMessage("Game: no loader thread; loading resource %d on the main thread", state.nNextLoad);
        GGame::loadThreadFunc(nullptr, state.nNextLoad);
    }
    state.nNextLoad++;
    if (state.nNextLoad > GResources::kLastResourceId)
        state.nPhase = kFinishing;
}

void doPhaseWork(LoadingState &state) {
    if (state.lpThread) {
        if (!state.lpThread->hasCompleted())
            return;
        retireWorker(state);
    }
    if (state.nPhase == kLoading) {
        if (state.fScreenAlpha >= 1)
            startWorker(state);
    } else if (state.nPhase == kFinishing) {
        GLoader::finishPicture(state.nNextFinish);
        state.nNextFinish++;
        if (state.nNextFinish > GResources::kLastLoadingPicture) {
            GGame::resetFrameClock();
            state.nPhase = kFadingOut;
        }
    }
}

void drawFrame(LoadingState &state, int32_t nBalls, float fStep) {
    GGame::_lpKWindow->setWorldView(0, 0, 0, 1, false);
    if (KGraphic *lpBackground = GGame::_lpGfx[G_GFX_LOADING])
        lpBackground->blitSplicedRectFxF(0, 0, 800, 600, 0, 0, 0, 1);
    const char *lpszText = GApp::getMessage(G_MSG_MAIN_LOADING);
    if (GGame::_lpFontSmall && lpszText)
        GGame::_lpFontSmall->drawStringCentered(lpszText, 0, 800, state.fTextY, -1, 1);
    KGraphic *lpBalls = GGame::_lpGfx[G_GFX_LOADING_BALLS];
    for (int32_t b = 0; b < nBalls; b++) {
        float &fAlpha = state.fBallAlpha[b];
        fAlpha = fAlpha + fStep > 1 ? 1 : fAlpha + fStep;
        float sx = static_cast<float>(b % 3) * 36, sy = b < 3 ? 0.0f : 36.0f;
        if (lpBalls)
            lpBalls->blitAlphaRectFxF(sx, sy, sx + 36, sy + 36, 304 + 32.0f * static_cast<float>(b), 486, 0,
                                      0.95f, fAlpha);
    }
}

/** One frame; false when the screen is done. */
bool runFrame(LoadingState &state) {
    double fElapsed = GGame::beginFrame(-1);
    float fStep = static_cast<float>(fElapsed / kFadeMillis);
    if (state.fChannelMillis > fElapsed) {
        state.fChannelMillis -= fElapsed;
    } else {
        state.fChannelMillis = 0;
        state.fChannelAlpha = state.fChannelAlpha > fStep ? state.fChannelAlpha - fStep : 0;
    }
    int32_t nBalls = GLoadingScreen::kBalls;
    if (state.nPhase == kLoading || state.nPhase == kFinishing) {
        state.fScreenAlpha = state.fScreenAlpha + fStep > 1 ? 1 : state.fScreenAlpha + fStep;
        nBalls = GLoadingScreen::ballCount(state.nNextLoad, state.nNextFinish);
    }
    drawFrame(state, nBalls, fStep);
    if (state.nPhase == kLoading || state.nPhase == kFinishing) {
        GGame::sleepMillis(20);
    } else if (state.nPhase == kFadingOut) {
        state.fScreenAlpha -= fStep;
        if (state.fScreenAlpha <= 0) {
            state.fScreenAlpha = 0;
            state.nPhase = kDone;
        }
    }
    KGraphic *lpChannel = GGame::_lpGfx[G_GFX_CHANNEL];
    if (state.fChannelAlpha > 0 && lpChannel)
        lpChannel->blitAlphaRectFxF(0, 0, 800, 600, 0, 0, 0, 1, state.fChannelAlpha);
    GGame::setGamma(state.fScreenAlpha > 0 ? state.fScreenAlpha : 0);
    GGame::endFrame();
    GGame::_lpKWindow->processEvents();
    if (state.nPhase == kDone)
        return false;
    doPhaseWork(state);
    return !GGame::_lpKWindow->isQuit();
}

} // namespace

void GGame::showLoadingScreen() {
    if (!_lpKWindow) {
        KQRN::logMessage("Game: the loading screen needs the game window");
        return;
    }
    LoadingState state;
    state.fTextY = GLoadingScreen::textY(_lpOptions ? _lpOptions->szLanguage : nullptr);
    setCursor(3);
    resetFrameClock();
    while (runFrame(state)) {
    }
    if (state.lpThread) {
        // A quit in the middle: wait for the worker, so that nothing loads behind our back.
        delete state.lpThread;
        state.lpThread = nullptr;
        GLoader::takeWorkerFailure();
    }
    unload(G_GFX_LOADING);
    unload(G_GFX_LOADING_BALLS);
}
