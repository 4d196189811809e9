#pragma once
// Splicing of large pictures over several textures: which source pieces go into which
// texture, where, and how large each texture must be. The picture back ends upload and draw
// from this layout; nothing here touches OpenGL, and every call works on its own state, so
// pictures may be spliced from any thread.

#include <cstdint>

/** One piece of a spliced picture. */
struct KGraphicSpliceStruct {
    /** Top-left source pixel (inclusive). */
    float x1;
    float y1;
    /** Bottom-right source bound (exclusive). */
    float x2;
    float y2;
    /** Index of the picture's texture that holds the piece. */
    int32_t texture;
    /** Where source pixel (x1, y1) lies in that texture. */
    float tx;
    float ty;
};

/** A triangle of clipTriangle's output: three corners (x[i], y[i]). */
struct KGraphicHelperTriangle {
    float x[3];
    float y[3];
};

/** Everything an upload of a spliced picture needs. */
struct KSpliceLayout {
    /** Pieces in _splice; 0 means "not spliced": upload the picture as one texture. */
    int32_t _nSplices;
    KGraphicSpliceStruct _splice[16];
    /** Textures used: one more than the highest texture index of the pieces. */
    int32_t _nTextures;
    /** Size of each texture: powers of two, at least 64 a side. */
    int32_t _nTextureWidth[8];
    int32_t _nTextureHeight[8];
};

class KGraphicHelper {
public:
    static constexpr int32_t kMaxSplices = 16;
    static constexpr int32_t kMaxTextures = 8;
    /** Side of the square textures the packer fills. */
    static constexpr int32_t kPackTextureSize = 512;
    /** Smallest side of a spliced picture's texture. */
    static constexpr int32_t kMinTextureSize = 64;
    /** Largest picture side accepted; coordinates stay exact in floats. */
    static constexpr int32_t kMaxPictureSize = 1 << 24;

    /**
     * Fills lpSplices (room for kMaxSplices records, zeroed past the last piece) with the
     * picture's pieces and returns their count: the fixed tables for 800 x 600 and
     * 1024 x 768, else the packer's result, else one piece covering the whole picture.
     * Returns 0 for a picture with no pixels.
     */
    static int32_t splice(int32_t nWidth, int32_t nHeight, KGraphicSpliceStruct lpSplices[kMaxSplices]);

    /**
     * The layout of a spliced upload. lpCallerSplices, when not null, is the caller's own
     * table, read up to its first record whose x2 is not above its x1 and at most kMaxSplices
     * records; otherwise the table comes from splice(). A table whose pieces leave the
     * picture or name a texture outside 0 to 7, or a texture larger than nMaxTextureSize
     * (0: no limit), is refused: false and a log line.
     */
    static bool layoutSplices(int32_t nWidth, int32_t nHeight, const KGraphicSpliceStruct *lpCallerSplices,
                              int32_t nMaxTextureSize, KSpliceLayout &layout);

    /** The smallest power of two not below nSize (1 for sizes below 1, at most 2^30). */
    static int32_t roundUpToPowerOfTwo(int32_t nSize);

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
