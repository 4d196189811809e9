#pragma once
// The OpenGL ES 2.0 picture: the shared picture behaviour on the window's built-in shader
// programs, vertex attributes and model-view uniform.

#include "KGraphicShared.h"

class KGraphicGLES2 : public KGraphicShared {
public:
    KGraphicGLES2();
    ~KGraphicGLES2() override = default;

    /** The state shared by every ES 2.0 picture and batch; it follows the window's notices. */
    static KGraphicContext &context();
};
