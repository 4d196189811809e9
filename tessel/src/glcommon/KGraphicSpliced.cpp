// Drawing spliced pictures: a source rectangle covered piece by piece from the splices under
// one transform, the pieces of one texture running together in one draw, and four-corner quads
// clipped to the splices' exact tiling.

#include "KGraphicShared.h"

#include "KGraphicDriver.h"
#include "KGraphicHelper.h"

#include <GLES2/gl2.h>

#include <algorithm>
#include <utility>

namespace {

/** Pieces of a spliced draw gathered while they come from one texture: two triangles a piece,
 *  GL corners and texels. */
struct KSplicedPieces {
    // Each piece takes 12 floats, six vertices of two. add() does not check for room, so the
    // caller must flush at this count.
    static constexpr int32_t kMaxPieces = 32;
    // Matches no real slot, so the first piece takes the flush branch and sets the slot; flushing
    // nothing returns at once.
    int32_t nSlot = -1;
    int32_t nPieces = 0;
    float fPositions[kMaxPieces * 12] = {};
    // Kept in texels until the flush, because the size to divide by is known only after the
    // texture is bound.
    float fTexels[kMaxPieces * 12] = {};

    /** Texels u1..u2, v1..v2 over GL corners (gx1, gy1)-(gx2, gy2). */
    void add(float u1, float v1, float u2, float v2, float gx1, float gy1, float gx2, float gy2) {
        // The strip's corners 0 1 2 3 as triangles 0 1 2 and 2 1 3.
        const float fCorners[4][4] = {{gx1, gy1, u1, v1}, {gx2, gy1, u2, v1}, {gx1, gy2, u1, v2}, {gx2, gy2, u2, v2}};
        static constexpr int32_t kOrder[6] = {0, 1, 2, 2, 1, 3};
        for (int32_t k = 0; k < 6; k++) {
            // Two floats a vertex: piece 2, vertex 3 starts at 2 * 12 + 6 = 30.
            const int32_t n = nPieces * 12 + 2 * k;
            fPositions[n] = fCorners[kOrder[k]][0];
            fPositions[n + 1] = fCorners[kOrder[k]][1];
            fTexels[n] = fCorners[kOrder[k]][2];
            fTexels[n + 1] = fCorners[kOrder[k]][3];
        }
        nPieces++;
    }
};

} // namespace

void KGraphicShared::blitSplicedRectFx(float sx1, float sy1, float sx2, float sy2, short x, short y, float fAngle,
                                       float fZoom, bool bFlipX, bool bFlipY, float cx, float cy) {
    blitSplicedRectFxF(sx1, sy1, sx2, sy2, x, y, fAngle, fZoom, bFlipX, bFlipY, cx, cy);
}

void KGraphicShared::blitSplicedAlphaRectFx(float sx1, float sy1, float sx2, float sy2, short x, short y,
                                            float fAngle, float fZoom, float fAlpha, bool bFlipX, bool bFlipY,
                                            float cx, float cy) {
    blitSplicedAlphaRectFxF(sx1, sy1, sx2, sy2, x, y, fAngle, fZoom, fAlpha, bFlipX, bFlipY, cx, cy);
}

// The final 1 is a placeholder alpha, unused when blending is off.
void KGraphicShared::blitSplicedRectFxF(float sx1, float sy1, float sx2, float sy2, float x, float y, float fAngle,
                                        float fZoom, bool bFlipX, bool bFlipY, float cx, float cy) {
    drawSpliced(sx1, sy1, sx2, sy2, x, y, fAngle, fZoom, bFlipX, bFlipY, cx, cy, false, 1);
}

void KGraphicShared::blitSplicedAlphaRectFxF(float sx1, float sy1, float sx2, float sy2, float x, float y,
                                             float fAngle, float fZoom, float fAlpha, bool bFlipX, bool bFlipY,
                                             float cx, float cy) {
    drawSpliced(sx1, sy1, sx2, sy2, x, y, fAngle, fZoom, bFlipX, bFlipY, cx, cy, true, fAlpha);
}

