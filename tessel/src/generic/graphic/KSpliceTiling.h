#pragma once
// Geometry for drawing four-corner quads over a spliced picture: the splice table turned into
// an exact tiling, triangles clipped to a tile, and barycentric carrying of coordinates from a
// triangle's corners to a point inside it. Pure functions: any thread.

#include "KGraphicHelper.h"

#include <cstdint>

struct KGraphicHelperTriangle {
    float x[3];
    float y[3];
};

class KSpliceTiling {
public:
    /** Most triangles clipTriangle can produce from one (each of four cuts at most doubles). */
    static constexpr int32_t kMaxClipTriangles = 16;

    /** Writes the tiles that cover a width x height picture exactly, earlier pieces winning
     *  where pieces overlap; at most nMaxTiles. Returns the number written. */
    static int32_t getNonOverlappingSplices(int32_t nSplices, const KGraphicSpliceStruct *lpSplices, float fWidth,
                                            float fHeight, KGraphicSpliceStruct *lpTiles, int32_t nMaxTiles);
    /** Clips a triangle to left..right, top..bottom (inclusive); returns how many triangles
     *  (at most kMaxClipTriangles) were written to lpOut. */
    static int32_t clipTriangle(float x1, float y1, float x2, float y2, float x3, float y3, float fLeft, float fTop,
                                float fRight, float fBottom, KGraphicHelperTriangle *lpOut);
    /** The values (a, b) at point (px, py) from their values at the triangle's corners; fDet is
     *  (x2 y3 - x3 y2) + (x3 y1 - x1 y3) + (x1 y2 - x2 y1) and must not be 0. */
    static void interpolateTriPoint(float fDet, float x1, float y1, float x2, float y2, float x3, float y3, float px,
                                    float py, float a1, float b1, float a2, float b2, float a3, float b3, float &a,
                                    float &b);
};
