// The test's X server, its connection and the window manager's part.

#include "VirtualDesktop.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>

// Runs a private Xvfb server for the length of the object's life and speaks to it over one Xlib
// connection. The constructor starts the server, learns its display number through a pipe and
// connects; the name is set only once that connection is open. Finding a window by process,
// reading a pixel and asking a window to close all share the connection, and without one they
// return zero or do nothing.
extern char **environ;

namespace flowtest {

namespace {

/** Seconds the server may take to say it is ready. */
constexpr int kStartMillis = 20000;

} // namespace

VirtualDesktop::VirtualDesktop() {
    int fds[2];
    if (pipe2(fds, O_CLOEXEC) != 0)
        return;
    // The server writes its display number to the pipe's end as its descriptor 3 once it listens.
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, fds[1], 3);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    char szProgram[] = "Xvfb", szFd[] = "-displayfd", szThree[] = "3", szScreen[] = "-screen", szZero[] = "0",
         szSize[] = "1280x1024x24", szNoListen[] = "-nolisten", szTcp[] = "tcp";
    char *argv[] = {szProgram, szFd, szThree, szScreen, szZero, szSize, szNoListen, szTcp, nullptr};
    const int nError = posix_spawnp(&_nServer, "Xvfb", &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    ::close(fds[1]);
    if (nError != 0) {
        // Keeps the destructor from signalling a process that was never started.
        _nServer = -1;
        ::close(fds[0]);
        return;
    }
    std::string szNumber;
    pollfd ready = {fds[0], POLLIN, 0};
    char c = 0;
    // The time limit applies to each byte. A server that exits early ends the loop too, since the
    // parent's copy of the write end is closed and read then returns 0. The bytes "99" and a
    // newline give the display name ":99".
    while (poll(&ready, 1, kStartMillis) == 1 && read(fds[0], &c, 1) == 1 && c != '\n')
        szNumber += c;
    ::close(fds[0]);
    if (szNumber.empty())
        return;
    const std::string szName = ":" + szNumber;
    // A window that goes while the test reads it is no reason to end the test.
    XSetErrorHandler([](Display *, XErrorEvent *) { return 0; });
    _lpDisplay = XOpenDisplay(szName.c_str());
    if (_lpDisplay)
        _szName = szName;
}

VirtualDesktop::~VirtualDesktop() {
    // The connection closes while the server still runs, because Xlib ends the whole process when
    // it finds its server gone.
    if (_lpDisplay)
        XCloseDisplay(_lpDisplay);
    if (_nServer > 0) {
        kill(_nServer, SIGTERM);
        waitpid(_nServer, nullptr, 0);
    }
}

unsigned long VirtualDesktop::windowOf(pid_t nPid) const {
    if (!_lpDisplay)
        return 0;
    // True means the atom is not created, so None says that no client has named this property yet.
    const Atom pidAtom = XInternAtom(_lpDisplay, "_NET_WM_PID", True);
    if (pidAtom == None)
        return 0;
    Window root = 0, parent = 0, *lpChildren = nullptr;
    unsigned int nChildren = 0;
    if (!XQueryTree(_lpDisplay, DefaultRootWindow(_lpDisplay), &root, &parent, &lpChildren, &nChildren))
        return 0;
    Window found = 0;
    for (unsigned int i = 0; i < nChildren && !found; i++) {
        Atom type = None;
        int nFormat = 0;
        unsigned long nItems = 0, nAfter = 0;
        unsigned char *lpValue = nullptr;
        // Xlib hands back format 32 items as longs, even where a long has 64 bits, hence the cast.
        if (XGetWindowProperty(_lpDisplay, lpChildren[i], pidAtom, 0, 1, False, XA_CARDINAL, &type, &nFormat, &nItems,
                               &nAfter, &lpValue) == Success &&
            lpValue && nItems == 1 && nFormat == 32 && pid_t(*reinterpret_cast<unsigned long *>(lpValue)) == nPid)
            found = lpChildren[i];
        if (lpValue)
            XFree(lpValue);
    }
    if (lpChildren)
        XFree(lpChildren);
    return found;
}

uint32_t VirtualDesktop::pixel(unsigned long nWindow, int32_t x, int32_t y) const {
    if (!_lpDisplay || !nWindow)
        return 0;
    // A failed request, such as one for an unmapped window, gives null and so 0, the same value as
    // black.
    XImage *lpImage = XGetImage(_lpDisplay, nWindow, x, y, 1, 1, AllPlanes, ZPixmap);
    if (!lpImage)
        return 0;
    const uint32_t nPixel = uint32_t(XGetPixel(lpImage, 0, 0)) & 0xFFFFFFu;
    XDestroyImage(lpImage);
    return nPixel;
}

void VirtualDesktop::close(unsigned long nWindow) const {
    if (!_lpDisplay || !nWindow)
        return;
    XEvent event = {};
    event.xclient.type = ClientMessage;
    event.xclient.window = nWindow;
    event.xclient.message_type = XInternAtom(_lpDisplay, "WM_PROTOCOLS", False);
    event.xclient.format = 32;
    event.xclient.data.l[0] = long(XInternAtom(_lpDisplay, "WM_DELETE_WINDOW", False));
    event.xclient.data.l[1] = CurrentTime;
    XSendEvent(_lpDisplay, nWindow, False, NoEventMask, &event);
    // No reply is awaited, so without the flush the event could stay in Xlib's buffer.
    XFlush(_lpDisplay);
}

} // namespace flowtest
