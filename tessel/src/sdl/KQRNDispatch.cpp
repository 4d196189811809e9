// The engine entry object's dispatch calls into the one window. Events reported on another
// thread are queued to the main run loop, never delivered there.

#include "KQRN.h"

#include "KEvent.h"
#include "KRunLoop.h"
#include "KWindow.h"

void KQRN::dispatchEventToWindow(KEvent *lpEvent) {
    if (!lpEvent)
        return;
    if (!KRunLoop::isMainThread()) {
        KEvent copy = *lpEvent;
        KRunLoop::post([copy]() mutable { KQRN::dispatchEventToWindow(&copy); });
        return;
    }
    if (g_lpKWindow)
        g_lpKWindow->dispatchEvent(lpEvent);
}

void KQRN::dispatchBackgroundStateToWindow(bool bInBackground) {
    if (!KRunLoop::isMainThread()) {
        KRunLoop::post([bInBackground] { KQRN::dispatchBackgroundStateToWindow(bInBackground); });
        return;
    }
    if (g_lpKWindow)
        g_lpKWindow->dispatchBackgroundState(bInBackground);
}

void KQRN::handleOSTerminate() {
    if (!KRunLoop::isMainThread()) {
        KRunLoop::post([] { KQRN::handleOSTerminate(); });
        return;
    }
    if (g_lpKWindow)
        g_lpKWindow->handleOSTerminate();
    else
        g_bTerminateBeforeWindow = true;
}
