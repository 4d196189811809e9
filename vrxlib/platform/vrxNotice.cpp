// Values as the payloads of the engine's notifications.

#include "vrxNotice.h"

#include "KNotificationCenter.h"
#include "KRunLoop.h"

#include <string>
#include <utility>

namespace vrxNotice {

// Wraps vrxValue payloads in std::any for the notification centre and unwraps them for observers,
// with a shared null value standing in for any other payload.
void post(const char *lpszName, vrxValue payload) {
    KNotificationCenter::post(lpszName, std::any(std::move(payload)));
}

void postSoon(const char *lpszName, vrxValue payload) {
    if (!lpszName)
        return;
    // The name is copied into a string because the caller's pointer may be gone when the job runs.
    KRunLoop::post([szName = std::string(lpszName), payload = std::move(payload)] {
        KNotificationCenter::post(szName.c_str(), std::any(payload));
    });
}

int32_t addObserver(const char *lpszName, std::function<void(const vrxValue &)> lpObserver) {
    if (!lpObserver)
        return 0;
    return KNotificationCenter::addPayloadObserver(
        lpszName, [lpObserver = std::move(lpObserver)](const std::any &payload) { lpObserver(payloadOf(payload)); });
}

const vrxValue &payloadOf(const std::any &payload) {
    static const vrxValue kNone;
    // The pointer form of any_cast yields null on a type mismatch instead of throwing.
    const vrxValue *lpValue = std::any_cast<vrxValue>(&payload);
    return lpValue ? *lpValue : kNone;
}

} // namespace vrxNotice
