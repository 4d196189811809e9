#pragma once
// How long the main thread was blocked in each pass of the run loop, where the network client,
// the timers, the posted tasks and the events run: what a frame's start (the window's event
// processing) and the flip wait for when the network or the disk makes them wait.
//
// A pass is bracketed from the end of the test's pass hook (added before the program starts, so
// the first hook of every pass, before the network client's) to the poll of the event source
// that finds no more events (its last step). Nothing in that bracket waits by design: the frame
// pacing, the flip and the drawing lie outside every pass, and a pass under the test's clock
// never waits for events. A pass that starts inside an open bracket (a nested pass) opens its
// own, and the enclosing one is dropped: the shell's outermost pass holds the whole game.

#include "KRunLoop.h"
#include "ThreadClocks.h"

#include <SDL.h>

#include <chrono>
#include <cstdint>
#include <functional>

namespace soaktest {

/** One pass measured: when it began and ended, and what the main thread did meanwhile. */
struct Pass {
    std::chrono::steady_clock::time_point began, ended;
    orvtest::ThreadSpan span;
};

class PassWatch : public KEventSource {
public:
    /** Reads events from source; tells lpOnPass of each pass measured, on the main thread. */
    PassWatch(KEventSource &source, std::function<void(const Pass &)> lpOnPass);

    /** A pass begins: called last in the test's pass hook. */
    void passBegins();
    bool pollEvent(SDL_Event &event) override;

    /** Passes begun whose end was never seen (stopped, or a nested pass began). */
    int32_t droppedCount() const { return _nDropped; }

private:
    KEventSource &_source;
    std::function<void(const Pass &)> _lpOnPass;
    std::chrono::steady_clock::time_point _began;
    orvtest::ThreadClocks _start;
    /** The depth of the pass whose bracket is open; 0 when none is. */
    int32_t _nOpenDepth = 0;
    int32_t _nDropped = 0;
};

} // namespace soaktest
