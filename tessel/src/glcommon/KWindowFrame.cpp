// The frame loop: flipBackBuffer lays the overlay over the frame, presents it, pumps events,
// paces to the maximum frame rate (unless vertical sync already does) and keeps the mean of the
// last eight frame times.

#include "KWindowCommon.h"

#include "KEventClock.h"
#include "KGestureArea.h"
#include "KWindowListener.h"
#include "KWindowOverlay.h"

#include <sched.h>

namespace {

constexpr int64_t kBackgroundSleepMicroseconds = 250000;
constexpr double kMaxFrameSampleMs = 2000.0;

} // namespace

void KWindowCommon::waitWhileInBackground() {
    while (_bInBackground && !_bQuit) {
        KEventClock::sleepMicroseconds(kBackgroundSleepMicroseconds);
        processEvents();
    }
}

void KWindowCommon::flipBackBuffer(bool) {
    if (!_lpView)
        return;
    if (_bClipping)
        setClipRect(false, 0, 0, 0, 0);
    if (_fGamma < 1.0f && !_bInBackground)
        drawGammaOverlay(1.0f - _fGamma);
    drawOverlay();

    waitWhileInBackground();
    _lpView->endFrameAndPresent();
    _lpView->beginFrame(); // binds the view's frame buffer and sets the viewport of the game's area
    followView();
    KWindowListener::notifyBuffersFlipped(_nGLESVersion);

    processEvents();
    sched_yield();
    KGestureArea::updateAllAreas(_lpCallBack);
    waitWhileInBackground();

    // The frame time runs from flip to flip; the pacing sleep only covers the work done since
    // the previous flip's sleep ended, so that a sleep is not counted twice.
    int64_t nNow = KEventClock::getMilliseconds();
    if (_nLastFlipTime >= 0) {
        int64_t nElapsed = nNow - _nLastFlipTime;
        int64_t nWork = nNow - _nLastFlipEndTime;
        // Where vertical sync already holds the rate, a pacing sleep would only add a wait.
        int64_t nSleep = kPacingSleepMicroseconds(_nMaxFrameRate, nWork);
        if (nSleep > 0 && !kVsyncPacesFrames(_nMaxFrameRate, _lpView->getSwapPacing()))
            KEventClock::sleepMicroseconds(nSleep);
        runDelayedButtonUp(nElapsed);
        double fSample = static_cast<double>(nElapsed);
        if (fSample < 0)
            fSample = 0;
        if (fSample > kMaxFrameSampleMs)
            fSample = kMaxFrameSampleMs;
        pushFrameSample(fSample);
    }
    _nLastFlipTime = nNow;
    _nLastFlipEndTime = KEventClock::getMilliseconds();
}

void KWindowCommon::drawOverlay() {
    KWindowOverlay::Drawer lpDrawer = KWindowOverlay::getDrawer();
    if (!lpDrawer || _bInBackground || _bRenderingToTarget)
        return;
    const KMatrix projection = _matProjection, modelView = _matModelView;
    if (!lpDrawer(this))
        return;
    if (_bClipping)
        setClipRect(false, 0, 0, 0, 0);
    _matProjection = projection;
    _matModelView = modelView;
    loadProjection(_matProjection);
    loadModelView(_matModelView);
}

void KWindowCommon::runDelayedButtonUp(int64_t nElapsed) {
    if (_nPendingUpDelay < 0)
        return;
    if (nElapsed < _nPendingUpDelay) {
        _nPendingUpDelay -= nElapsed;
        return;
    }
    _nPendingUpDelay = -1;
    KEvent up = makeKEvent(K_EVENT_MOUSEUP);
    up.nMouseX = _nPendingUpX;
    up.nMouseY = _nPendingUpY;
    up.nMouseButton = 1;
    sendToCallBack(up);
    KEvent away = makeKEvent(K_EVENT_MOUSEMOVE);
    away.nMouseX = -1000;
    away.nMouseY = -1000;
    away.nMouseButton = 1;
    sendToCallBack(away);
}

void KWindowCommon::pushFrameSample(double fSample) {
    constexpr int32_t nWindow = 8;
    if (_nFrameTimeSampleCount == nWindow) {
        for (int32_t i = 1; i < nWindow; i++)
            _fFrameTimeSamples[i - 1] = _fFrameTimeSamples[i];
        _nFrameTimeSampleCount--;
    }
    _fFrameTimeSamples[_nFrameTimeSampleCount++] = fSample;
    double fSum = 0;
    for (int32_t i = 0; i < _nFrameTimeSampleCount; i++)
        fSum += _fFrameTimeSamples[i];
    _fFrameTime = fSum / _nFrameTimeSampleCount;
}

void KWindowCommon::resetFrameTime() {
    _nLastFlipTime = -1;
    _nLastFlipEndTime = -1;
    _nFrameTimeSampleCount = 0;
    _fFrameTime = 0;
}

double KWindowCommon::getFrameTime() {
    return _fFrameTime > 0 ? _fFrameTime : 1000.0 / 60.0;
}
