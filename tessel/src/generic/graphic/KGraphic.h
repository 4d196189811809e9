/*
 * Declares the abstract interface for loading, configuring and drawing a picture; the state lives
 * in the back ends. A picture gets its texels from a file, memory, a pixel array, the back buffer
 * or rendering into it, and the blits then copy rectangles of it. Loading can be split so that
 * decoding runs on another thread and the upload follows on the GL thread. Filter, wrap, blend
 * factors and blit colour are set on the picture rather than passed to each blit. KBatch accepts
 * the same type when many quads share one picture.
 */
#pragma once
// The engine's picture: an image held as one or more OpenGL ES textures with its own drawing
// settings (filtering, wrapping, blend factors, blit colour). Everything the game shows goes
// through pictures. Back ends: KGraphicGLES (OpenGL ES 1.1) and KGraphicGLES2 (OpenGL ES 2.0),
// made by KQRN::createKGraphic; the caller owns the picture.

#include "KGraphicHelper.h"
#include "KObjectBase.h"

#include <cstdint>

// Used only as a pointer here, so its header is not needed.
class KImage;

/** Blend factors by name (setAlphaOp, getSrcAlphaOp, getDstAlphaOp). */
enum eTesselAlphaOp : int32_t {
    // These numbers are the engine's own. Zero and one happen to equal the GL constants, but
    // GL_SRC_ALPHA is 0x0302 and not 4, so a value must be translated before it goes to
    // glBlendFunc.
    K_ALPHAOP_ZERO = 0,
    K_ALPHAOP_ONE = 1,
    K_ALPHAOP_DST_COLOR = 2,
    K_ALPHAOP_ONE_MINUS_DST_COLOR = 3,
    // As source factor with K_ALPHAOP_ONE_MINUS_SRC_ALPHA as destination factor this gives
    // ordinary transparency: at alpha 0.25 the result is 0.25 of the picture plus 0.75 of what was
    // there.
    K_ALPHAOP_SRC_ALPHA = 4,
    K_ALPHAOP_ONE_MINUS_SRC_ALPHA = 5,
    // Reads the alpha stored in the target. A framebuffer without alpha bits counts as 1, which
    // makes this factor one and its complement zero.
    K_ALPHAOP_DST_ALPHA = 6,
    K_ALPHAOP_ONE_MINUS_DST_ALPHA = 7,
    // Valid only as a source factor in OpenGL ES 1.1 and 2.0. It scales colour by the smaller of
    // source alpha and one minus destination alpha: 0.7 and 0.5 give 0.5.
    K_ALPHAOP_SRC_ALPHA_SATURATE = 8,
    // OpenGL ES 1.1 takes the source colour factors only for the destination, and the destination
    // colour factors only for the source; 2.0 takes both on either side.
    K_ALPHAOP_SRC_COLOR = 9,
    K_ALPHAOP_ONE_MINUS_SRC_COLOR = 10,
};

/** The mode of the picture loaders. */
enum KGraphicLoadMode : int32_t {
    /** Decode and make the textures. */
    K_LOADMODE_FULL = 0,
    /** Only decode (no GL: any thread); the textures follow with K_LOADMODE_UPLOAD. */
    K_LOADMODE_DECODE = 1,
    /** Make the textures of what K_LOADMODE_DECODE decoded (GL thread). */
    K_LOADMODE_UPLOAD = 2,
};

/** Called by grabBackBuffer for every pixel; it may change the three components. */
typedef void (*KGraphicGrabCallBack)(int32_t x, int32_t y, int32_t *r, int32_t *g, int32_t *b);

class KGraphic : public KObjectListable {
public:
    KGraphic() = default;
    // Virtual, so that deleting through a KGraphic pointer runs the back end's destructor.
    ~KGraphic() override = default;
    // Without copying, a picture can only be handed on by pointer or reference, which keeps a
    // single owner in charge of it.
    KGraphic(const KGraphic &) = delete;
    KGraphic &operator=(const KGraphic &) = delete;

    // kPreparePixels applies a colour key while it writes texels, and only in the forms with
    // alpha. The key therefore has to be known before the upload, and has no effect there on a
    // picture made without alpha.
    virtual void setColorKey(bool bOn, unsigned char k1, unsigned char k2, unsigned char k3) = 0;
    virtual void setTextureColorPriority(bool bPriority) = 0;
    virtual void setTextureWrapUsage(bool bUse) = 0;
    virtual void generateMipMaps(bool bOn) = 0;
    // The atlas is a KGraphic too: makeAtlas and finalizeAtlas are called on it, this method on
    // the picture placed in it.
    virtual void setInAtlas(KGraphic *lpAtlas, int32_t x, int32_t y) = 0;

