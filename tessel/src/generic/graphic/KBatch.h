/*
 * Declares the abstract interface through which sprites and 3D vertices are queued and drawn; it
 * holds no state of its own. Sprite work runs from buffer allocation through beginBatch, which
 * receives the picture, to the draw and blit calls, which name none, and endBatch. The 3D path is
 * separate: vertices are written by index between lock3dBuffer and unlock3dBuffer, and
 * blit3dBuffer then draws a range of them with a picture of its own.
 */
#pragma once
// The sprite batch: many quads or triangles sharing one picture, transformed on the processor
// and drawn with one GL call, plus an optional 3D vertex buffer. Back ends: KBatchGLES and
// KBatchGLES2, made by KQRN::createKBatch; the caller owns the batch.

#include "KMatrix.h"
#include "KObjectBase.h"

#include <cstdint>

class KGraphic;

/** The kinds of allocateVertexBuffer. */
enum KBatchBufferKind : int32_t {
    /** Sprite buffers; the two sprite kinds behave alike (both keep a colour per vertex). */
    K_BATCH_QUADS = 0,
    K_BATCH_COLORED_QUADS = 1,
    /** A 3D vertex buffer (position, normal, texture position). */
    K_BATCH_3D = 2,
};

// Starts as the zero vector, so a normal left at its default has no direction.
struct KVector3 {
    float x = 0;
    float y = 0;
    float z = 0;
};

class KBatch : public KObjectListable {
public:
    KBatch() = default;
    // Virtual, so that deleting through a KBatch pointer runs the back end's destructor.
    ~KBatch() override = default;
    KBatch(const KBatch &) = delete;
    KBatch &operator=(const KBatch &) = delete;

    // Counts quads, whereas the 3D kind of allocateVertexBuffer counts vertices. Both report
    // failure only through their result.
    virtual bool allocateBuffer(int32_t nQuads) = 0;
    /** nKind: a KBatchBufferKind (sprite buffers or a 3D buffer of nCount vertices); others: false. */
    virtual bool allocateVertexBuffer(int32_t nCount, int32_t nKind) = 0;
    virtual void freeBuffer() = 0;
    // Fixes the picture for the whole batch; a sprite that needs another picture belongs in
    // another batch.
    virtual void beginBatch(KGraphic *lpGraphic) = 0;
    virtual void endBatch() = 0;
    virtual void drawTriangle(float x1, float y1, float x2, float y2, float x3, float y3, float r, float g, float b,
                              float a) = 0;
    virtual void drawRect(float x1, float y1, float x2, float y2, float r, float g, float b, float a) = 0;
    // Default arguments of a virtual method come from the static type of the pointer, so an
    // override with other defaults would behave differently when called directly.
    virtual void blitAlphaRect(float sx1, float sy1, float sx2, float sy2, float x, float y, bool bFlipX = false,
                               bool bFlipY = false) = 0;
    virtual void blitAlphaRectFx(float sx1, float sy1, float sx2, float sy2, float x, float y, float fAngle,
                                 float fZoom, float fAlpha, bool bFlipX = false, bool bFlipY = false, float cx = 0,
                                 float cy = 0) = 0;
    // Has no angle and no flips; sprites that need them go through blitAlphaRectFx.
    virtual void blitFastRectFxF(float sx1, float sy1, float sx2, float sy2, float x, float y, float fZoom,
                                 float fAlpha, float cx = 0, float cy = 0) = 0;
    // Source and target corners pair up by number: (su1, sv1) lands on (x1, y1), and so on. All
    // sixteen are floats, so the compiler cannot notice a swapped pair.
    virtual void blitArbitraryQuad(float su1, float sv1, float su2, float sv2, float su3, float sv3, float su4,
                                   float sv4, float x1, float y1, float x2, float y2, float x3, float y3, float x4,
                                   float y4) = 0;
    // Takes the corners as blitArbitraryQuad does, followed by one RGBA colour for each, in the
    // same numbering.
    virtual void blitArbitraryQuadGradient(float su1, float sv1, float su2, float sv2, float su3, float sv3,
                                           float su4, float sv4, float x1, float y1, float x2, float y2, float x3,
                                           float y3, float x4, float y4, float r1, float g1, float b1, float a1,
                                           float r2, float g2, float b2, float a2, float r3, float g3, float b3,
                                           float a3, float r4, float g4, float b4, float a4) = 0;
    virtual void blitPerspectiveTriangle(float su1, float sv1, float su2, float sv2, float su3, float sv3, float x1,
                                         float y1, float z1, float w1, float x2, float y2, float z2, float w2,
                                         float x3, float y3, float z3, float w3) = 0;
    // The extra float follows each corner's w, so from the second corner on the arguments sit
    // elsewhere than in blitPerspectiveTriangle.
    virtual void blitPerspectiveTriangleLit(float su1, float sv1, float su2, float sv2, float su3, float sv3,
                                            float x1, float y1, float z1, float w1, float i1, float x2, float y2,
                                            float z2, float w2, float i2, float x3, float y3, float z3, float w3,
                                            float i3) = 0;
    // The corner colours have three components and no alpha.
    virtual void blitPerspectiveTriangleColor(float su1, float sv1, float su2, float sv2, float su3, float sv3,
                                              float x1, float y1, float z1, float w1, float r1, float g1, float b1,
                                              float x2, float y2, float z2, float w2, float r2, float g2, float b2,
                                              float x3, float y3, float z3, float w3, float r3, float g3,
                                              float b3) = 0;
    // Returns nothing, so a caller cannot learn from it whether the lock succeeded.
    virtual void lock3dBuffer() = 0;
    virtual void set3dVertex(int32_t nIndex, KVector3 position, KVector3 normal, KVector2 uv) = 0;
    virtual void unlock3dBuffer() = 0;
    // Taking a range and a picture lets one buffer hold several pieces drawn with different
    // pictures.
    virtual void blit3dBuffer(int32_t nFirst, int32_t nCount, KGraphic *lpGraphic) = 0;
    // Has to be polled, as this interface offers no callback for a loss.
    virtual bool isBufferLost() = 0;
};
