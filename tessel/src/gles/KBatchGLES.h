#pragma once
// The OpenGL ES 1.1 sprite batch: the shared batch on client arrays, with 3D meshes drawn
// from an array buffer on machines with enough memory and from client memory otherwise.

#include "KBatchShared.h"

class KBatchGLES : public KBatchShared {
public:
    KBatchGLES();
    ~KBatchGLES() override = default;

    void blit3dBuffer(int32_t nFirst, int32_t nCount, KGraphic *lpGraphic) override;

    /** Whether 3D buffers get an array buffer (decided by the memory probe). */
    static bool usesVBOs();

protected:
    bool use3dArrayBuffer() const override { return usesVBOs(); }
};
