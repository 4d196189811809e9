// The quit signals' handler.

#include "KQuitSignal.h"

#include "KRunLoop.h"

#include <SDL.h>

#include <signal.h>

namespace {

/** Async-signal-safe: it sets a lock-free flag and nothing more. */
void onQuitSignal(int) { KRunLoop::requestQuit(); }

} // namespace

void KQuitSignal::install() {
    struct sigaction action = {};
    action.sa_handler = onQuitSignal;
    sigemptyset(&action.sa_mask);
    // A system call the signal interrupts goes on (a file being written, a wait).
    action.sa_flags = SA_RESTART;
    sigaction(SIGTERM, &action, nullptr);
    sigaction(SIGINT, &action, nullptr);
    // SDL would put its own handler in place of a default one only; the hint says so plainly.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
}
