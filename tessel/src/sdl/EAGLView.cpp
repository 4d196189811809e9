// Making the GL view: the desktop window with the first OpenGL ES context that works.

#include "EAGLView.h"

#include "KDesktopWindowSize.h"
#include "KEvent.h"
#include "KQRN.h"
#include "KRunLoop.h"

// Owns the SDL window and its renderer, and passes window events, keys and frames on to the right
// place. create tries ES 2.0 if asked and then 1.1, with a new window for each attempt because SDL
// reads the GL attributes when a window is made. The view it returns is not laid out yet:
// layoutSubviews must run before sizes and pointer scaling mean anything, and it runs again
// whenever the size changes. The controller is only borrowed and must outlive the view.
std::unique_ptr<EAGLView> EAGLView::create(bool bTryGLES2, const TesselViewController *lpController, int32_t nWidth,
                                           int32_t nHeight) {
    if (!lpController || nWidth <= 0 || nHeight <= 0)
        return nullptr;
    for (int32_t nVersion = bTryGLES2 ? 2 : 1; nVersion >= 1; nVersion--) {
        std::unique_ptr<ESRenderer> lpRenderer;
        if (nVersion == 2)
            lpRenderer = std::make_unique<ES2Renderer>();
        else
            lpRenderer = std::make_unique<ES1Renderer>();
        lpRenderer->setAttributes();
        SDL_Window *lpWindow =
            SDL_CreateWindow("Orvalune HD", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, nWidth, nHeight,
                             SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI | SDL_WINDOW_RESIZABLE);
        if (!lpWindow) {
            KQRN::logMessage("Renderer: cannot create the window: %s", SDL_GetError());
            continue;
        }
        SDL_SetWindowMinimumSize(lpWindow, kMinWidth, kMinHeight);
        if (lpRenderer->init(lpWindow))
            return std::unique_ptr<EAGLView>(new EAGLView(lpWindow, std::move(lpRenderer), lpController));
        // The renderer goes before the window, because its destructor still uses the window to
        // release the context.
        lpRenderer.reset();
        SDL_DestroyWindow(lpWindow);
    }
    return nullptr;
}

EAGLView::EAGLView(SDL_Window *lpWindow, std::unique_ptr<ESRenderer> lpRenderer,
                   const TesselViewController *lpController)
    : _lpWindow(lpWindow), _lpRenderer(std::move(lpRenderer)), _lpController(lpController) {
}

EAGLView::~EAGLView() {
    // Otherwise the current view would be left pointing at a destroyed object.
    if (KGLView::getCurrent() == this)
        KGLView::setCurrent(nullptr);
    _lpRenderer.reset();
    SDL_DestroyWindow(_lpWindow);
}

// SDL's sizes come first and serve when the real window size cannot be read. When it can, window
// units and pixels become the same and the scale is normally 1.
void EAGLView::layoutSubviews() {
    int w = 0, h = 0, nDrawableWidth = 0, nDrawableHeight = 0;
    SDL_GetWindowSize(_lpWindow, &w, &h);
    SDL_GL_GetDrawableSize(_lpWindow, &nDrawableWidth, &nDrawableHeight);
    int32_t nRealWidth = 0, nRealHeight = 0;
    if (kDesktopWindowSize(_lpWindow, nRealWidth, nRealHeight)) {
        // The window's real pixels, which the pointer's positions are measured in too.
        w = nDrawableWidth = nRealWidth;
        h = nDrawableHeight = nRealHeight;
    }
    _nWindowWidth = w;
    _nWindowHeight = h;
    // Must come before the scale, which reads the drawable width that the renderer stores here.
    _bLayoutFailed = !_lpRenderer->resizeFromLayer(nDrawableWidth, nDrawableHeight);
    // Device pixels per window unit: a window 1024 units wide with a 2048 pixel drawable gives
    // 2.0. A zero width on either side falls back to 1.0, so pointer positions are not all
    // collapsed to 0.
    _fScaleFactor = w > 0 ? static_cast<float>(_lpRenderer->getDrawableWidth()) / static_cast<float>(w) : 1.0f;
    if (_fScaleFactor <= 0)
        _fScaleFactor = 1.0f;
}

