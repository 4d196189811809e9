// Exact tiling of a splice table, triangle clipping and barycentric interpolation: pure
// functions, callable from any thread.

#include "KGraphicHelper.h"

#include <algorithm>

// Walks the picture in horizontal bands and each band from left to right, turning a piece into a
// tile where the walk first meets it. The seven pieces of the 800 x 600 table give five tiles:
// bands start at y = 0, 422 and 512, and the two one-row pieces add nothing because larger pieces
// already cover them.
int32_t KGraphicHelper::getNonOverlappingSplices(int32_t nSplices, const KGraphicSpliceStruct *lpSplices,
                                                float fWidth, float fHeight, KGraphicSpliceStruct *lpTiles,
                                                int32_t nMaxTiles) {
    if (fHeight <= 0 || !lpSplices || !lpTiles || nSplices <= 0)
        return 0;
    nSplices = std::min(nSplices, KGraphicHelper::kMaxSplices);
    // For each piece, the texture row down to which it has been emitted; 0 means not yet. It is
    // what keeps a piece that spans several bands from giving a second tile.
    float fConsumed[KGraphicHelper::kMaxSplices] = {};
    int32_t nTiles = 0;
    float y = 0;
    while (y < fHeight) {
        // Starts beyond the remaining height, so a band that meets no piece carries y past fHeight
        // and ends the walk.
        float fBand = fHeight - y + 1;
        float x = 0;
        bool bProgress = true;
        while (bProgress && x < fWidth) {
            bProgress = false;
            for (int32_t i = 0; i < nSplices; i++) {
                const KGraphicSpliceStruct &s = lpSplices[i];
                if (!(s.x1 <= x && x < s.x2 && s.y1 <= y && y < s.y2))
                    continue;
                bProgress = true;
                // The band ends at the nearest bottom edge among the pieces it crosses, since
                // another piece may take over from that row on.
                fBand = std::min(fBand, s.y2 - y);
                const float fBottom = s.ty + (s.y2 - s.y1);
                if (fBottom > fConsumed[i] && nTiles < nMaxTiles) {
                    // Rows already emitted from this piece are not emitted again.
                    const float fStart = std::max(s.ty + (y - s.y1), fConsumed[i]);
                    const float fDown = fStart - (s.ty + (y - s.y1));
                    KGraphicSpliceStruct &t = lpTiles[nTiles++];
                    // The tile reaches to the piece's own right and bottom edges, not just the
                    // band's. What is cut off at the left is added to tx: a piece from x = 511 met
                    // at x = 512 is read one texel further in.
                    t.x1 = x;
                    t.y1 = y + fDown;
                    t.x2 = s.x2;
                    t.y2 = s.y2;
                    t.texture = s.texture;
                    t.tx = s.tx + (x - s.x1);
                    t.ty = fStart;
                    fConsumed[i] = fBottom;
                }
                // Moves on even when no tile was written, so that pieces to the right of an
                // already emitted one are still found.
                x = s.x2;
            }
        }
        if (fBand <= 0)
            break;
        y += fBand;
    }
    return nTiles;
}

