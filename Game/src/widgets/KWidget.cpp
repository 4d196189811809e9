// The widget node's life: construction under a parent, destruction of its subtree, the plain
// setters and the two timed animations.

#include "KWidget.h"

#include "KSysDebug.h"
#include "KWindow.h"

#include <algorithm>

KWidget::KWidget(KWindow *lpWindow) {
    // A second root is a broken invariant; it still takes over.
    KAssert(_lpWidRoot == nullptr);
    KAssert(lpWindow != nullptr);
    if (lpWindow) {
        _fWidth = static_cast<float>(std::max(lpWindow->getWindowWidth(), 0));
        _fHeight = static_cast<float>(std::max(lpWindow->getWindowHeight(), 0));
    }
    _nState = K_WIDGET_NORMAL;
    _lpKWindow = lpWindow;
    _lpWidRoot = this;
    _lpWidKbdFocus = this;
    _lpWidOver = nullptr;
    _lpWidClicked = nullptr;
    _nAnimCount = 0;
    _fElapsedMillis = 0;
    _nDrawnLayers = 0;
}

KWidget::KWidget(KWidget *lpParent, float x, float y, float fWidth, float fHeight, float fBlendingFactor)
    : _fWidth(std::max(fWidth, 0.0f)), _fHeight(std::max(fHeight, 0.0f)), _lpParent(lpParent), _fX(x), _fY(y),
      _fBlendingFactor(fBlendingFactor) {
    KAssert(_lpWidRoot != nullptr);
    KAssert(lpParent != nullptr);
    KAssert(fWidth >= 0 && fHeight >= 0);
    if (lpParent) {
        lpParent->_children.addToTail(this);
        KWidget::setLayer(lpParent->_nLayer);
    }
}

KWidget::~KWidget() {
    if (_lpParent)
        _bVisible = false;
    // Running animations of this widget are no longer counted.
    for (bool bRunning : {_bMoveAnim, _bBlendAnim}) {
        if (bRunning && _nAnimCount > 0)
            _nAnimCount--;
    }
    _bMoveAnim = _bBlendAnim = false;
    // Each child unlinks itself from this list when it is deleted.
    while (_children._lpHead)
        delete _children._lpHead;
    if (_lpParent) {
        _lpParent->_children.remove(this);
        _lpParent = nullptr;
    }
    if (_lpWidKbdFocus == this)
        _lpWidKbdFocus = _lpWidRoot == this ? nullptr : _lpWidRoot;
    if (_lpWidClicked == this)
        _lpWidClicked = nullptr;
    if (_lpWidOver == this)
        _lpWidOver = nullptr;
    if (_lpWidRoot == this)
        _lpWidRoot = nullptr;
    _fWidth = _fHeight = 0;
}

void KWidget::setLayer(int32_t nLayer) { _nLayer = nLayer; }

void KWidget::setState(KWidgetState nState) { _nState = nState; }

void KWidget::setBlendingFactor(float fBlendingFactor) { _fBlendingFactor = fBlendingFactor; }

void KWidget::move(double) {}

void KWidget::blit(float, float, float, float, float, float, float) {}

void KWidget::postBlit(float, float, float, float, float, float, float) {}

void KWidget::setVisibility(bool bVisible) { _bVisible = bVisible; }

void KWidget::setPosition(float x, float y, float fWidth, float fHeight) {
    KAssert(fWidth >= 0 && fHeight >= 0);
    _fX = x;
    _fY = y;
    _fWidth = std::max(fWidth, 0.0f);
    _fHeight = std::max(fHeight, 0.0f);
}

void KWidget::moveToHead() {
    if (!_lpParent)
        return;
    _lpParent->_children.remove(this);
    _lpParent->_children.addToHead(this);
}

void KWidget::getScreenPosition(float &x, float &y) const {
    x = y = 0;
    for (const KWidget *lpWidget = this; lpWidget; lpWidget = lpWidget->_lpParent) {
        x += lpWidget->_fX;
        y += lpWidget->_fY;
    }
}

// ---- Animations ----

namespace {

/** Starts or restarts one animation; a running one is not counted twice. */
void startAnimation(bool &bRunning, double &fDelay, double &fDuration, double &fElapsed, uint32_t nDelay,
                    uint32_t nDuration) {
    fDelay = nDelay;
    fDuration = nDuration;
    fElapsed = 0;
    if (!bRunning) {
        bRunning = true;
        KWidget::_nAnimCount++;
    }
}

/** One frame of an animation's clock: false while nothing changes (not running, or a delay
 *  still running out); else the progress 0 to 1. A duration of 0 ends at once. */
bool stepAnimation(bool bRunning, double &fDelay, double fDuration, double &fElapsed, double &fProgress) {
    if (!bRunning)
        return false;
    double dt = std::max(KWidget::_fElapsedMillis, 1.0);
    if (fDelay > 0) {
        // The frame that ends the delay changes nothing; the rest of it is dropped.
        fDelay = dt >= fDelay ? 0 : fDelay - dt;
        return false;
    }
    fElapsed = std::min(fElapsed + dt, fDuration);
    fProgress = fDuration > 0 ? fElapsed / fDuration : 1.0;
    return true;
}

} // namespace

void KWidget::animatePosition(float fFromX, float fFromY, float fToX, float fToY, uint32_t nDelay,
                              uint32_t nDuration) {
    _fMoveFromX = fFromX;
    _fMoveFromY = fFromY;
    _fMoveToX = fToX;
    _fMoveToY = fToY;
    startAnimation(_bMoveAnim, _fMoveDelay, _fMoveDuration, _fMoveElapsed, nDelay, nDuration);
}

void KWidget::animateBlendingFactor(float fFrom, float fTo, uint32_t nDelay, uint32_t nDuration) {
    _fBlendFrom = fFrom;
    _fBlendTo = fTo;
    startAnimation(_bBlendAnim, _fBlendDelay, _fBlendDuration, _fBlendElapsed, nDelay, nDuration);
}

void KWidget::execMovementAnim() {
    double fProgress = 0;
    if (!stepAnimation(_bMoveAnim, _fMoveDelay, _fMoveDuration, _fMoveElapsed, fProgress))
        return;
    float t = static_cast<float>(fProgress);
    KWidget::setPosition(_fMoveFromX + (_fMoveToX - _fMoveFromX) * t, _fMoveFromY + (_fMoveToY - _fMoveFromY) * t,
                         _fWidth, _fHeight);
    if (_fMoveElapsed >= _fMoveDuration) {
        endAnimation();
        _bMoveAnim = false;
        // The hover state follows the widget that came to rest (sent twice, as always).
        if (_nAnimCount == 0 && (_nXMouse != -1 || _nYMouse != -1)) {
            refreshMouseOver();
            refreshMouseOver();
        }
    }
}

void KWidget::execBlendAnim() {
    double fProgress = 0;
    if (!stepAnimation(_bBlendAnim, _fBlendDelay, _fBlendDuration, _fBlendElapsed, fProgress))
        return;
    setBlendingFactor(static_cast<float>(_fBlendFrom + (static_cast<double>(_fBlendTo) - _fBlendFrom) * fProgress));
    if (_fBlendElapsed >= _fBlendDuration) {
        endAnimation();
        _bBlendAnim = false;
        if (_nAnimCount == 0 && (_nXMouse != -1 || _nYMouse != -1))
            refreshMouseOver();
    }
}

void KWidget::endAnimation() {
    KAssert(_nAnimCount > 0);
    if (_nAnimCount > 0)
        _nAnimCount--;
}