void EAGLView::beginFrame() {
    // In full screen the window manager may resize the window after SDL has announced the new
    // size, or not at all: the frame follows the real window.
    int32_t nRealWidth = 0, nRealHeight = 0;
    if (isFullScreen() && kDesktopWindowSize(_lpWindow, nRealWidth, nRealHeight) &&
        (nRealWidth != _lpRenderer->getDrawableWidth() || nRealHeight != _lpRenderer->getDrawableHeight()))
        layoutSubviews();
    // Comes after any new layout, so the viewport and the bars of this frame already use the new
    // size.
    _lpRenderer->beginFrame();
}

bool EAGLView::isFullScreen() const {
    // SDL_WINDOW_FULLSCREEN_DESKTOP is made of several bits and includes the one for exclusive
    // full screen, so the whole mask is compared; testing for non-zero would accept that mode too.
    return (SDL_GetWindowFlags(_lpWindow) & SDL_WINDOW_FULLSCREEN_DESKTOP) == SDL_WINDOW_FULLSCREEN_DESKTOP;
}

void EAGLView::setFullScreen(bool bFullScreen) {
    if (isFullScreen() == bFullScreen)
        return;
    if (SDL_SetWindowFullscreen(_lpWindow, bFullScreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0)
        KQRN::logMessage("Renderer: cannot switch full screen: %s", SDL_GetError());
    // Runs after a failed switch as well; it reads the size the window really has, whatever was
    // asked for.
    layoutSubviews();
}

bool EAGLView::handleEvent(const SDL_Event &event) {
    // The order matters: the window handler takes Alt+Enter first, so the key handler does not
    // also send it to the game as Return.
    return handleWindowEvent(event) || handleKeyEvent(event) || handleTouchEvent(event);
}

bool EAGLView::handleWindowEvent(const SDL_Event &event) {
    if (event.type == SDL_WINDOWEVENT) {
        // Sent for every new size: dragged, maximised, restored or switched to full screen.
        if (event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED)
            layoutSubviews();
        // Window events of other kinds count as handled too, although nothing is done for them.
        return true;
    }
    // Repeats are left out, or holding F11 down would keep flipping between the two modes.
    if (event.type != SDL_KEYDOWN || event.key.repeat)
        return false;
    const SDL_Keycode nKey = event.key.keysym.sym;
    const bool bAltEnter = (nKey == SDLK_RETURN || nKey == SDLK_KP_ENTER) && (event.key.keysym.mod & KMOD_ALT);
    if (nKey != SDLK_F11 && !bAltEnter)
        return false;
    setFullScreen(!isFullScreen());
    return true;
}

bool EAGLView::handleKeyEvent(const SDL_Event &event) {
    if (event.type != SDL_KEYDOWN)
        return false;
    const SDL_Keycode nSym = event.key.keysym.sym;
    int32_t nKey = 0;
    if (nSym == SDLK_ESCAPE)
        nKey = K_KEY_ESCAPE;
    else if (nSym == SDLK_RETURN || nSym == SDLK_KP_ENTER)
        nKey = K_KEY_RETURN; // Alt+Enter is the window's own, taken before
    else
        return false;
    // A repeat is still reported as handled, but the game gets one event per press.
    if (!event.key.repeat) {
        KEvent key = makeKEvent(K_EVENT_KEYDOWN);
        key.nKeyCode = nKey;
        KQRN::dispatchEventToWindow(&key);
    }
    return true;
}

// The sides are exchanged when landscape autorotation is on and the interface is in landscape: an
// area of 1024 x 768 is then reported as 768 x 1024. getBackingHeight uses the same condition, and
// the two must change together.
int32_t EAGLView::getBackingWidth() {
    bool bExchange = _lpController->isLandscapeAutorotateEnabled() && kIsLandscape(_lpController->interfaceOrientation());
    return bExchange ? _lpRenderer->getBackingHeight() : _lpRenderer->getBackingWidth();
}

int32_t EAGLView::getBackingHeight() {
    bool bExchange = _lpController->isLandscapeAutorotateEnabled() && kIsLandscape(_lpController->interfaceOrientation());
    return bExchange ? _lpRenderer->getBackingWidth() : _lpRenderer->getBackingHeight();
}

bool EAGLView::runLoopPass(double fMaxWaitSeconds, bool bReturnAfterSource) {
    return KRunLoop::runPass(fMaxWaitSeconds, bReturnAfterSource);
}

void EAGLView::stopLoopPass() {
    KRunLoop::stopPass();
}