// Walks the source from top to bottom in rows and from left to right within a row, looking up the
// splice under the cursor each time. Pieces collect until the texture changes or the buffer is
// full, then go out in one draw.
void KGraphicShared::drawSpliced(float sx1, float sy1, float sx2, float sy2, float x, float y, float fAngle,
                                 float fZoom, bool bFlipX, bool bFlipY, float cx, float cy, bool bBlend,
                                 float fAlpha) {
    // Must return before the push below, so that the transform stack stays balanced.
    if (!_nSplices || fZoom <= 0)
        return;
    // Taken before the source is cut at zero, since pivot and flips refer to the full rectangle
    // asked for.
    const float fRectWidth = sx2 - sx1, fRectHeight = sy2 - sy1;
    // cx and cy are offsets from the rectangle's centre, while px and py count from its top left
    // corner. A 100 by 60 rectangle with cx = cy = 0 gives 50 and 30.
    const float px = cx + fRectWidth / 2, py = cy + fRectHeight / 2;
    // Puts the origin on the pivot so that rotation and zoom act around it. py is subtracted
    // because GL y runs upwards: at x = 200, y = 100 in a 600-high window, the example above gives
    // (250, 470).
    _context.lpDriver->pushTransform(x + px, glY(y) - py, fAngle, fZoom);

    // A source starting left of or above the picture is cut there; the drawing moves with it.
    float fOffsetX = 0, fOffsetY = 0;
    // With sx1 = -10 the source starts at 0 and its pieces are drawn 10 units further right, where
    // they would have been anyway.
    if (sx1 < 0) {
        fOffsetX = -sx1;
        sx1 = 0;
    }
    if (sy1 < 0) {
        fOffsetY = -sy1;
        sy1 = 0;
    }
    // Consecutive pieces of one texture are drawn together.
    KSplicedPieces pieces;
    auto flush = [&]() {
        if (pieces.nPieces == 0)
            return;
        if (bBlend)
            bindTextureWithBlending(pieces.nSlot, fAlpha);
        else
            bindTextureNoBlending(pieces.nSlot);
        // If no texture could be bound, these pieces are dropped, but the buffer is still emptied
        // so that later ones can be gathered.
        if (_context.nCurBoundTexId != -1) {
            _context.bindSharedArrays();
            const float tw = _context.fCurBoundTexWidth, th = _context.fCurBoundTexHeight;
            for (int32_t i = 0; i < pieces.nPieces * 12; i += 2) {
                pieces.fTexels[i] /= tw;
                pieces.fTexels[i + 1] /= th;
            }
            _context.lpDriver->pointPositions(pieces.fPositions, 2);
            _context.lpDriver->pointUvs(pieces.fTexels);
            _context.drawArrays(GL_TRIANGLES, 0, pieces.nPieces * 6);
            // The driver must not be left pointing at pieces, which is local to this call. Drawing
            // code that fills the shared arrays also expects them to be the source.
            _context.lpDriver->pointPositions(_context.fVertexArray, 2);
            _context.lpDriver->pointUvs(_context.fUvArray);
        }
        pieces.nPieces = 0;
    };
    // For each splice, the texel row down to which it has been drawn. A tall splice beside a short
    // one is drawn in full at once and met again in the next row; without the mark it would be
    // blended twice.
    float fMark[kMaxSplices] = {};
    float fRowHeight = 0;
    float fCursorY = sy1;
    do {
        float fCursorX = sx1;
        // Starts higher than any piece can be, so the first piece found sets it. If the row finds
        // nothing, the cursor jumps past sy2 and the drawing ends.
        fRowHeight = (sy2 - sy1) + 1;
        bool bFound = true;
        // Splices can lie in any order in the table, so the scan repeats as long as the last pass
        // moved the cursor. A spot no splice covers ends the row.
        while (bFound && fCursorX < sx2) {
            bFound = false;
            for (int32_t i = 0; i < _nSplices; i++) {
                const KGraphicSpliceStruct &s = _splice[i];
                // Right and bottom edges are exclusive, so a point on the border of two adjoining
                // splices belongs to just one.
                if (!(s.x1 <= fCursorX && fCursorX < s.x2 && s.y1 <= fCursorY && fCursorY < s.y2))
                    continue;
                const float w = std::min(s.x2, sx2) - fCursorX;
                // When sy2 is not below sy1 this is zero or less: nothing is drawn, and the loop
                // stops after one row.
                const float h = std::min(s.y2, sy2) - fCursorY;
                if (w <= 0)
                    continue;
                bFound = true;
                const float fTexTop = s.ty + (fCursorY - s.y1);
                // Say splices of height 50 and 80 stand side by side with ty = 0. The row advances
                // by 50; the taller one then has 30 rows left, but its mark is 80, so fSkip = 80 -
                // 50 = 30 and nothing remains to draw.
                const float fSkip = std::max(0.0f, fMark[i] - fTexTop);
                const float fDrawHeight = h - fSkip;
                if (fDrawHeight > 0) {
                    const float u = s.tx + (fCursorX - s.x1), v = fTexTop + fSkip;
                    float dx = (fCursorX - sx1) + fOffsetX, dy = (fCursorY - sy1) + fOffsetY + fSkip;
                    // Mirrors the piece's place within the full rectangle: in a width of 100, a
                    // piece at 0 with w = 30 moves to 70. Its content is mirrored further down.
                    if (bFlipX)
                        dx = fRectWidth - dx - w;
                    if (bFlipY)
                        dy = fRectHeight - dy - fDrawHeight;
                    // The flush must come before the slot changes, because it binds pieces.nSlot.
                    if (s.texture != pieces.nSlot || pieces.nPieces == KSplicedPieces::kMaxPieces) {
                        flush();
                        pieces.nSlot = s.texture;
                    }
                    float gx1 = -px + dx, gy1 = py - dy, gx2 = -px + dx + w, gy2 = py - dy - fDrawHeight;
                    // Swapping the corners while the texels stay put mirrors the image inside the
                    // piece.
                    if (bFlipX)
                        std::swap(gx1, gx2);
                    if (bFlipY)
                        std::swap(gy1, gy2);
                    pieces.add(u, v, u + w, v + fDrawHeight, gx1, gy1, gx2, gy2);
                    fMark[i] = v + fDrawHeight;
                }
                fCursorX += w;
                // The row advances only by its shortest piece, so that whatever lies beneath that
                // piece is not jumped over.
                fRowHeight = std::min(fRowHeight, h);
                if (fCursorX >= sx2)
                    break;
            }
        }
        fCursorY += fRowHeight;
    } while (fRowHeight > 0 && fCursorY < sy2);
    // The last batch has to go out while the transform is still in force.
    flush();

    _context.lpDriver->popTransform();
}

