#pragma once
// The program itself in a child process, as the desktop starts it: the test's environment less the
// display variables, the user state under a folder of the test's (XDG_DATA_HOME), OpenAL Soft's
// null device, no leak check of its own (the program has none of the tests' exceptions for the
// graphics driver), SDL's video driver or an X display when one is named; its standard error
// kept in a file.

#include "ChildProcess.h"
#include "StartUpQuit.h"

#include <sys/types.h>

#include <string>

namespace flowtest {

class ProgramChild {
public:
    /** Starts the program; false when it could not be started. */
    bool start(const std::string &szProgram, const std::string &szDataHome, const std::string &szStderrPath,
               const char *lpszDriver, const std::string &szDisplay = std::string());
    /** Waits for the end; the exit status, 128 + the signal when a signal ended it, -1 when there
     *  is no child. A program still running after fSeconds would run for ever: it is killed, and
     *  the status says so. */
    int waitForExit(double fSeconds = 60);
    /** Whether it runs still. */
    bool isRunning() const;
    /** Sends a signal (SIGTERM: the desktop's quit). */
    void signal(int nSignal) const;
    /** The desktop's quit during the start, and the end waited for as orvtest::quitDuringStartUp
     *  says, the program's log at szLogPath. */
    orvtest::StartUpQuit quitDuringStartUp(const std::string &szLogPath, double fExitSeconds, double fStartUpSeconds);
    pid_t pid() const { return _child.pid(); }

private:
    /** Mutable: asking whether it runs reaps it once it has ended, keeping its status. */
    mutable orvtest::ChildProcess _child;
};

/** Waits until the file holds the line nCount times or more; false after fSeconds, or when the
 *  child ended before. */
bool waitForLine(const ProgramChild &child, const std::string &szPath, const std::string &szLine, int nCount,
                 double fSeconds);

} // namespace flowtest