    /** nMode: a KGraphicLoadMode. Any other mode returns false and changes nothing. */
    virtual bool loadPicture(const char *lpszName, bool bTrueColor, bool bAlpha, bool bSplice = false,
                             int32_t nMode = K_LOADMODE_FULL, KGraphicSpliceStruct *lpSplices = nullptr) = 0;
    // The name matters even though the data is in memory: kIsPvrFile wants the .pvr extension as
    // well as the right bytes.
    virtual bool loadPictureFromPtr(const char *lpszName, const unsigned char *lpData, int32_t nSize,
                                    bool bTrueColor, bool bAlpha, bool bSplice = false, int32_t nMode = K_LOADMODE_FULL,
                                    KGraphicSpliceStruct *lpSplices = nullptr) = 0;
    // There is no bAlpha because the mask supplies the alpha. kPreparePixels takes it from the
    // second byte of each mask pixel, so 0x00008000 gives alpha 0x80, and it expects a mask of the
    // same size as the picture.
    virtual bool loadPictureWithMask(const char *lpszName, const char *lpszMaskName, bool bTrueColor,
                                     bool bSplice = false, int32_t nMode = K_LOADMODE_FULL,
                                     KGraphicSpliceStruct *lpSplices = nullptr) = 0;
    virtual bool loadPictureWithMaskFromPtr(const char *lpszName, const unsigned char *lpData, int32_t nSize,
                                            const char *lpszMaskName, const unsigned char *lpMaskData,
                                            int32_t nMaskSize, bool bTrueColor, bool bSplice = false,
                                            int32_t nMode = K_LOADMODE_FULL, KGraphicSpliceStruct *lpSplices = nullptr) = 0;
    /** Uploads a caller's pixel array (kept, not copied) and remembers it for pollArray. */
    virtual bool makePictureFromArray(const uint32_t *lpPixels, int32_t nWidth, int32_t nHeight, bool bTrueColor,
                                      bool bAlpha, bool bSplice = false,
                                      KGraphicSpliceStruct *lpSplices = nullptr) = 0;
    // Relies on the array given to makePictureFromArray, which is kept by pointer and so must
    // outlive the last call of this.
    virtual void pollArray() = 0;
    virtual void makeAtlas(int32_t nWidth, int32_t nHeight) = 0;
    virtual bool finalizeAtlas() = 0;
    virtual void freePicture() = 0;
    virtual void clearRenderTarget() = 0;
    // The two unused flags still take up places, so bAlpha is the fourth argument; a flag in the
    // wrong place compiles without complaint.
    virtual bool makeRenderTarget(int32_t nWidth, int32_t nHeight, bool bUnused1, bool bAlpha, bool bUnused2) = 0;
    // Pairs with endRenderToTarget. Between the two, do not blit this same picture: in GL,
    // sampling a texture that is being rendered into gives undefined results.
    virtual void beginRenderToTarget() = 0;
    virtual void endRenderToTarget() = 0;
    // A target's content comes from drawing and not from a file, so after a loss the owner has to
    // draw it again.
    virtual bool isRenderTargetLost() = 0;
    // The callback runs once a pixel, so it must be cheap: a 1280 x 720 screen means 921,600
    // calls.
    virtual bool grabBackBuffer(KGraphicGrabCallBack lpCallBack, bool bSplice = false,
                                KGraphicSpliceStruct *lpSplices = nullptr) = 0;

    virtual float getWidth() = 0;
    virtual float getHeight() = 0;
    virtual float getSurfaceWidth() = 0;
    virtual float getSurfaceHeight() = 0;
    virtual bool getTextureQuality() = 0;
    virtual void setTextureQuality(bool bLinear) = 0;
    virtual void setAlphaMode(int32_t nMode) = 0;
    virtual eTesselAlphaOp getSrcAlphaOp() = 0;
    virtual eTesselAlphaOp getDstAlphaOp() = 0;
    // The pair stays with the picture. To change it for one draw, save it with getSrcAlphaOp and
    // getDstAlphaOp and set it back afterwards.
    virtual void setAlphaOp(eTesselAlphaOp src, eTesselAlphaOp dst) = 0;
    virtual bool getTextureWrappingMode() = 0;
    virtual void allowTextureWrap(int32_t nMode) = 0;
    // lpRgba must have room for four floats, which the bare pointer does not enforce.
    virtual void getBlitColor(float *lpRgba) = 0;
    virtual void setBlitColor(float r, float g, float b, float a) = 0;

    virtual void plotPixel(float x, float y, float r, float g, float b, float a) = 0;
    virtual void drawLine(float x1, float y1, float x2, float y2, float r, float g, float b, float a) = 0;
    virtual void drawRect(float x1, float y1, float x2, float y2, float r, float g, float b, float a) = 0;
    virtual void drawArbitraryQuad(float x1, float y1, float x2, float y2, float x3, float y3, float x4, float y4,
                                   float r, float g, float b, float a) = 0;
    virtual void drawGradient(float x1, float y1, float x2, float y2, float x3, float y3, float x4, float y4,
                              float r1, float g1, float b1, float a1, float r2, float g2, float b2, float a2,
                              float r3, float g3, float b3, float a3, float r4, float g4, float b4, float a4) = 0;

