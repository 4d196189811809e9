// The OpenGL ES 2.0 picture back end's state and window hooks.

#include "KGraphicGLES2.h"

#include "KBatchGLES2.h"
#include "KGraphicGLES2Driver.h"
#include "KGraphicListener.h"

namespace {

KGraphicListener<KGraphicGLES2, KBatchGLES2> g_listener(2);
KWindow *g_lpPixelShaderWindow = nullptr;

} // namespace

KGraphicContext &KGraphicGLES2::context() {
    static KGraphicGLES2Driver g_driver;
    static KGraphicContext g_context(&g_driver);
    return g_context;
}

KGraphicGLES2::KGraphicGLES2() : KGraphicShared(context()) {
}

void KGraphicGLES2::setup(KWindow *lpWindow) {
    setupContext(context(), lpWindow);
    KPixelShaderGLES2::setup(lpWindow);
}

void KGraphicGLES2::buffersFlipped() {
    buffersFlippedContext(context());
}

void KGraphicGLES2::cleanup() {
    cleanupContext(context());
    KPixelShaderGLES2::cleanup();
}

void KGraphicGLES2::drawStatelessRect(float x1, float y1, float x2, float y2, float r, float g, float b, float a) {
    drawStatelessRectContext(context(), x1, y1, x2, y2, r, g, b, a);
}

void KPixelShaderGLES2::setup(KWindow *lpWindow) {
    g_lpPixelShaderWindow = lpWindow;
}

void KPixelShaderGLES2::cleanup() {
    g_lpPixelShaderWindow = nullptr;
}

KWindow *KPixelShaderGLES2::getWindow() {
    return g_lpPixelShaderWindow;
}
