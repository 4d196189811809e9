// Drawing a picture: plain, transformed, stretched, four-corner and masked blits, and the
// untextured shapes. Game y turns into GL y as (window height - y).

#include "KGraphicShared.h"

#include "KGraphicDriver.h"

#include <GLES2/gl2.h>

#include <algorithm>
#include <utility>

// Draws pictures and plain shapes by filling the context's shared four-vertex arrays and issuing
// one counted draw call. The blits bind the texture first, then pass through renderRect or
// renderRectStretch to renderTexels, which scales texels by the size of the bound texture; that
// order matters because the size is read from the cache. Pictures with splices leave the plain,
// transformed and four-corner blits early for methods of their own. Solid shapes share drawSolid,
// while the masked blit hands its own arrays to the driver and must repair the cached state
// afterwards.
void KGraphicShared::renderTexels(float u1, float v1, float u2, float v2, float gx1, float gy1, float gx2, float gy2,
                                  bool bFlipX, bool bFlipY) {
    if (_context.nCurBoundTexId == -1)
        return;
    _context.bindSharedArrays();
    const float tw = _context.fCurBoundTexWidth, th = _context.fCurBoundTexHeight;
    // Texels become fractions of the texture: in a texture 64 wide, texels 16 to 48 give 0.25 to
    // 0.75.
    const float tu1 = u1 / tw, tv1 = v1 / th, tu2 = u2 / tw, tv2 = v2 / th;
    // A flip swaps the target edges and leaves the texture coordinates alone, so the picture
    // covers the same area mirrored.
    if (bFlipX)
        std::swap(gx1, gx2);
    if (bFlipY)
        std::swap(gy1, gy2);
    const float fVertices[8] = {gx1, gy1, gx2, gy1, gx1, gy2, gx2, gy2};
    const float fUvs[8] = {tu1, tv1, tu2, tv1, tu1, tv2, tu2, tv2};
    std::copy(fVertices, fVertices + 8, _context.fVertexArray);
    std::copy(fUvs, fUvs + 8, _context.fUvArray);
    _context.drawArrays(GL_TRIANGLE_STRIP, 0, 4);
}

// Draws at the source's own size. gy is the top edge already in GL terms, so the bottom lies below
// it at a smaller y: gy = 380 and a source 32 high give a bottom of 348. The atlas offset moves
// only the texels, not the target.
void KGraphicShared::renderRect(float sx1, float sy1, float sx2, float sy2, float gx, float gy, bool bFlipX,
                                bool bFlipY) {
    renderTexels(sx1 + _fAtlasOffsetX, sy1 + _fAtlasOffsetY, sx2 + _fAtlasOffsetX, sy2 + _fAtlasOffsetY, gx, gy,
                 gx + (sx2 - sx1), gy - (sy2 - sy1), bFlipX, bFlipY);
}

void KGraphicShared::renderRectStretch(float sx1, float sy1, float sx2, float sy2, float gx1, float gy1, float gx2,
                                       float gy2, bool bFlipX, bool bFlipY) {
    renderTexels(sx1 + _fAtlasOffsetX, sy1 + _fAtlasOffsetY, sx2 + _fAtlasOffsetX, sy2 + _fAtlasOffsetY, gx1, gy1,
                 gx2, gy2, bFlipX, bFlipY);
}

void KGraphicShared::blitRect(float sx1, float sy1, float sx2, float sy2, short x, short y, bool bFlipX,
                              bool bFlipY) {
    blitRectF(sx1, sy1, sx2, sy2, x, y, bFlipX, bFlipY);
}

void KGraphicShared::blitRectF(float sx1, float sy1, float sx2, float sy2, float x, float y, bool bFlipX,
                               bool bFlipY) {
    // A spliced picture has more than the one texture slot bound below, so it takes the
    // transforming path with angle 0 and zoom 1, which leaves position and size as they are.
    if (_nSplices) {
        blitSplicedRectFxF(sx1, sy1, sx2, sy2, x, y, 0, 1, bFlipX, bFlipY, 0, 0);
        return;
    }
    bindTextureNoBlending(0);
    renderRect(sx1, sy1, sx2, sy2, x, glY(y), bFlipX, bFlipY);
}

void KGraphicShared::blitAlphaRect(float sx1, float sy1, float sx2, float sy2, short x, short y, bool bFlipX,
                                   bool bFlipY) {
    blitAlphaRectF(sx1, sy1, sx2, sy2, x, y, bFlipX, bFlipY);
}

void KGraphicShared::blitAlphaRectF(float sx1, float sy1, float sx2, float sy2, float x, float y, bool bFlipX,
                                    bool bFlipY) {
    // The same detour as in blitRectF, with an extra 1 for full alpha after the zoom.
    if (_nSplices) {
        blitSplicedAlphaRectFxF(sx1, sy1, sx2, sy2, x, y, 0, 1, 1, bFlipX, bFlipY, 0, 0);
        return;
    }
    bindTextureWithBlending(0, 1);
    renderRect(sx1, sy1, sx2, sy2, x, glY(y), bFlipX, bFlipY);
}

