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
    bool hasCompleted() const;
    void waitForCompletion();
    /** -1, 0, 1: low, normal, high; anything else changes nothing. */
    void setThreadPriority(int32_t nLevel);
    static void sleep(int32_t nMilliseconds);
};
