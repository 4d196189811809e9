// The event callback of the game and the routing of events through the widget tree: the game's
// own events first, Return and Esc to the button on top that answers them (else Esc to the
// game), keys to the focus widget, pointer events to the topmost widget under the pointer, hover
// hand-over, and the drag hand-over of a held slider button. A widget in motion (moving or
// fading, or inside one that is) takes nothing but a release: a press landing on it ends there,
// so that a panel sliding in or away is never pressed on its way, while every widget at rest
// takes its presses whatever moves elsewhere.

#include "KWidget.h"
#include "KWidgetGameEvents.h"

#include "KInput.h"

namespace {

bool isPointerEvent(int32_t nType) {
    return nType == K_EVENT_MOUSEMOVE || nType == K_EVENT_MOUSEUP || nType == K_EVENT_MOUSEDOWN ||
           nType == K_EVENT_WHEEL;
}

} // namespace

bool KWidget::dispatchEvent(KEvent *lpEvent) {
    if (!lpEvent)
        return true;
    KWidgetGameEvents *lpGame = _lpGameEvents;
    switch (lpEvent->nType) {
    case K_EVENT_ACTIVATED:
    case K_EVENT_DEACTIVATED:
        if (lpGame)
            lpGame->handleFocus(lpEvent->nType == K_EVENT_ACTIVATED);
        break;
    case K_EVENT_MUSIC_PLAYER:
        if (lpGame)
            lpGame->musicPlayerChanged();
        break;
    case K_EVENT_GAME_CENTER:
        if (lpGame)
            lpGame->gameServiceResult(lpEvent->nGameCenterKind, lpEvent->nGameCenterCount);
        break;
    case K_EVENT_MAIL:
        if (lpGame)
            lpGame->mailClosed(lpEvent->nMailResult);
        break;
    case K_EVENT_WEB_VIEW:
        if (lpGame)
            lpGame->webPageClosed(lpEvent->nWebViewResult != 0);
        break;
    case K_EVENT_TOUCH:
        // The tree never sees touches; true lets the window emulate the pointer.
        if (lpGame)
            lpGame->handleDeviceEvent(lpEvent);
        return true;
    case K_EVENT_ACCELEROMETER:
        if (lpGame)
            lpGame->handleDeviceEvent(lpEvent);
        return false;
    case K_EVENT_KEYDOWN:
        // A requester on top answers its own keys; the game sees the others.
        if (_lpWidRoot && _lpWidRoot->offerKey(lpEvent->nKeyCode))
            return true;
        if (lpGame && lpEvent->nKeyCode == K_KEY_ESCAPE)
            lpGame->handleEscape();
        break;
    default:
        break;
    }
    return routeEvent(lpEvent);
}

void KWidget::refreshMouseOver() {
    KEvent event = makeKEvent(K_EVENT_MOUSEMOVE);
    event.nMouseX = _nXMouse;
    event.nMouseY = _nYMouse;
    dispatchEvent(&event);
}

void KWidget::sendPointerLeft(KWidget *lpWidget) {
    KEvent event = makeKEvent(K_EVENT_MOUSEMOVE);
    event.nMouseX = event.nMouseY = kPointerLeft;
    bool bHandled = false;
    lpWidget->handleEvent(&event, bHandled);
}

