#pragma once
// One function run on a joinable system thread; the creator polls, waits, or deletes the object
// (which joins the thread).

#include "KObjectBase.h"

#include <atomic>
#include <cstdint>
#include <thread>

typedef void (*KSysThreadFunction)(void *lpUser, int32_t nParam);

class KSysThread : public KObjectBase {
public:
    KSysThread(KSysThreadFunction lpFunction, void *lpUser, int32_t nParam);
    ~KSysThread() override;
    KSysThread(const KSysThread &) = delete;
    KSysThread &operator=(const KSysThread &) = delete;

    /** False when the system refused to create the thread: the function never runs. */
    bool isStarted() const;
    /** True once nothing runs any more: the function returned, or the thread never started
     *  (so a poller never waits for ever). */
    bool hasCompleted() const;
    /** Joins the thread once; returns at once when it never started or was joined already. */
    void waitForCompletion();
    /** -1, 0, 1: low, normal, high; anything else changes nothing. A priority the scheduler
     *  refuses is ignored. */
    void setThreadPriority(int32_t nLevel);
    /** Suspends the calling thread; 0 or less returns at once. */
    static void sleep(int32_t nMilliseconds);

private:
    void mainThreadFunc();

    KSysThreadFunction _lpFunction;
    void *_lpUser;
    int32_t _nParam;
    std::atomic<bool> _bCompleted{false};
    bool _bStarted = false;
    std::thread _thread;
};
