// Threads (completion, joining on delete, priorities, sleep) and the recursive locks.

#include "CoreTestLog.h"
#include "FutexWait.h"
#include "KMiscTools.h"
#include "KSysLock.h"
#include "KSysThread.h"
#include "ThreadClocks.h"

#include <gtest/gtest.h>

#include <pthread.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <functional>
#include <iostream>
#include <thread>

namespace {

using Clock = std::chrono::steady_clock;

// The count is cut down to whole milliseconds, so 24.9 ms reads as 24. A lower bound checked with
// it is therefore strict, while an upper bound gains less than one millisecond.
long msSince(Clock::time_point start) {
    return static_cast<long>(std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start).count());
}

// Thread function whose second parameter is the last argument given to the KSysThread constructor,
// used here as a delay. The flag is stored after the sleep, so a true flag means the function got
// to its end and not just that it started.
void setFlagAfter(void *lpUser, int32_t nMilliseconds) {
    KSysThread::sleep(nMilliseconds);
    static_cast<std::atomic<bool> *>(lpUser)->store(true);
}

TEST(ThreadTest, QuickFunctionCompletesAndDeletesPromptly) {
    std::atomic<bool> bRan{false};
    auto *lpThread = new KSysThread(setFlagAfter, &bRan, 0);
    EXPECT_TRUE(lpThread->isStarted());
    auto start = Clock::now();
    // The 5000 ms bound ends the polling of a thread that never reports completion, so the
    // expectation below can fail instead of the loop running on.
    while (!lpThread->hasCompleted() && msSince(start) < 5000)
        KSysThread::sleep(1);
    EXPECT_TRUE(lpThread->hasCompleted());
    EXPECT_TRUE(bRan.load());
    delete lpThread;
    // The clock was started before the polling, so this limit covers the polling and the delete
    // together.
    EXPECT_LT(msSince(start), 5000);
}

/** A function that runs until the test lets it go, then says it ran. */
struct Gate {
    std::atomic<bool> bRelease{false};
    std::atomic<bool> bRan{false};
};

// Stays alive for as long as the test wants, without relying on a fixed delay. It stores bRan
// last, so reading true proves that the gate had been opened before.
void runUntilReleased(void *lpUser, int32_t) {
    auto *lpGate = static_cast<Gate *>(lpUser);
    while (!lpGate->bRelease.load())
        KSysThread::sleep(1);
    lpGate->bRan.store(true);
}

TEST(ThreadTest, DeletingARunningThreadWaitsForItsFunction) {
    // The function is let go once this thread is seen waiting inside the delete.
    Gate gate;
    auto *lpThread = new KSysThread(runUntilReleased, &gate, 0);
    // This cannot race: the function loops until bRelease is set, and the thread that sets it is
    // created further down.
    EXPECT_FALSE(lpThread->hasCompleted());
    // The id has to be taken here, because inside the lambda the same call would name the releaser
    // and not the thread that deletes.
    const pid_t nDeleter = orvtest::threadId();
    std::atomic<bool> bDeleted{false};
    std::atomic<bool> bSeenWaiting{false};
    std::thread releaser([&] {
        // The predicate tells the helper that the delete has already returned, the case in which
        // there is no wait left to be seen.
        bSeenWaiting = orvtest::waitUntilWaitingOnFutex(nDeleter, 20, 0, [&] { return bDeleted.load(); }) != 0;
        // The gate is opened whether or not a wait was seen. Otherwise the function would loop for
        // good and the delete below could not finish.
        gate.bRelease.store(true);
    });
    delete lpThread;
    // Read straight after the delete and before the join. A later reading would give the function
    // extra time to finish and could hide a delete that came back too early.
    const bool bRan = gate.bRan.load();
    bDeleted.store(true);
    releaser.join();
    std::cout << "[          ] the delete " << (bSeenWaiting ? "was seen waiting" : "was never seen waiting")
              << " while the function ran" << std::endl;
    EXPECT_TRUE(bSeenWaiting) << "the delete was never seen waiting for the function";
    EXPECT_TRUE(bRan) << "the delete returned before the function ended";
}

TEST(ThreadTest, WaitingTwiceJoinsOnce) {
    std::atomic<bool> bRan{false};
    KSysThread thread(setFlagAfter, &bRan, 20);
    thread.waitForCompletion();
    EXPECT_TRUE(bRan.load());
    EXPECT_TRUE(thread.hasCompleted());
    // The function's end was already collected by the first call, so this one has to return
    // without joining again. The destructor then meets the same finished thread at the end of the
    // scope.
    thread.waitForCompletion();
}

TEST(ThreadTest, ThreadWithoutFunctionIsReportedAndNeverWaitedFor) {
    // The log is opened before the thread is created, so that a message written during
    // construction is caught too.
    coretest::ScopedLog log;
    KSysThread thread(nullptr, nullptr, 0);
    EXPECT_FALSE(thread.isStarted());
    EXPECT_TRUE(thread.hasCompleted());
    thread.waitForCompletion();
    auto messages = log.messages();
    EXPECT_NE(std::find(messages.begin(), messages.end(), "System: thread without a function not started"),
              messages.end());
}

