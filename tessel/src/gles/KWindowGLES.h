#pragma once
// The OpenGL ES 1.1 window: the shared window behaviour on the fixed-function pipeline
// (matrices loaded into GL, alpha test and lights of the API).

#include "KWindowCommon.h"

class KWindowGLES : public KWindowCommon {
public:
    KWindowGLES(bool bDepthBuffer, bool bStencilBuffer);
    ~KWindowGLES() override = default;

    void setPixelShader(KPixelShader *) override {}
    void setPixelShaderParam(int32_t, float *) override {}
    void set3dAmbientLight(float r, float g, float b, float a) override;
    void set3dLight(int32_t nIndex, KWindow3dLight *lpLight) override;
    void set3dMatColor(float r, float g, float b, float a) override;

protected:
    bool setupBackEnd() override;
    void loadProjection(const KMatrix &mat) override;
    void loadModelView(const KMatrix &mat) override;
    void setAlphaTest(bool bEnable, float fRef) override;
    void begin3dBackEnd() override;
    void end3dBackEnd() override;
    void drawGammaOverlay(float fAlpha) override;
    const char *getLogWord() const override { return "OpenGL"; }
};
