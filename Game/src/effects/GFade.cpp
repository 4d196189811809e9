// Timed fades.

#include "GFade.h"

// Moves a value in a straight line between two numbers after a delay, driven by the milliseconds
// given to update. initialize leaves a finished fade resting at 1, and startFade sets a new one
// going.
void GFade::initialize() {
    _fFadeFrom = _fFadeTo = _fFadeValue = 1;
    _fFadeDelay = _fFadeElapsed = _fFadeDuration = 0;
    _bFadeDone = true;
}

void GFade::startFade(float fFrom, float fTo, uint32_t nDelayMillis, uint32_t nDurationMillis) {
    _fFadeFrom = fFrom;
    _fFadeTo = fTo;
    _fFadeValue = fFrom;
    _fFadeDelay = nDelayMillis;
    _fFadeElapsed = 0;
    _fFadeDuration = nDurationMillis;
    _bFadeDone = false;
}

void GFade::update(double fMillis) {
    if (_bFadeDone) {
        _fFadeValue = _fFadeTo;
        return;
    }
    // A clock that went backwards or gave no number moves nothing.
    if (!(fMillis >= 0))
        fMillis = 0;
    if (_fFadeDelay > fMillis) {
        _fFadeDelay -= fMillis;
        return;
    }
    _fFadeDelay = 0;
    // Jumps straight to the end value and keeps the division below from dividing by zero.
    if (_fFadeDuration == 0) {
        _fFadeValue = _fFadeTo;
        _bFadeDone = true;
        return;
    }
    // Uses the time from before this call: 250 of 1000 ms gives a quarter of the way.
    float fShare = static_cast<float>(_fFadeElapsed / _fFadeDuration);
    _fFadeValue = _fFadeFrom + (_fFadeTo - _fFadeFrom) * fShare;
    _fFadeElapsed += fMillis;
    if (_fFadeElapsed >= _fFadeDuration) {
        _fFadeElapsed = _fFadeDuration;
        _bFadeDone = true;
    }
}