// The two integers need no atomics: the thread writes them before it ends and the test reads them
// after waitForCompletion. They start at -1, which differs from the expected priority 0, so a
// probe that was never filled in fails the test.
struct PriorityProbe {
    std::atomic<bool> bRelease{false};
    int nPolicy = -1;
    int nPriority = -1;
};

void readOwnPriority(void *lpUser, int32_t) {
    auto *lpProbe = static_cast<PriorityProbe *>(lpUser);
    // Holds the reading back until the test has made its priority request; an earlier reading
    // would say nothing about that request.
    while (!lpProbe->bRelease.load())
        KSysThread::sleep(1);
    struct sched_param param = {};
    pthread_getschedparam(pthread_self(), &lpProbe->nPolicy, &param);
    lpProbe->nPriority = param.sched_priority;
}

TEST(ThreadTest, PriorityRequestsTheSchedulerRefusesChangeNothing) {
    int nPolicy = 0;
    struct sched_param mine = {};
    ASSERT_EQ(pthread_getschedparam(pthread_self(), &nPolicy, &mine), 0);
    // New threads take over the creator's policy by default, so under a real-time policy the
    // values expected below would not hold.
    if (nPolicy != SCHED_OTHER)
        GTEST_SKIP() << "runs only under the default time-sharing policy";
    // Each level gets its own probe and thread, so no request can carry over into the next round.
    // The probe is declared first and thus outlives the thread that writes to it.
    for (int32_t nLevel : {-2, -1, 0, 1, 2, 99}) {
        PriorityProbe probe;
        KSysThread thread(readOwnPriority, &probe, 0);
        thread.setThreadPriority(nLevel);
        probe.bRelease.store(true);
        thread.waitForCompletion();
        thread.setThreadPriority(nLevel);  // after the join: nothing to change
        EXPECT_EQ(probe.nPolicy, SCHED_OTHER) << nLevel;
        EXPECT_EQ(probe.nPriority, 0) << nLevel;
    }
}

TEST(ThreadTest, SleepHonoursItsLength) {
    // A sleep of no length returns at once: the thread was not blocked (the time it waited for a
    // processor on a busy machine is no sleep of its own).
    auto start = Clock::now();
    const orvtest::ThreadClocks before = orvtest::ThreadClocks::now();
    KSysThread::sleep(0);
    KSysThread::sleep(-5);
    // The limit is 20 ms of blocked time for both calls together, so a negative length has to
    // behave like zero.
    EXPECT_LT(orvtest::ThreadSpan::since(before).blockedMicros(), 20000);
    KSysThread::sleep(25);
    EXPECT_GE(msSince(start), 25);
}

// Both functions must act on the same lock. The name becomes part of the test's name, where
// googletest accepts only letters, digits and underscores.
struct LockCase {
    const char *lpszName;
    std::function<void()> acquire, release;
};

class RecursiveLockTest : public testing::TestWithParam<LockCase> {};

TEST_P(RecursiveLockTest, FreeForOthersOnlyAfterEveryRelease) {
    // Taken twice and released once; the other thread is judged once it is seen waiting for the
    // lock (a lock left free would never make it wait).
    const LockCase &lock = GetParam();
    lock.acquire();
    // A lock that is not recursive would block this thread on itself here.
    lock.acquire();
    lock.release();
    std::atomic<bool> bOtherHolds{false};
    std::atomic<pid_t> nOther{0};
    std::thread other([&] {
        // The id is published before the acquire, since this thread is expected to block there and
        // could not report it afterwards.
        nOther.store(orvtest::threadId());
        lock.acquire();
        bOtherHolds.store(true);
        lock.release();
    });
    // Zero means that the other thread has not stored its id yet; there is no thread to watch
    // before that.
    while (nOther.load() == 0)
        KSysThread::sleep(1);
    const bool bSeenWaiting =
        orvtest::waitUntilWaitingOnFutex(nOther, 20, 0, [&] { return bOtherHolds.load(); }) != 0;
    // Has to come before the last release, after which the other thread may take the lock at any
    // moment.
    EXPECT_FALSE(bOtherHolds.load());
    // Two acquires now match two releases. Without this one the other thread would stay blocked
    // and the join would not return.
    lock.release();
    other.join();
    std::cout << "[          ] " << lock.lpszName << ": the other thread "
              << (bSeenWaiting ? "was seen waiting for the lock" : "was never seen waiting for the lock") << std::endl;
    EXPECT_TRUE(bSeenWaiting) << "the other thread never waited for the lock";
    EXPECT_TRUE(bOtherHolds.load());
}

// At namespace scope the lambdas below reach the lock without a capture, and it outlives the test
// that uses it.
KSysLock g_lock;

INSTANTIATE_TEST_SUITE_P(
    Locks, RecursiveLockTest,
    testing::Values(LockCase{"KSysLock", [] { g_lock.acquire(); }, [] { g_lock.release(); }},
                    LockCase{"AudioLock", KMiscTools::lockAudio, KMiscTools::unlockAudio}),
    [](const testing::TestParamInfo<LockCase> &caseInfo) { return std::string(caseInfo.param.lpszName); });

} // namespace
