#pragma once
// A number shown as a row of rolling digit wheels, like a mechanical counter: the score and
// coin counters. Each wheel rolls upwards towards its target digit, one digit every 300 ms, and
// comes to rest on it.
// The digit picture holds 100 frames of 19 x 28 pixels, 13 to a row; frame 10d shows digit d.

#include "KWidget.h"

class KGraphic;

class GWidgetNumber : public KWidget {
public:
    static constexpr int32_t kMaxDigits = 10;
    static constexpr float kDigitWidth = 19;
    static constexpr float kDigitHeight = 28;
    static constexpr int32_t kFramesPerRow = 13;

    GWidgetNumber(KWidget *lpParent, float x, float y, float fWidth, float fHeight, float fBlendingFactor);
    /** The picture is not owned: it is only forgotten. */
    ~GWidgetNumber() override;

    void setGraphic(KGraphic *lpPicture);
    /** 0 to 10 digits; more are refused and clamped to 10. */
    void setDigits(int32_t nDigits);
    /** Shows the number at once, without rolling. */
    void initializeNumber(uint32_t nNumber);
    /** The wheels roll to the number. */
    void setNumber(uint32_t nNumber);

    void move(double fElapsedMillis) override;
    void blit(float x, float y, float fLocalX, float fLocalY, float fWidth, float fHeight, float fBlend) override;

    KGraphic *_lpDigitGraphic = nullptr;
    int32_t _nDigits = 0;
    float _fCurrent[kMaxDigits] = {};
    float _fTarget[kMaxDigits] = {};
    uint32_t _nNumber = 0;

private:
    /** Splits the number into the shown digits, the last one the lowest. */
    void setTargets(uint32_t nNumber);
};