bool KWidget::routeEvent(KEvent *lpEvent) {
    KWidget *lpRoot = _lpWidRoot;
    if (!lpRoot || lpEvent->nType == K_EVENT_WIDGET_FOCUS)
        return true;
    bool bHandled = true;
    int32_t nType = lpEvent->nType;
    if (nType == K_EVENT_MOUSEMOVE) {
        _nXMouse = lpEvent->nMouseX;
        _nYMouse = lpEvent->nMouseY;
    }
    if (nType == K_EVENT_MOUSEDOWN)
        _bLeftButtonClicked = true;
    if (nType == K_EVENT_MOUSEUP)
        _lpWidClicked = nullptr;

    if (nType == K_EVENT_CHAR || nType == K_EVENT_KEYDOWN || nType == K_EVENT_KEYUP) {
        if (_lpWidKbdFocus && !_lpWidKbdFocus->isInMotion())
            _lpWidKbdFocus->handleEvent(lpEvent, bHandled);
        return bHandled;
    }

    if (!lpRoot->dispatchEventToSubTree(lpEvent, bHandled, 0, 0)) {
        if (nType == K_EVENT_MOUSEMOVE && _lpWidOver) {
            KWidget *lpOver = _lpWidOver;
            _lpWidOver = nullptr;
            sendPointerLeft(lpOver);
        } else if (nType == K_EVENT_MOUSEDOWN) {
            _lpWidClicked = _lpWidRoot;
        }
    }

    KWidget *lpHeld = _lpWidClicked;
    if (lpHeld && lpHeld->_bDragTarget && lpHeld->_lpParent) {
        KWidget *lpParent = lpHeld->_lpParent;
        float fParentX = 0, fParentY = 0;
        lpParent->getScreenPosition(fParentX, fParentY);
        KEvent event = *lpEvent;
        event.nMouseX = lpEvent->nMouseX - static_cast<int32_t>(fParentX);
        event.nMouseY = lpEvent->nMouseY - static_cast<int32_t>(fParentY);
        bool bIgnored = false;
        lpParent->handleEvent(&event, bIgnored);
    }
    return bHandled;
}

bool KWidget::dispatchEventToSubTree(KEvent *lpEvent, bool &bHandled, float fParentX, float fParentY) {
    float x = fParentX + _fX;
    float y = fParentY + _fY;
    int32_t nType = lpEvent->nType;
    if (isPointerEvent(nType)) {
        if (!isPointerInside(static_cast<float>(lpEvent->nMouseX), static_cast<float>(lpEvent->nMouseY), x, y))
            return false;
    }
    // Landing on a widget in motion, everything but a release ends here, taken by nobody.
    if (nType != K_EVENT_MOUSEUP && isAnimating())
        return true;

    for (KWidget *lpChild = _children._lpTail; lpChild; lpChild = static_cast<KWidget *>(lpChild->_lpPrev))
        if (lpChild->dispatchEventToSubTree(lpEvent, bHandled, x, y))
            return true;

    // A held widget keeps the pointer: moves are offered to nobody else.
    if (nType == K_EVENT_MOUSEMOVE && _lpWidClicked && _lpWidClicked != this)
        return false;

    KEvent event = *lpEvent;
    event.nMouseX = lpEvent->nMouseX - static_cast<int32_t>(x);
    event.nMouseY = lpEvent->nMouseY - static_cast<int32_t>(y);
    if (!handleEvent(&event, bHandled))
        return false;

    if (nType == K_EVENT_MOUSEUP) {
        _lpWidClicked = nullptr;
    } else if (nType == K_EVENT_MOUSEDOWN) {
        _lpWidClicked = this;
    } else if (nType == K_EVENT_MOUSEMOVE) {
        KWidget *lpPrevious = _lpWidOver;
        if (lpPrevious && lpPrevious != this)
            sendPointerLeft(lpPrevious);
        _lpWidOver = this;
    }
    return true;
}

bool KWidget::isPointerInside(float fMouseX, float fMouseY, float x, float y) const {
    bool bHit = fMouseX >= x && fMouseX < x + _fWidth && fMouseY >= y && fMouseY < y + _fHeight;
    return _bVisible && _bActive && _fBlendingFactor > 0 && _fWidth != 0 && _fHeight != 0 && bHit;
}

KWidget *KWidget::pointerTargetAt(int32_t x, int32_t y) {
    bool bStopped = false;
    return _lpWidRoot ? _lpWidRoot->findPointerTarget(static_cast<float>(x), static_cast<float>(y), 0, 0, true,
                                                      bStopped)
                      : nullptr;
}

KWidget *KWidget::widgetAt(int32_t x, int32_t y) {
    bool bStopped = false;
    return _lpWidRoot ? _lpWidRoot->findPointerTarget(static_cast<float>(x), static_cast<float>(y), 0, 0, false,
                                                      bStopped)
                      : nullptr;
}

