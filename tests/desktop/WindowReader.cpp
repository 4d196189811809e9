/*
 * Copies a window's pixels out of the X server and sends it close requests, both over one
 * connection that is opened on first need and kept until the reader is destroyed. read and close
 * both go through open, which checks the decimal id and connects. read then picks its source, the
 * window itself or the root window clipped to the screen, fetches an image and converts each pixel
 * by the image's colour masks. Failures come back as return values, which relies on the
 * process-wide error handler set before connecting.
 */
#include "WindowReader.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <algorithm>
#include <cstdlib>

namespace desktoptest {

namespace {

int ignoreError(Display *, XErrorEvent *) { return 0; }

/** The shift that brings a colour mask's lowest bit to bit 0, and the mask's width in bits. */
void maskShape(unsigned long nMask, int32_t &nShift, int32_t &nBits) {
    // For the mask 0xF800 the first loop shifts 11 times and the second counts 5 bits; an empty
    // mask leaves both at 0.
    nShift = nBits = 0;
    while (nMask && !(nMask & 1)) {
        nMask >>= 1;
        nShift++;
    }
    while (nMask & 1) {
        nMask >>= 1;
        nBits++;
    }
}

// Brings a channel of any width to 8 bits. Wider ones keep their top 8 bits; narrower ones are
// scaled so that full stays full: of 5 bits, 31 gives 255 and 16 gives 16 * 255 / 31 = 131. A
// missing channel reads as 0.
uint32_t channel8(unsigned long nPixel, int32_t nShift, int32_t nBits) {
    if (nBits <= 0)
        return 0;
    const unsigned long nValue = (nPixel >> nShift) & ((1UL << nBits) - 1);
    return nBits >= 8 ? static_cast<uint32_t>(nValue >> (nBits - 8))
                      : static_cast<uint32_t>(nValue * 255 / ((1UL << nBits) - 1));
}

} // namespace

void ignoreDisplayErrors() { XSetErrorHandler(ignoreError); }

WindowReader::~WindowReader() {
    if (_lpDisplay)
        XCloseDisplay(static_cast<Display *>(_lpDisplay));
}

unsigned long WindowReader::open(const std::string &szWindow) {
    char *lpszEnd = nullptr;
    const unsigned long nWindow = std::strtoul(szWindow.c_str(), &lpszEnd, 10);
    if (szWindow.empty() || *lpszEnd != '\0' || nWindow == 0)
        return 0;
    // A failed attempt leaves the pointer null, so the next call tries again. Once open, the
    // connection stays with its display even if DISPLAY changes later.
    if (!_lpDisplay) {
        ignoreDisplayErrors();
        _lpDisplay = XOpenDisplay(nullptr);
    }
    return _lpDisplay ? nWindow : 0;
}

bool WindowReader::close(const std::string &szWindow) {
    const unsigned long nWindow = open(szWindow);
    if (!nWindow)
        return false;
    Display *lpDisplay = static_cast<Display *>(_lpDisplay);
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = nWindow;
    event.xclient.message_type = XInternAtom(lpDisplay, "WM_PROTOCOLS", False);
    event.xclient.format = 32;
    event.xclient.data.l[0] = static_cast<long>(XInternAtom(lpDisplay, "WM_DELETE_WINDOW", False));
    event.xclient.data.l[1] = CurrentTime;
    // With an empty event mask the server sends the event to the client that created the window. A
    // nonzero result says only that the event could be sent, not that the window closes.
    const bool bSent = XSendEvent(lpDisplay, nWindow, False, NoEventMask, &event) != 0;
    // The request would otherwise wait in Xlib's output buffer until some later call.
    XFlush(lpDisplay);
    return bSent;
}

bool WindowReader::read(const std::string &szWindow, int32_t &nWidth, int32_t &nHeight,
                        std::vector<uint32_t> &pixels) {
    const unsigned long nWindow = open(szWindow);
    if (!nWindow)
        return false;
    Display *lpDisplay = static_cast<Display *>(_lpDisplay);
    XWindowAttributes attributes;
    // XGetImage fails on a window that is not viewable, so that case ends here.
    if (!XGetWindowAttributes(lpDisplay, nWindow, &attributes) || attributes.map_state != IsViewable ||
        attributes.width <= 0 || attributes.height <= 0)
        return false;
    // The part read: the whole window, or the part of the screen it covers.
    Window nSource = nWindow, nChild = 0;
    int x = 0, y = 0, nLeft = 0, nTop = 0, nRight = attributes.width, nBottom = attributes.height;
    if (_bFromScreen) {
        nSource = DefaultRootWindow(lpDisplay);
        if (!XTranslateCoordinates(lpDisplay, nWindow, nSource, 0, 0, &x, &y, &nChild))
            return false;
        // Clips in window coordinates. A window 800 wide at x = -100 on a screen 1024 wide gets
        // nLeft 100 and nRight min(800, 1124) = 800, so 700 columns are read, starting at screen
        // column 0.
        nLeft = std::max(-x, 0);
        nTop = std::max(-y, 0);
        nRight = std::min(attributes.width, DisplayWidth(lpDisplay, DefaultScreen(lpDisplay)) - x);
        nBottom = std::min(attributes.height, DisplayHeight(lpDisplay, DefaultScreen(lpDisplay)) - y);
        if (nRight <= nLeft || nBottom <= nTop)
            return false;
    }
    XImage *lpImage = XGetImage(lpDisplay, nSource, x + nLeft, y + nTop, static_cast<unsigned int>(nRight - nLeft),
                                static_cast<unsigned int>(nBottom - nTop), AllPlanes, ZPixmap);
    if (!lpImage)
        return false;
    int32_t nRedShift, nRedBits, nGreenShift, nGreenBits, nBlueShift, nBlueBits;
    maskShape(lpImage->red_mask, nRedShift, nRedBits);
    maskShape(lpImage->green_mask, nGreenShift, nGreenBits);
    maskShape(lpImage->blue_mask, nBlueShift, nBlueBits);
    // The results are touched only from here on, after the last step that can fail. The size is
    // the whole window's even when just a part was read.
    nWidth = attributes.width;
    nHeight = attributes.height;
    // Opaque black stays wherever the image does not reach, beyond the screen's edges.
    pixels.assign(static_cast<size_t>(nWidth) * nHeight, 0xFF000000u);
    for (int32_t j = 0; j < lpImage->height; j++)
        for (int32_t i = 0; i < lpImage->width; i++) {
            const unsigned long nPixel = XGetPixel(lpImage, i, j);
            // The image starts at (nLeft, nTop) of the window, so both are added back. Red lies in
            // the lowest byte, which comes first in memory on a little-endian machine.
            pixels[static_cast<size_t>(nTop + j) * nWidth + nLeft + i] = channel8(nPixel, nRedShift, nRedBits) |
                                                                         channel8(nPixel, nGreenShift, nGreenBits) << 8 |
                                                                         channel8(nPixel, nBlueShift, nBlueBits) << 16 |
                                                                         0xFF000000u;
        }
    XDestroyImage(lpImage);
    return true;
}

} // namespace desktoptest
