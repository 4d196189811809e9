// The engine entry object's window factories: the one place that picks the OpenGL ES back end
// (1.1 or 2.0, as the GL view obtained) for the window, its pictures and its sprite batches.

#include "KQRN.h"

#include "KBatchGLES.h"
#include "KBatchGLES2.h"
#include "KGraphicGLES.h"
#include "KGraphicGLES2.h"
#include "KWindowGLES.h"
#include "KWindowGLES2.h"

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
    if (g_bTerminateBeforeWindow) {
        g_bTerminateBeforeWindow = false;
        lpWindow->setQuit(true);
    }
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
    g_nGLESVersion = nVersion == 2 ? 2 : 1;
}
