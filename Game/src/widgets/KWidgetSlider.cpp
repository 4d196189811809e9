// The slider: value and button placement, following the pointer while it is held, and the
// track drawn whole or stretched between two 2-pixel ends.

#include "KWidgetSlider.h"

#include "KGraphic.h"
#include "KInput.h"
#include "KWidgetButton.h"

namespace {

/** A zero size means the rest of the picture from the given corner. */
void completeSize(KGraphic *lpPicture, float x, float y, float &fWidth, float &fHeight) {
    // With a picture 256 wide, x = 200 and a width of 0, the width becomes 56. Without a picture a
    // zero stays zero. The sizes are references, so the caller's own variables change.
    if (lpPicture && fWidth == 0)
        fWidth = lpPicture->getWidth() - x;
    if (lpPicture && fHeight == 0)
        fHeight = lpPicture->getHeight() - y;
}

} // namespace

KWidgetSlider::KWidgetSlider(KWidget *lpParent, float x, float y, float fWidth, float fHeight,
                             float fBlendingFactor)
    : KWidget(lpParent, x, y, fWidth, fHeight, fBlendingFactor) {
    // The button must exist before any other method runs, since they use it without a null check.
    // It starts as large as the slider and so has no travel: setValue leaves it at 0 until
    // setButtonGraphic makes it narrower.
    _lpButton = new KWidgetButton(this, 0, 0, _fWidth, _fHeight, 1.0f);
    _lpButton->setLayer(_nLayer);
    _lpButton->_bDragTarget = true;
    _lpButton->setState(K_WIDGET_NORMAL);
    _lpButton->setVisibility(true);
    setState(K_WIDGET_NORMAL);
}

void KWidgetSlider::setBackgroundGraphic(KGraphic *lpPicture, float x, float y, float fWidth, float fHeight) {
    completeSize(lpPicture, x, y, fWidth, fHeight);
    // Just the pointer is kept, so the picture must outlive its use here. Null makes blit draw
    // nothing.
    _lpBackground = lpPicture;
    _fBgX = x;
    _fBgY = y;
    _fBgW = fWidth;
    _fBgH = fHeight;
}

void KWidgetSlider::setButtonGraphic(KWidgetState nState, KGraphic *lpPicture, float x, float y, float fWidth,
                                     float fHeight) {
    completeSize(lpPicture, x, y, fWidth, fHeight);
    // This puts the button back at the left end whatever _fValue holds, so a setValue has to
    // follow to place it again. With several states, the size given last is the one that counts
    // for the travel.
    _lpButton->KWidget::setPosition(0, 0, fWidth, fHeight);
    _lpButton->setGraphic(nState, lpPicture, x, y, fWidth, fHeight);
}

void KWidgetSlider::setValue(float fValue) {
    // A NaN fails both comparisons and ends at 0.
    if (!(fValue >= 0))
        fValue = 0;
    if (fValue > 1)
        fValue = 1;
    _fValue = fValue;
    // The button's left edge runs over the track less the button's own width: a track of 200, a
    // button of 40 and a value of 0.25 give 160 * 0.25 = 40.
    float fButtonX = (_fWidth - _lpButton->_fWidth) * fValue;
    _lpButton->KWidget::setPosition(fButtonX, _lpButton->_fY, _lpButton->_fWidth, _lpButton->_fHeight);
    // Raised on each call, even for an equal value or one set by code rather than by the pointer.
    _bValueChanged = true;
}

// Reading clears the flag, so a change is reported once, to whichever caller asks first.
bool KWidgetSlider::isValueChanged() {
    bool bChanged = _bValueChanged;
    _bValueChanged = false;
    return bChanged;
}

void KWidgetSlider::enableButtonOnClick(bool bEnable) { _lpButton->_bClickHook = bEnable; }

void KWidgetSlider::setLayer(int32_t nLayer) {
    _lpButton->setLayer(nLayer);
    KWidget::setLayer(nLayer);
}

bool KWidgetSlider::handleEvent(KEvent *lpEvent, bool &bHandled) {
    int32_t nType = lpEvent->nType;
    // Both coordinates at kPointerLeft mean there is no position; taken as one, it would make the
    // value jump.
    bool bPointerLeft = lpEvent->nMouseX == kPointerLeft && lpEvent->nMouseY == kPointerLeft;
    bool bDrag = nType == K_EVENT_MOUSEMOVE && !bPointerLeft && KInput::getLeftButtonState();
    if (nType == K_EVENT_MOUSEDOWN || bDrag) {
        // The button's centre follows the pointer; a button as wide as the track has no travel.
        float fButtonWidth = _lpButton->_fWidth;
        float fTravel = _fWidth - fButtonWidth;
        // With a track of 200 and a button of 40, a pointer at 100 gives (100 - 20) / 160 = 0.5. A
        // pointer at 10 gives -0.0625, which setValue clamps to 0.
        setValue(fTravel > 0 ? (static_cast<float>(lpEvent->nMouseX) - fButtonWidth / 2) / fTravel : 0.0f);
        if (nType == K_EVENT_MOUSEDOWN) {
            // The button goes to pressed and straight back, which lets an enabled click hook run
            // while its look ends as it was. Drag moves skip this, so holding the button does not
            // repeat the click.
            KWidgetState nPrevious = _lpButton->_nState;
            _lpButton->setState(K_WIDGET_PRESSED);
            _lpButton->setState(nPrevious);
        }
    }
    return KWidget::handleEvent(lpEvent, bHandled);
}

void KWidgetSlider::blit(float x, float y, float, float, float fWidth, float fHeight, float fBlend) {
    if (!_lpBackground)
        return;
    // The picture is centred in the height: 10 pixels in a slider of 20 start 5 below y.
    float fTop = y + (fHeight - _fBgH) / 2;
    short nX = static_cast<short>(x), nTop = static_cast<short>(fTop);
    if (_fBgW == fWidth) {
        _lpBackground->blitAlphaRectFx(_fBgX, _fBgY, _fBgX + _fBgW, _fBgY + _fBgH, nX, nTop, 0, 1, fBlend);
        return;
    }
    float sy2 = _fBgY + _fBgH;
    _lpBackground->blitAlphaRectFx(_fBgX, _fBgY, _fBgX + 2, sy2, nX, nTop, 0, 1, fBlend);
    // The middle takes all the stretching, so the ends keep their shape: for a picture 64 wide on
    // a slider of 200, 60 columns cover 196 pixels.
    _lpBackground->stretchAlphaRect(_fBgX + 2, _fBgY, _fBgX + _fBgW - 2, sy2, x + 2, fTop, x + fWidth - 2,
                                    fTop + _fBgH, fBlend, 0, false, false);
    _lpBackground->blitAlphaRectFx(_fBgX + _fBgW - 2, _fBgY, _fBgX + _fBgW, sy2,
                                   static_cast<short>(x + fWidth - 2), nTop, 0, 1, fBlend);
}
