// The thread's clocks: its processor time from the kernel's thread clock (exact to the moment,
// where /proc's figure lags by up to a tick), its run-queue wait from /proc/thread-self/schedstat,
// its voluntary switches from getrusage.

#include "ThreadClocks.h"

#include <fcntl.h>
#include <sys/resource.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <string>

namespace orvtest {

namespace {

double micros(clockid_t nClock) {
    timespec now{};
    clock_gettime(nClock, &now);
    return double(now.tv_sec) * 1e6 + double(now.tv_nsec) / 1e3;
}

/** The second figure of a thread's schedstat: nanoseconds spent on the run queue. */
double queuedMicros(const char *lpszSchedstat = "/proc/thread-self/schedstat") {
    const int nFd = open(lpszSchedstat, O_RDONLY | O_CLOEXEC);
    if (nFd < 0)
        return 0;
    char szText[96] = {};
    const ssize_t nRead = read(nFd, szText, sizeof(szText) - 1);
    close(nFd);
    unsigned long long nRunning = 0, nQueued = 0;
    if (nRead <= 0 || sscanf(szText, "%llu %llu", &nRunning, &nQueued) != 2)
        return 0;
    return double(nQueued) / 1e3;
}

long voluntarySwitches() {
    rusage usage{};
    getrusage(RUSAGE_THREAD, &usage);
    return usage.ru_nvcsw;
}

} // namespace

// The run queue is read first at the start and last at the end: a preemption while the clocks
// are read then counts as queued time, never as blocked time.

ThreadClocks ThreadClocks::now() {
    ThreadClocks clocks;
    clocks.nSwitches = voluntarySwitches();
    clocks.fQueued = queuedMicros();
    clocks.fRunning = micros(CLOCK_THREAD_CPUTIME_ID);
    clocks.fWall = micros(CLOCK_MONOTONIC);
    return clocks;
}

ThreadSpan ThreadSpan::since(const ThreadClocks &start) {
    ThreadClocks end;
    end.fWall = micros(CLOCK_MONOTONIC);
    end.fRunning = micros(CLOCK_THREAD_CPUTIME_ID);
    end.fQueued = queuedMicros();
    end.nSwitches = voluntarySwitches();
    ThreadSpan span;
    span.fWallMicros = end.fWall - start.fWall;
    span.fRunningMicros = end.fRunning - start.fRunning;
    span.fQueuedMicros = end.fQueued - start.fQueued;
    span.nSwitches = end.nSwitches - start.nSwitches;
    return span;
}

double queuedMicrosOf(pid_t nThread) {
    return queuedMicros(("/proc/self/task/" + std::to_string(nThread) + "/schedstat").c_str());
}

double ThreadSpan::blockedMicros() const { return std::max(0.0, fWallMicros - fRunningMicros - fQueuedMicros); }

} // namespace orvtest
