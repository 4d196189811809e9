// Named notifications delivered on the main thread.

#include "KNotificationCenter.h"

#include "KRunLoop.h"

#include <algorithm>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

namespace {

struct KObserver {
    int32_t nId;
    std::string szName;
    std::function<void(const std::any &)> lpObserver;
};

std::mutex g_mutex;
std::vector<KObserver> g_observers;
int32_t g_nNextId = 1;

} // namespace

int32_t KNotificationCenter::addObserver(const char *lpszName, std::function<void()> lpObserver) {
    if (!lpObserver)
        return 0;
    return addPayloadObserver(lpszName, [lpObserver = std::move(lpObserver)](const std::any &) { lpObserver(); });
}

int32_t KNotificationCenter::addPayloadObserver(const char *lpszName, std::function<void(const std::any &)> lpObserver) {
    if (!lpszName || !lpObserver)
        return 0;
    std::lock_guard<std::mutex> lock(g_mutex);
    int32_t nId = g_nNextId++;
    g_observers.push_back(KObserver{nId, lpszName, std::move(lpObserver)});
    return nId;
}

void KNotificationCenter::removeObserver(int32_t nObserverId) {
    std::lock_guard<std::mutex> lock(g_mutex);
    g_observers.erase(std::remove_if(g_observers.begin(), g_observers.end(),
                                     [nObserverId](const KObserver &o) { return o.nId == nObserverId; }),
                      g_observers.end());
}

void KNotificationCenter::post(const char *lpszName) {
    post(lpszName, std::any());
}

void KNotificationCenter::post(const char *lpszName, std::any payload) {
    if (!lpszName)
        return;
    std::string szName(lpszName);
    if (!KRunLoop::isMainThread()) {
        KRunLoop::post([szName, payload = std::move(payload)] { KNotificationCenter::post(szName.c_str(), payload); });
        return;
    }
    // Observers may add or remove observers while they run: call a snapshot, skipping those
    // removed meanwhile.
    std::vector<int32_t> ids;
    {
        std::lock_guard<std::mutex> lock(g_mutex);
        for (auto &o : g_observers)
            if (o.szName == szName)
                ids.push_back(o.nId);
    }
    for (int32_t nId : ids) {
        std::function<void(const std::any &)> lpObserver;
        {
            std::lock_guard<std::mutex> lock(g_mutex);
            auto it = std::find_if(g_observers.begin(), g_observers.end(), [nId](const KObserver &o) { return o.nId == nId; });
            if (it == g_observers.end())
                continue;
            lpObserver = it->lpObserver;
        }
        lpObserver(payload);
    }
}

int32_t KNotificationCenter::getObserverCount(const char *lpszName) {
    if (!lpszName)
        return 0;
    std::lock_guard<std::mutex> lock(g_mutex);
    return static_cast<int32_t>(
        std::count_if(g_observers.begin(), g_observers.end(), [lpszName](const KObserver &o) { return o.szName == lpszName; }));
}

void KNotificationCenter::reset() {
    std::lock_guard<std::mutex> lock(g_mutex);
    g_observers.clear();
}
