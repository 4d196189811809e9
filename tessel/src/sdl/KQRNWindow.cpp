// The engine entry object's window factories and its dispatch calls into the one window.
// Events reported on another thread are queued to the main run loop, never delivered there.

#include "KQRN.h"

#include "KBatchGLES.h"
#include "KBatchGLES2.h"
#include "KEvent.h"
#include "KGraphicGLES.h"
#include "KGraphicGLES2.h"
#include "KRunLoop.h"
#include "KWindowGLES.h"
#include "KWindowGLES2.h"

// Builds the window, graphic and batch objects for one GLES version and passes events, background
// changes and termination on to the window. setGLESVersion belongs before the factories: each
// reads the version when called, so a change between them would pair a GLES2 window with GLES 1
// drawing objects. createKWindow comes before createKGraphic and createKBatch, which return null
// unless _renderer is K_OPENGL, the value it records.
KWindow *KQRN::createKWindow(Erenderer renderer, bool bDepthBuffer, bool bStencilBuffer) {
    if (renderer != K_OPENGL)
        return nullptr;
    _renderer = K_OPENGL;
    KWindow *lpWindow;
    if (g_nGLESVersion == 2)
        lpWindow = new KWindowGLES2(bDepthBuffer, bStencilBuffer);
    else
        lpWindow = new KWindowGLES(bDepthBuffer, bStencilBuffer);
    g_lpKWindow = lpWindow;
    return lpWindow;
}

KGraphic *KQRN::createKGraphic() {
    if (_renderer != K_OPENGL)
        return nullptr;
    if (g_nGLESVersion == 2)
        return new KGraphicGLES2();
    return new KGraphicGLES();
}

KBatch *KQRN::createKBatch() {
    if (_renderer != K_OPENGL)
        return nullptr;
    if (g_nGLESVersion == 2)
        return new KBatchGLES2();
    return new KBatchGLES();
}

void KQRN::setGLESVersion(int32_t nVersion) {
    // Any value but 2 selects version 1, so 0 or 3 gives the GLES 1 classes.
    g_nGLESVersion = nVersion == 2 ? 2 : 1;
}

void KQRN::dispatchEventToWindow(KEvent *lpEvent) {
    if (!lpEvent)
        return;
    if (!KRunLoop::isMainThread()) {
        // The caller's event may be gone when the task runs, so the closure owns a copy; mutable
        // lets it pass a non-const pointer.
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
}
