// The demonstration on the start card of world 1's minigames, drawn over the card as it slides:
// in the left frame a shot rises into a balloon, which pops and drops a coin; in the right frame
// a mine bobs. It runs on a 4-second cycle of the time shown, so it plays at one speed at any
// frame rate: every fade and the coin's fall are rates per millisecond (set so that a 60 Hz
// display shows what the card was drawn for), not steps per frame.

#include "GMinigame.h"

#include "GGame.h"
#include "GLevel.h"
#include "GLevelUi.h"
#include "GMinigameBursts.h"
#include "GMinigameIds.h"
#include "KGraphic.h"
#include "KWidget.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

constexpr int32_t kInsertPicture = 26;
constexpr int32_t kCoinPicture = 130;
constexpr int32_t kDemoList = 13;
constexpr double kCycleMillis = 4000;
/** The frame time the demonstration's steps were made for (60 Hz). */
constexpr double kFrameMillis = 1000.0 / 60;
/** After the pop: the balloon's opacity and its glow fade, and the coin falls. */
constexpr double kPopFadePerMilli = 1.7 / (kFrameMillis * kFrameMillis);
constexpr double kGlowFadePerMilli = 0.17 / (kFrameMillis * kFrameMillis);
constexpr double kCoinFallPerMilli2 = 0.23925 / (kFrameMillis * kFrameMillis * kFrameMillis);
constexpr double kTrailFloor = -200;
constexpr double kTrailStep = 5;

double radians(double fDegrees) { return fDegrees * std::numbers::pi / 180; }

} // namespace

void GMinigame::blitDemo(double fElapsed) {
    GLevel *lpLevel = GGame::_lpLevel;
    if (!_lpStartupCard || !lpLevel)
        return;
    float w = 0, h = 0;
    GLevelUi::pictureSize(G_GFX_BIG_SCREEN_BLANK, w, h);
    const float X0 = _lpStartupCard->_fX + (GLevelUi::kScreenWidth - w) / 2;
    const float Y0 = _lpStartupCard->_fY + (GLevelUi::barTop() - h) / 2;
    const float b = _lpStartupCard->_fBlendingFactor;
    const double e = fElapsed < 0.00001 ? 0.00001 : fElapsed;
    _fDemoClock += fElapsed;
    const double t = std::fmod(_fDemoClock, kCycleMillis);
    if (t < 500) {
        _bDemoPopped = false;
        _fDemoBalloonAlpha = 1;
        _fDemoGlow = 0;
        _fDemoSpin[0] = _fDemoSpin[1] = 0;
    }

    if (KGraphic *lpInsert = GLevelUi::picture(kInsertPicture)) {
        for (float x : {X0 + 73, X0 + w - 273})
            lpInsert->stretchAlphaRect(0, 0, 242, 155, x, Y0 + 119, x + 200, Y0 + 119 + 128, b);
    }

    // The balloon drifts up, is hit and pops.
    KGraphic *lpSheet = GLevelUi::picture(GMinigameIds::kBalloonSheet);
    const float fBalloonX = X0 + 124;
    const float fBalloonY = t < 2000 ? Y0 + 114 + float((2000 - t) * 50 / 2000) : Y0 + 114;
    const float fShow = t < 500 ? float(t / 500) : 1.0f;
    const float fAlpha = fShow * _fDemoBalloonAlpha * b * 0.8f;
    if (lpSheet) {
        lpSheet->blitAlphaRectFxF(123, 3, 221, 101, fBalloonX, fBalloonY, 0, 0.5f, fAlpha);
        if (_fDemoGlow > 0) {
            lpSheet->setAlphaMode(0);
            lpSheet->blitAlphaRectFxF(123, 3, 221, 101, fBalloonX, fBalloonY, 0, 0.5f, fAlpha * _fDemoGlow);
            lpSheet->setAlphaMode(1);
        }
    }
    // A popped balloon fades by the time since the last frame; the frame of the pop does not.
    if (_bDemoPopped) {
        _fDemoBalloonAlpha = float(std::max(0.0, _fDemoBalloonAlpha - kPopFadePerMilli * e));
        _fDemoGlow = float(std::max(0.0, _fDemoGlow - kGlowFadePerMilli * e));
    }
    if (t >= 1900 && !_bDemoPopped) {
        _bDemoPopped = true;
        _fDemoGlow = 1;
        if (KWidget::_nAnimCount == 0)
            GMinigameBursts::pop(lpLevel->_particles[kDemoList], GPoint{fBalloonX + 49.0, fBalloonY + 49.0}, 128, 50,
                                 100);
    }

    // The shot's trail, a pair of sparks every 5 ms while it rises into the balloon.
    _fDemoTrailTimer = std::max(kTrailFloor, _fDemoTrailTimer - fElapsed);
    if (KWidget::_nAnimCount != 0) {
        _fDemoTrailTimer = 1;
    } else {
        for (; _fDemoTrailTimer <= 0; _fDemoTrailTimer += kTrailStep)
            if (t >= 1750 && t <= 2000)
                GMinigameBursts::trail(lpLevel->_particles[kDemoList],
                                       GPoint{X0 + 173.0, Y0 + 139 + 92 * (2000 - t) / 250});
    }

    // The coin falls out of the balloon, spinning and rocking, and fades out at the bottom.
    if (t >= 2000) {
        const double fFalling = t - 2000;
        _fDemoSpin[0] = float(kCoinFallPerMilli2 * fFalling);
        _fDemoSpin[1] = float(kCoinFallPerMilli2 * fFalling * fFalling / 2);
        const float fCoinAlpha = t < 3500 ? b : float((3700 - t) / 250) * b;
        KGraphic *lpCoin = GLevelUi::picture(kCoinPicture);
        if (lpCoin && fCoinAlpha > 0) {
            const int32_t nFrame = (int32_t(t * 0.02) + 10) % 36;
            const float sx = float(nFrame % 12) * 42, sy = 200 + float(nFrame / 12) * 42;
            lpCoin->blitAlphaRectFxF(sx, sy, sx + 42, sy + 42, X0 + 152, Y0 + 132 + _fDemoSpin[1],
                                     float(5 * std::sin(radians(t * 0.4))), 1, fCoinAlpha);
        }
    }

    // The mine bobs by a pixel.
    if (lpSheet)
        lpSheet->blitAlphaRectFxF(233, 103, 331, 205, X0 + w - 222,
                                  Y0 + 130 + float(std::sin(radians(0.25 * _fDemoClock + 200))), 0, 0.75f, b);
}
