// The desktop's pointer and fingers as touches: the left button is one finger, the right
// button a second one (so that two-finger gestures work with a mouse), each marked with its
// button so that the game can tell a right click from a finger, and each touch-screen finger is
// a finger. The mouse moving with no button held is the pointer's hover. SDL reports one changed
// touch per event.

#include "EAGLView.h"

#include "KEvent.h"
#include "KQRN.h"

namespace {

constexpr int64_t kLeftButtonTouch = -1;
constexpr int64_t kRightButtonTouch = -2;

} // namespace

void EAGLView::toBacking(float x, float y, int32_t &nX, int32_t &nY) const {
    const int32_t nTopBar = _lpRenderer->getDrawableHeight() - _lpRenderer->getOffsetY() - _lpRenderer->getBackingHeight();
    nX = static_cast<int32_t>(x * _fScaleFactor) - _lpRenderer->getOffsetX();
    nY = static_cast<int32_t>(y * _fScaleFactor) - nTopBar;
}

int32_t EAGLView::mouseButtonOf(int64_t nTouchId) {
    return nTouchId == kLeftButtonTouch ? K_MOUSE_LEFT : nTouchId == kRightButtonTouch ? K_MOUSE_RIGHT : 0;
}

void EAGLView::sendTouch(int64_t nTouchId, int32_t nPhase, int32_t nX, int32_t nY) {
    auto it = _activeTouches.find(nTouchId);
    if (nPhase == K_TOUCH_BEGAN) {
        // Without multi-touch only one touch at a time is reported.
        if (it != _activeTouches.end() || (!_bMultipleTouch && !_activeTouches.empty()))
            return;
        it = _activeTouches.emplace(nTouchId, std::make_pair(nX, nY)).first;
    } else if (it == _activeTouches.end()) {
        return; // a touch that never began here
    }

    KEvent event = makeKEvent(K_EVENT_TOUCH);
    event.nMouseButton = mouseButtonOf(nTouchId);
    event.nTouchPhase = nPhase;
    event.nTouchCount = static_cast<int32_t>(_activeTouches.size());
    event.nTouchIndex = 0;
    event.nTouchChanged = 1;
    event.nTouchPosX = nX;
    event.nTouchPosY = nY;
    event.nTouchPrevPosX = nPhase == K_TOUCH_BEGAN ? -1 : it->second.first;
    event.nTouchPrevPosY = nPhase == K_TOUCH_BEGAN ? -1 : it->second.second;
    if (nPhase == K_TOUCH_ENDED || nPhase == K_TOUCH_CANCELLED)
        _activeTouches.erase(it);
    else
        it->second = std::make_pair(nX, nY);
    KQRN::dispatchEventToWindow(&event);
}

void EAGLView::sendHover(int32_t nX, int32_t nY) {
    KEvent event = makeKEvent(K_EVENT_POINTER_HOVER);
    event.nTouchPosX = nX;
    event.nTouchPosY = nY;
    KQRN::dispatchEventToWindow(&event);
}

bool EAGLView::handleTouchEvent(const SDL_Event &event) {
    int32_t x = 0, y = 0;
    switch (event.type) {
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
        // Touch screens also send mouse events; their fingers are handled below.
        if (event.button.which == SDL_TOUCH_MOUSEID)
            return true;
        int64_t nId = event.button.button == SDL_BUTTON_LEFT    ? kLeftButtonTouch
                      : event.button.button == SDL_BUTTON_RIGHT ? kRightButtonTouch
                                                                : 0;
        if (!nId)
            return true;
        toBacking(static_cast<float>(event.button.x), static_cast<float>(event.button.y), x, y);
        sendTouch(nId, event.type == SDL_MOUSEBUTTONDOWN ? K_TOUCH_BEGAN : K_TOUCH_ENDED, x, y);
        return true;
    }
    case SDL_MOUSEMOTION:
        if (event.motion.which == SDL_TOUCH_MOUSEID)
            return true;
        toBacking(static_cast<float>(event.motion.x), static_cast<float>(event.motion.y), x, y);
        if (event.motion.state & SDL_BUTTON_LMASK)
            sendTouch(kLeftButtonTouch, K_TOUCH_MOVED, x, y);
        if (event.motion.state & SDL_BUTTON_RMASK)
            sendTouch(kRightButtonTouch, K_TOUCH_MOVED, x, y);
        if (_activeTouches.empty())
            sendHover(x, y);
        return true;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
        // Fingers are given in parts of the window: the window the view was laid out over.
        toBacking(event.tfinger.x * static_cast<float>(_nWindowWidth), event.tfinger.y * static_cast<float>(_nWindowHeight),
                  x, y);
        int32_t nPhase = event.type == SDL_FINGERDOWN   ? K_TOUCH_BEGAN
                         : event.type == SDL_FINGERUP ? K_TOUCH_ENDED
                                                      : K_TOUCH_MOVED;
        // Finger ids are non-negative; the mouse buttons use negative ones.
        sendTouch(event.tfinger.fingerId < 0 ? 0 : event.tfinger.fingerId, nPhase, x, y);
        return true;
    }
    default:
        return false;
    }
}
