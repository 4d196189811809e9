#pragma once
// A desktop of the test's own for the program started in a child: an X server without a screen
// (Xvfb) on a display number it picks itself, and what the test does there as a player and the
// window manager would: find the program's window, read its pixels back, and press its close
// button (the window manager's WM_DELETE_WINDOW message, which SDL turns into the desktop's quit).

#include <sys/types.h>

#include <cstdint>
#include <string>

typedef struct _XDisplay Display;

namespace flowtest {

class VirtualDesktop {
public:
    /** Starts the server and connects to it; name() is empty when that failed. */
    VirtualDesktop();
    /** Disconnects and ends the server. */
    ~VirtualDesktop();
    VirtualDesktop(const VirtualDesktop &) = delete;
    VirtualDesktop &operator=(const VirtualDesktop &) = delete;

    /** The display's name for DISPLAY (":N"); empty when there is no server. */
    const std::string &name() const { return _szName; }

    /** The top-level window of a process (its _NET_WM_PID); 0 when it has none (yet). */
    unsigned long windowOf(pid_t nPid) const;
    /** A pixel of a window, 0xRRGGBB; 0 when it cannot be read. */
    uint32_t pixel(unsigned long nWindow, int32_t x, int32_t y) const;
    /** The window's close button, as the window manager reports it to the program. */
    void close(unsigned long nWindow) const;

private:
    pid_t _nServer = -1;
    Display *_lpDisplay = nullptr;
    std::string _szName;
};

} // namespace flowtest
