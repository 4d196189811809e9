#pragma once
// Alerts on the desktop through SDL's message box; where no display can show one (the
// offscreen or dummy driver, or SDL's message box fails) the text goes to stderr and the log
// and the default button answers at once.
// SDL's message box has its own event loop and must run on the main thread, so the run loop does
// not pass while it is up: posted tasks, timers and notices wait in their queues and run in the
// first pass after the alert closes (the game's own loop is blocked by the alert either way).
// Headless, nothing blocks.

#include <string>
#include <vector>

class KSDLAlert {
public:
    /** Installs the presenter into KMiscTools::setAlertPresenter. */
    static void install();
    static int present(const char *lpszTitle, const char *lpszText, const char *lpszButton1, const char *lpszButton2);
    /** An alert with any number of buttons, answered by the index of the one pressed. nDefault
     *  is the Return key's button and the answer when no display can show the alert; nEscape is
     *  the Escape key's; -1 for either: no such button. Closing the box without pressing a
     *  button, or an alert without buttons, answers -1. */
    static int presentChoice(const char *lpszTitle, const char *lpszText, const std::vector<std::string> &buttons,
                             int nDefault, int nEscape);
};
