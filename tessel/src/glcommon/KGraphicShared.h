/*
 * Keeps one picture's textures, splices and drawing settings together, and declares the loading,
 * drawing and render-target work done on them. Texture data sits in parallel arrays indexed by
 * slot, and the splice table says which slot holds which part of the picture. Filter and wrap
 * setters only store a value and mark slots dirty; applyDirtyParameters sends it to GL once the
 * slot's texture is bound. What pictures share, such as the picture list and its lock, the bound
 * texture and the driver, lives in the KGraphicContext, which must outlive them.
 */
#pragma once
// The picture as both OpenGL ES back ends implement it: the fields, defaults and behaviour
// that KGraphicGLES and KGraphicGLES2 have in common. The GL calls in which the two differ go
// through the back end's KGraphicDriver, held in its KGraphicContext.

#include "KGraphic.h"
#include "KGraphicContext.h"
#include "KImage.h"

#include <cstdint>

class KWindow;

// The context's list and other pictures' atlas links hold this object's raw address from
// constructor to destructor. It must therefore stay at one address and not be copied: a copy would
// not enter the list by itself.
class KGraphicShared : public KGraphic {
public:
    // Sizes the parallel slot arrays below, so a slot number must stay under it.
    static constexpr int32_t kMaxTextures = KGraphicHelper::kMaxTextures;
    // Sizes the splice table and also the working arrays in drawSpliced and drawSplicedQuad, which
    // index by splice.
    static constexpr int32_t kMaxSplices = KGraphicHelper::kMaxSplices;

    explicit KGraphicShared(KGraphicContext &context);
    ~KGraphicShared() override;

    void setColorKey(bool bOn, unsigned char k1, unsigned char k2, unsigned char k3) override;
    void setTextureColorPriority(bool bPriority) override { _bTextureColorPriority = bPriority; }
    // Has no effect here; the wrap mode is whatever allowTextureWrap last stored.
    void setTextureWrapUsage(bool) override {}
    void generateMipMaps(bool bOn) override;
    // Stores a plain pointer without taking ownership. lpAtlas is cast unchecked to
    // KGraphicShared, so it must be null or a picture of this family. If the atlas is destroyed
    // first, its destructor clears the pointer.
    void setInAtlas(KGraphic *lpAtlas, int32_t x, int32_t y) override;

    bool loadPicture(const char *lpszName, bool bTrueColor, bool bAlpha, bool bSplice, int32_t nMode,
                     KGraphicSpliceStruct *lpSplices) override;
    bool loadPictureFromPtr(const char *lpszName, const unsigned char *lpData, int32_t nSize, bool bTrueColor,
                            bool bAlpha, bool bSplice, int32_t nMode, KGraphicSpliceStruct *lpSplices) override;
    bool loadPictureWithMask(const char *lpszName, const char *lpszMaskName, bool bTrueColor, bool bSplice,
                             int32_t nMode, KGraphicSpliceStruct *lpSplices) override;
    bool loadPictureWithMaskFromPtr(const char *lpszName, const unsigned char *lpData, int32_t nSize,
                                    const char *lpszMaskName, const unsigned char *lpMaskData, int32_t nMaskSize,
                                    bool bTrueColor, bool bSplice, int32_t nMode,
                                    KGraphicSpliceStruct *lpSplices) override;
    bool makePictureFromArray(const uint32_t *lpPixels, int32_t nWidth, int32_t nHeight, bool bTrueColor,
                              bool bAlpha, bool bSplice, KGraphicSpliceStruct *lpSplices) override;
    void pollArray() override;
    void makeAtlas(int32_t nWidth, int32_t nHeight) override;
    bool finalizeAtlas() override;
    void freePicture() override;
    // Only records the request; no GL call is made here, so this needs no current target.
    void clearRenderTarget() override { _bClearTarget = true; }
    // The two unnamed flags are accepted for the interface but have no name by which the
    // implementation could read them.
    bool makeRenderTarget(int32_t nWidth, int32_t nHeight, bool, bool bAlpha, bool) override;
    void beginRenderToTarget() override;
    void endRenderToTarget() override;
    // Callers are never told to rebuild a target through this query.
    bool isRenderTargetLost() override { return false; }
    bool grabBackBuffer(KGraphicGrabCallBack lpCallBack, bool bSplice, KGraphicSpliceStruct *lpSplices) override;

