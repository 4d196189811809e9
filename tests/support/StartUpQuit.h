#pragma once
// The desktop's quit (SIGTERM) sent to the program during its start, and how long it may take to
// end it. The program hears the quit from main's first line on, but it can act on it only between
// the steps of its start: SDL's start (the display, its input method, the keyboard's tables) and
// its window's graphics context are calls into libraries that no quit cuts short, and on a
// starved machine they alone take longer than a quit is given. So the time a quit is given runs
// from the later of the quit and the end of those calls, which the program marks by a line of its
// log (KStartLines::kLibraryCallsOver, written once in every start that reaches its window's
// making, whether a quit stops it before the window or not); until that line comes, the
// start-up's own bound applies. A program that ends without the line, or is still running at the
// start-up's bound, never showed the moment its quit's time runs from: a failure. A quit before
// main is the system's: the signal itself ends the program, before its log.

#include "ChildProcess.h"

#include <string>

namespace orvtest {

struct StartUpQuit {
    /** The exit status, 128 + the signal when one ended the program (128 + SIGKILL: it still ran
     *  at its bound and was killed). */
    int nStatus = -1;
    /** Seconds from the quit to the end. */
    double fSeconds = 0;
    /** Seconds from the quit until the line that ends the start's library calls showed in the
     *  log: 0 when it was there before the quit, -1 when the program ended (or was killed)
     *  without it. */
    double fStartUpSeconds = -1;

    /** Whether the line that ends the start's library calls came: a quit's time ran from it. */
    bool sawLibraryCallsEnd() const { return fStartUpSeconds >= 0; }
    /** What came of the quit, for the test's output: "status 0 0.31 s after the quit, the
     *  start's library calls ended 0.12 s after it". */
    std::string describe() const;
};

/** Whether the program's log (szLogPath) shows that its start's library calls are over. */
bool startLibraryCallsOver(const std::string &szLogPath);

/** Quits the program and waits for its end: at most fExitSeconds from the later of the quit and
 *  the line that ends the start's library calls in its log (szLogPath), and at most
 *  fStartUpSeconds from the quit for that line; a program still running then is killed. */
StartUpQuit quitDuringStartUp(ChildProcess &program, const std::string &szLogPath, double fExitSeconds,
                              double fStartUpSeconds);

} // namespace orvtest
