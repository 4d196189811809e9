#pragma once
// A program that a test starts as its child: an argument vector (no shell), the test's own
// environment with some names taken out and some set, standard input from /dev/null and its
// output into files; waited for with a limit, after which it is killed. And the one-call form
// for a helper program whose output the test reads.

#include <sys/types.h>

#include <string>
#include <vector>

namespace orvtest {

class ChildProcess {
public:
    struct Options {
        /** Names taken out of the test's environment. */
        std::vector<std::string> unset;
        /** "NAME=value" entries set in it (in place of the test's own values). */
        std::vector<std::string> set;
        /** Where standard output and standard error go; "" for /dev/null. */
        std::string szOutput;
        std::string szErrors;
    };

    ChildProcess() = default;
    /** A child still running is killed. */
    ~ChildProcess();
    ChildProcess(const ChildProcess &) = delete;
    ChildProcess &operator=(const ChildProcess &) = delete;

    /** Starts the program argv[0] (found on PATH when it has no slash); false when it cannot. */
    bool start(const std::vector<std::string> &argv, const Options &options);
    pid_t pid() const { return _nPid; }
    bool isRunning();
    /** Its exit status, 128 + the signal when a signal ended it; one still running after
     *  fSeconds is killed (SIGKILL) and the status says so; -1 when none was started. */
    int wait(double fSeconds);
    /** Sends a signal to the child while it runs. */
    void signal(int nSignal);
    /** SIGTERM (the desktop's quit), then wait(fSeconds). */
    int terminate(double fSeconds);

private:
    pid_t _nPid = -1;
    int _nStatus = -1;
};

/** "ASAN_OPTIONS=..." of the test's environment with the leak check off: a child program has
 *  none of the tests' exceptions for the graphics driver's own allocations. */
std::string sanitizerOptionsWithoutLeakCheck();

/** Runs a helper program to its end (killed after fSeconds) with the test's environment; its
 *  standard output in *lpOutput when given. Its exit status, as ChildProcess::wait. */
int runToEnd(const std::vector<std::string> &argv, std::string *lpOutput, double fSeconds);

} // namespace orvtest
