// The OpenGL ES 1.1 picture back end's state, joined to the window's notices.

#include "KGraphicGLES.h"

#include "KGraphicGLESDriver.h"
#include "KGraphicListener.h"

namespace {

KGraphicListener g_listener(1, KGraphicGLES::context());

} // namespace

KGraphicContext &KGraphicGLES::context() {
    static KGraphicGLESDriver g_driver;
    static KGraphicContext g_context(&g_driver);
    return g_context;
}

KGraphicGLES::KGraphicGLES() : KGraphicShared(context()) {
}
