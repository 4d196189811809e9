#pragma once
// Whether a thread of the test's own process waits in the kernel on a futex, as
// /proc/self/task/<id>/syscall shows it: every wait of the C library's threads ends there (a
// lock taken by another thread, a condition variable, a join). For a test that judges what
// happens while a thread waits where it should (an operation waiting for a lock, a stop waiting
// for a read in flight): a sleep of the test's own only guesses when the thread got there, and
// on a busy machine it may not have got there yet, so that the check judges nothing.

#include <sys/types.h>

#include <cstdint>
#include <functional>

namespace orvtest {

/** The calling thread's id, as /proc names it. */
pid_t threadId();

/** Waits until the thread waits on a futex (on nAddress, unless it is 0), at most fSeconds or
 *  until lpGiveUp holds (asked between two looks); that futex's address, 0 when it never did. */
uintptr_t waitUntilWaitingOnFutex(pid_t nThread, double fSeconds, uintptr_t nAddress = 0,
                                  const std::function<bool()> &lpGiveUp = nullptr);

} // namespace orvtest