    float getWidth() override { return _fWidth; }
    float getHeight() override { return _fHeight; }
    // Describes the texture in slot 0, not the picture, and reads 1 while the constructor's value
    // stands. When splices use several textures, this covers only the first.
    float getSurfaceWidth() override { return _fTextureWidth[0]; }
    float getSurfaceHeight() override { return _fTextureHeight[0]; }
    // True for every filter except GL_NEAREST. A picture set to nearest therefore reports true
    // while generateMipMaps has moved it to GL_LINEAR_MIPMAP_NEAREST.
    bool getTextureQuality() override;
    void setTextureQuality(bool bLinear) override;
    void setAlphaMode(int32_t nMode) override;
    // Translates the stored GL factor back to an op, so it also reflects changes made through
    // setAlphaMode. After mode 2, for instance, the source reads as the op in table position 1,
    // GL_ONE.
    eTesselAlphaOp getSrcAlphaOp() override;
    eTesselAlphaOp getDstAlphaOp() override;
    void setAlphaOp(eTesselAlphaOp src, eTesselAlphaOp dst) override;
    bool getTextureWrappingMode() override;
    void allowTextureWrap(int32_t nMode) override;
    // lpRgba must have room for four floats; a null pointer is ignored.
    void getBlitColor(float *lpRgba) override;
    void setBlitColor(float r, float g, float b, float a) override;

    void plotPixel(float x, float y, float r, float g, float b, float a) override;
    void drawLine(float x1, float y1, float x2, float y2, float r, float g, float b, float a) override;
    void drawRect(float x1, float y1, float x2, float y2, float r, float g, float b, float a) override;
    void drawArbitraryQuad(float x1, float y1, float x2, float y2, float x3, float y3, float x4, float y4, float r,
                           float g, float b, float a) override;
    void drawGradient(float x1, float y1, float x2, float y2, float x3, float y3, float x4, float y4, float r1,
                      float g1, float b1, float a1, float r2, float g2, float b2, float a2, float r3, float g3,
                      float b3, float a3, float r4, float g4, float b4, float a4) override;

    void blitRect(float sx1, float sy1, float sx2, float sy2, short x, short y, bool bFlipX, bool bFlipY) override;
    void blitRectFx(float sx1, float sy1, float sx2, float sy2, short x, short y, float fAngle, float fZoom,
                    bool bFlipX, bool bFlipY, float cx, float cy) override;
    void blitAlphaRect(float sx1, float sy1, float sx2, float sy2, short x, short y, bool bFlipX,
                       bool bFlipY) override;
    void blitAlphaRectFx(float sx1, float sy1, float sx2, float sy2, short x, short y, float fAngle, float fZoom,
                         float fAlpha, bool bFlipX, bool bFlipY, float cx, float cy) override;
    void blitArbitraryQuad(float su1, float sv1, float su2, float sv2, float su3, float sv3, float su4, float sv4,
                           float x1, float y1, float x2, float y2, float x3, float y3, float x4,
                           float y4) override;
    void stretchAlphaRect(float sx1, float sy1, float sx2, float sy2, float dx1, float dy1, float dx2, float dy2,
                          float fAlpha, float fAngle, bool bFlipX, bool bFlipY, float cx, float cy) override;
    void blitRectF(float sx1, float sy1, float sx2, float sy2, float x, float y, bool bFlipX, bool bFlipY) override;
    void blitRectFxF(float sx1, float sy1, float sx2, float sy2, float x, float y, float fAngle, float fZoom,
                     bool bFlipX, bool bFlipY, float cx, float cy) override;
    void blitAlphaRectF(float sx1, float sy1, float sx2, float sy2, float x, float y, bool bFlipX,
                        bool bFlipY) override;
    void blitAlphaRectFxF(float sx1, float sy1, float sx2, float sy2, float x, float y, float fAngle, float fZoom,
                          float fAlpha, bool bFlipX, bool bFlipY, float cx, float cy) override;
    void blitAlphaRectMaskedF(float sx1, float sy1, float sx2, float sy2, KGraphic *lpMask, float mx1, float my1,
                              float mx2, float my2, float dx1, float dy1, float dx2, float dy2, bool bFlipX,
                              bool bFlipY) override;