    // The short target position drops fractions, so 10.7 becomes 10, and it cannot hold values
    // beyond -32768..32767. blitRectF keeps the fraction, which smooth movement needs.
    virtual void blitRect(float sx1, float sy1, float sx2, float sy2, short x, short y, bool bFlipX = false,
                          bool bFlipY = false) = 0;
    virtual void blitRectFx(float sx1, float sy1, float sx2, float sy2, short x, short y, float fAngle, float fZoom,
                            bool bFlipX = false, bool bFlipY = false, float cx = 0, float cy = 0) = 0;
    virtual void blitAlphaRect(float sx1, float sy1, float sx2, float sy2, short x, short y, bool bFlipX = false,
                               bool bFlipY = false) = 0;
    // fAlpha has no default and comes after fAngle and fZoom.
    virtual void blitAlphaRectFx(float sx1, float sy1, float sx2, float sy2, short x, short y, float fAngle,
                                 float fZoom, float fAlpha, bool bFlipX = false, bool bFlipY = false, float cx = 0,
                                 float cy = 0) = 0;
    // Corners pair up by number, (su1, sv1) with (x1, y1), so the order of the source corners
    // decides how the picture is turned or mirrored.
    virtual void blitArbitraryQuad(float su1, float sv1, float su2, float sv2, float su3, float sv3, float su4,
                                   float sv4, float x1, float y1, float x2, float y2, float x3, float y3, float x4,
                                   float y4) = 0;
    // The size follows from the target corners instead of a zoom. Here fAlpha comes before fAngle,
    // the reverse of blitAlphaRectFx, so an angle of 90 passed first would be taken as the alpha.
    virtual void stretchAlphaRect(float sx1, float sy1, float sx2, float sy2, float dx1, float dy1, float dx2,
                                  float dy2, float fAlpha = 1, float fAngle = 0, bool bFlipX = false,
                                  bool bFlipY = false, float cx = 0, float cy = 0) = 0;
    virtual void blitRectF(float sx1, float sy1, float sx2, float sy2, float x, float y, bool bFlipX = false,
                           bool bFlipY = false) = 0;
    virtual void blitRectFxF(float sx1, float sy1, float sx2, float sy2, float x, float y, float fAngle, float fZoom,
                             bool bFlipX = false, bool bFlipY = false, float cx = 0, float cy = 0) = 0;
    virtual void blitAlphaRectF(float sx1, float sy1, float sx2, float sy2, float x, float y, bool bFlipX = false,
                                bool bFlipY = false) = 0;
    virtual void blitAlphaRectFxF(float sx1, float sy1, float sx2, float sy2, float x, float y, float fAngle,
                                  float fZoom, float fAlpha, bool bFlipX = false, bool bFlipY = false, float cx = 0,
                                  float cy = 0) = 0;
    // Source, mask and target rectangles are independent, so the mask may be stretched differently
    // from the picture. The driver's MaskedQuad carries one texture from each of the two pictures.
    virtual void blitAlphaRectMaskedF(float sx1, float sy1, float sx2, float sy2, KGraphic *lpMask, float mx1,
                                      float my1, float mx2, float my2, float dx1, float dy1, float dx2, float dy2,
                                      bool bFlipX = false, bool bFlipY = false) = 0;

    virtual float get3dUDivider() = 0;
    virtual float get3dVDivider() = 0;
    virtual bool isSpliced() = 0;
    virtual KImage *getColorImage() = 0;
    virtual KImage *getAlphaImage() = 0;

    // The four spliced blits repeat the parameters and defaults of blitRectFx, blitAlphaRectFx and
    // their F forms, so a caller can branch on isSpliced and pass the same arguments.
    virtual void blitSplicedRectFx(float sx1, float sy1, float sx2, float sy2, short x, short y, float fAngle,
                                   float fZoom, bool bFlipX = false, bool bFlipY = false, float cx = 0,
                                   float cy = 0) = 0;
    virtual void blitSplicedAlphaRectFx(float sx1, float sy1, float sx2, float sy2, short x, short y, float fAngle,
                                        float fZoom, float fAlpha, bool bFlipX = false, bool bFlipY = false,
                                        float cx = 0, float cy = 0) = 0;
    virtual void blitSplicedRectFxF(float sx1, float sy1, float sx2, float sy2, float x, float y, float fAngle,
                                    float fZoom, bool bFlipX = false, bool bFlipY = false, float cx = 0,
                                    float cy = 0) = 0;
    virtual void blitSplicedAlphaRectFxF(float sx1, float sy1, float sx2, float sy2, float x, float y, float fAngle,
                                         float fZoom, float fAlpha, bool bFlipX = false, bool bFlipY = false,
                                         float cx = 0, float cy = 0) = 0;
};
