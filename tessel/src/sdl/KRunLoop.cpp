// The main run loop: tasks posted from any thread, timers, desktop events from the event
// source and per-pass hooks, handled only inside passes on the main thread.

#include "KRunLoop.h"

#include <SDL.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>
#include <utility>
#include <vector>

namespace {

struct KTimer {
    int32_t nId;
    double fFireTime;
    double fInterval;
    bool bRepeats;
    std::function<void()> lpTask;
};

struct KPassHook {
    int32_t nId;
    std::function<void()> lpHook;
};

/** How long a waiting pass sleeps at most before it looks at the event source again. */
constexpr double kEventPollSlice = 0.005;

struct KRunLoopState {
    std::mutex mutex;
    std::condition_variable wakeUp;
    std::deque<std::function<void()>> tasks;
    std::vector<KTimer> timers;
    std::vector<KPassHook> hooks;
    int32_t nNextId = 1;
    std::function<double()> lpClock;
    // Main thread only:
    KEventSource *lpSource = nullptr;
    std::function<void(const SDL_Event &)> lpHandler;
    int32_t nDepth = 0;
    /** The passes at this depth and below return after the item they handle (stopPass): a stop
     *  inside a nested pass ends the passes around it too, a pass started after it runs afresh. */
    int32_t nStopDepth = 0;
    bool bQuitDelivered = false;
    std::thread::id mainThread = std::this_thread::get_id();
};

/** Never destroyed: a helper's waiting thread may post its outcome while the process is ending,
 *  after the static objects have gone; the task then waits in a queue nobody runs. */
KRunLoopState &state() {
    static KRunLoopState &g_state = *new KRunLoopState;
    return g_state;
}

// The thread that builds the static objects is the program's first thread.
const bool g_bMainThreadRecorded = (state(), true);

/** Set by requestQuit, also from a signal handler: lock-free, and ready before any code runs. */
std::atomic<bool> g_bQuitRequested{false};
static_assert(std::atomic<bool>::is_always_lock_free);

double systemSeconds() {
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}

/** Whether the pass now running (the innermost) was told to stop. */
bool stopped(const KRunLoopState &s) {
    return s.nStopDepth >= s.nDepth;
}

bool runDueTimers(KRunLoopState &s) {
    std::vector<int32_t> due;
    {
        std::lock_guard<std::mutex> lock(s.mutex);
        double fNow = s.lpClock ? s.lpClock() : systemSeconds();
        for (auto &timer : s.timers)
            if (timer.fFireTime <= fNow)
                due.push_back(timer.nId);
    }
    for (int32_t nId : due) {
        std::function<void()> lpTask;
        {
            std::lock_guard<std::mutex> lock(s.mutex);
            auto it = std::find_if(s.timers.begin(), s.timers.end(), [nId](const KTimer &t) { return t.nId == nId; });
            if (it == s.timers.end())
                continue; // removed by an earlier task of this pass
            lpTask = it->lpTask;
            if (it->bRepeats)
                it->fFireTime += it->fInterval > 0 ? it->fInterval : 0.001;
            else
                s.timers.erase(it);
        }
        lpTask();
        if (stopped(s))
            break;
    }
    return !due.empty();
}

bool runQueuedTasks(KRunLoopState &s) {
    std::deque<std::function<void()>> batch;
    {
        std::lock_guard<std::mutex> lock(s.mutex);
        batch.swap(s.tasks);
    }
    bool bHandled = !batch.empty();
    while (!batch.empty()) {
        auto lpTask = std::move(batch.front());
        batch.pop_front();
        lpTask();
        if (stopped(s) && !batch.empty()) {
            // Not run in this pass: put back in front of anything posted meanwhile.
            std::lock_guard<std::mutex> lock(s.mutex);
            s.tasks.insert(s.tasks.begin(), std::make_move_iterator(batch.begin()), std::make_move_iterator(batch.end()));
            break;
        }
    }
    return bHandled;
}

bool runPendingEvents(KRunLoopState &s) {
    bool bHandled = false;
    SDL_Event event;
    while (s.lpSource && !stopped(s) && s.lpSource->pollEvent(event)) {
        bHandled = true;
        if (s.lpHandler)
            s.lpHandler(event);
    }
    return bHandled;
}

/** Hands a requested quit to the event handler, once; true when it did. */
bool deliverQuit(KRunLoopState &s) {
    if (s.bQuitDelivered || !s.lpHandler || !g_bQuitRequested.load())
        return false;
    s.bQuitDelivered = true;
    SDL_Event event{};
    event.type = SDL_QUIT;
    s.lpHandler(event);
    return true;
}

void runPassHooks(KRunLoopState &s) {
    std::vector<KPassHook> hooks;
    {
        std::lock_guard<std::mutex> lock(s.mutex);
        hooks = s.hooks;
    }
    for (auto &hook : hooks)
        hook.lpHook();
}

/** Waits until work is posted, the next timer is due or the slice is over. */
void waitForWork(KRunLoopState &s, double fSeconds) {
    std::unique_lock<std::mutex> lock(s.mutex);
    if (!s.tasks.empty())
        return;
    double fNow = s.lpClock ? s.lpClock() : systemSeconds();
    for (auto &timer : s.timers)
        fSeconds = std::min(fSeconds, timer.fFireTime - fNow);
    if (fSeconds <= 0)
        return;
    if (s.lpClock) {
        // A replaced clock does not move while we wait: do not wait on it.
        return;
    }
    s.wakeUp.wait_for(lock, std::chrono::duration<double>(fSeconds));
}

} // namespace

