// The OpenGL ES 1.1 sprite batch: its memory probe and its 3D draw.

#include "KBatchGLES.h"

#include "KGraphicGLES.h"
#include "KGraphicShared.h"
#include "KQRN.h"

#include <GLES/gl.h>

#include <cstdint>
#include <unistd.h>

namespace {

bool g_bHardwareDetected = false;
bool g_bUseVBOs = false;

/** Array buffers for 3D meshes from 224 MiB of memory up. */
void probeHardware() {
    // The flag is set before the probe runs, so the memory is measured and logged once per
    // process, however many batches are made.
    if (g_bHardwareDetected)
        return;
    g_bHardwareDetected = true;
    const long nPages = sysconf(_SC_PHYS_PAGES), nPageSize = sysconf(_SC_PAGESIZE);
    // sysconf gives -1 on failure, which counts as 0 bytes and so selects client memory. Widening
    // before the multiplication keeps a 32-bit long from overflowing: 65536 pages of 4096 bytes
    // give 256 MiB, which turns array buffers on.
    const uint64_t nBytes = (nPages > 0 && nPageSize > 0) ? static_cast<uint64_t>(nPages) * nPageSize : 0;
    g_bUseVBOs = nBytes >= 234881024ull;
    if (g_bUseVBOs)
        KQRN::logMessage("Batch: detected iPhone 3GS/iPod Touch 3G hardware or better (%d MB RAM), using VBOs",
                         static_cast<int>(nBytes / 1048576));
}

} // namespace

KBatchGLES::KBatchGLES() : KBatchShared(KGraphicGLES::context(), false) {
    probeHardware();
}

// False until the first batch has been constructed, since the constructor runs the probe.
bool KBatchGLES::usesVBOs() {
    return g_bUseVBOs;
}

void KBatchGLES::blit3dBuffer(int32_t nFirst, int32_t nCount, KGraphic *lpGraphic) {
    // Subtracting avoids the overflow that nFirst + nCount could hit. With a capacity of 300 and
    // nFirst 200, a count of 100 is drawn and 101 is refused.
    if (!_vertices3d || !lpGraphic || nFirst < 0 || nCount <= 0 || nCount > _nCapacity - nFirst)
        return;
    // The arrays now point into the 3D vertices: whoever draws next must point them again.
    _context.lpCurBoundBatch = k3dArraysBound;
    uintptr_t nBase = reinterpret_cast<uintptr_t>(_vertices3d);
    if (_n3dVertexBuffer >= 0) {
        glBindBuffer(GL_ARRAY_BUFFER, static_cast<GLuint>(_n3dVertexBuffer));
        // With an array buffer bound, GL reads the pointers as byte offsets into it, so the base
        // becomes 0.
        nBase = 0;
    }
    glVertexPointer(3, GL_FLOAT, k3dVertexBytes, reinterpret_cast<const void *>(nBase));
    // Three position floats take bytes 0 to 11, the normal 12 to 23, and the texture coordinates
    // start at 24.
    glNormalPointer(GL_FLOAT, k3dVertexBytes, reinterpret_cast<const void *>(nBase + 12));
    glTexCoordPointer(2, GL_FLOAT, k3dVertexBytes, reinterpret_cast<const void *>(nBase + 24));
    glEnableClientState(GL_NORMAL_ARRAY);
    glDisableClientState(GL_COLOR_ARRAY);
    static_cast<KGraphicShared *>(lpGraphic)->bindForBatch(false);
    _context.bCurColorSet = true;
    _context.drawArrays(GL_TRIANGLES, nFirst, nCount);
    glDisableClientState(GL_NORMAL_ARRAY);
    glEnableClientState(GL_COLOR_ARRAY);
    // While a buffer stays bound, client pointers set later would be taken as offsets into it.
    glBindBuffer(GL_ARRAY_BUFFER, 0);
}
