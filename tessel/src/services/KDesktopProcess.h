#pragma once
// Starting a desktop helper program and learning how it ended; not for use outside
// tessel/src/services.

#include <sys/types.h>

#include <string>
#include <vector>

namespace KDesktopProcess {

/** What wait answers for a helper that is still running when the wait is over. */
constexpr int kStillRunning = -1;

/** Starts the program, found on PATH, with the arguments (argv[0] is the program's name):
 *  no shell, standard input from /dev/null, none of the caller's other files, default signal
 *  handling. What the program writes to its standard output and error goes to the log, a line
 *  at a time ("iPhone: <program>: <line>"), never to the game's terminal. The process id, or
 *  -1 with the error number in nError. */
pid_t start(const char *lpszProgram, const std::vector<std::string> &args, int &nError);

/** Waits for the process to end, at most fSeconds (below 0: as long as it takes). Its exit
 *  status (128 + the signal when a signal ended it), or kStillRunning: a thread of its own
 *  then collects the process when it ends. */
int wait(pid_t nPid, double fSeconds);

} // namespace KDesktopProcess