void KRunLoop::post(std::function<void()> lpTask) {
    if (!lpTask)
        return;
    auto &s = state();
    {
        std::lock_guard<std::mutex> lock(s.mutex);
        s.tasks.push_back(std::move(lpTask));
    }
    s.wakeUp.notify_all();
}

bool KRunLoop::runPass(double fMaxWaitSeconds, bool bReturnAfterSource) {
    if (!isMainThread())
        return false;
    auto &s = state();
    s.nDepth++;
    s.nStopDepth = std::min(s.nStopDepth, s.nDepth - 1);
    const double fDeadline = now() + fMaxWaitSeconds;
    bool bHandledAny = false;
    for (;;) {
        // The desktop's quit goes first: nothing else of the pass starts work after it.
        bool bHandled = deliverQuit(s);
        if (!stopped(s))
            runPassHooks(s);
        bHandled = (!stopped(s) && runDueTimers(s)) || bHandled;
        if (!stopped(s))
            bHandled = runQueuedTasks(s) || bHandled;
        if (!stopped(s))
            bHandled = runPendingEvents(s) || bHandled;
        bHandledAny = bHandledAny || bHandled;
        if (stopped(s) || (bHandled && bReturnAfterSource))
            break;
        if (bHandled)
            continue;
        double fLeft = fDeadline - now();
        if (fLeft <= 0)
            break;
        waitForWork(s, std::min(fLeft, kEventPollSlice));
        if (s.lpClock && fDeadline - now() > 0 && !bHandled) {
            // Time stands still under a replaced clock: one look is all a pass gets.
            break;
        }
    }
    s.nDepth--;
    s.nStopDepth = std::min(s.nStopDepth, s.nDepth);
    return bHandledAny;
}

void KRunLoop::stopPass() {
    if (isMainThread() && state().nDepth > 0)
        state().nStopDepth = state().nDepth;
}

void KRunLoop::requestQuit() {
    g_bQuitRequested.store(true);
}

bool KRunLoop::isQuitRequested() {
    return g_bQuitRequested.load();
}

int32_t KRunLoop::addTimer(double fIntervalSeconds, bool bRepeats, std::function<void()> lpTask) {
    auto &s = state();
    int32_t nId;
    {
        std::lock_guard<std::mutex> lock(s.mutex);
        nId = s.nNextId++;
        double fNow = s.lpClock ? s.lpClock() : systemSeconds();
        s.timers.push_back(KTimer{nId, fNow + fIntervalSeconds, fIntervalSeconds, bRepeats, std::move(lpTask)});
    }
    s.wakeUp.notify_all();
    return nId;
}

void KRunLoop::removeTimer(int32_t nTimerId) {
    auto &s = state();
    std::lock_guard<std::mutex> lock(s.mutex);
    s.timers.erase(std::remove_if(s.timers.begin(), s.timers.end(), [nTimerId](const KTimer &t) { return t.nId == nTimerId; }),
                   s.timers.end());
}

int32_t KRunLoop::addPassHook(std::function<void()> lpHook) {
    auto &s = state();
    std::lock_guard<std::mutex> lock(s.mutex);
    int32_t nId = s.nNextId++;
    s.hooks.push_back(KPassHook{nId, std::move(lpHook)});
    return nId;
}

void KRunLoop::removePassHook(int32_t nHookId) {
    auto &s = state();
    std::lock_guard<std::mutex> lock(s.mutex);
    s.hooks.erase(std::remove_if(s.hooks.begin(), s.hooks.end(), [nHookId](const KPassHook &h) { return h.nId == nHookId; }),
                  s.hooks.end());
}

void KRunLoop::setEventSource(KEventSource *lpSource) {
    state().lpSource = lpSource;
}

KEventSource *KRunLoop::getEventSource() {
    return state().lpSource;
}

void KRunLoop::setEventHandler(std::function<void(const SDL_Event &)> lpHandler) {
    state().lpHandler = std::move(lpHandler);
}

bool KRunLoop::isMainThread() {
    (void)g_bMainThreadRecorded;
    auto &s = state();
    std::lock_guard<std::mutex> lock(s.mutex);
    return s.mainThread == std::this_thread::get_id();
}

void KRunLoop::claimMainThread() {
    auto &s = state();
    std::lock_guard<std::mutex> lock(s.mutex);
    s.mainThread = std::this_thread::get_id();
}

int32_t KRunLoop::getPassDepth() {
    return state().nDepth;
}

void KRunLoop::setClock(std::function<double()> lpClock) {
    auto &s = state();
    std::lock_guard<std::mutex> lock(s.mutex);
    s.lpClock = std::move(lpClock);
}

double KRunLoop::now() {
    auto &s = state();
    std::lock_guard<std::mutex> lock(s.mutex);
    return s.lpClock ? s.lpClock() : systemSeconds();
}

void KRunLoop::reset() {
    auto &s = state();
    {
        std::lock_guard<std::mutex> lock(s.mutex);
        s.tasks.clear();
        s.timers.clear();
        s.hooks.clear();
        s.lpClock = nullptr;
    }
    s.lpSource = nullptr;
    s.lpHandler = nullptr;
    s.nStopDepth = 0;
    s.bQuitDelivered = false;
    g_bQuitRequested.store(false);
}
