// The OpenGL ES 2.0 picture back end's state, joined to the window's notices.

#include "KGraphicGLES2.h"

#include "KGraphicGLES2Driver.h"
#include "KGraphicListener.h"

namespace {

KGraphicListener g_listener(2, KGraphicGLES2::context());

} // namespace

KGraphicContext &KGraphicGLES2::context() {
    static KGraphicGLES2Driver g_driver;
    static KGraphicContext g_context(&g_driver);
    return g_context;
}

KGraphicGLES2::KGraphicGLES2() : KGraphicShared(context()) {
}