namespace {

struct KClipPoint {
    float x, y;
};

/** One pass of the clipper: keeps the part of each triangle where inside() holds. */
template <class Inside, class Cross>
int32_t clipPass(const KGraphicHelperTriangle *lpIn, int32_t nIn, KGraphicHelperTriangle *lpOut, Inside inside,
                 Cross cross) {
    // lpIn and lpOut must be different arrays: one triangle can become two, which would overwrite
    // input not yet read. A triangle with no corner inside adds nothing.
    int32_t nOut = 0;
    for (int32_t t = 0; t < nIn; t++) {
        KClipPoint p[3] = {{lpIn[t].x[0], lpIn[t].y[0]}, {lpIn[t].x[1], lpIn[t].y[1]}, {lpIn[t].x[2], lpIn[t].y[2]}};
        bool bIn[3] = {inside(p[0]), inside(p[1]), inside(p[2])};
        int32_t nInside = bIn[0] + bIn[1] + bIn[2];
        auto emit = [&](KClipPoint a, KClipPoint b, KClipPoint c) {
            if (nOut >= KGraphicHelper::kMaxClipTriangles)
                return;
            lpOut[nOut++] = {{a.x, b.x, c.x}, {a.y, b.y, c.y}};
        };
        if (nInside == 3) {
            emit(p[0], p[1], p[2]);
        } else if (nInside == 1) {
            int32_t i = bIn[0] ? 0 : (bIn[1] ? 1 : 2);
            KClipPoint a = p[i], b = p[(i + 1) % 3], c = p[(i + 2) % 3];
            // The inside corner goes first in each cross() call. A corner on the limit counts as
            // inside, so the other one lies strictly beyond it and the division in cross() never
            // meets a zero difference.
            emit(a, cross(a, b), cross(a, c));
        } else if (nInside == 2) {
            int32_t o = !bIn[0] ? 0 : (!bIn[1] ? 1 : 2);
            KClipPoint out = p[o], a = p[(o + 1) % 3], b = p[(o + 2) % 3];
            // Cutting off one corner leaves the four-sided shape a, b, cb, ca, which is split
            // along the line from a to cb.
            KClipPoint ca = cross(a, out), cb = cross(b, out);
            emit(a, b, cb);
            emit(a, cb, ca);
        }
    }
    return nOut;
}

} // namespace

int32_t KGraphicHelper::clipTriangle(float x1, float y1, float x2, float y2, float x3, float y3, float fLeft,
                                    float fTop, float fRight, float fBottom, KGraphicHelperTriangle *lpOut) {
    KGraphicHelperTriangle bufA[kMaxClipTriangles], bufB[kMaxClipTriangles];
    bufA[0] = {{x1, x2, x3}, {y1, y2, y3}};
    int32_t n = 1;
    // Finds where an edge meets a horizontal limit: from (0, 0) to (10, 20) with limit 5, t is
    // 0.25 and the point is (2.5, 5). The limit itself is stored as y, so rounding cannot push the
    // point off it.
    auto atY = [](float fLimit) {
        return [fLimit](KClipPoint a, KClipPoint b) {
            float t = (fLimit - a.y) / (b.y - a.y);
            return KClipPoint{a.x + (b.x - a.x) * t, fLimit};
        };
    };
    auto atX = [](float fLimit) {
        return [fLimit](KClipPoint a, KClipPoint b) {
            float t = (fLimit - a.x) / (b.x - a.x);
            return KClipPoint{fLimit, a.y + (b.y - a.y) * t};
        };
    };
    n = clipPass(bufA, n, bufB, [fTop](KClipPoint p) { return p.y >= fTop; }, atY(fTop));
    n = clipPass(bufB, n, bufA, [fBottom](KClipPoint p) { return p.y <= fBottom; }, atY(fBottom));
    n = clipPass(bufA, n, bufB, [fLeft](KClipPoint p) { return p.x >= fLeft; }, atX(fLeft));
    // The passes swap the two buffers, so after an even number of them the result is back in bufA.
    n = clipPass(bufB, n, bufA, [fRight](KClipPoint p) { return p.x <= fRight; }, atX(fRight));
    std::copy(bufA, bufA + n, lpOut);
    return n;
}

void KGraphicHelper::interpolateTriPoint(float fDet, float x1, float y1, float x2, float y2, float x3, float y3,
                                        float px, float py, float a1, float b1, float a2, float b2, float a3,
                                        float b3, float &a, float &b) {
    // Each weight is 1 at its own corner and 0 at the other two. For corners (0, 0), (4, 0), (0,
    // 4), fDet is 16 and the point (1, 1) gets the weights 0.5, 0.25 and 0.25.
    const float w1 = ((y2 - y3) * px + (x3 - x2) * py + x2 * y3 - x3 * y2) / fDet;
    const float w2 = ((y3 - y1) * px + (x1 - x3) * py + x3 * y1 - x1 * y3) / fDet;
    const float w3 = ((y1 - y2) * px + (x2 - x1) * py + x1 * y2 - x2 * y1) / fDet;
    a = w1 * a1 + w2 * a2 + w3 * a3;
    b = w1 * b1 + w2 * b2 + w3 * b3;
}
