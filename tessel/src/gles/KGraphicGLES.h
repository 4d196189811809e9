#pragma once
// The OpenGL ES 1.1 picture: the shared picture behaviour on the fixed-function pipeline
// (client arrays, glColor4f, the model-view matrix stack).

#include "KGraphicShared.h"

class KGraphicGLES : public KGraphicShared {
public:
    KGraphicGLES();
    ~KGraphicGLES() override = default;

    /** The state shared by every ES 1.1 picture and batch. */
    static KGraphicContext &context();

    // Called by the window.
    static void setup(KWindow *lpWindow);
    static void buffersFlipped();
    static void cleanup();
    static void drawStatelessRect(float x1, float y1, float x2, float y2, float r, float g, float b, float a);
};
