#pragma once
// A timed linear change of one value (an alpha, a zoom, a volume) from a start to an end value
// after a delay. The level, the minigame and the menus advance their fades with the elapsed
// time and read _fFadeValue and _bFadeDone directly.

#include "KObjectBase.h"

#include <cstdint>

class GFade : public KObjectBase {
public:
    GFade() = default;
    ~GFade() override = default;

    /** From, to and value 1; no delay, no duration; finished. */
    void initialize();
    /** The value becomes `from` at once and moves to `to` over the duration once the delay is
     *  over (at once when the duration is 0). */
    void startFade(float fFrom, float fTo, uint32_t nDelayMillis, uint32_t nDurationMillis);
    /** One step of fMillis. The step that ends the delay counts whole as change time; the value
     *  is taken from the time before the step, so it reaches the end value on the step after
     *  the one that finished the fade. A finished fade holds the end value. */
    void update(double fMillis);

    float _fFadeFrom = 1;
    float _fFadeTo = 1;
    float _fFadeValue = 1;
    double _fFadeDelay = 0;
    double _fFadeElapsed = 0;
    double _fFadeDuration = 0;
    bool _bFadeDone = true;
};
