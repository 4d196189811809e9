// The registry of window listeners (main thread only, like the window itself).

#include "KWindowListener.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace {

// Keeps pairs of an OpenGL ES version and a listener, and passes setup, flip and cleanup notices
// to the listeners of the matching version, in the order they joined. The list is a function-local
// static, so it is ready even for a back end that joins during static initialisation. Joining or
// leaving during a notice counts from the next one.
std::vector<std::pair<int32_t, KWindowListener *>> &listeners() {
    static std::vector<std::pair<int32_t, KWindowListener *>> g_listeners;
    return g_listeners;
}

template <class F> void forEach(int32_t nGLESVersion, F fn) {
    // A copy, so that a listener may leave while being notified.
    auto copy = listeners();
    for (auto &entry : copy)
        if (entry.first == nGLESVersion)
            fn(entry.second);
}

} // namespace

void KWindowListener::add(int32_t nGLESVersion, KWindowListener *lpListener) {
    // A null listener is ignored; one added twice is notified twice.
    if (lpListener)
        listeners().emplace_back(nGLESVersion, lpListener);
}

void KWindowListener::remove(KWindowListener *lpListener) {
    auto &list = listeners();
    // Drops the listener's entries under every version; an unknown pointer changes nothing.
    list.erase(std::remove_if(list.begin(), list.end(), [lpListener](auto &e) { return e.second == lpListener; }),
               list.end());
}

void KWindowListener::notifySetup(int32_t nGLESVersion, KWindow *lpWindow) {
    forEach(nGLESVersion, [lpWindow](KWindowListener *l) { l->windowSetup(lpWindow); });
}

void KWindowListener::notifyBuffersFlipped(int32_t nGLESVersion) {
    forEach(nGLESVersion, [](KWindowListener *l) { l->buffersFlipped(); });
}

void KWindowListener::notifyCleanup(int32_t nGLESVersion) {
    forEach(nGLESVersion, [](KWindowListener *l) { l->windowCleanup(); });
}