    // Divide a texel position by this to get a texture coordinate: texel 64 of a 256-wide texture
    // gives 0.25.
    float get3dUDivider() override { return _fTextureWidth[0]; }
    float get3dVDivider() override { return _fTextureHeight[0]; }
    bool isSpliced() override { return _nSplices != 0; }
    // The image is a member, so the pointer is valid only as long as the picture and must not be
    // deleted by the caller.
    KImage *getColorImage() override { return &_colorImage; }
    KImage *getAlphaImage() override { return &_alphaImage; }

    // The short versions forward to the F versions below, so a change to the drawing belongs in
    // drawSpliced, where all four meet.
    void blitSplicedRectFx(float sx1, float sy1, float sx2, float sy2, short x, short y, float fAngle, float fZoom,
                           bool bFlipX, bool bFlipY, float cx, float cy) override;
    void blitSplicedAlphaRectFx(float sx1, float sy1, float sx2, float sy2, short x, short y, float fAngle,
                                float fZoom, float fAlpha, bool bFlipX, bool bFlipY, float cx, float cy) override;
    void blitSplicedRectFxF(float sx1, float sy1, float sx2, float sy2, float x, float y, float fAngle, float fZoom,
                            bool bFlipX, bool bFlipY, float cx, float cy) override;
    void blitSplicedAlphaRectFxF(float sx1, float sy1, float sx2, float sy2, float x, float y, float fAngle,
                                 float fZoom, float fAlpha, bool bFlipX, bool bFlipY, float cx, float cy) override;

    // The window's notices to a back end's shared state (KGraphicListener).
    static void setupContext(KGraphicContext &context, KWindow *lpWindow);
    static void buffersFlippedContext(KGraphicContext &context);
    static void cleanupContext(KGraphicContext &context);
    /** An untextured rectangle in game coordinates, blended by alpha, with no picture. */
    static void drawStatelessRect(KGraphicContext &context, float x1, float y1, float x2, float y2, float r,
                                  float g, float b, float a);

    // Read by the sprite batch of the same back end.
    int32_t getTextureId(int32_t nSlot) const { return _nTextureId[nSlot]; }
    // False means the colour is full white and opaque, so multiplying by it would change nothing.
    bool isBlitColorSet() const { return _bBlitColorSet; }
    // Points at the live r, g, b, a values: a later setBlitColor changes what the caller sees.
    const float *getBlitColorValues() const { return _fBlitColor; }
    float getAtlasOffsetX() const { return _fAtlasOffsetX; }
    float getAtlasOffsetY() const { return _fAtlasOffsetY; }
    /** Binds texture 0 for drawing with the picture's blending (alpha 1). */
    void bindForBatch(bool bProgramForBatch);
    /** Texture format of a slot (GL enum), -1 for none. */
    int32_t getTextureFormat(int32_t nSlot) const { return _nTextureFormat[nSlot]; }
    int32_t getTextureCount() const { return _nTextures; }
    int32_t getSpliceCount() const { return _nSplices; }
    // Only the first getSpliceCount() entries are meaningful.
    const KGraphicSpliceStruct *getSplices() const { return _splice; }

protected:
    KGraphicContext &_context;