// Cuts each half of the source quad against each tile, then carries the cut corners over to the
// destination. No transform is pushed; positions are converted with glY directly.
void KGraphicShared::drawSplicedQuad(const float *lpSrc, const float *lpDst) {
    static constexpr int32_t kMaxTiles = 4 * kMaxSplices;
    KGraphicSpliceStruct tiles[kMaxTiles];
    // Overlaps between splices are removed first, since shared areas would otherwise be blended
    // twice.
    const int32_t nTiles =
        KGraphicHelper::getNonOverlappingSplices(_nSplices, _splice, _fWidth, _fHeight, tiles, kMaxTiles);
    // Source triangles (1, 2, 3) and (1, 3, 4), each with its own destination corners.
    static constexpr int32_t kTriangles[2][3] = {{0, 1, 2}, {0, 2, 3}};
    for (int32_t nTile = 0; nTile < nTiles; nTile++) {
        const KGraphicSpliceStruct &tile = tiles[nTile];
        // Tiles no more than one pixel wide or high are left out.
        if (tile.x2 - tile.x1 <= 1 || tile.y2 - tile.y1 <= 1)
            continue;
        for (const auto &tri : kTriangles) {
            const float u1 = lpSrc[2 * tri[0]], v1 = lpSrc[2 * tri[0] + 1];
            const float u2 = lpSrc[2 * tri[1]], v2 = lpSrc[2 * tri[1] + 1];
            const float u3 = lpSrc[2 * tri[2]], v3 = lpSrc[2 * tri[2] + 1];
            // Twice the signed area of the source triangle: (0, 0), (10, 0), (0, 10) gives 100.
            // Zero means its corners lie on one line, which leaves no unique mapping to the
            // destination.
            const float fDet = (u2 * v3 - u3 * v2) + (u3 * v1 - u1 * v3) + (u1 * v2 - u2 * v1);
            if (fDet == 0)
                continue;
            KGraphicHelperTriangle pieces[KGraphicHelper::kMaxClipTriangles];
            const int32_t nPieces =
                KGraphicHelper::clipTriangle(u1, v1, u2, v2, u3, v3, tile.x1, tile.y1, tile.x2, tile.y2, pieces);
            if (nPieces == 0)
                continue;
            // Bound only after clipping, so a tile the triangle misses costs no bind.
            bindTextureWithBlending(tile.texture, 1);
            if (_context.nCurBoundTexId == -1)
                continue;
            _context.bindSharedArrays();
            for (int32_t p = 0; p < nPieces; p++) {
                for (int32_t k = 0; k < 3; k++) {
                    const float u = pieces[p].x[k], v = pieces[p].y[k];
                    float gx, gy;
                    // The cut corner keeps its relative position in the triangle, so neighbouring
                    // tiles of one triangle meet at the same destination points.
                    KGraphicHelper::interpolateTriPoint(fDet, u1, v1, u2, v2, u3, v3, u, v, lpDst[2 * tri[0]],
                                                       lpDst[2 * tri[0] + 1], lpDst[2 * tri[1]],
                                                       lpDst[2 * tri[1] + 1], lpDst[2 * tri[2]],
                                                       lpDst[2 * tri[2] + 1], gx, gy);
                    _context.fVertexArray[2 * k] = gx;
                    _context.fVertexArray[2 * k + 1] = glY(gy);
                    _context.fUvArray[2 * k] = (tile.tx + (u - tile.x1) + _fAtlasOffsetX) / _context.fCurBoundTexWidth;
                    _context.fUvArray[2 * k + 1] =
                        (tile.ty + (v - tile.y1) + _fAtlasOffsetY) / _context.fCurBoundTexHeight;
                }
                // Drawn at once, because the next piece reuses the same three vertices in the
                // shared arrays.
                _context.drawArrays(GL_TRIANGLES, 0, 3);
            }
        }
    }
}