void KGraphicShared::blitRectFx(float sx1, float sy1, float sx2, float sy2, short x, short y, float fAngle,
                                float fZoom, bool bFlipX, bool bFlipY, float cx, float cy) {
    blitRectFxF(sx1, sy1, sx2, sy2, x, y, fAngle, fZoom, bFlipX, bFlipY, cx, cy);
}

void KGraphicShared::blitRectFxF(float sx1, float sy1, float sx2, float sy2, float x, float y, float fAngle,
                                 float fZoom, bool bFlipX, bool bFlipY, float cx, float cy) {
    // A zoom of zero or less draws nothing, for spliced and plain pictures alike; it does not
    // mirror.
    if (fZoom <= 0)
        return;
    if (_nSplices)
        blitSplicedRectFxF(sx1, sy1, sx2, sy2, x, y, fAngle, fZoom, bFlipX, bFlipY, cx, cy);
    else
        drawTransformed(sx1, sy1, sx2, sy2, x, y, fAngle, fZoom, bFlipX, bFlipY, cx, cy, false, 1);
}

void KGraphicShared::blitAlphaRectFx(float sx1, float sy1, float sx2, float sy2, short x, short y, float fAngle,
                                     float fZoom, float fAlpha, bool bFlipX, bool bFlipY, float cx, float cy) {
    blitAlphaRectFxF(sx1, sy1, sx2, sy2, x, y, fAngle, fZoom, fAlpha, bFlipX, bFlipY, cx, cy);
}

void KGraphicShared::blitAlphaRectFxF(float sx1, float sy1, float sx2, float sy2, float x, float y, float fAngle,
                                      float fZoom, float fAlpha, bool bFlipX, bool bFlipY, float cx, float cy) {
    // Checked before anything is bound, so an invisible draw leaves the GL state and the cache
    // untouched.
    if (fZoom <= 0 || fAlpha <= 0)
        return;
    if (_nSplices)
        blitSplicedAlphaRectFxF(sx1, sy1, sx2, sy2, x, y, fAngle, fZoom, fAlpha, bFlipX, bFlipY, cx, cy);
    else
        drawTransformed(sx1, sy1, sx2, sy2, x, y, fAngle, fZoom, bFlipX, bFlipY, cx, cy, true, fAlpha);
}

// Rotates and zooms about a pivot, which is the middle of the rectangle moved by (cx, cy). The
// origin is shifted to the pivot and the rectangle is then drawn relative to it. For a 40 x 20
// source at (100, 50) with cx = cy = 0 and a window height of 480, the pivot is (120, 420) and the
// rectangle runs from (-20, 10) to (20, -10), which unrotated at zoom 1 is x 100 to 140 and GL y
// 430 to 410.
void KGraphicShared::drawTransformed(float sx1, float sy1, float sx2, float sy2, float x, float y, float fAngle,
                                     float fZoom, bool bFlipX, bool bFlipY, float cx, float cy, bool bBlend,
                                     float fAlpha) {
    const float px = cx + (sx2 - sx1) / 2, py = cy + (sy2 - sy1) / 2;
    if (bBlend)
        bindTextureWithBlending(0, fAlpha);
    else
        bindTextureNoBlending(0);
    // Returning before pushTransform keeps pushes and pops in pairs.
    if (_context.nCurBoundTexId == -1)
        return;
    _context.lpDriver->pushTransform(x + px, glY(y) - py, fAngle, fZoom);
    renderRect(sx1, sy1, sx2, sy2, -px, py, bFlipX, bFlipY);
    _context.lpDriver->popTransform();
}

// The pivot is worked out from the target size, not the source size, because the stretching is
// done by the vertices and the transform's zoom stays 1. A target from x 100 to 300 with cx = 0
// has px = 100 and is drawn from -100 to 100 about x = 200.
void KGraphicShared::stretchAlphaRect(float sx1, float sy1, float sx2, float sy2, float dx1, float dy1, float dx2,
                                      float dy2, float fAlpha, float fAngle, bool bFlipX, bool bFlipY, float cx,
                                      float cy) {
    if (fAlpha <= 0)
        return;
    bindTextureWithBlending(0, fAlpha);
    if (_context.nCurBoundTexId == -1)
        return;
    const float px = cx + (dx2 - dx1) / 2, py = cy + (dy2 - dy1) / 2;
    _context.lpDriver->pushTransform(dx1 + px, glY(dy1) - py, fAngle, 1);
    renderRectStretch(sx1, sy1, sx2, sy2, -px, py, (dx2 - dx1) - px, py - (dy2 - dy1), bFlipX, bFlipY);
    _context.lpDriver->popTransform();
}

