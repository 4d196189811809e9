/*
 * Starts an X server and a window manager as child processes, points DISPLAY at the new display,
 * and polls until both have answered; the destructor ends them and puts DISPLAY back. Each
 * question to the display opens a short connection of its own, so it reaches whichever display the
 * environment names at that moment. The order is fixed: the server's number must be known before
 * DISPLAY can be set, and DISPLAY must be set before the window manager starts. A failed step
 * leaves its reason in _szFailure and ends the constructor early, so callers ask ready() before
 * they use the screen.
 */
#include "ManagedScreen.h"

#include "DesktopGame.h"
#include "TestSupport.h"
#include "WindowReader.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <thread>
#include <vector>

namespace desktoptest {

namespace {

/** The display and its window manager: ready within this time of their start. */
constexpr double kReadySeconds = 30;
constexpr double kReadyPollSeconds = 0.05;
constexpr double kEndSeconds = 10;

/** A property of 32-bit items of a window; empty when it has none. */
std::vector<long> longsOf(Display *lpDisplay, Window nWindow, const char *lpszName, Atom nType) {
    std::vector<long> values;
    // True means that an unknown name gives None and makes no new atom; a name that no program has
    // used on this display cannot be a property of the window.
    const Atom nName = XInternAtom(lpDisplay, lpszName, True);
    Atom nActual = None;
    int nFormat = 0;
    unsigned long nItems = 0, nAfter = 0;
    unsigned char *lpData = nullptr;
    // Xlib hands 32-bit items over as an array of C long, which is 8 bytes wide on 64-bit Linux,
    // so the data must be read as long and not as int32_t. A property of another type also returns
    // Success, only without items, hence the check of the type.
    if (nName != None &&
        XGetWindowProperty(lpDisplay, nWindow, nName, 0, 64, False, nType, &nActual, &nFormat, &nItems, &nAfter,
                           &lpData) == Success &&
        nActual == nType && nFormat == 32 && lpData)
        values.assign(reinterpret_cast<long *>(lpData), reinterpret_cast<long *>(lpData) + nItems);
    // Data can be allocated even where the checks above refuse it, so it is freed apart from the
    // copying.
    if (lpData)
        XFree(lpData);
    return values;
}

/** The display of the test's process, opened for one question. */
class Connection {
public:
    // A null name makes Xlib take the display from DISPLAY. The error handler holds for the whole
    // process, not just for this connection.
    Connection() : _lpDisplay(XOpenDisplay(nullptr)) { ignoreDisplayErrors(); }
    ~Connection() {
        if (_lpDisplay)
            XCloseDisplay(_lpDisplay);
    }
    // A copy would close the same display twice.
    Connection(const Connection &) = delete;
    Connection &operator=(const Connection &) = delete;
    Display *get() const { return _lpDisplay; }

private:
    Display *_lpDisplay;
};

/** The window manager runs on the display of the test's process and has told its work area. */
bool windowManagerReady() {
    Connection display;
    if (!display.get())
        return false;
    const Window nRoot = DefaultRootWindow(display.get());
    // The first property holds one window id, the second four numbers for each desktop, so two
    // desktops give 8 items. The work area is waited for as well because windowOnScreen fails
    // without it.
    return longsOf(display.get(), nRoot, "_NET_SUPPORTING_WM_CHECK", XA_WINDOW).size() == 1 &&
           longsOf(display.get(), nRoot, "_NET_WORKAREA", XA_CARDINAL).size() >= 4;
}

void sleepPoll() { std::this_thread::sleep_for(std::chrono::duration<double>(kReadyPollSeconds)); }

} // namespace

std::string WindowOnScreen::describe() const {
    std::ostringstream text;
    text << "the window's area " << client.nWidth << "x" << client.nHeight << " at (" << client.nX << ", "
         << client.nY << "), its frame left " << nLeft << " right " << nRight << " top " << nTop << " bottom "
         << nBottom << ", the work area " << workArea.nWidth << "x" << workArea.nHeight << " at (" << workArea.nX
         << ", " << workArea.nY << ")";
    return text.str();
}

bool windowOnScreen(const std::string &szWindow, WindowOnScreen &place) {
    char *lpszEnd = nullptr;
    const unsigned long nWindow = std::strtoul(szWindow.c_str(), &lpszEnd, 10);
    Connection display;
    // lpszEnd stands at the first character that is not part of the number: "123x" stops at the x
    // and is refused, and so is "0", which is no window.
    if (szWindow.empty() || *lpszEnd != '\0' || nWindow == 0 || !display.get())
        return false;
    const Window nRoot = DefaultRootWindow(display.get());
    XWindowAttributes attributes;
    Window nChild = 0;
    int x = 0, y = 0;
    // The attributes give a position relative to the parent, which is the frame once a window
    // manager has put one around the window. Translating the window's corner (0, 0) to the root
    // gives its place on the screen.
    if (!XGetWindowAttributes(display.get(), nWindow, &attributes) ||
        !XTranslateCoordinates(display.get(), nWindow, nRoot, 0, 0, &x, &y, &nChild))
        return false;
    const std::vector<long> frame = longsOf(display.get(), nWindow, "_NET_FRAME_EXTENTS", XA_CARDINAL);
    const std::vector<long> area = longsOf(display.get(), nRoot, "_NET_WORKAREA", XA_CARDINAL);
    if (frame.size() != 4 || area.size() < 4)
        return false;
    // Written only after all requests have succeeded, so a false return leaves place as it was.
    // The frame property's order is left, right, top, bottom; of the work areas the first
    // desktop's is taken.
    place.client = {x, y, attributes.width, attributes.height};
    place.nLeft = static_cast<int32_t>(frame[0]);
    place.nRight = static_cast<int32_t>(frame[1]);
    place.nTop = static_cast<int32_t>(frame[2]);
    place.nBottom = static_cast<int32_t>(frame[3]);
    place.workArea = {static_cast<int32_t>(area[0]), static_cast<int32_t>(area[1]), static_cast<int32_t>(area[2]),
                      static_cast<int32_t>(area[3])};
    return true;
}

std::string whyNoManagedScreen() {
    if (!onPath("Xvfb"))
        return "Xvfb is not installed (scripts/install-deps installs xvfb)";
    if (!onPath("openbox"))
        return "openbox is not installed (scripts/install-deps installs it)";
    return "";
}

ManagedScreen::ManagedScreen(int32_t nWidth, int32_t nHeight, const std::string &szArtefacts) {
    // The text is copied because the setenv below may invalidate the pointer. The flag keeps an
    // unset DISPLAY apart from an empty one.
    if (const char *lpszDisplay = std::getenv("DISPLAY")) {
        _bHadDisplay = true;
        _szFormerDisplay = lpszDisplay;
    }
    std::filesystem::create_directories(szArtefacts);
    // The server picks a free display itself and writes its number.
    const std::string szNumber = szArtefacts + "/display-number.txt";
    orvtest::ChildProcess::Options options;
    options.szOutput = szNumber;
    options.szErrors = szArtefacts + "/xvfb.log";
    const std::string szScreen = std::to_string(nWidth) + "x" + std::to_string(nHeight) + "x24";
    // With -displayfd 1 the number goes to standard output, which the options send to the number
    // file. Without -noreset the server would reset when its last client leaves, which the short
    // connections of the polling could bring about.
    if (!_server.start({"Xvfb", "-displayfd", "1", "-screen", "0", szScreen, "-nolisten", "tcp", "-noreset"},
                       options)) {
        _szFailure = "Xvfb did not start";
        return;
    }
    // One deadline serves both waits: a server that takes 12 s leaves the window manager 18.
    const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(kReadySeconds);
    std::string szDisplay;
    while (_server.isRunning() && std::chrono::steady_clock::now() < end) {
        const std::string szText = orvtest::readText(szNumber);
        // The number counts only once its newline is there, so a half-written one is not taken;
        // "99" and a newline become ":99".
        if (!szText.empty() && szText.back() == '\n') {
            szDisplay = ":" + szText.substr(0, szText.size() - 1);
            break;
        }
        sleepPoll();
    }
    if (szDisplay.empty()) {
        _szFailure = "Xvfb gave no display within " + std::to_string(int(kReadySeconds)) + " s (its log: " +
                     options.szErrors + ")";
        return;
    }
    // Must come before the window manager starts, as its arguments name no display;
    // windowManagerReady reads it too.
    setenv("DISPLAY", szDisplay.c_str(), 1);
    orvtest::ChildProcess::Options wmOptions;
    wmOptions.szOutput = wmOptions.szErrors = szArtefacts + "/openbox.log";
    if (!_windowManager.start({"openbox", "--sm-disable"}, wmOptions)) {
        _szFailure = "openbox did not start";
        return;
    }
    // The display is asked before the clock, so there is at least one look even when the server
    // has used up the time.
    while (!windowManagerReady()) {
        if (!_windowManager.isRunning() || std::chrono::steady_clock::now() >= end) {
            _szFailure = "openbox did not manage the display " + szDisplay + " within " +
                         std::to_string(int(kReadySeconds)) + " s (its log: " + wmOptions.szOutput + ")";
            return;
        }
        sleepPoll();
    }
}

// The window manager is a client of the server and so is ended first, while its display still
// exists. This also runs after a constructor that gave up early, when one or both children may not
// have started.
ManagedScreen::~ManagedScreen() {
    _windowManager.terminate(kEndSeconds);
    _server.terminate(kEndSeconds);
    if (_bHadDisplay)
        setenv("DISPLAY", _szFormerDisplay.c_str(), 1);
    else
        unsetenv("DISPLAY");
}

} // namespace desktoptest
