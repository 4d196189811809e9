#pragma once
// The sprite batch as both OpenGL ES back ends implement it: vertex, texture-coordinate and
// colour arrays filled on the processor, quads drawn through a static index buffer, flushes
// on a full buffer or a switch between quads and triangles, and the 3D vertex buffer. The
// back ends add the 3D draw and their vertex-buffer policy.

#include "KBatch.h"
#include "KGraphicContext.h"

#include <cstdint>

class KGraphicShared;

class KBatchShared : public KBatch {
public:
    /** Indices are 16-bit: a sprite buffer serves at most this many vertices. */
    static constexpr int32_t kMaxSpriteVertices = 65536;
    static constexpr int32_t k3dVertexBytes = 32;

    /** bProgramForBatch: bind pictures with the 2.0 batch program (per-vertex colours). */
    KBatchShared(KGraphicContext &context, bool bProgramForBatch);
    ~KBatchShared() override;

    bool allocateBuffer(int32_t nQuads) override;
    bool allocateVertexBuffer(int32_t nCount, int32_t nKind) override;
    void freeBuffer() override;
    void beginBatch(KGraphic *lpGraphic) override;
    void endBatch() override;
    void drawTriangle(float x1, float y1, float x2, float y2, float x3, float y3, float r, float g, float b,
                      float a) override;
    void drawRect(float x1, float y1, float x2, float y2, float r, float g, float b, float a) override;
    void blitAlphaRect(float sx1, float sy1, float sx2, float sy2, float x, float y, bool bFlipX,
                       bool bFlipY) override;
    void blitAlphaRectFx(float sx1, float sy1, float sx2, float sy2, float x, float y, float fAngle, float fZoom,
                         float fAlpha, bool bFlipX, bool bFlipY, float cx, float cy) override;
    void blitFastRectFxF(float sx1, float sy1, float sx2, float sy2, float x, float y, float fZoom, float fAlpha,
                         float cx, float cy) override;
    void blitArbitraryQuad(float su1, float sv1, float su2, float sv2, float su3, float sv3, float su4, float sv4,
                           float x1, float y1, float x2, float y2, float x3, float y3, float x4,
                           float y4) override;
    void blitArbitraryQuadGradient(float su1, float sv1, float su2, float sv2, float su3, float sv3, float su4,
                                   float sv4, float x1, float y1, float x2, float y2, float x3, float y3, float x4,
                                   float y4, float r1, float g1, float b1, float a1, float r2, float g2, float b2,
                                   float a2, float r3, float g3, float b3, float a3, float r4, float g4, float b4,
                                   float a4) override;
    void blitPerspectiveTriangle(float su1, float sv1, float su2, float sv2, float su3, float sv3, float x1,
                                 float y1, float z1, float w1, float x2, float y2, float z2, float w2, float x3,
                                 float y3, float z3, float w3) override;
    void blitPerspectiveTriangleLit(float su1, float sv1, float su2, float sv2, float su3, float sv3, float x1,
                                    float y1, float z1, float w1, float i1, float x2, float y2, float z2, float w2,
                                    float i2, float x3, float y3, float z3, float w3, float i3) override;
    void blitPerspectiveTriangleColor(float su1, float sv1, float su2, float sv2, float su3, float sv3, float x1,
                                      float y1, float z1, float w1, float r1, float g1, float b1, float x2, float y2,
                                      float z2, float w2, float r2, float g2, float b2, float x3, float y3, float z3,
                                      float w3, float r3, float g3, float b3) override;
    void lock3dBuffer() override;
    void set3dVertex(int32_t nIndex, KVector3 position, KVector3 normal, KVector2 uv) override;
    void unlock3dBuffer() override;
    bool isBufferLost() override { return false; }

    /** The window's cleanup: every batch of the context loses its buffers. */
    static void cleanupContext(KGraphicContext &context);

    int32_t getCapacity() const { return _nCapacity; }

protected:
    /** Whether a 3D buffer gets a GL array buffer. */
    virtual bool use3dArrayBuffer() const = 0;

    /** One corner: GL position, texture position in picture pixels, colour. */
    struct KCorner {
        float x, y, u, v, r, g, b, a;
    };
    bool makeRoomForQuad();
    bool makeRoomForTriangle();
    void addQuad(const KCorner corners[4]);
    void addTriangle(const KCorner corners[3], const float zw[3][2]);
    /** The colour a vertex takes: the picture's blit colour or white, alpha times fAlpha. */
    void baseColor(float fAlpha, float rgba[4]) const;
    float glY(float y) const { return _context.fCurWindowHeight - y; }
    void perspectiveTriangle(const float src[6], const float pos[3][4], const float rgba[3][4]);

    KGraphicContext &_context;
    bool _bProgramForBatch;

    int32_t _nCapacity = 0;
    float *_fPositions = nullptr;
    float *_fUvs = nullptr;
    float *_fColors = nullptr;
    unsigned char *_vertices3d = nullptr;
    uint32_t _nIndexBuffer = 0;
    bool _bBegun = false;
    bool _b3dLocked = false;
    int32_t _n3dVertexBuffer = -1;
    KGraphicShared *_lpGraphic = nullptr;
    float _fTexWidth = 0, _fTexHeight = 0;
    int32_t _nQuadVertices = 0;
    int32_t _nTriangleVertices = 0;
};