void KGraphicShared::blitArbitraryQuad(float su1, float sv1, float su2, float sv2, float su3, float sv3, float su4,
                                       float sv4, float x1, float y1, float x2, float y2, float x3, float y3,
                                       float x4, float y4) {
    // Corner k of the source belongs to corner k of the target, both listed round the outline; the
    // spliced path takes them in that same order.
    const float fSrc[8] = {su1, sv1, su2, sv2, su3, sv3, su4, sv4};
    const float fDst[8] = {x1, y1, x2, y2, x3, y3, x4, y4};
    if (_nSplices) {
        drawSplicedQuad(fSrc, fDst);
        return;
    }
    bindTextureWithBlending(0, 1);
    if (_context.nCurBoundTexId == -1)
        return;
    _context.bindSharedArrays();
    // Strip order 1, 2, 4, 3 draws the quad given round its corners.
    static constexpr int32_t kStrip[4] = {0, 1, 3, 2};
    for (int32_t i = 0; i < 4; i++) {
        const int32_t k = kStrip[i];
        _context.fVertexArray[2 * i] = fDst[2 * k];
        // Each target corner is turned to GL y by itself, so the quad may have any shape. Source
        // corners are moved by the atlas offset before they are divided by the texture size.
        _context.fVertexArray[2 * i + 1] = glY(fDst[2 * k + 1]);
        _context.fUvArray[2 * i] = (fSrc[2 * k] + _fAtlasOffsetX) / _context.fCurBoundTexWidth;
        _context.fUvArray[2 * i + 1] = (fSrc[2 * k + 1] + _fAtlasOffsetY) / _context.fCurBoundTexHeight;
    }
    _context.drawArrays(GL_TRIANGLE_STRIP, 0, 4);
}

void KGraphicShared::blitAlphaRectMaskedF(float sx1, float sy1, float sx2, float sy2, KGraphic *lpMask, float mx1,
                                          float my1, float mx2, float my2, float dx1, float dy1, float dx2, float dy2,
                                          bool bFlipX, bool bFlipY) {
    // The cast checks nothing at run time, so the mask must be a KGraphicShared. Its texture id is
    // used in this context, so it must also belong to the same back end.
    auto *lpMaskPicture = static_cast<KGraphicShared *>(lpMask);
    // Both pictures need a texture in slot 0. The test comes before any GL work, so leaving here
    // needs no clean-up.
    if (!lpMaskPicture || _nTextureId[0] < 0 || lpMaskPicture->_nTextureId[0] < 0)
        return;
    KGraphicDriver::MaskedQuad quad{};
    quad.nTexture = static_cast<uint32_t>(_nTextureId[0]);
    quad.nMaskTexture = static_cast<uint32_t>(lpMaskPicture->_nTextureId[0]);
    quad.nFilter = _nTextureFilter;
    quad.nWrap = _nTextureWrap;
    quad.nMaskFilter = lpMaskPicture->_nTextureFilter;
    quad.nMaskWrap = lpMaskPicture->_nTextureWrap;
    float gx1 = dx1, gx2 = dx2, gy1 = glY(dy1), gy2 = glY(dy2);
    // Only the target is flipped; picture and mask coordinates stay tied to the same vertices, so
    // the mask turns over together with the picture.
    if (bFlipX)
        std::swap(gx1, gx2);
    if (bFlipY)
        std::swap(gy1, gy2);
    const float fPositions[8] = {gx1, gy1, gx2, gy1, gx1, gy2, gx2, gy2};
    const float tw = _fTextureWidth[0], th = _fTextureHeight[0];
    // The mask is divided by its own texture size, so it may have another size than the picture
    // and its rectangle is given in its own texels.
    const float mw = lpMaskPicture->_fTextureWidth[0], mh = lpMaskPicture->_fTextureHeight[0];
    const float fUvs[8] = {sx1 / tw, sy1 / th, sx2 / tw, sy1 / th, sx1 / tw, sy2 / th, sx2 / tw, sy2 / th};
    const float fMaskUvs[8] = {mx1 / mw, my1 / mh, mx2 / mw, my1 / mh, mx1 / mw, my2 / mh, mx2 / mw, my2 / mh};
    std::copy(fPositions, fPositions + 8, quad.fPositions);
    std::copy(fUvs, fUvs + 8, quad.fUvs);
    std::copy(fMaskUvs, fMaskUvs + 8, quad.fMaskUvs);
    // The blit colour is passed whether or not _bBlitColorSet is set, unlike in the bind methods.
    std::copy(_fBlitColor, _fBlitColor + 4, quad.fColor);
    quad.nSrcBlend = _nSrcBlend;
    quad.nDstBlend = _nDstBlend;
    _context.lpDriver->beginMasked(quad);
    _context.drawArrays(GL_TRIANGLE_STRIP, 0, 4);
    _context.lpDriver->endMasked();
    // The masked path changed textures, arrays, blending and colour behind the cache.
    _context.resetCache();
    _context.lpCurBoundBatch = nullptr;
    // The arrays are pointed back by hand: with lpCurBoundBatch null, bindSharedArrays takes them
    // as already bound and returns at once.
    _context.lpDriver->pointPositions(_context.fVertexArray, 2);
    _context.lpDriver->pointUvs(_context.fUvArray);
    // The quad carried this picture's filter and wrap modes to the driver, so they no longer count
    // as waiting to be sent. The mask's flags are left as they were.
    _bFilterDirty[0] = _bWrapDirty[0] = false;
}

