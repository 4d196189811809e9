// The rolling-digit counter: splitting the number, rolling the wheels, drawing their frames.

#include "GWidgetNumber.h"

#include "KGraphic.h"
#include "KSysDebug.h"

#include <cmath>

namespace {

/** The digits round a wheel, and how near its digit a rolling wheel is set on it. */
constexpr float kWheelDigits = 10;
constexpr float kStop = 0.1f;

} // namespace

GWidgetNumber::GWidgetNumber(KWidget *lpParent, float x, float y, float fWidth, float fHeight,
                             float fBlendingFactor)
    : KWidget(lpParent, x, y, fWidth, fHeight, fBlendingFactor) {}

GWidgetNumber::~GWidgetNumber() { _lpDigitGraphic = nullptr; }

void GWidgetNumber::setGraphic(KGraphic *lpPicture) { _lpDigitGraphic = lpPicture; }

void GWidgetNumber::setDigits(int32_t nDigits) {
    KAssert(nDigits >= 0 && nDigits <= kMaxDigits);
    _nDigits = nDigits < 0 ? 0 : (nDigits > kMaxDigits ? kMaxDigits : nDigits);
}

void GWidgetNumber::setTargets(uint32_t nNumber) {
    _nNumber = nNumber;
    for (int32_t i = _nDigits - 1; i >= 0; i--) {
        _fTarget[i] = static_cast<float>(nNumber % 10);
        nNumber /= 10;
    }
}

void GWidgetNumber::initializeNumber(uint32_t nNumber) {
    setTargets(nNumber);
    for (int32_t i = 0; i < _nDigits; i++)
        _fCurrent[i] = _fTarget[i];
}

void GWidgetNumber::setNumber(uint32_t nNumber) { setTargets(nNumber); }

void GWidgetNumber::move(double fElapsedMillis) {
    if (fElapsedMillis <= 0 || fElapsedMillis > 500 || _nDigits == 0)
        return;
    const float fStep = static_cast<float>(fElapsedMillis / 300);
    for (int32_t i = 0; i < _nDigits; i++) {
        // Wheels only roll upwards, through 9 to 0. A wheel that comes within a tenth of its digit
        // is set on it, so that it shows the digit's own frame, and a long frame lands it there
        // rather than carrying it past into another turn.
        const float fAhead = std::fmod(_fTarget[i] - _fCurrent[i] + kWheelDigits, kWheelDigits);
        if (fAhead - fStep <= kStop || fAhead >= kWheelDigits - kStop) {
            _fCurrent[i] = _fTarget[i];
            continue;
        }
        _fCurrent[i] = std::fmod(_fCurrent[i] + fStep, kWheelDigits);
    }
}

void GWidgetNumber::blit(float x, float y, float fLocalX, float fLocalY, float, float, float fBlend) {
    if (!_lpDigitGraphic || _nDigits == 0)
        return;
    for (int32_t i = 0; i < _nDigits; i++) {
        int32_t nFrame = static_cast<int32_t>(_fCurrent[i] * 10);
        float sx = static_cast<float>(nFrame % kFramesPerRow) * kDigitWidth;
        float sy = static_cast<float>(nFrame / kFramesPerRow) * kDigitHeight;
        _lpDigitGraphic->blitAlphaRectFxF(sx, sy, sx + kDigitWidth, sy + kDigitHeight,
                                          x - fLocalX + kDigitWidth * static_cast<float>(i), y - fLocalY, 0, 1,
                                          fBlend, false, false, 0, 0);
    }
}
