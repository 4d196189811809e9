// The OpenGL ES 2.0 sprite batch's 3D draw.

#include "KBatchGLES2.h"

#include "KGraphicGLES2.h"
#include "KGraphicGLES2Driver.h"
#include "KGraphicShared.h"
#include "KWindowGLES2.h"

#include <GLES2/gl2.h>

#include <cstdint>

// Draws a range of a 3D mesh from its vertex buffer with the lit program. The attributes are
// pointed into the buffer, the picture is bound, then the program is selected and given its
// lighting uniforms before the draw. Afterwards the normal and colour arrays are switched back for
// sprite drawing.
KBatchGLES2::KBatchGLES2() : KBatchShared(KGraphicGLES2::context(), true) {
}

void KBatchGLES2::blit3dBuffer(int32_t nFirst, int32_t nCount, KGraphic *lpGraphic) {
    auto *lpDriver = static_cast<KGraphicGLES2Driver *>(_context.lpDriver);
    KWindowGLES2 *lpWindow = lpDriver->getWindow();
    // Subtracting avoids overflow in nFirst + nCount: with a capacity of 300 and nFirst 200, a
    // count of 101 is refused.
    if (!_vertices3d || _n3dVertexBuffer < 0 || !lpGraphic || !lpWindow || nFirst < 0 || nCount <= 0 ||
        nCount > _nCapacity - nFirst)
        return;
    // The attributes now point into the 3D buffer: whoever draws next must point them again.
    _context.lpCurBoundBatch = k3dArraysBound;
    // Must come before the pointer calls, which record the buffer bound at that moment; the
    // offsets 0, 12 and 24 are bytes, three floats each for position and normal.
    glBindBuffer(GL_ARRAY_BUFFER, static_cast<GLuint>(_n3dVertexBuffer));
    glVertexAttribPointer(K_ATTRIB_POSITION, 3, GL_FLOAT, GL_FALSE, k3dVertexBytes, reinterpret_cast<const void *>(0));
    glEnableVertexAttribArray(K_ATTRIB_NORMAL);
    glVertexAttribPointer(K_ATTRIB_NORMAL, 3, GL_FLOAT, GL_FALSE, k3dVertexBytes, reinterpret_cast<const void *>(12));
    glDisableVertexAttribArray(K_ATTRIB_COLOR);
    glVertexAttribPointer(K_ATTRIB_UV, 2, GL_FLOAT, GL_FALSE, k3dVertexBytes, reinterpret_cast<const void *>(24));
    auto *lpPicture = static_cast<KGraphicShared *>(lpGraphic);
    lpPicture->bindForBatch(true);
    _context.bCurColorSet = true;
    // The uniforms go to the program in use, so it is selected first. While a pixel shader is
    // active that one stays in use, hence the location check below.
    lpWindow->setCurProgram(5);
    lpWindow->set3dUniforms();
    const GLES2Program *lpProgram = lpWindow->getCurProgram();
    if (lpProgram && lpProgram->nUniforms[K_UNIFORM_ENABLE3DTEXMAP] >= 0)
        glUniform1i(lpProgram->nUniforms[K_UNIFORM_ENABLE3DTEXMAP], lpPicture->getTextureId(0) >= 0);
    _context.drawArrays(GL_TRIANGLES, nFirst, nCount);
    glDisableVertexAttribArray(K_ATTRIB_NORMAL);
    glEnableVertexAttribArray(K_ATTRIB_COLOR);
    // Later draws may pass pointers to client memory, which need no buffer bound.
    glBindBuffer(GL_ARRAY_BUFFER, 0);
}
