#include "WindowReader.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <cstdlib>

namespace desktoptest {

namespace {

/** An error of the display (a window gone between two frames) ends the request that met it
 *  with nothing, not the test program, as Xlib's default handler would. */
int ignoreError(Display *, XErrorEvent *) { return 0; }

/** The shift that brings a colour mask's lowest bit to bit 0, and the mask's width in bits. */
void maskShape(unsigned long nMask, int32_t &nShift, int32_t &nBits) {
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

uint32_t channel8(unsigned long nPixel, int32_t nShift, int32_t nBits) {
    if (nBits <= 0)
        return 0;
    const unsigned long nValue = (nPixel >> nShift) & ((1UL << nBits) - 1);
    return nBits >= 8 ? static_cast<uint32_t>(nValue >> (nBits - 8))
                      : static_cast<uint32_t>(nValue * 255 / ((1UL << nBits) - 1));
}

} // namespace

WindowReader::~WindowReader() {
    if (_lpDisplay)
        XCloseDisplay(static_cast<Display *>(_lpDisplay));
}

bool WindowReader::read(const std::string &szWindow, int32_t &nWidth, int32_t &nHeight,
                        std::vector<uint32_t> &pixels) {
    char *lpszEnd = nullptr;
    const unsigned long nWindow = std::strtoul(szWindow.c_str(), &lpszEnd, 10);
    if (szWindow.empty() || *lpszEnd != '\0' || nWindow == 0)
        return false;
    if (!_lpDisplay) {
        XSetErrorHandler(ignoreError);
        _lpDisplay = XOpenDisplay(nullptr);
        if (!_lpDisplay)
            return false;
    }
    Display *lpDisplay = static_cast<Display *>(_lpDisplay);
    XWindowAttributes attributes;
    if (!XGetWindowAttributes(lpDisplay, nWindow, &attributes) || attributes.map_state != IsViewable ||
        attributes.width <= 0 || attributes.height <= 0)
        return false;
    XImage *lpImage = XGetImage(lpDisplay, nWindow, 0, 0, static_cast<unsigned int>(attributes.width),
                                static_cast<unsigned int>(attributes.height), AllPlanes, ZPixmap);
    if (!lpImage)
        return false;
    int32_t nRedShift, nRedBits, nGreenShift, nGreenBits, nBlueShift, nBlueBits;
    maskShape(lpImage->red_mask, nRedShift, nRedBits);
    maskShape(lpImage->green_mask, nGreenShift, nGreenBits);
    maskShape(lpImage->blue_mask, nBlueShift, nBlueBits);
    nWidth = lpImage->width;
    nHeight = lpImage->height;
    pixels.resize(static_cast<size_t>(nWidth) * nHeight);
    for (int32_t y = 0; y < nHeight; y++)
        for (int32_t x = 0; x < nWidth; x++) {
            const unsigned long nPixel = XGetPixel(lpImage, x, y);
            pixels[static_cast<size_t>(y) * nWidth + x] = channel8(nPixel, nRedShift, nRedBits) |
                                                          channel8(nPixel, nGreenShift, nGreenBits) << 8 |
                                                          channel8(nPixel, nBlueShift, nBlueBits) << 16 | 0xFF000000u;
        }
    XDestroyImage(lpImage);
    return true;
}

} // namespace desktoptest
