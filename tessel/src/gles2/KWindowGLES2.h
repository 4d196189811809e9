#pragma once
// The OpenGL ES 2.0 window: the shared window behaviour with six built-in shader programs, the
// window's own matrices uploaded as uniforms, the alpha test in a shader, per-vertex lighting
// with 8 point and 8 directional lights, and the pixel-shader hook.

#include "GLES2Program.h"
#include "KWindowCommon.h"

class KWindowGLES2 : public KWindowCommon {
public:
    static constexpr int32_t kProgramCount = 6;

    KWindowGLES2(bool bDepthBuffer, bool bStencilBuffer);
    ~KWindowGLES2() override;

    void setPixelShader(KPixelShader *lpShader) override;
    void setPixelShaderParam(int32_t nIndex, float *lpValues) override;
    void set3dAmbientLight(float r, float g, float b, float a) override;
    void set3dLight(int32_t nIndex, KWindow3dLight *lpLight) override;
    void set3dMatColor(float r, float g, float b, float a) override;

    /** Selects a built-in program (0 solid2d .. 5 3d) for the next draws. */
    void setCurProgram(int32_t nIndex);
    /** Uploads the 3D lighting state to the current program. */
    void set3dUniforms();

    GLuint compileShader(GLenum nType, const char *lpszSource);
    bool createProgram(GLuint nVertexShader, GLuint nFragmentShader, GLES2Program &program);
    void deleteProgram(GLES2Program &program);

    int32_t getCurProgramIndex() const { return _nCurProgramIndex; }
    const GLES2Program *getCurProgram() const { return _lpCurProgram; }
    const GLES2Program &getProgram(int32_t nIndex) const { return _programs[nIndex]; }

    /** Replaces the sources of one built-in program for the next windows (tests); nulls
     *  restore the built-in texts. */
    static void overrideShaderSources(int32_t nIndex, const char *lpszVertex, const char *lpszFragment);

protected:
    bool setupBackEnd() override;
    void loadProjection(const KMatrix &mat) override;
    void loadModelView(const KMatrix &mat) override;
    void setAlphaTest(bool bEnable, float fRef) override;
    void end3dBackEnd() override;
    void drawGammaOverlay(float fAlpha) override;
    const char *getLogWord() const override { return "GLES2"; }

private:
    struct LightSlot {
        bool bEnabled = false;
        bool bChanged = true;
        KWindow3dLight light{};
    };

    bool buildPrograms();
    void deleteAllPrograms();
    void useProgram(GLES2Program *lpProgram);
    void uploadMatrix(GLint nLocation, const KMatrix &mat);

    GLES2Program _programs[kProgramCount];
    int32_t _nCurProgramIndex = 0;
    GLES2Program *_lpCurProgram = nullptr;
    bool _bPixelShaderActive = false;
    bool _bAlphaTest = false;
    float _fMinAlpha = 0;
    bool _b3dLights = false;
    float _f3dAmbient[3] = {0, 0, 0};
    float _f3dMatDiffuse[3] = {1, 1, 1};
    LightSlot _lights[8];
};
