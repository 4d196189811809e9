#pragma once
// The main thread's one run loop. Every outside event reaches the game inside one of its passes:
// desktop events from the event source, tasks posted from any thread, timers, and the hooks
// that other modules (the audio session's route check, the network client) run at the start
// of every pass. Passes may nest: a blocking alert
// or the start-up wait pumps while a frame's pump is already running.

#include <cstdint>
#include <functional>

union SDL_Event;

/** Where the run loop reads desktop events from: SDL in the program, a scripted source in tests. */
class KEventSource {
public:
    virtual ~KEventSource() = default;
    /** Fills lpEvent with the next pending event and returns true, or returns false when none is
     *  pending. Called on the main thread only. */
    virtual bool pollEvent(SDL_Event &event) = 0;
};

class KRunLoop {
public:
    /** Queues a task; any thread. It runs on the main thread in the next pass (a task posted
     *  from inside a pass runs in the following one). */
    static void post(std::function<void()> lpTask);

    /** Runs one pass on the main thread: the pass hooks, due timers, queued tasks and pending
     *  events. With fMaxWaitSeconds > 0 and nothing to do, waits up to that long for work.
     *  With bReturnAfterSource, returns after the first pass that handled something; else keeps
     *  handling until nothing is left or the wait is over. Returns true when anything was
     *  handled. Called on another thread it does nothing and returns false. */
    static bool runPass(double fMaxWaitSeconds = 0.0, bool bReturnAfterSource = true);
    /** Makes the running passes return after the item being handled (the terminate path): the
     *  innermost, and each pass around it once the item it handles is over; main thread, inside a
     *  pass. A pass started after the stop (by an item still being handled) starts afresh. */
    static void stopPass();

    /** The desktop asked the program to quit other than through the event source (a signal,
     *  KQuitSignal). The next pass that has an event handler hands it the desktop's quit event
     *  (SDL_QUIT) before anything else it does, once; a waiting pass sees it within its next
     *  slice of a few milliseconds. Any thread, a signal handler too: it only sets a flag. */
    static void requestQuit();
    /** True from requestQuit on (until reset): the program is ending, so nothing new should
     *  start (the network client moves no transfer from then on). Any thread. */
    static bool isQuitRequested();

    /** A timer run on the main thread every fIntervalSeconds (once unless bRepeats); any thread.
     *  Returns its id (never 0). */
    static int32_t addTimer(double fIntervalSeconds, bool bRepeats, std::function<void()> lpTask);
    /** Stops a timer; any thread, also from inside the timer's own task. Unknown ids are ignored. */
    static void removeTimer(int32_t nTimerId);

    /** A function run at the start of every pass, before its timers, tasks and events (the audio
     *  session checks the route there; the network client its transfers). Main thread. */
    static int32_t addPassHook(std::function<void()> lpHook);
    static void removePassHook(int32_t nHookId);

    /** The source of desktop events; null reads none. Not owned. */
    static void setEventSource(KEventSource *lpSource);
    static KEventSource *getEventSource();
    /** Who receives the desktop events that a pass reads (the view). */
    static void setEventHandler(std::function<void(const SDL_Event &)> lpHandler);

    /** True on the thread that owns the run loop (the program's first thread, unless a test
     *  claims it with claimMainThread). */
    static bool isMainThread();
    static void claimMainThread();
    /** How many passes are running on the main thread right now (0 outside any pass). */
    static int32_t getPassDepth();

    /** Seconds on a steady clock; replaceable so that tests can drive timers. Null restores
     *  the system clock. */
    static void setClock(std::function<double()> lpClock);
    static double now();

    /** Drops every queued task, timer, hook, the event source and handler, and forgets a quit
     *  (tests). */
    static void reset();
};
