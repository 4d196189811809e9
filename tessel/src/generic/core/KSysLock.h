#pragma once
// A recursive mutual-exclusion lock: its holder may acquire it again and must release it as often.

#include "KObjectBase.h"

#include <mutex>

class KSysLock : public KObjectBase {
public:
    KSysLock() = default;
    ~KSysLock() override = default;
    KSysLock(const KSysLock &) = delete;
    KSysLock &operator=(const KSysLock &) = delete;

    void acquire() { _mutex.lock(); }
    void release() { _mutex.unlock(); }

private:
    std::recursive_mutex _mutex;
};

/** Holds a KSysLock for the lifetime of a scope. */
class KSysLockGuard {
public:
    explicit KSysLockGuard(KSysLock &lock) : _lock(lock) { _lock.acquire(); }
    ~KSysLockGuard() { _lock.release(); }
    KSysLockGuard(const KSysLockGuard &) = delete;
    KSysLockGuard &operator=(const KSysLockGuard &) = delete;

private:
    KSysLock &_lock;
};
