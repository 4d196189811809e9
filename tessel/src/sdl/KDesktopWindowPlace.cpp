// The window's first place: the usable area from SDL (the window manager's work area on X11), the
// frame once the window manager has drawn it.

#include "KDesktopWindowPlace.h"

#include "KWindowMath.h"

#include <SDL_syswm.h>

#if defined(SDL_VIDEO_DRIVER_X11)
#include <X11/Xatom.h>
#endif

namespace {

/** How long a window manager may take to draw the frame of a window just shown. */
constexpr Uint32 kFrameWaitMs = 1000;
constexpr Uint32 kFramePollMs = 5;

/** A window manager runs on the window's display and frames its windows (it says so on the
 *  root window); false where none does or the windowing system cannot tell. */
bool windowManagerRuns(SDL_Window *lpWindow) {
#if defined(SDL_VIDEO_DRIVER_X11)
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!SDL_GetWindowWMInfo(lpWindow, &info) || info.subsystem != SDL_SYSWM_X11)
        return false;
    Display *lpDisplay = info.info.x11.display;
    const Atom nCheck = XInternAtom(lpDisplay, "_NET_SUPPORTING_WM_CHECK", True);
    if (nCheck == None)
        return false;
    Atom nType = None;
    int nFormat = 0;
    unsigned long nItems = 0, nLeft = 0;
    unsigned char *lpData = nullptr;
    const bool bRuns = XGetWindowProperty(lpDisplay, DefaultRootWindow(lpDisplay), nCheck, 0, 1, False, XA_WINDOW,
                                          &nType, &nFormat, &nItems, &nLeft, &lpData) == Success &&
                       nType == XA_WINDOW && nItems == 1;
    if (lpData)
        XFree(lpData);
    return bRuns;
#else
    (void)lpWindow;
    return false;
#endif
}

/** The frame around a shown window, waited for where a window manager runs; none without. */
KFrameExtents frameOf(SDL_Window *lpWindow) {
    KFrameExtents frame;
    if (!windowManagerRuns(lpWindow))
        return frame;
    const Uint32 nStart = SDL_GetTicks();
    for (;;) {
        // The window manager's note of the frame reaches SDL as an event of the window.
        SDL_PumpEvents();
        if (SDL_GetWindowBordersSize(lpWindow, &frame.nTop, &frame.nLeft, &frame.nBottom, &frame.nRight) != 0)
            return KFrameExtents{};
        if (frame.nTop > 0 || frame.nLeft > 0 || frame.nBottom > 0 || frame.nRight > 0 ||
            SDL_GetTicks() - nStart >= kFrameWaitMs)
            return frame;
        SDL_Delay(kFramePollMs);
    }
}

} // namespace

void kPlaceDesktopWindow(SDL_Window *lpWindow, int32_t nWantedWidth, int32_t nWantedHeight, int32_t nMinWidth,
                         int32_t nMinHeight) {
    if (!lpWindow)
        return;
    const int nDisplay = SDL_GetWindowDisplayIndex(lpWindow);
    SDL_Rect usable = {};
    if (nDisplay < 0 || SDL_GetDisplayUsableBounds(nDisplay, &usable) != 0 || usable.w <= 0 || usable.h <= 0)
        return;
    const KDesktopRect place = kPlaceWindow(nWantedWidth, nWantedHeight, {usable.x, usable.y, usable.w, usable.h},
                                            frameOf(lpWindow), nMinWidth, nMinHeight);
    SDL_SetWindowSize(lpWindow, place.nWidth, place.nHeight);
    SDL_SetWindowPosition(lpWindow, place.nX, place.nY);
}
