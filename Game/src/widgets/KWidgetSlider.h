#pragma once
// A horizontal slider with a draggable button: music and sound volume, shake sensitivity.
// The value runs from 0 (button at the left end) to 1 (right end); screens poll
// isValueChanged.

#include "KWidget.h"

class KGraphic;
class KWidgetButton;

class KWidgetSlider : public KWidget {
public:
    KWidgetSlider(KWidget *lpParent, float x, float y, float fWidth, float fHeight, float fBlendingFactor);

    /** A width of 0 means the picture's width minus x, a height of 0 its height minus y. */
    void setBackgroundGraphic(KGraphic *lpPicture, float x, float y, float fWidth, float fHeight);
    /** The same defaults; the button takes this size. */
    void setButtonGraphic(KWidgetState nState, KGraphic *lpPicture, float x, float y, float fWidth, float fHeight);
    /** Clamps to 0..1 and places the button. */
    void setValue(float fValue);
    bool isValueChanged();
    /** Whether pressing the slider calls the button click hook. */
    void enableButtonOnClick(bool bEnable);

    void setLayer(int32_t nLayer) override;
    bool handleEvent(KEvent *lpEvent, bool &bHandled) override;
    void blit(float x, float y, float fLocalX, float fLocalY, float fWidth, float fHeight, float fBlend) override;

    KGraphic *_lpBackground = nullptr;
    float _fBgX = 0, _fBgY = 0, _fBgW = 0, _fBgH = 0;
    KWidgetButton *_lpButton = nullptr;
    float _fValue = 0;
    bool _bValueChanged = false;
};
