// Named notifications delivered on the main thread.

#include "KNotificationCenter.h"

#include "KRunLoop.h"

#include <algorithm>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

namespace {

// Keeps one process-wide list of observers under a mutex and delivers each post to those whose
// name matches. Observers without a payload are wrapped as payload observers, so one list and one
// delivery path serve both. A post from another thread goes through the run loop and enters post
// again on the main thread. The mutex is released before an observer runs, so an observer may
// itself add, remove or post.
struct KObserver {
    int32_t nId;
    std::string szName;
    std::function<void(const std::any &)> lpObserver;
};

struct KObserverList {
    std::mutex mutex;
    std::vector<KObserver> observers;
    // Starts at 1 because the add methods return 0 for a refused observer.
    int32_t nNextId = 1;
};

/** Never destroyed: an object of another module that removes its observer as the process's
 *  static objects go still finds the list. */
KObserverList &observerList() {
    static auto *lpList = new KObserverList();
    return *lpList;
}

} // namespace

int32_t KNotificationCenter::addObserver(const char *lpszName, std::function<void()> lpObserver) {
    // Checked before wrapping: the lambda around an empty function would itself count as
    // non-empty, pass the next check and throw when called.
    if (!lpObserver)
        return 0;
    return addPayloadObserver(lpszName, [lpObserver = std::move(lpObserver)](const std::any &) { lpObserver(); });
}

int32_t KNotificationCenter::addPayloadObserver(const char *lpszName, std::function<void(const std::any &)> lpObserver) {
    if (!lpszName || !lpObserver)
        return 0;
    KObserverList &list = observerList();
    std::lock_guard<std::mutex> lock(list.mutex);
    int32_t nId = list.nNextId++;
    list.observers.push_back(KObserver{nId, lpszName, std::move(lpObserver)});
    return nId;
}

void KNotificationCenter::removeObserver(int32_t nObserverId) {
    KObserverList &list = observerList();
    std::lock_guard<std::mutex> lock(list.mutex);
    list.observers.erase(std::remove_if(list.observers.begin(), list.observers.end(),
                                        [nObserverId](const KObserver &o) { return o.nId == nObserverId; }),
                         list.observers.end());
}

void KNotificationCenter::post(const char *lpszName) {
    post(lpszName, std::any());
}

void KNotificationCenter::post(const char *lpszName, std::any payload) {
    if (!lpszName)
        return;
    // An owned copy, since the queued call may run after the caller's text is gone.
    std::string szName(lpszName);
    if (!KRunLoop::isMainThread()) {
        KRunLoop::post([szName, payload = std::move(payload)] { KNotificationCenter::post(szName.c_str(), payload); });
        return;
    }
    // Observers may add or remove observers while they run: call a snapshot, skipping those
    // removed meanwhile.
    KObserverList &list = observerList();
    std::vector<int32_t> ids;
    {
        std::lock_guard<std::mutex> lock(list.mutex);
        for (auto &o : list.observers)
            if (o.szName == szName)
                ids.push_back(o.nId);
    }
    // With ids 1, 2 and 3 in the snapshot, if observer 1 removes 2 and adds 4, then 2 is skipped,
    // 3 runs and 4 waits for a later post.
    for (int32_t nId : ids) {
        std::function<void(const std::any &)> lpObserver;
        {
            std::lock_guard<std::mutex> lock(list.mutex);
            auto it = std::find_if(list.observers.begin(), list.observers.end(),
                                   [nId](const KObserver &o) { return o.nId == nId; });
            if (it == list.observers.end())
                continue;
            // Copied because the observer may remove itself, or add others and make the vector
            // reallocate, while its function is still running.
            lpObserver = it->lpObserver;
        }
        lpObserver(payload);
    }
}

int32_t KNotificationCenter::getObserverCount(const char *lpszName) {
    if (!lpszName)
        return 0;
    KObserverList &list = observerList();
    std::lock_guard<std::mutex> lock(list.mutex);
    return static_cast<int32_t>(std::count_if(list.observers.begin(), list.observers.end(),
                                              [lpszName](const KObserver &o) { return o.szName == lpszName; }));
}

void KNotificationCenter::reset() {
    KObserverList &list = observerList();
    std::lock_guard<std::mutex> lock(list.mutex);
    list.observers.clear();
}
