// The frame clock shared by every screen loop: the mean of the last eight frame times, an
// optional minimum frame time, the screen fade drawn over a frame, and the cursor id.

#include "GGame.h"

#include "KGraphic.h"
#include "KMiscTools.h"
#include "KSysThread.h"
#include "KWindow.h"

namespace {

// Keeps a sliding window of frame durations in GGame::_fFrameTime, and beginFrame returns their
// mean as the time to animate by. resetFrameClock must come before a loop's first beginFrame, or
// the time since the last frame start counts as one long frame. endFrame draws the overlay before
// flipping, so the overlay is part of the shown frame.
constexpr double kDefaultFrameMillis = 14;
constexpr uint32_t kLongestFrameMillis = 5000;

uint32_t now() {
    return GGame::_lpClockSource ? GGame::_lpClockSource() : KMiscTools::getMilliseconds();
}

double meanFrameTime() {
    double fSum = 0;
    for (double fTime : GGame::_fFrameTime)
        fSum += fTime;
    return fSum * 0.125;
}

} // namespace

uint32_t GGame::readClock() { return now(); }

void GGame::resetFrameClock() {
    for (double &fTime : _fFrameTime)
        fTime = kDefaultFrameMillis;
    _nFrameStartMillis = now();
    _fIdleMillis = 0;
}

double GGame::beginFrame(double fMinMillis) {
    // The window shifts once a call; the loop below only rewrites slot 7, measured from the same
    // previous start.
    for (int32_t i = 0; i < 7; i++)
        _fFrameTime[i] = _fFrameTime[i + 1];
    uint32_t nPrevious = _nFrameStartMillis;
    for (;;) {
        uint32_t nNow = now();
        _nFrameStartMillis = nNow;
        if (nNow < nPrevious || _bPauseReq) {
            _fIdleMillis = 0;
            // After a pause or a clock that ran backwards, the frame counts as 14 ms.
            nPrevious = nNow - static_cast<uint32_t>(kDefaultFrameMillis);
            _bPauseReq = false;
        } else if (nNow - nPrevious > kLongestFrameMillis) {
            // Caps one frame at 5000 ms, so after seven of 14 ms the mean is at most 637.25.
            nPrevious = nNow - kLongestFrameMillis;
        }
        _fFrameTime[7] = static_cast<double>(nNow - nPrevious);
        if (_lpKWindow)
            _lpKWindow->processEvents();
        double fMean = meanFrameTime();
        if (fMean < 0) {
            for (double &fTime : _fFrameTime)
                fTime = kDefaultFrameMillis;
            fMean = 0;
        }
        // The mean is held to the minimum, not the single frame: with fMinMillis 16 and seven
        // slots of 14, the newest must reach 30.
        if (fMinMillis - fMean > 0) {
            sleepMillis(1);
            continue;
        }
        _fWidgetElapsedMillis = fMean;
        return fMean;
    }
}

void GGame::endFrame() {
    if (_lpFrameOverlay)
        _lpFrameOverlay();
    if (_lpKWindow)
        _lpKWindow->flipBackBuffer(true);
    sleepMillis(0);
}

double GGame::getElapsed() {
    double fMean = meanFrameTime();
    return fMean < 0 ? 0 : fMean;
}

void GGame::setGamma(float fLevel) {
    // A level of 0.25 passes 0.75 as the last argument; 1 or more draws nothing.
    if (fLevel < 1 && _lpGammaGraphics)
        _lpGammaGraphics->drawRect(-1, -1, 800, 600, 0, 0, 0, 1 - fLevel);
}

void GGame::setCursor(int32_t nCursor) { _nCursor = nCursor; }

void GGame::setDithering(bool) {}

void GGame::sleepMillis(int32_t nMilliseconds) {
    if (_lpSleepFunction)
        _lpSleepFunction(nMilliseconds);
    else
        KSysThread::sleep(nMilliseconds);
}
