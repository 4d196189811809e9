// The button: its look per state, the label placement, the press hook, the click flag and the
// keys that press it.

#include "KWidgetButton.h"

#include "GText.h"
#include "KGraphic.h"
#include "KSysDebug.h"
#include "KWidgetGraphic.h"
#include "KWidgetText.h"

// Keeps a picture child and a label child in step with the button's state. setState is the centre:
// it chooses the look, nudges the label by one unit while the button is down and shows the picture
// rectangle stored for that look. A release on the button and an answered key both end in
// completeClick, which raises the flag that isClicked reads and clears. Setters that can change
// the label's size measure it first and then place it, because the centring is computed from the
// measured size.
KWidgetButton::KWidgetButton(KWidget *lpParent, float x, float y, float fWidth, float fHeight,
                             float fBlendingFactor)
    : KWidget(lpParent, x, y, fWidth, fHeight, fBlendingFactor) {
    _lpGraphic = new KWidgetGraphic(this, 0, 0, _fWidth, _fHeight, 1.0f);
    _lpText = new KWidgetText(this, 0, 0, _fWidth, _fHeight, 1.0f);
    _lpGraphic->setLayer(_nLayer);
    _lpText->setLayer(_nLayer);
    _lpGraphic->setVisibility(true);
    _lpText->setVisibility(true);
    // Has to follow the creation of both children, because setState writes to the label and to the
    // picture.
    setState(K_WIDGET_NORMAL);
}

// The children are deleted with the others by the base destructor.
KWidgetButton::~KWidgetButton() {
    _lpGraphic = nullptr;
    _lpText = nullptr;
}

// The flag is not a count: two clicks completed between two polls are reported as one, and a
// second caller in the same frame gets false.
bool KWidgetButton::isClicked() {
    bool bClicked = _bClicked;
    _bClicked = false;
    return bClicked;
}

void KWidgetButton::setMode(int32_t nMode) {
    if (nMode == _nMode)
        return;
    _nMode = nMode;
    updateTextPosition();
}

void KWidgetButton::setSelection(bool bSelected) {
    if (_nMode != 1 || bSelected == _bSelected)
        return;
    _bSelected = bSelected;
    // Pass through two other states so that the look is redrawn; the state stays as it was.
    KWidgetState nState = _nState;
    // SELECTED comes before PRESSED so that the click hook stays silent: setState runs it only
    // when the current state is neither of the two. Setting nState directly would take the early
    // return for an unchanged state and leave the old look in place.
    setState(K_WIDGET_SELECTED);
    setState(K_WIDGET_PRESSED);
    setState(nState);
}

void KWidgetButton::setGraphic(KWidgetState nState, KGraphic *lpPicture, float x, float y, float fWidth,
                               float fHeight) {
    KAssert(nState >= 0 && nState < kStates);
    if (nState < 0 || nState >= kStates)
        return;
    _lpStateGraphic[nState] = lpPicture;
    _fStateX[nState] = x;
    _fStateY[nState] = y;
    _fStateW[nState] = fWidth;
    _fStateH[nState] = fHeight;
    // The rectangle just stored may belong to the look on screen, so it is shown at once instead
    // of at the next state change.
    showLook(lookOf(_nState));
    _lpGraphic->KWidget::setPosition(0, 0, _fWidth, _fHeight);
}

void KWidgetButton::setGraphic(KGraphic *lpPicture, float x, float y, float fWidth, float fHeight) {
    if (lpPicture && fWidth == 0)
        fWidth = lpPicture->getWidth();
    if (lpPicture && fHeight == 0)
        fHeight = lpPicture->getHeight();
    // Whole units per state: a strip 203 high gives frames of 40 at offsets 0, 40, 80, 120 and
    // 160, and the last 3 rows go unused. With a null picture and zero sizes every state gets an
    // empty rectangle, which showLook turns into no picture.
    int32_t nFrameHeight = static_cast<int32_t>(fHeight) / kStates;
    for (KWidgetState nState = 0; nState < kStates; nState++)
        setGraphic(nState, lpPicture, x, y + static_cast<float>(nState * nFrameHeight), fWidth,
                   static_cast<float>(nFrameHeight));
}

void KWidgetButton::setText(const char *lpszText) {
    _lpText->setText(lpszText);
    updateTextDimensions();
    updateTextPosition();
}

void KWidgetButton::setFont(GText *lpFont, float fHeight) {
    _fFontHeight = fHeight;
    _lpText->setFont(lpFont);
    updateTextDimensions();
    updateTextPosition();
}

void KWidgetButton::setTextZoom(float fZoom) {
    _lpText->setZoom(fZoom);
    updateTextDimensions();
    updateTextPosition();
}

void KWidgetButton::fitTextZoom(float fZoom) {
    _lpText->fitZoom(fZoom);
    updateTextDimensions();
    updateTextPosition();
}

void KWidgetButton::setKerning(float fKerning) {
    _lpText->setKerning(fKerning);
    updateTextDimensions();
    updateTextPosition();
}

void KWidgetButton::setTextOffset(float x, float y) {
    _fTextOffsetX = x;
    _fTextOffsetY = y;
    updateTextPosition();
}

void KWidgetButton::setGraphicZoom(float fZoom) {
    _lpGraphic->_fZoom = fZoom;
    updateTextDimensions();
    updateTextPosition();
}

