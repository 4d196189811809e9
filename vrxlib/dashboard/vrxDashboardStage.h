#pragma once
// Where the dashboard is drawn before the game has a window: the first activation's dashboard
// comes before the game launches, and so before the game makes its engine window, which draws the
// library's screen at each flip. Until then the stage makes an engine window of its own on the
// desktop's GL view and draws the screen over a black frame on a run-loop timer; touches reach
// the screen through that window as they will through the game's. Closing it stops the frames and
// lets the window go in a later pass (a touch that closed it may still be inside the window), so
// before the game launches, which is posted after. With the game's window up, the stage does
// nothing. Main thread only.

class KWindow;

class vrxDashboardStage {
public:
    /** Seconds between two frames of the stage. */
    static constexpr double kFrameSeconds = 1.0 / 30;

    /** Whether the library's screen can be drawn: the engine's window is up, or the stage made
     *  one (now, or before) on the desktop's GL view. False when there is no GL view with a frame
     *  buffer to make one on. */
    static bool open();
    /** Stops the stage's frames; its window goes in a later pass. Nothing open: nothing. */
    static void close();
    /** The stage's own window; null when none. */
    static KWindow *window();
    /** Draws one frame of the stage now (the timer's work). */
    static void drawFrame();
    /** Drops the stage's window at once (tests, and a new process). */
    static void reset();
};
