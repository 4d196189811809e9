#pragma once
// The OpenGL ES 2.0 sprite batch: the shared batch on vertex attributes, with per-vertex
// colours through the texture-times-colour program and 3D meshes through the lit program.

#include "KBatchShared.h"

class KBatchGLES2 : public KBatchShared {
public:
    KBatchGLES2();
    ~KBatchGLES2() override = default;

    void blit3dBuffer(int32_t nFirst, int32_t nCount, KGraphic *lpGraphic) override;

protected:
    bool use3dArrayBuffer() const override { return true; }
};
