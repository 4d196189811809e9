// A joinable system thread around one engine function. A thread the system refuses to create
// is reported (isStarted, a log line) and never joined.

#include "KSysThread.h"

#include "KQRN.h"

#include <pthread.h>

#include <chrono>
#include <system_error>

KSysThread::KSysThread(KSysThreadFunction lpFunction, void *lpUser, int32_t nParam)
    : _lpFunction(lpFunction), _lpUser(lpUser), _nParam(nParam) {
    if (!_lpFunction) {
        KQRN::logMessage("System: thread without a function not started");
        return;
    }
    try {
        _thread = std::thread(&KSysThread::mainThreadFunc, this);
        _bStarted = true;
    } catch (const std::system_error &error) {
        KQRN::logMessage("System: cannot start a thread: %s", error.what());
    }
}

KSysThread::~KSysThread() {
    waitForCompletion();
}

void KSysThread::mainThreadFunc() {
    _lpFunction(_lpUser, _nParam);
    _bCompleted.store(true, std::memory_order_release);
}

bool KSysThread::isStarted() const {
    return _bStarted;
}

bool KSysThread::hasCompleted() const {
    return !_bStarted || _bCompleted.load(std::memory_order_acquire);
}

void KSysThread::waitForCompletion() {
    if (_thread.joinable())
        _thread.join();
}

void KSysThread::setThreadPriority(int32_t nLevel) {
    int nPriority;
    switch (nLevel) {
    case -1: nPriority = 10; break;
    case 0: nPriority = 50; break;
    case 1: nPriority = 99; break;
    default: return;
    }
    if (!_thread.joinable())
        return;
    pthread_t handle = _thread.native_handle();
    int nPolicy = 0;
    struct sched_param param = {};
    if (pthread_getschedparam(handle, &nPolicy, &param) != 0)
        return;
    // Under the default time-sharing policy only priority 0 is valid: the refusal is expected and
    // the thread keeps its priority.
    param.sched_priority = nPriority;
    pthread_setschedparam(handle, nPolicy, &param);
}

void KSysThread::sleep(int32_t nMilliseconds) {
    if (nMilliseconds <= 0)
        return;
    std::this_thread::sleep_for(std::chrono::milliseconds(nMilliseconds));
}
