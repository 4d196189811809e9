// The real window size from X11 (one request to the X server); other drivers cannot tell.

#include "KDesktopWindowSize.h"

#include <SDL_syswm.h>

namespace {

// Asks the X server for the window's attributes and hands back its width and height. Callers reach
// it through a replaceable function pointer, which starts out at this query. Both outputs stay
// untouched when it returns false.
bool queryWindowSystem(SDL_Window *lpWindow, int32_t &nWidth, int32_t &nHeight) {
#if defined(SDL_VIDEO_DRIVER_X11)
    SDL_SysWMinfo info;
    // SDL_GetWindowWMInfo reads the version from the struct, so it must be filled in before the
    // call.
    SDL_VERSION(&info.version);
    if (!lpWindow || !SDL_GetWindowWMInfo(lpWindow, &info) || info.subsystem != SDL_SYSWM_X11)
        return false;
    XWindowAttributes attributes = {};
    if (!XGetWindowAttributes(info.info.x11.display, info.info.x11.window, &attributes) ||
        attributes.width <= 0 || attributes.height <= 0)
        return false;
    nWidth = attributes.width;
    nHeight = attributes.height;
    return true;
#else
    (void)lpWindow;
    (void)nWidth;
    (void)nHeight;
    return false;
#endif
}

KDesktopWindowSizeFn g_lpSource = queryWindowSystem;

} // namespace

bool kDesktopWindowSize(SDL_Window *lpWindow, int32_t &nWidth, int32_t &nHeight) {
    return g_lpSource(lpWindow, nWidth, nHeight);
}

void kSetDesktopWindowSizeSource(KDesktopWindowSizeFn lpSource) {
    g_lpSource = lpSource ? lpSource : queryWindowSystem;
}
