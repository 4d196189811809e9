/*
 * Runs small jobs on threads of its own, each described by a heap record that callers hold as an
 * opaque pointer. startThread fills the record and starts runThread on it, which calls the job and
 * then raises a flag. standinWait spins on that flag, while standinJoin joins the thread and frees
 * the record, so the join must come last and once. The two "Inside" functions play out a whole
 * such exchange within one call.
 */
#include "StandInLibrary.h"

#include <pthread.h>
#include <sched.h>

#include <cstdlib>
#include <cstring>

namespace {

// One thread of the library: what it runs, and the flag it raises when done, read and written
// with the compiler's atomics, which the sanitizer does not see in a library it did not build.
struct StandInThread {
    pthread_t thread;
    void (*callback)(void *);
    void *lpArgument;
    int nDone;
};

void *runThread(void *lpData) {
    StandInThread *lpThread = static_cast<StandInThread *>(lpData);
    lpThread->callback(lpThread->lpArgument);
    // The release store pairs with the acquire load in standinWait: whoever reads 1 there also
    // sees what the callback wrote.
    __atomic_store_n(&lpThread->nDone, 1, __ATOMIC_RELEASE);
    return nullptr;
}

void *startThread(void (*callback)(void *), void *lpArgument) {
    // calloc leaves nDone at 0, so a wait that begins before the thread has run sees it as not
    // done.
    StandInThread *lpThread = static_cast<StandInThread *>(std::calloc(1, sizeof(StandInThread)));
    lpThread->callback = callback;
    lpThread->lpArgument = lpArgument;
    pthread_create(&lpThread->thread, nullptr, runThread, lpThread);
    return lpThread;
}

constexpr int kBlockSize = 256;

void fillBlock(void *lpBlock) { std::memset(lpBlock, 1, kBlockSize); }

void lockAndKeep(void *lpMutex) { pthread_mutex_lock(static_cast<pthread_mutex_t *>(lpMutex)); }

struct StandInCopy {
    const void *lpSource;
    unsigned long lSize;
    char *lpCopy;
};

void copyBlock(void *lpData) {
    StandInCopy *lpCopy = static_cast<StandInCopy *>(lpData);
    std::memcpy(lpCopy->lpCopy, lpCopy->lpSource, lpCopy->lSize);
    // The thread frees the copy and the job's record itself; the caller is left with the thread's
    // record, for standinJoin.
    std::free(lpCopy->lpCopy);
    std::free(lpCopy);
}

} // namespace

void standinWait(void *lpData) {
    StandInThread *lpThread = static_cast<StandInThread *>(lpData);
    while (!__atomic_load_n(&lpThread->nDone, __ATOMIC_ACQUIRE))
        sched_yield();
}

void standinJoin(void *lpData) {
    StandInThread *lpThread = static_cast<StandInThread *>(lpData);
    pthread_join(lpThread->thread, nullptr);
    std::free(lpThread);
}

void standinRaceInside() {
    void *lpBlock = std::malloc(kBlockSize);
    void *lpThread = startThread(fillBlock, lpBlock);
    standinWait(lpThread);
    // Only the flag orders this fill after the thread's; the join comes later.
    std::memset(lpBlock, 2, kBlockSize);
    standinJoin(lpThread);
    std::free(lpBlock);
}

void standinDestroyLockedInside() {
    pthread_mutex_t *lpMutex = static_cast<pthread_mutex_t *>(std::malloc(sizeof(pthread_mutex_t)));
    pthread_mutex_init(lpMutex, nullptr);
    void *lpThread = startThread(lockAndKeep, lpMutex);
    standinWait(lpThread);
    pthread_mutex_destroy(lpMutex);
    standinJoin(lpThread);
    std::free(lpMutex);
}

void *standinAllocate(unsigned long lSize) { return std::malloc(lSize); }

void *standinStartCopy(const void *lpSource, unsigned long lSize) {
    StandInCopy *lpCopy = static_cast<StandInCopy *>(std::malloc(sizeof(StandInCopy)));
    lpCopy->lpSource = lpSource;
    lpCopy->lSize = lSize;
    lpCopy->lpCopy = static_cast<char *>(std::malloc(lSize));
    return startThread(copyBlock, lpCopy);
}

void *standinStartCallback(void (*callback)(void *), void *lpArgument) { return startThread(callback, lpArgument); }
