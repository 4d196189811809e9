#pragma once
// How long the calling thread was blocked over a stretch of its own work: the wall time in which
// it neither ran on a processor nor waited on the run queue for one, so the time it slept on a
// lock, a socket, the disk or a timer. A busy machine stretches the wall time of the same work
// (the thread waits on the run queue for a core that other programs hold) but not this. And how
// long any thread of the process has waited on the run queue, for a test that leaves that time
// out of a wait it measures across threads.

#include <sys/types.h>

namespace orvtest {

/** The calling thread's clocks at one moment, in microseconds. */
struct ThreadClocks {
    /** The steady clock. */
    double fWall = 0;
    /** Time on a processor. */
    double fRunning = 0;
    /** Time runnable but waiting for a processor (the scheduler's run queue). */
    double fQueued = 0;
    /** How often it gave up its core to wait (voluntary context switches). */
    long nSwitches = 0;

    /** Read at the start of a stretch (see ThreadSpan::since). */
    static ThreadClocks now();
};

/** What the calling thread did since a reading of its clocks. */
struct ThreadSpan {
    double fWallMicros = 0, fRunningMicros = 0, fQueuedMicros = 0;
    long nSwitches = 0;

    static ThreadSpan since(const ThreadClocks &start);
    /** Neither running nor runnable: waiting on something. */
    double blockedMicros() const;
};

/** How long a thread of this process has waited for a processor so far, in microseconds, read
 *  from any thread. */
double queuedMicrosOf(pid_t nThread);

} // namespace orvtest
