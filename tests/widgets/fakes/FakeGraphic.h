/*
 * Stands in for a picture so that a test can read back what was drawn on it and with which
 * numbers. The drawing overrides with named parameters append their arguments to the FakeCalls log
 * of this object, while getWidth and getHeight answer with the size given to the constructor.
 * Everything else is a stub that logs nothing and returns a fixed neutral value. A test therefore
 * builds the picture, lets the code under test draw, and then looks calls up by their exact method
 * name.
 */
#pragma once
// A picture that records the drawing calls the widgets and fonts make, with their arguments.

#include "FakeCalls.h"
#include "KGraphic.h"

// The log belongs to the object, so calls on two pictures are never mixed, but their order
// relative to each other can't be read from the logs either.
class FakeGraphic : public KGraphic, public FakeCalls {
public:
    // The size is plain numbers with no pixels behind it, so a test can pick any page size its
    // source rectangles need. Marked explicit so that a bare float doesn't turn into a picture.
    explicit FakeGraphic(float fWidth = 256, float fHeight = 256) : _fW(fWidth), _fH(fHeight) {}

    float getWidth() override { return _fW; }
    float getHeight() override { return _fH; }
    // The mode is an integer stored as a float; small values convert exactly, so a test may
    // compare them with plain equality.
    void setAlphaMode(int32_t nMode) override { record("setAlphaMode", {float(nMode)}); }
    void setBlitColor(float r, float g, float b, float a) override { record("setBlitColor", {r, g, b, a}); }
    // The corners come first, at 0-3, and the colour follows at 4-7 with alpha last. drawLine uses
    // the same layout, so only the name tells the two apart.
    void drawRect(float x1, float y1, float x2, float y2, float r, float g, float b, float a) override {
        record("drawRect", {x1, y1, x2, y2, r, g, b, a});
    }
    void drawLine(float x1, float y1, float x2, float y2, float r, float g, float b, float a) override {
        record("drawLine", {x1, y1, x2, y2, r, g, b, a});
    }
    // The position arrives as short, so any fraction is gone before the call is logged: a caller
    // passing 10.7 shows up as 10. The variant ending in FxF takes floats and keeps the fraction.
    void blitAlphaRectFx(float sx1, float sy1, float sx2, float sy2, short x, short y, float fAngle, float fZoom,
                         float fAlpha, bool bFlipX, bool bFlipY, float cx, float cy) override {
        record("blitAlphaRectFx", {sx1, sy1, sx2, sy2, float(x), float(y), fAngle, fZoom, fAlpha, float(bFlipX),
                                   float(bFlipY), cx, cy});
    }
    // Layout: source box 0-3, position 4-5, angle 6, zoom 7, alpha 8, flips 9-10, centre 11-12.
    // Lookup by name compares the whole string, so asking for "blitAlphaRectFx" doesn't return
    // these entries.
    void blitAlphaRectFxF(float sx1, float sy1, float sx2, float sy2, float x, float y, float fAngle, float fZoom,
                          float fAlpha, bool bFlipX, bool bFlipY, float cx, float cy) override {
        record("blitAlphaRectFxF", {sx1, sy1, sx2, sy2, x, y, fAngle, fZoom, fAlpha, float(bFlipX), float(bFlipY),
                                    cx, cy});
    }
    // Has the same argument layout as blitAlphaRectFxF but its own name, so a test can tell which
    // of the two paths the caller took.
    void blitSplicedAlphaRectFxF(float sx1, float sy1, float sx2, float sy2, float x, float y, float fAngle,
                                 float fZoom, float fAlpha, bool bFlipX, bool bFlipY, float cx, float cy) override {
        record("blitSplicedAlphaRectFxF", {sx1, sy1, sx2, sy2, x, y, fAngle, fZoom, fAlpha, float(bFlipX),
                                           float(bFlipY), cx, cy});
    }
    // Alpha at 8 comes before the angle at 9, the reverse of the blit calls above, and there is no
    // zoom because the destination box at 4-7 sets the size. Check the index before copying an
    // expectation from one call to the other.
    void stretchAlphaRect(float sx1, float sy1, float sx2, float sy2, float dx1, float dy1, float dx2, float dy2,
                          float fAlpha, float fAngle, bool bFlipX, bool bFlipY, float cx, float cy) override {
        record("stretchAlphaRect", {sx1, sy1, sx2, sy2, dx1, dy1, dx2, dy2, fAlpha, fAngle, float(bFlipX),
                                    float(bFlipY), cx, cy});
    }