void KWidgetButton::setGraphicZoomAnchor(bool bAnchor) { _lpGraphic->_bZoomAnchor = bAnchor; }

void KWidgetButton::setGraphicAngle(float fAngle) { _lpGraphic->_fAngle = fAngle; }

// Without a font the previous measurements stay. A width of -1 from the font counts as 0, which
// puts the label's left edge at the button's centre.
void KWidgetButton::updateTextDimensions() {
    GText *lpFont = _lpText->_lpFont;
    if (!lpFont)
        return;
    float fWidth = lpFont->getStringWidth(_lpText->_szText, _lpText->_fKerningArg, _lpText->_fZoomArg, false);
    _fTextWidth = fWidth == -1 ? 0 : fWidth;
    _fTextHeight = _fFontHeight;
}

void KWidgetButton::updateTextPosition() {
    // A pressed toggle 100 wide with a label 60 wide gives 20 + 1 + 10 = 31 before the text
    // offset. A label wider than the button gets a negative start and overhangs both sides
    // equally.
    float x = (_fWidth - _fTextWidth) / 2 + _fPressOffsetX + (_nMode == 1 ? 10.0f : 0.0f) + _fTextOffsetX;
    float y = (_fHeight - _fTextHeight) / 2 + _fPressOffsetY + _fTextOffsetY;
    _lpText->KWidget::setPosition(x, y, _fTextWidth, _fTextHeight);
}

// The children must share the button's layer: drawing stops at a widget of another layer, so a
// child with a different one would be skipped whenever its button is drawn.
void KWidgetButton::setLayer(int32_t nLayer) {
    _lpGraphic->setLayer(nLayer);
    _lpText->setLayer(nLayer);
    KWidget::setLayer(nLayer);
}

// Selection outranks every state, disabled included; only the picture and the press offset follow
// this, while the label's fading follows the real state.
KWidgetState KWidgetButton::lookOf(KWidgetState nState) const {
    if ((_nMode == 1 && nState == K_WIDGET_PRESSED) || _bSelected)
        return K_WIDGET_SELECTED;
    return nState;
}

void KWidgetButton::showLook(KWidgetState nLook) {
    if (nLook < 0 || nLook >= kStates)
        return;
    KGraphic *lpPicture = _lpStateGraphic[nLook];
    if (lpPicture && _fStateW[nLook] != 0 && _fStateH[nLook] != 0) {
        _lpGraphic->setGraphic(lpPicture, _fStateX[nLook], _fStateY[nLook], _fStateW[nLook], _fStateH[nLook]);
    } else {
        // Clearing the picture keeps a state without a rectangle from showing the previous state's
        // image.
        _lpGraphic->_lpPicture = nullptr;
        _lpGraphic->_fSrcX = _lpGraphic->_fSrcY = _lpGraphic->_fSrcW = _lpGraphic->_fSrcH = 0;
    }
}

void KWidgetButton::setState(KWidgetState nState) {
    KWidgetState nCurrent = _nState;
    // The hook runs at the press itself, not when the pointer slides back onto a held button.
    if (nCurrent != K_WIDGET_PRESSED && nCurrent != K_WIDGET_SELECTED && nState == K_WIDGET_PRESSED &&
        _lpWidClicked != this && !isInMotion() && _bClickHook && _lpOnClick)
        _lpOnClick();
    if (nState == nCurrent) {
        KWidget::setState(nState);
        return;
    }
    _lpText->setBlendingFactor(nState == K_WIDGET_DISABLED ? 0.6f : 1.0f);
    KWidgetState nLook = lookOf(nState);
    bool bDown = nLook == K_WIDGET_PRESSED || nLook == K_WIDGET_SELECTED;
    _fPressOffsetX = _fPressOffsetY = bDown ? 1.0f : 0.0f;
    updateTextPosition();
    showLook(nLook);
    KWidget::setState(nState);
}

// Takes the first slot that is free or already holds the key, so repeating a key uses no second
// slot. A third distinct key is not stored.
void KWidgetButton::answerKey(int32_t nKeyCode) {
    for (int32_t &nKey : _nKeys)
        if (nKey == 0 || nKey == nKeyCode) {
            nKey = nKeyCode;
            return;
        }
    KAssert(false); // a third key
}

void KWidgetButton::answerCloseKeys() {
    answerKey(K_KEY_RETURN);
    answerKey(K_KEY_ESCAPE);
}

bool KWidgetButton::pressForKey(int32_t nKeyCode) {
    // Zero marks a free slot, so it is refused first; otherwise a button with no keys would match
    // it.
    if (nKeyCode == 0 || (_nKeys[0] != nKeyCode && _nKeys[1] != nKeyCode))
        return false;
    // A key press does not pass through setState, so the hook is called here.
    if (_bClickHook && _lpOnClick)
        _lpOnClick();
    completeClick();
    return true;
}

// A click only ever selects a toggle; deselecting it takes setSelection(false).
void KWidgetButton::completeClick() {
    if (_nMode == 1)
        _bSelected = true;
    _bClicked = true;
}

bool KWidgetButton::handleEvent(KEvent *lpEvent, bool &bHandled) {
    // The state is tested before the base class handles the release and may change it. Selecting
    // first also means that any state change made there already draws the selected look.
    if (lpEvent->nType == K_EVENT_MOUSEUP && _nState == K_WIDGET_PRESSED)
        completeClick();
    return KWidget::handleEvent(lpEvent, bHandled);
}
