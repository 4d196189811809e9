#pragma once
// A window of the X display the test runs on, read back as it shows now: the display's own copy
// of its pixels (XGetImage), taken in the test's process, which costs a few milliseconds where a
// helper program started for each frame costs a quarter of a second of processor time. Or the
// screen under the window, as a player sees it: what lies beyond the screen's edges is black.

#include <cstdint>
#include <string>
#include <vector>

namespace desktoptest {

/** From now on an error of the display (a window gone between two requests) ends the request
 *  that met it with nothing, not the test program, as Xlib's default handler would. */
void ignoreDisplayErrors();

class WindowReader {
public:
    WindowReader() = default;
    ~WindowReader();
    WindowReader(const WindowReader &) = delete;
    WindowReader &operator=(const WindowReader &) = delete;

    /** The pixels of the window whose id xdotool printed (decimal), rows from the top, bytes red,
     *  green, blue and an opaque alpha; false, with nothing read, when there is no display, no such
     *  window or it cannot be read (unmapped, gone). */
    bool read(const std::string &szWindow, int32_t &nWidth, int32_t &nHeight, std::vector<uint32_t> &pixels);
    /** Reads the screen's pixels where the window lies from now on, in place of the window's own
     *  (which the display cannot give for a window that runs past the screen's edges). */
    void readFromScreen() { _bFromScreen = true; }
    /** Asks the window to close as a window manager does when the player closes it (the
     *  WM_DELETE_WINDOW message of its protocols); false when it could not be sent. */
    bool close(const std::string &szWindow);

private:
    /** The window's id, the display opened at the first request; 0 when either cannot be. */
    unsigned long open(const std::string &szWindow);
    /** The connection to the display, opened at the first read (an Xlib Display). */
    void *_lpDisplay = nullptr;
    bool _bFromScreen = false;
};

} // namespace desktoptest
