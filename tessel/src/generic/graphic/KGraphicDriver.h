#pragma once
// The few GL calls in which the OpenGL ES 1.1 and 2.0 picture back ends differ: texturing
// switches, vertex arrays, the constant colour, per-blit transforms, the base state, the
// framebuffer entry points and the masked blit. Everything else the back ends share
// (tessel/src/glcommon).

#include <cstdint>

class KWindow;

class KGraphicDriver {
public:
    virtual ~KGraphicDriver() = default;

    /** "OpenGL" or "GLES2": the word that starts this back end's log lines. */
    virtual const char *getLogWord() const = 0;
    /** Records the window drawn into (null when it goes away). */
    virtual void setWindow(KWindow *lpWindow) = 0;

    /** Texturing for the 2D draws on or off (1.1: GL_TEXTURE_2D and the texture-coordinate
     *  array; 2.0: the texture-coordinate attribute). */
    virtual void setTexturing(bool bOn) = 0;
    /** 2.0: selects one of the window's built-in programs; 1.1: nothing. */
    virtual void selectProgram(int32_t nProgram) = 0;
    virtual void sendColor(float r, float g, float b, float a) = 0;
    /** Points the position array at nComponents floats a vertex (2 or 4), tightly packed. */
    virtual void pointPositions(const float *lpPositions, int32_t nComponents) = 0;
    virtual void pointUvs(const float *lpUvs) = 0;
    /** A colour array of four floats a vertex, or none (null). */
    virtual void setColorArray(const float *lpColors) = 0;

    /** Model-view = current x T(tx, ty) x R(angle) x S(zoom, zoom, 1), until popTransform. */
    virtual void pushTransform(float tx, float ty, float fAngleDegrees, float fZoom) = 0;
    virtual void popTransform() = 0;

    /** The back end's base GL state: at window setup (bSetup) or after a flip. */
    virtual void applyBaseState(bool bSetup) = 0;

    /** Makes the mipmap levels of the bound texture on the GPU; false when the caller must
     *  upload them itself. */
    virtual bool generateMipmaps() = 0;
    /** Settings of a compressed texture before its upload. */
    virtual void prepareCompressedTexture() = 0;

    virtual uint32_t genFramebuffer() = 0;
    virtual void bindFramebuffer(uint32_t nFramebuffer) = 0;
    virtual void attachTexture(uint32_t nTexture) = 0;
    virtual void deleteFramebuffer(uint32_t nFramebuffer) = 0;

    /** What the masked blit needs of both pictures: their texture 0, filter and wrap. */
    struct MaskedQuad {
        uint32_t nTexture, nMaskTexture;
        int32_t nFilter, nWrap, nMaskFilter, nMaskWrap;
        float fPositions[8], fUvs[8], fMaskUvs[8];
        float fColor[4];
        int32_t nSrcBlend, nDstBlend;
    };
    /** Sets up the quad's arrays with the mask on texture unit 1, ready for a four-vertex
     *  strip; endMasked then returns to texture unit 0 with the shared arrays unbound. */
    virtual void beginMasked(const MaskedQuad &quad) = 0;
    virtual void endMasked() = 0;
};