    // Tells a key of 0 apart from no key, since _nColorKey is 0 in both cases.
    bool _bColorKey = false;
    uint32_t _nColorKey = 0;
    bool _bTextureColorPriority = false;
    // Changed together with _nTextureFilter in generateMipMaps; setting it alone would leave the
    // filter on the wrong side of the pair.
    bool _bMipMaps = false;
    KImage _colorImage;
    KImage _alphaImage;
    unsigned char *_lpPvrData = nullptr;
    int32_t _nPvrDataSize = 0;
    const uint32_t *_lpPixelArray = nullptr;
    // Size in picture pixels, kept apart from the texture sizes. drawSplicedQuad passes it on when
    // the splices are cut into tiles.
    float _fWidth = 0, _fHeight = 0;
    bool _bTrueColor = false;
    bool _bAlpha = false;
    // The GL minification filter. Magnification is derived from it in applyDirtyParameters, so no
    // second field has to be kept in step.
    int32_t _nTextureFilter;
    // Held as GL factors, not as eTesselAlphaOp values; setAlphaOp and the two getters convert at
    // the boundary.
    int32_t _nSrcBlend, _nDstBlend;
    // One GL value used for both S and T, so the axes cannot wrap differently.
    int32_t _nTextureWrap;
    // Derived from _fBlitColor by setBlitColor; code that writes the colour directly must update
    // this too.
    bool _bBlitColorSet = false;
    float _fBlitColor[4] = {1, 1, 1, 1};
    // Slots 0 to _nTextures - 1 are in use. The dirty marking stops there, so a slot filled beyond
    // this count would miss later filter and wrap changes.
    int32_t _nTextures = 0;
    // GL names, signed so that -1 can mean none.
    int32_t _nTextureId[kMaxTextures];
    int32_t _nTextureFormat[kMaxTextures];
    /** The pixel type each texture was created with (a texture is refilled only in its own type). */
    int32_t _nTextureType[kMaxTextures];
    float _fTextureWidth[kMaxTextures];
    float _fTextureHeight[kMaxTextures];
    // Kept for each slot because GL stores filter and wrap with the texture object: sending them
    // to one texture does nothing for the others.
    bool _bFilterDirty[kMaxTextures];
    bool _bWrapDirty[kMaxTextures];
    // Zero means the picture is not spliced, and drawSpliced then returns without drawing.
    int32_t _nSplices = 0;
    // Each entry maps the picture area x1..x2, y1..y2 to texels starting at tx, ty in slot
    // texture. With x1 = 100 and tx = 1, picture column 110 is texel column 11. The right and
    // bottom edges are exclusive in drawSpliced, and areas may overlap.
    KGraphicSpliceStruct _splice[kMaxSplices] = {};
    bool _bRenderTarget = false;
    bool _bClearTarget = false;
    // -1 stands for none, because framebuffer 0 is a real one in GL, the default framebuffer.
    int32_t _nFramebuffer = -1;
    bool _bAtlas = false;
    uint32_t *_lpAtlasBuffer = nullptr;
    // Not owned. This and _lpInAtlas are both cleared by the destructor of the picture they point
    // at, so a new link of this kind must be added to that loop.
    KGraphicShared *_lpPlaceInAtlas = nullptr;
    int32_t _nAtlasX = 0, _nAtlasY = 0;
    KGraphicShared *_lpInAtlas = nullptr;
    float _fAtlasOffsetX = 0, _fAtlasOffsetY = 0;

private:
    // Loading and uploading.
    bool decodeInto(KImage &image, const char *lpszName, const unsigned char *lpData, int32_t nSize);
    bool acceptPvr(const char *lpszName, const unsigned char *lpData, int32_t nSize);
    bool uploadDecoded(bool bSplice, KGraphicSpliceStruct *lpSplices);
    bool uploadImage(const uint32_t *lpPixels, const uint32_t *lpMask, int32_t nWidth, int32_t nHeight,
                     bool bSplice, const KGraphicSpliceStruct *lpSplices);
    bool uploadSpliced(const uint32_t *lpPixels, const uint32_t *lpMask, int32_t nWidth, int32_t nHeight,
                       const KGraphicSpliceStruct *lpSplices, bool &bDone);
    bool uploadSingle(const uint32_t *lpPixels, const uint32_t *lpMask, int32_t nWidth, int32_t nHeight);
    void uploadMipmaps(const uint32_t *lpPixels, const uint32_t *lpMask, int32_t nWidth, int32_t nHeight,
                       int32_t nTexSize);
    bool placeInAtlas(const uint32_t *lpPixels, const uint32_t *lpMask, int32_t nWidth, int32_t nHeight);
    bool uploadPvrImage();
    /** Creates or refills texture slot nSlot from prepared texels; false on a GL failure. */
    bool fillTexture(int32_t nSlot, int32_t nTexWidth, int32_t nTexHeight, const void *lpTexels, bool bReuse,
                     bool *lpReused = nullptr);
    void releaseTexture(int32_t nSlot);
    void markDirty(int32_t nSlot);
    void markFilterDirty();
    void markWrapDirty();
    void dropAtlasMembers();
    bool checkTextureSize(int32_t nWidth, int32_t nHeight);

