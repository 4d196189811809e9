#pragma once
// A screen as a desktop player has one: an X display of the test's own (Xvfb) of a chosen size,
// a window manager on it (openbox) that frames its windows and tells their frames and its work
// area as desktops do, made the display of the test's process (DISPLAY) while it lives. And where
// a window lies on it, read as the X server has it.

#include "ChildProcess.h"

#include <cstdint>
#include <string>

namespace desktoptest {

/** A rectangle of the screen: left, top, width, height. */
struct ScreenRect {
    int32_t nX = 0, nY = 0, nWidth = 0, nHeight = 0;
};

/** A window on the screen as the X server and its window manager have it. */
struct WindowOnScreen {
    /** The window's own area. */
    ScreenRect client;
    /** The window manager's frame around it (_NET_FRAME_EXTENTS), and with it. */
    int32_t nLeft = 0, nRight = 0, nTop = 0, nBottom = 0;
    ScreenRect framed() const { return {client.nX - nLeft, client.nY - nTop, client.nWidth + nLeft + nRight,
                                        client.nHeight + nTop + nBottom}; }
    /** The window manager's work area (_NET_WORKAREA): the screen less its panels. */
    ScreenRect workArea;
    /** All of it in a line, for a failure's message. */
    std::string describe() const;
};

/** Where a window (its X id, decimal) lies on the display of the test's process; false when the
 *  window cannot be read or the window manager has told no frame or work area. */
bool windowOnScreen(const std::string &szWindow, WindowOnScreen &place);

/** Why a managed screen cannot be made here (Xvfb or openbox missing); "" when it can. */
std::string whyNoManagedScreen();

class ManagedScreen {
public:
    /** The display and its window manager, their output kept in szArtefacts. */
    ManagedScreen(int32_t nWidth, int32_t nHeight, const std::string &szArtefacts);
    /** The test's own display again; the window manager and the display ended. */
    ~ManagedScreen();
    ManagedScreen(const ManagedScreen &) = delete;
    ManagedScreen &operator=(const ManagedScreen &) = delete;

    /** The display runs and its window manager has said so; else why not. */
    bool ready() const { return _szFailure.empty(); }
    const std::string &failure() const { return _szFailure; }

private:
    orvtest::ChildProcess _server, _windowManager;
    std::string _szFormerDisplay;
    bool _bHadDisplay = false;
    std::string _szFailure;
};

} // namespace desktoptest
