/*
 * Stands in for the sprite batch so that a test can check drawing without drawing. A call made
 * through the KBatch interface lands in one of the recording overrides, which turns its arguments
 * into floats and appends them to the FakeCalls log of this object. Page pointers can't go into a
 * float log, so they are kept beside it in _lpPages. The remaining overrides exist to make the
 * class concrete: they log nothing and answer false where an answer is due.
 */
#pragma once
// A sprite batch that records batches and glyph quads: which page each batch draws and every
// rectangle with its zoom, blend and zoom centre.

#include "FakeCalls.h"
#include "KBatch.h"

class FakeBatch : public KBatch, public FakeCalls {
public:
    // Pushes one page for each "beginBatch" entry, so the nth page belongs to the nth entry. That
    // pairing ends after clear(), which empties the log but not _lpPages.
    void beginBatch(KGraphic *lpGraphic) override {
        _lpPages.push_back(lpGraphic);
        record("beginBatch", {});
    }
    void endBatch() override { record("endBatch", {}); }
    // Logged in parameter order: source box at 0-3, position at 4-5, zoom at 6, alpha at 7, centre
    // at 8-9. There is no angle here, so zoom sits one place earlier than in blitAlphaRectFx.
    void blitFastRectFxF(float sx1, float sy1, float sx2, float sy2, float x, float y, float fZoom, float fAlpha,
                         float cx, float cy) override {
        record("blitFastRectFxF", {sx1, sy1, sx2, sy2, x, y, fZoom, fAlpha, cx, cy});
    }
    // The angle takes index 6 and pushes zoom to 7 and alpha to 8. The flips become 0 or 1 at 9
    // and 10, because the log holds floats only.
    void blitAlphaRectFx(float sx1, float sy1, float sx2, float sy2, float x, float y, float fAngle, float fZoom,
                         float fAlpha, bool bFlipX, bool bFlipY, float cx, float cy) override {
        record("blitAlphaRectFx", {sx1, sy1, sx2, sy2, x, y, fAngle, fZoom, fAlpha, float(bFlipX), float(bFlipY),
                                   cx, cy});
    }

    bool allocateBuffer(int32_t) override { return false; }
    bool allocateVertexBuffer(int32_t, int32_t) override { return false; }
    void freeBuffer() override {}
    void drawTriangle(float, float, float, float, float, float, float, float, float, float) override {}
    void drawRect(float, float, float, float, float, float, float, float) override {}
    void blitAlphaRect(float, float, float, float, float, float, bool, bool) override {}
    void blitArbitraryQuad(float, float, float, float, float, float, float, float, float, float, float, float, float, float, float, float) override {}
    void blitArbitraryQuadGradient(float, float, float, float, float, float, float, float, float, float, float, float, float, float, float, float, float, float, float, float, float, float, float, float, float, float, float, float, float, float, float, float) override {}
    void blitPerspectiveTriangle(float, float, float, float, float, float, float, float, float, float, float, float, float, float, float, float, float, float) override {}
    void blitPerspectiveTriangleLit(float, float, float, float, float, float, float, float, float, float, float, float, float, float, float, float, float, float, float, float, float) override {}
    void blitPerspectiveTriangleColor(float, float, float, float, float, float, float, float, float, float, float, float, float, float, float, float, float, float, float, float, float, float, float, float, float, float, float) override {}
    void lock3dBuffer() override {}
    void set3dVertex(int32_t, KVector3, KVector3, KVector2) override {}
    void unlock3dBuffer() override {}
    void blit3dBuffer(int32_t, int32_t, KGraphic *) override {}
    bool isBufferLost() override { return false; }

    /** The page of every beginBatch, in order. */
    std::vector<KGraphic *> _lpPages;
};
