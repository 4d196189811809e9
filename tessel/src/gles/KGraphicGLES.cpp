// The OpenGL ES 1.1 picture back end's state and window hooks.

#include "KGraphicGLES.h"

#include "KBatchGLES.h"
#include "KGraphicGLESDriver.h"
#include "KGraphicListener.h"

namespace {

KGraphicListener<KGraphicGLES, KBatchGLES> g_listener(1);

} // namespace

KGraphicContext &KGraphicGLES::context() {
    static KGraphicGLESDriver g_driver;
    static KGraphicContext g_context(&g_driver);
    return g_context;
}

KGraphicGLES::KGraphicGLES() : KGraphicShared(context()) {
}

void KGraphicGLES::setup(KWindow *lpWindow) {
    setupContext(context(), lpWindow);
}

void KGraphicGLES::buffersFlipped() {
    buffersFlippedContext(context());
}

void KGraphicGLES::cleanup() {
    cleanupContext(context());
}

void KGraphicGLES::drawStatelessRect(float x1, float y1, float x2, float y2, float r, float g, float b, float a) {
    drawStatelessRectContext(context(), x1, y1, x2, y2, r, g, b, a);
}
