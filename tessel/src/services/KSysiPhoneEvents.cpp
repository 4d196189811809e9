// The one place where system-service results cross to the main thread: each result becomes a
// zero-filled KEvent that the run loop hands to the window in its next pass, never from the
// thread on which the service answered.

#include "KSysiPhoneInternal.h"

#include "KEvent.h"
#include "KQRN.h"
#include "KRunLoop.h"

#include <atomic>
#include <utility>

namespace {

std::atomic<void (*)(KEvent *)> g_lpEventTarget{nullptr};

} // namespace

void KSysiPhoneInternal::setEventTarget(void (*lpTarget)(KEvent *lpEvent)) {
    g_lpEventTarget = lpTarget;
}

void KSysiPhoneInternal::dispatchEvent(KEvent &event) {
    void (*lpTarget)(KEvent *) = g_lpEventTarget;
    if (lpTarget)
        lpTarget(&event);
    else
        KQRN::dispatchEventToWindow(&event);
}

void KSysiPhoneInternal::postGameServiceEvent(int32_t nKind, int32_t nCount, std::function<void()> lpBefore) {
    KRunLoop::post([nKind, nCount, lpBefore = std::move(lpBefore)] {
        if (lpBefore)
            lpBefore();
        KEvent event = makeKEvent(K_EVENT_GAME_CENTER);
        event.nGameCenterKind = nKind;
        event.nGameCenterCount = nCount;
        dispatchEvent(event);
    });
}