// Common end of the solid shapes. lpCorners holds x, y pairs in game coordinates, in the order
// nMode wants them. The shared array has room for 8 floats, so nVertices may be 4 at most.
void KGraphicShared::drawSolid(const float *lpCorners, int32_t nVertices, uint32_t nMode, float r, float g, float b,
                               float a) {
    if (a <= 0)
        return;
    setSolidColorWithBlending(r, g, b, a);
    _context.bindSharedArrays();
    for (int32_t i = 0; i < nVertices; i++) {
        _context.fVertexArray[2 * i] = lpCorners[2 * i];
        _context.fVertexArray[2 * i + 1] = glY(lpCorners[2 * i + 1]);
    }
    _context.drawArrays(nMode, 0, nVertices);
}

void KGraphicShared::plotPixel(float x, float y, float r, float g, float b, float a) {
    const float fCorners[2] = {x, y};
    drawSolid(fCorners, 1, GL_POINTS, r, g, b, a);
}

void KGraphicShared::drawLine(float x1, float y1, float x2, float y2, float r, float g, float b, float a) {
    const float fCorners[4] = {x1, y1, x2, y2};
    drawSolid(fCorners, 2, GL_LINES, r, g, b, a);
}

// The corners are already in strip order: top left, top right, bottom left, bottom right.
void KGraphicShared::drawRect(float x1, float y1, float x2, float y2, float r, float g, float b, float a) {
    const float fCorners[8] = {x1, y1, x2, y1, x1, y2, x2, y2};
    drawSolid(fCorners, 4, GL_TRIANGLE_STRIP, r, g, b, a);
}

void KGraphicShared::drawArbitraryQuad(float x1, float y1, float x2, float y2, float x3, float y3, float x4,
                                       float y4, float r, float g, float b, float a) {
    // Corners 3 and 4 change places because the caller lists them round the outline while a strip
    // zigzags; in the given order the two triangles would not fill the quad.
    const float fCorners[8] = {x1, y1, x2, y2, x4, y4, x3, y3};
    drawSolid(fCorners, 4, GL_TRIANGLE_STRIP, r, g, b, a);
}

// Each corner has its own colour, interpolated in between. The draw is dropped only when all four
// alphas are zero or less, so one visible corner is enough.
void KGraphicShared::drawGradient(float x1, float y1, float x2, float y2, float x3, float y3, float x4, float y4,
                                  float r1, float g1, float b1, float a1, float r2, float g2, float b2, float a2,
                                  float r3, float g3, float b3, float a3, float r4, float g4, float b4, float a4) {
    if (a1 <= 0 && a2 <= 0 && a3 <= 0 && a4 <= 0)
        return;
    _context.setTexturingOff();
    glEnable(GL_BLEND);
    _context.setBlendFunc(_nSrcBlend, _nDstBlend);
    // This has to come before setColorArray below, because after a batch it switches the colour
    // array off.
    _context.bindSharedArrays();
    // Strip order 1, 2, 4, 3.
    const float fCorners[8] = {x1, y1, x2, y2, x4, y4, x3, y3};
    // The colours are reordered just like the corners; the two lists must stay in step or corners
    // 3 and 4 trade colours.
    const float fColors[16] = {r1, g1, b1, a1, r2, g2, b2, a2, r4, g4, b4, a4, r3, g3, b3, a3};
    for (int32_t i = 0; i < 4; i++) {
        _context.fVertexArray[2 * i] = fCorners[2 * i];
        _context.fVertexArray[2 * i + 1] = glY(fCorners[2 * i + 1]);
    }
    // The colours are copied into the context, so the pointer given to the driver refers to memory
    // that outlives this call.
    std::copy(fColors, fColors + 16, _context.fColorArray);
    _context.lpDriver->setColorArray(_context.fColorArray);
    _context.drawArrays(GL_TRIANGLE_STRIP, 0, 4);
    // Turned off again so that the next draw takes its constant colour and not these four.
    _context.lpDriver->setColorArray(nullptr);
    // The constant colour is undefined after drawing with a colour array.
    _context.bCurColorSet = true;
}
