#pragma once
// The OpenGL ES 1.1 picture: the shared picture behaviour on the fixed-function pipeline
// (client arrays, glColor4f, the model-view matrix stack).

#include "KGraphicShared.h"

class KGraphicGLES : public KGraphicShared {
public:
    KGraphicGLES();
    ~KGraphicGLES() override = default;

    /** The state shared by every ES 1.1 picture and batch; it follows the window's notices. */
    static KGraphicContext &context();
};
