#pragma once
// The desktop's quit as a signal: SIGTERM (the session ending, a `kill`) and SIGINT (Ctrl+C in a
// terminal). From install() to the process's end the handler only asks the run loop to quit
// (KRunLoop::requestQuit), so a quit that comes at any moment, before the shell or the window
// exist too, reaches the application in the run loop's next pass; SDL is told to leave both
// signals alone. Before install() a signal ends the process as the system does.

class KQuitSignal {
public:
    /** Hears SIGTERM and SIGINT from now on. The program's main calls it first; a test process
     *  keeps its own signals. */
    static void install();
};