    // Drawing.
    void bindTexture(int32_t nSlot);
    // Callers check _context.nCurBoundTexId afterwards and skip the draw when it is -1.
    void bindTextureWithBlending(int32_t nSlot, float fAlpha);
    void bindTextureNoBlending(int32_t nSlot);
    void setSolidColorWithBlending(float r, float g, float b, float a);
    // Sends only what is dirty, to the texture bound at the time, and then clears the slot's
    // flags.
    void applyDirtyParameters(int32_t nSlot);
    void renderRect(float sx1, float sy1, float sx2, float sy2, float gx, float gy, bool bFlipX, bool bFlipY);
    /** Draws texels u1..u2, v1..v2 of the bound texture over GL corners (gx1, gy1)-(gx2, gy2). */
    void renderTexels(float u1, float v1, float u2, float v2, float gx1, float gy1, float gx2, float gy2,
                      bool bFlipX, bool bFlipY);
    void renderRectStretch(float sx1, float sy1, float sx2, float sy2, float gx1, float gy1, float gx2, float gy2,
                           bool bFlipX, bool bFlipY);
    void drawTransformed(float sx1, float sy1, float sx2, float sy2, float x, float y, float fAngle, float fZoom,
                         bool bFlipX, bool bFlipY, float cx, float cy, bool bBlend, float fAlpha);
    // bBlend picks the blending or the plain bind; fAlpha matters only with blending.
    void drawSpliced(float sx1, float sy1, float sx2, float sy2, float x, float y, float fAngle, float fZoom,
                     bool bFlipX, bool bFlipY, float cx, float cy, bool bBlend, float fAlpha);
    // Both arrays hold four corners as x, y pairs, eight floats in all: lpSrc in picture pixels,
    // lpDst in game coordinates. Matching corners must share an index.
    void drawSplicedQuad(const float *lpSrc, const float *lpDst);
    /** Untextured vertices in game coordinates with a constant colour. */
    void drawSolid(const float *lpCorners, int32_t nVertices, uint32_t nMode, float r, float g, float b, float a);
    // Game y grows downwards and GL y upwards: with a window height of 600, y = 100 becomes 500.
    // The result depends on the current height, so it should not be kept across a change of it.
    float glY(float y) const { return _context.fCurWindowHeight - y; }

    // Render targets.
    void enterTarget();
    static void pushTarget(KGraphicContext &context, KGraphicShared *lpTarget);
    static KGraphicShared *popTarget(KGraphicContext &context);
};
