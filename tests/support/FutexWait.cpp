// A thread's wait from /proc/self/task/<id>/syscall: the number of the system call it is blocked
// in and its arguments in hexadecimal ("202 0x55d0c1a0 0x80 0x2 ..."), "running" while it runs.

#include "FutexWait.h"

#include <fcntl.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <string>
#include <thread>

namespace orvtest {

namespace {

/** The address of the futex a thread of this process waits on now; 0 while it does not wait on
 *  one (it runs, or it waits on something else). */
uintptr_t futexWaitedOn(pid_t nThread) {
    const std::string szPath = "/proc/self/task/" + std::to_string(nThread) + "/syscall";
    const int nFd = open(szPath.c_str(), O_RDONLY | O_CLOEXEC);
    if (nFd < 0)
        return 0;
    char szText[256] = {};
    const ssize_t nRead = read(nFd, szText, sizeof(szText) - 1);
    close(nFd);
    long nCall = -1;
    unsigned long long nFirst = 0;
    if (nRead <= 0 || sscanf(szText, "%ld %llx", &nCall, &nFirst) != 2 || nCall != SYS_futex)
        return 0;
    return static_cast<uintptr_t>(nFirst);
}

} // namespace

pid_t threadId() { return static_cast<pid_t>(syscall(SYS_gettid)); }

uintptr_t waitUntilWaitingOnFutex(pid_t nThread, double fSeconds, uintptr_t nAddress,
                                  const std::function<bool()> &lpGiveUp) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(fSeconds);
    for (;;) {
        const uintptr_t nWaited = futexWaitedOn(nThread);
        if (nWaited != 0 && (nAddress == 0 || nWaited == nAddress))
            return nWaited;
        if ((lpGiveUp && lpGiveUp()) || std::chrono::steady_clock::now() >= end)
            return 0;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
}

} // namespace orvtest
