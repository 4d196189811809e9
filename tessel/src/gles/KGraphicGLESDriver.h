#pragma once
// The OpenGL ES 1.1 side of the picture back end: fixed-function texturing, client arrays,
// the matrix stack, texture combiners for masks and the OES framebuffer entry points.

#include "KGraphicDriver.h"

class KGraphicGLESDriver : public KGraphicDriver {
public:
    const char *getLogWord() const override { return "OpenGL"; }
    void setWindow(KWindow *) override {}
    void setTexturing(bool bOn) override;
    void selectProgram(int32_t) override {}
    void sendColor(float r, float g, float b, float a) override;
    void pointPositions(const float *lpPositions, int32_t nComponents) override;
    void pointUvs(const float *lpUvs) override;
    void setColorArray(const float *lpColors) override;
    void pushTransform(float tx, float ty, float fAngleDegrees, float fZoom) override;
    void popTransform() override;
    void applyBaseState(bool bSetup) override;
    bool generateMipmaps() override { return false; }
    void prepareCompressedTexture() override;
    uint32_t genFramebuffer() override;
    void bindFramebuffer(uint32_t nFramebuffer) override;
    void attachTexture(uint32_t nTexture) override;
    void deleteFramebuffer(uint32_t nFramebuffer) override;
    void beginMasked(const MaskedQuad &quad) override;
    void endMasked() override;

private:
    /** The masked quad's arrays, alive until the draw. */
    MaskedQuad _masked{};
};