KWidget *KWidget::widgetUnderPointer() { return widgetAt(KInput::getMouseX(), KInput::getMouseY()); }

KWidget *KWidget::findPointerTarget(float fMouseX, float fMouseY, float fParentX, float fParentY, bool bAtRest,
                                    bool &bStopped) {
    float x = fParentX + _fX;
    float y = fParentY + _fY;
    if (!isPointerInside(fMouseX, fMouseY, x, y))
        return nullptr;
    if (bAtRest && isAnimating()) {
        bStopped = true;
        return nullptr;
    }
    for (KWidget *lpChild = _children._lpTail; lpChild; lpChild = static_cast<KWidget *>(lpChild->_lpPrev)) {
        if (KWidget *lpTarget = lpChild->findPointerTarget(fMouseX, fMouseY, x, y, bAtRest, bStopped))
            return lpTarget;
        if (bStopped)
            return nullptr;
    }
    // Every widget takes a press unless it is disabled.
    return _nState == K_WIDGET_DISABLED ? nullptr : this;
}

bool KWidget::isInMotion() const {
    for (const KWidget *lpWidget = this; lpWidget; lpWidget = lpWidget->_lpParent)
        if (lpWidget->isAnimating())
            return true;
    return false;
}

bool KWidget::offerKey(int32_t nKeyCode, float fParentX, float fParentY) {
    if (!_bVisible || !_bActive || !(_fBlendingFactor > 0) || isAnimating())
        return false;
    const float x = fParentX + _fX, y = fParentY + _fY;
    for (KWidget *lpChild = _children._lpTail; lpChild; lpChild = static_cast<KWidget *>(lpChild->_lpPrev))
        if (lpChild->offerKey(nKeyCode, x, y))
            return true;
    // A widget waiting beside the screen (a card before it slides in) is out of the pointer's
    // reach, and so of the keys'.
    const KWidget *lpRoot = _lpWidRoot;
    const bool bOnScreen = !lpRoot || (x < lpRoot->_fX + lpRoot->_fWidth && x + _fWidth > lpRoot->_fX &&
                                       y < lpRoot->_fY + lpRoot->_fHeight && y + _fHeight > lpRoot->_fY);
    return _nState != K_WIDGET_DISABLED && bOnScreen && pressForKey(nKeyCode);
}

bool KWidget::pressForKey(int32_t) { return false; }

bool KWidget::handleEvent(KEvent *lpEvent, bool &) {
    if (_nState == K_WIDGET_DISABLED)
        return false;
    switch (lpEvent->nType) {
    case K_EVENT_MOUSEMOVE:
        if (lpEvent->nMouseX == kPointerLeft && lpEvent->nMouseY == kPointerLeft)
            setState(K_WIDGET_NORMAL);
        else if (_nState == K_WIDGET_NORMAL)
            setState(_lpWidClicked == this ? K_WIDGET_PRESSED : K_WIDGET_OVER);
        return true;
    case K_EVENT_MOUSEDOWN:
        setState(K_WIDGET_PRESSED);
        if (_lpWidKbdFocus != this) {
            // Offer the keyboard focus; a widget that wants it says so through the flag.
            KEvent focus = makeKEvent(K_EVENT_WIDGET_FOCUS);
            focus.nMouseX = K_FOCUS_OFFERED;
            bool bWantsFocus = false;
            handleEvent(&focus, bWantsFocus);
            if (bWantsFocus) {
                if (_lpWidKbdFocus) {
                    KEvent lost = makeKEvent(K_EVENT_WIDGET_FOCUS);
                    lost.nMouseX = K_FOCUS_LOST;
                    bool bIgnored = false;
                    _lpWidKbdFocus->handleEvent(&lost, bIgnored);
                }
                _lpWidKbdFocus = this;
            }
        }
        return true;
    case K_EVENT_MOUSEUP:
        setState(K_WIDGET_OVER);
        return _lpWidClicked == this;
    default:
        return false;
    }
}
