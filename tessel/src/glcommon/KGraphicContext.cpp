// The back end's shared GL state cache and the counted draw calls of pictures and batches.

#include "KGraphicContext.h"

#include "KGLView.h"
#include "KGraphicDriver.h"
#include "KWindowCommon.h"

#include <GLES2/gl2.h>

namespace {

/** The triangles a draw of nCount vertices or indices makes. */
int64_t triangles(uint32_t nMode, int32_t nCount) {
    // Seven vertices make two whole triangles; the rest is dropped. A strip or fan adds one
    // triangle per vertex after the second, so a four-vertex strip counts 2. Points and lines
    // count none.
    if (nMode == GL_TRIANGLES)
        return nCount / 3;
    if (nMode == GL_TRIANGLE_STRIP || nMode == GL_TRIANGLE_FAN)
        return nCount > 2 ? nCount - 2 : 0;
    return 0;
}

} // namespace

void kSendTextureParameters(int32_t nFilter, int32_t nWrap) {
    const bool bMipmap = nFilter != GL_NEAREST && nFilter != GL_LINEAR;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, nFilter);
    // GL accepts only GL_NEAREST and GL_LINEAR for magnification, so a mipmap filter must not be
    // passed on here.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, bMipmap ? GL_LINEAR : nFilter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, nWrap);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, nWrap);
}

bool KGraphicContext::isInBackground() const {
    // With no window recorded the answer is false, and drawing goes ahead.
    return lpWindow && lpWindow->isInBackground();
}

void KGraphicContext::drawArrays(uint32_t nMode, int32_t nFirst, int32_t nCount) {
    // A skipped draw is not counted either, so the counters match the calls really made.
    if (isInBackground() || nCount <= 0)
        return;
    glDrawArrays(nMode, nFirst, nCount);
    nDrawCalls++;
    nTriangles += triangles(nMode, nCount);
}

void KGraphicContext::drawElements(uint32_t nMode, int32_t nCount) {
    if (isInBackground() || nCount <= 0)
        return;
    // The null pointer is an offset of zero into the bound element buffer, which the caller must
    // have bound.
    glDrawElements(nMode, nCount, GL_UNSIGNED_SHORT, nullptr);
    nDrawCalls++;
    nTriangles += triangles(nMode, nCount);
}

void KGraphicContext::resetCache() {
    // Changes the record only and makes no GL call. The blend modes of -1 match no real pair, so
    // the next setBlendFunc sends its own; a size of 1 keeps divisions by the texture size
    // defined.
    nCurBoundTexId = -1;
    fCurBoundTexWidth = 1;
    fCurBoundTexHeight = 1;
    nCurSrcAlphaMode = -1;
    nCurDstAlphaMode = -1;
    bCurColorSet = false;
}

void KGraphicContext::unbindTexture() {
    nCurBoundTexId = -1;
    fCurBoundTexWidth = 1;
    fCurBoundTexHeight = 1;
    // Told to the driver whatever the cache says, whereas setTexturingOff skips this when no
    // texture is recorded.
    lpDriver->setTexturing(false);
    lpDriver->selectProgram(0);
}

void KGraphicContext::setTexturingOff() {
    if (nCurBoundTexId != -1) {
        nCurBoundTexId = -1;
        fCurBoundTexWidth = 1;
        fCurBoundTexHeight = 1;
        lpDriver->setTexturing(false);
    }
    // Selected even if the cache already shows no texture, as an earlier draw may have left
    // another program active.
    lpDriver->selectProgram(0);
}

void KGraphicContext::bindSharedArrays() {
    // Null means the shared arrays are in place. A batch and the k3dArraysBound mark are both
    // non-null, so both lead to the full restore.
    if (!lpCurBoundBatch)
        return;
    lpCurBoundBatch = nullptr;
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
    lpDriver->setColorArray(nullptr);
    lpDriver->pointPositions(fVertexArray, 2);
    lpDriver->pointUvs(fUvArray);
}

void KGraphicContext::setBlendFunc(int32_t nSrc, int32_t nDst) {
    if (nSrc == nCurSrcAlphaMode && nDst == nCurDstAlphaMode)
        return;
    glBlendFunc(static_cast<GLenum>(nSrc), static_cast<GLenum>(nDst));
    nCurSrcAlphaMode = nSrc;
    nCurDstAlphaMode = nDst;
}

void KGraphicContext::setSolidColor(int32_t nSrc, int32_t nDst, float r, float g, float b, float a) {
    setTexturingOff();
    glEnable(GL_BLEND);
    setBlendFunc(nSrc, nDst);
    lpDriver->sendColor(r, g, b, a);
    // Makes the next untinted picture bind send white again.
    bCurColorSet = true;
}

void KGraphicContext::applyBaseState(bool bSetup) {
    resetCache();
    lpCurBoundBatch = nullptr;
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
    // With a buffer still bound, GL would read the array pointers set below as offsets into it.
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    lpDriver->applyBaseState(bSetup);
    lpDriver->pointPositions(fVertexArray, 2);
    lpDriver->pointUvs(fUvArray);
    if (bSetup)
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    lpDriver->sendColor(1, 1, 1, 1);
}

void KGraphicContext::getColorBufferSize(int32_t &nWidth, int32_t &nHeight) const {
    nWidth = nHeight = 0;
    if (!lpWindow)
        return;
    const KWindowGeometry geo = lpWindow->getGeometry();
    // Autorotation swaps the sides: a 640 x 960 backing is reported as 960 x 640.
    nWidth = geo.bAutoRotate ? geo.nBackingHeight : geo.nBackingWidth;
    nHeight = geo.bAutoRotate ? geo.nBackingWidth : geo.nBackingHeight;
}

void KGraphicContext::getColorBufferOrigin(int32_t &nX, int32_t &nY) const {
    nX = nY = 0;
    // The window draws through the current view; its game area may sit centred in a larger
    // drawable.
    KGLView *lpView = lpWindow ? KGLView::getCurrent() : nullptr;
    if (lpView) {
        nX = lpView->getBackingOffsetX();
        nY = lpView->getBackingOffsetY();
    }
}

void KGraphicContext::restoreWindowViewport() {
    // Without a window the current viewport stays as it is.
    if (!lpWindow)
        return;
    int32_t nX, nY, nWidth, nHeight;
    getColorBufferOrigin(nX, nY);
    getColorBufferSize(nWidth, nHeight);
    glViewport(nX, nY, nWidth, nHeight);
}
