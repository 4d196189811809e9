#pragma once
// The OpenGL ES 2.0 picture: the shared picture behaviour on the window's built-in shader
// programs, vertex attributes and model-view uniform.

#include "KGraphicShared.h"

class KGraphicGLES2 : public KGraphicShared {
public:
    KGraphicGLES2();
    ~KGraphicGLES2() override = default;

    /** The state shared by every ES 2.0 picture and batch. */
    static KGraphicContext &context();

    // Called by the window.
    static void setup(KWindow *lpWindow);
    static void buffersFlipped();
    static void cleanup();
    static void drawStatelessRect(float x1, float y1, float x2, float y2, float r, float g, float b, float a);
};

/** The ES 2.0 window's pixel-shader support: the window it belongs to. */
class KPixelShaderGLES2 {
public:
    static void setup(KWindow *lpWindow);
    static void cleanup();
    static KWindow *getWindow();
};
