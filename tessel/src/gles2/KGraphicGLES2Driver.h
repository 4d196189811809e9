/*
 * Declares the driver that joins the shared picture code to an ES 2.0 window, holding that window,
 * the transform of the blit in progress and the masked quad being drawn.
 */
#pragma once
// The OpenGL ES 2.0 side of the picture back end: the window's programs, vertex attributes,
// per-blit model-view uniforms and the masking program.

#include "KGraphicDriver.h"
#include "KMatrix.h"

class KWindowGLES2;

class KGraphicGLES2Driver : public KGraphicDriver {
public:
    const char *getLogWord() const override { return "GLES2"; }
    void setWindow(KWindow *lpWindow) override;
    void setTexturing(bool bOn) override;
    void selectProgram(int32_t nProgram) override;
    void sendColor(float r, float g, float b, float a) override;
    void pointPositions(const float *lpPositions, int32_t nComponents) override;
    void pointUvs(const float *lpUvs) override;
    void setColorArray(const float *lpColors) override;
    void pushTransform(float tx, float ty, float fAngleDegrees, float fZoom) override;
    void popTransform() override;
    void applyBaseState(bool bSetup) override;
    bool generateMipmaps() override;
    void prepareCompressedTexture() override {}
    uint32_t genFramebuffer() override;
    void bindFramebuffer(uint32_t nFramebuffer) override;
    void attachTexture(uint32_t nTexture) override;
    void deleteFramebuffer(uint32_t nFramebuffer) override;
    void beginMasked(const MaskedQuad &quad) override;
    void endMasked() override;

    // Null until setWindow has been given an ES 2.0 window.
    KWindowGLES2 *getWindow() const { return _lpWindow; }

private:
    void uploadModelView(const KMatrix &mat);

    // Not owned; setWindow replaces it.
    KWindowGLES2 *_lpWindow = nullptr;
    // True between pushTransform and popTransform; while set, a program change uploads
    // _matTransform again.
    bool _bTransform = false;
    // The window's model-view already combined with the blit's move, turn and zoom.
    KMatrix _matTransform;
    // Keeps the arrays that GL points to from beginMasked until the draw.
    MaskedQuad _masked{};
};