    void setColorKey(bool, unsigned char, unsigned char, unsigned char) override {}
    void setTextureColorPriority(bool) override {}
    void setTextureWrapUsage(bool) override {}
    void generateMipMaps(bool) override {}
    void setInAtlas(KGraphic *, int32_t, int32_t) override {}
    // The load and make functions answer false and touch nothing, so the size stays the one given
    // to the constructor whatever file or array is passed.
    bool loadPicture(const char *, bool, bool, bool, int32_t, KGraphicSpliceStruct *) override { return false; }
    bool loadPictureFromPtr(const char *, const unsigned char *, int32_t, bool, bool, bool, int32_t, KGraphicSpliceStruct *) override { return false; }
    bool loadPictureWithMask(const char *, const char *, bool, bool, int32_t, KGraphicSpliceStruct *) override { return false; }
    bool loadPictureWithMaskFromPtr(const char *, const unsigned char *, int32_t, const char *, const unsigned char *, int32_t, bool, bool, int32_t, KGraphicSpliceStruct *) override { return false; }
    bool makePictureFromArray(const uint32_t *, int32_t, int32_t, bool, bool, bool, KGraphicSpliceStruct *) override { return false; }
    void pollArray() override {}
    void makeAtlas(int32_t, int32_t) override {}
    bool finalizeAtlas() override { return false; }
    void freePicture() override {}
    void clearRenderTarget() override {}
    bool makeRenderTarget(int32_t, int32_t, bool, bool, bool) override { return false; }
    void beginRenderToTarget() override {}
    void endRenderToTarget() override {}
    bool isRenderTargetLost() override { return false; }
    bool grabBackBuffer(KGraphicGrabCallBack, bool, KGraphicSpliceStruct *) override { return false; }
    // The surface size stays 0 and doesn't follow getWidth and getHeight, so code that works out
    // texture coordinates from it gets no useful number from this fake.
    float getSurfaceWidth() override { return 0; }
    float getSurfaceHeight() override { return 0; }
    bool getTextureQuality() override { return false; }
    void setTextureQuality(bool) override {}
    eTesselAlphaOp getSrcAlphaOp() override { return K_ALPHAOP_ONE; }
    eTesselAlphaOp getDstAlphaOp() override { return K_ALPHAOP_ONE; }
    void setAlphaOp(eTesselAlphaOp, eTesselAlphaOp) override {}
    bool getTextureWrappingMode() override { return false; }
    void allowTextureWrap(int32_t) override {}
    // Leaves the caller's array as it was. The colour last set is found in the log, in the latest
    // "setBlitColor" entry.
    void getBlitColor(float *) override {}
    void plotPixel(float, float, float, float, float, float) override {}
    // Four corners at 0-7 in the order given, then the colour at 8-11.
    void drawArbitraryQuad(float x1, float y1, float x2, float y2, float x3, float y3, float x4, float y4, float r,
                           float g, float b, float a) override {
        record("drawArbitraryQuad", {x1, y1, x2, y2, x3, y3, x4, y4, r, g, b, a});
    }
    // Leaves no log entry, as do the other overrides with unnamed parameters. An empty log
    // therefore shows only that none of the recorded methods was called.
    void drawGradient(float, float, float, float, float, float, float, float, float, float, float, float, float, float, float, float, float, float, float, float, float, float, float, float) override {}
    void blitRect(float, float, float, float, short, short, bool, bool) override {}
    void blitRectFx(float, float, float, float, short, short, float, float, bool, bool, float, float) override {}
    void blitAlphaRect(float, float, float, float, short, short, bool, bool) override {}
    void blitArbitraryQuad(float, float, float, float, float, float, float, float, float, float, float, float, float, float, float, float) override {}
    void blitRectF(float, float, float, float, float, float, bool, bool) override {}
    void blitRectFxF(float, float, float, float, float, float, float, float, bool, bool, float, float) override {}
    void blitAlphaRectF(float, float, float, float, float, float, bool, bool) override {}
    void blitAlphaRectMaskedF(float, float, float, float, KGraphic *, float, float, float, float, float, float, float, float, bool, bool) override {}
    float get3dUDivider() override { return 0; }
    float get3dVDivider() override { return 0; }
    // Answers false even though two of the spliced blits are recorded, so code that asks first
    // will take its unspliced path on this fake.
    bool isSpliced() override { return false; }
    KImage * getColorImage() override { return nullptr; }
    KImage * getAlphaImage() override { return nullptr; }
    void blitSplicedRectFx(float, float, float, float, short, short, float, float, bool, bool, float, float) override {}
    void blitSplicedAlphaRectFx(float, float, float, float, short, short, float, float, float, bool, bool, float, float) override {}
    // Logs eight values and stops at zoom. The flips and the centre are left unnamed and can't be
    // checked through the log.
    void blitSplicedRectFxF(float sx1, float sy1, float sx2, float sy2, float x, float y, float fAngle, float fZoom,
                            bool, bool, float, float) override {
        record("blitSplicedRectFxF", {sx1, sy1, sx2, sy2, x, y, fAngle, fZoom});
    }

private:
    float _fW, _fH;
};
